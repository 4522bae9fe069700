#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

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

    std::size_t size() const { return digitCount_ + std::size_t(others_.size()); }

private:
    void insert(const QString& sectionNumber, double value);
    void insertDigits(quint64 key, double value);
    std::optional<double> findDigits(quint64 key) const;

    // Section numbers of 11 digits as integers, in one flat table with open
    // addressing: a draw looks up every section it draws, and a node-based
    // hash would cost a cache miss or two more for each. A slot with the key
    // kEmpty is free (no 11-digit number reaches it).
    static constexpr quint64 kEmpty = ~quint64(0);
    struct Slot {
        quint64 key = kEmpty;
        double value = 0;
    };
    std::vector<Slot> slots_; // a power of two, at most half full
    std::size_t digitCount_ = 0;
    QHash<QString, double> others_; // any other spelling
};

} // namespace m27
