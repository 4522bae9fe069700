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

} // namespace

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
        byDigits_.emplace(*key, value);
    else if (!others_.contains(sectionNumber))
        others_.insert(sectionNumber, value);
}

std::optional<double> SectionItemNumbers::value(const char* sectionNumber, int length) const {
    if (const std::optional<quint64> key = digitKey(sectionNumber, length)) {
        const auto it = byDigits_.find(*key);
        return it == byDigits_.end() ? std::nullopt : std::optional<double>(it->second);
    }
    return value(QString::fromLatin1(sectionNumber, length));
}

std::optional<double> SectionItemNumbers::value(const QString& sectionNumber) const {
    if (const std::optional<quint64> key = digitKey(sectionNumber.utf16(), sectionNumber.size())) {
        const auto it = byDigits_.find(*key);
        return it == byDigits_.end() ? std::nullopt : std::optional<double>(it->second);
    }
    const auto it = others_.constFind(sectionNumber);
    return it == others_.constEnd() ? std::nullopt : std::optional<double>(*it);
}

} // namespace m27
