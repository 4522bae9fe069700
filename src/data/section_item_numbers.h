#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <unordered_map>

// The values of one item for every section, read in one pass: what a rank
// map classes each section by. A draw looks a section up here instead of
// asking the table once per section.
namespace m27 {

class TableStore;

class SectionItemNumbers {
public:
    SectionItemNumbers() = default;

    // The item's value of every section that has one, as basic sections see
    // it (every item has a value for them): the census field of a catalogue
    // item from `CMH27KAS`, or the user value of a user item from
    // `TBKKNDat`. Values that are no number (empty, text) are left out, since
    // they fall in no class. `ok` is false when the table could not be read.
    static SectionItemNumbers read(const TableStore& store, const QString& itemName,
                                   bool* ok = nullptr);

    // The number of a section, empty when it has none.
    std::optional<double> value(const char* sectionNumber, int length) const;
    std::optional<double> value(const QString& sectionNumber) const;

    std::size_t size() const { return byDigits_.size() + others_.size(); }

private:
    void insert(const QString& sectionNumber, double value);

    // Section numbers of 11 digits as integers: a lookup per drawn link
    // without making a string.
    std::unordered_map<quint64, double> byDigits_;
    QHash<QString, double> others_; // any other spelling
};

} // namespace m27
