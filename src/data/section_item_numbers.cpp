#include "data/section_item_numbers.h"

#include "core/text_number.h"
#include "core/text_trim.h"
#include "data/item_catalogue.h"
#include "data/section_number.h"
#include "data/table_schema.h"
#include "data/table_store.h"

namespace m27 {

namespace {

// The 11 digits as one integer, or nothing for any other text.
template <typename Char> std::optional<quint64> digitKey(const Char* text, qsizetype length) {
    if (length != kSectionNumberLength)
        return std::nullopt;
    quint64 key = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const auto c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        key = key * 10 + quint64(c - '0');
    }
    return key;
}

std::size_t slotOf(quint64 key, std::size_t mask) {
    // Fibonacci hashing: the numbers of one route differ in their last
    // digits only, which the multiplication spreads over the whole table.
    return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

} // namespace

void SectionItemNumbers::insertDigits(quint64 key, double value) {
    if ((digitCount_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(qMax<std::size_t>(1024, old.size() * 2), Slot{});
        digitCount_ = 0;
        for (const Slot& s : old)
            if (s.key != kEmpty)
                insertDigits(s.key, s.value);
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
        if (slots_[i].key == key)
            return; // the first row of a section wins
        if (slots_[i].key == kEmpty) {
            slots_[i] = {key, value};
            ++digitCount_;
            return;
        }
    }
}

std::optional<double> SectionItemNumbers::findDigits(quint64 key) const {
    if (slots_.empty())
        return std::nullopt;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
        if (slots_[i].key == key)
            return slots_[i].value;
        if (slots_[i].key == kEmpty)
            return std::nullopt;
    }
}

SectionItemNumbers SectionItemNumbers::read(const TableStore& store, const QString& itemName,
                                            bool* ok) {
    SectionItemNumbers numbers;
    bool read = true;
    auto take = [&numbers](const TableRow& row) {
        if (const std::optional<double> v = readReal(trimText(row.text(1))))
            numbers.insert(row.text(0), *v);
        return true;
    };
    if (const std::optional<CatalogueItem> item = findCatalogueItem(store, itemName)) {
        // The catalogue is a user table: its field goes into the statement
        // only as the census table spells one of its own fields.
        const QString field = store.storedFieldName(QStringLiteral("CMH27KAS"), item->field);
        if (!field.isEmpty()) {
            const QString sql =
                QStringLiteral("SELECT \"A01\", %1 FROM \"CMH27KAS\"").arg(quotedIdentifier(field));
            read = store.queryEach(TableDatabase::DataFolder, sql, {}, take);
        }
    } else {
        read = store.queryEach(
            TableDatabase::UserFolder,
            QStringLiteral(
                "SELECT \"SCT_NO\", \"ITEM_Dat\" FROM \"TBKKNDat\" WHERE \"ITEM_Name\" = ?"),
            {itemName}, take);
    }
    if (ok)
        *ok = read;
    return numbers;
}

void SectionItemNumbers::insert(const QString& sectionNumber, double value) {
    // The first row of a section wins, as in the lookup of one value.
    if (const std::optional<quint64> key = digitKey(sectionNumber.utf16(), sectionNumber.size()))
        insertDigits(*key, value);
    else if (!others_.contains(sectionNumber))
        others_.insert(sectionNumber, value);
}

std::optional<double> SectionItemNumbers::value(const char* sectionNumber, int length) const {
    if (const std::optional<quint64> key = digitKey(sectionNumber, length))
        return findDigits(*key);
    return value(QString::fromLatin1(sectionNumber, length));
}

std::optional<double> SectionItemNumbers::value(const QString& sectionNumber) const {
    if (const std::optional<quint64> key = digitKey(sectionNumber.utf16(), sectionNumber.size()))
        return findDigits(*key);
    const auto it = others_.constFind(sectionNumber);
    return it == others_.constEnd() ? std::nullopt : std::optional<double>(*it);
}

} // namespace m27
