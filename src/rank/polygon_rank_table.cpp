/*
 * Reads and writes the rank classes of polygons as rows of one table, keyed by set name. Bounds
 * are kept as the text typed, while transparency and outline width are stored as numbers and
 * turned back into text on loading. Saving always replaces the whole set of a name, so its class
 * numbers run from 1 without gaps.
 */
#include "rank/polygon_rank_table.h"

#include "core/text_number.h"

namespace m27 {

namespace {

const QString kRankTable = QStringLiteral("TBPolygonRank");

} // namespace

std::vector<PolygonRankRow> loadPolygonRankRows(const TableStore& store, const QString& name) {
    std::vector<PolygonRankRow> rows;
    store.walkEqual(kRankTable, {name}, {}, [&rows](const TableRow& row) {
        // The values follow the member order of PolygonRankRow. Four of those members are strings,
        // so reordering the struct would put values in the wrong members without a compile error.
        rows.push_back({row.text(QStringLiteral("Dats")), row.text(QStringLiteral("DatE")),
                        StoredColor(row.integer(QStringLiteral("Color"))),
                        QString::number(row.integer(QStringLiteral("Permeate"))),
                        StoredColor(row.integer(QStringLiteral("F_Color"))),
                        QString::number(row.integer(QStringLiteral("F_Width")))});
        return true;
    });
    return rows;
}

bool hasPolygonRankRows(const TableStore& store, const QString& name) {
    return store.find(kRankTable, {name}).has_value();
}

WriteResult savePolygonRankRows(TableStore& store, const QString& name,
                                const std::vector<PolygonRankRow>& rows) {
    std::vector<FieldValues> stored;
    stored.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PolygonRankRow& r = rows[i];
        // The class number comes from the position in `rows`: the first row gets 1.
        stored.push_back({{QStringLiteral("Name"), name},
                          {QStringLiteral("Rank"), int(i + 1)},
                          {QStringLiteral("Dats"), r.lowerText},
                          {QStringLiteral("DatE"), r.upperText},
                          {QStringLiteral("Color"), r.fill},
                          {QStringLiteral("Permeate"), readInt(r.transparencyText)},
                          {QStringLiteral("F_Color"), r.outline},
                          {QStringLiteral("F_Width"), readInt(r.outlineWidthText)}});
    }
    // Returning false from the callback reports failure to the transaction. The old rows have to
    // go first, or a set shrinking from 5 classes to 3 would keep two stale ones.
    return store.transaction(TableDatabase::UserFolder, [&] {
        if (!store.removeEqual(kRankTable, {name}))
            return false;
        // With no rows to write, the removal alone is the whole job and counts as success.
        return stored.empty() || bool(store.appendRows(kRankTable, stored));
    });
}

QStringList polygonRankNames(const TableStore& store) {
    QStringList names;
    // Grouping gives each name once, however many classes it has. The table name is spelled out
    // here, so it has to change together with kRankTable.
    const QueryResult found = store.query(
        TableDatabase::UserFolder, QStringLiteral("SELECT Name FROM TBPolygonRank GROUP BY Name "));
    for (const TableRow& row : found.rows)
        names << row.text(0);
    return names;
}

} // namespace m27
