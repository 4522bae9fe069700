/*
 * Reads the item catalogue from the user folder and decides whether a census value is shown as an
 * estimate. The single lookup and the full list select the same five columns and share one row
 * conversion; the name, field and kind helpers are built on these two. The style decision runs no
 * query: it works on a census row the caller has already read.
 */
#include "data/item_catalogue.h"

#include "core/text_number.h"
#include "data/lookup_query.h"
#include "data/table_row.h"
#include "data/table_store.h"

namespace m27 {

namespace {

// Columns are read by position, so both queries below must select Name, FLD, CHK_Flg, M_Lng and
// KKN_ID in just this order.
CatalogueItem itemOfRow(const TableRow& row) {
    CatalogueItem item;
    item.name = row.text(0);
    item.field = row.text(1);
    item.estimateRule = int(row.integer(2));
    item.mLength = int(row.integer(3));
    item.kind = int(row.integer(4));
    return item;
}

} // namespace

std::optional<CatalogueItem> findCatalogueItem(const TableStore& store, const QString& name) {
    static const QString sql = QStringLiteral(
        "SELECT \"Name\", \"FLD\", \"CHK_Flg\", \"M_Lng\", \"KKN_ID\" FROM \"TBFormat\" "
        "WHERE \"Name\" = ? ORDER BY rowid LIMIT 1");
    const std::optional<TableRow> row =
        queryFirstRow(store, TableDatabase::UserFolder, sql, {name});
    if (!row)
        return std::nullopt;
    return itemOfRow(*row);
}

std::vector<CatalogueItem> catalogueItems(const TableStore& store) {
    // Catalogue order is the order in which the rows were stored.
    static const QString sql =
        QStringLiteral("SELECT \"Name\", \"FLD\", \"CHK_Flg\", \"M_Lng\", \"KKN_ID\" FROM "
                       "\"TBFormat\" ORDER BY rowid");
    std::vector<CatalogueItem> items;
    store.queryEach(TableDatabase::UserFolder, sql, {}, [&](const TableRow& row) {
        items.push_back(itemOfRow(row));
        return true;
    });
    return items;
}

QStringList catalogueItemNames(const TableStore& store) {
    QStringList names;
    for (const CatalogueItem& item : catalogueItems(store))
        names << item.name;
    return names;
}

QString catalogueItemField(const TableStore& store, const QString& name) {
    const std::optional<CatalogueItem> item = findCatalogueItem(store, name);
    return item ? item->field : QString();
}

int catalogueItemKind(const TableStore& store, const QString& name) {
    const std::optional<CatalogueItem> item = findCatalogueItem(store, name);
    // A result of 0 does not tell an unknown name from an item whose stored kind is 0.
    return item ? item->kind : 0;
}

const QStringList& estimateRuleFields() {
    // The order matters: estimateStyle picks the fields of rules 3 to 6 by their position here.
    static const QStringList fields{QStringLiteral("C04"), QStringLiteral("D05_1_1"),
                                    QStringLiteral("D05_1_2"), QStringLiteral("D05_2_1"),
                                    QStringLiteral("D05_2_2")};
    return fields;
}

ValueStyle estimateStyle(int rule, const TableRow& censusRow) {
    switch (rule) {
    case 1:
    case 2:
        return censusRow.text(QStringLiteral("C04")) == QLatin1String("2") ? ValueStyle::Italic
                                                                           : ValueStyle::Normal;
    // The rule number less 2 is the position in estimateRuleFields(): rule 3 gives 1, D05_1_1, and
    // rule 6 gives 4, D05_2_2. A further rule in this group needs its field added at the matching
    // position, since at() must not be asked for one past the end.
    case 3:
    case 4:
    case 5:
    case 6: {
        // Measured is 1; 2 and above are the kinds of estimate.
        const QString& field = estimateRuleFields().at(rule - 2);
        return readInt(censusRow.text(field)) >= 2 ? ValueStyle::Italic : ValueStyle::Normal;
    }
    default:
        return ValueStyle::Normal;
    }
}

} // namespace m27
