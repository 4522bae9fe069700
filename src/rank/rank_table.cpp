/*
 * Reads and replaces class sets in the rank table, where a set is all rows sharing a name and an
 * origin. Bounds and widths pass through as text, so what was typed comes back when loaded. A save
 * replaces the whole set, and sets of another origin under the same name are left alone.
 */
#include "rank/rank_table.h"

namespace m27 {

namespace {

const QString kRankTable = QStringLiteral("TBRank");

QVariantList keyOf(const QString& name, RankClassOrigin origin) {
    // The origin is stored as its integer, here and in saveRankClasses; the two must agree or
    // saved classes are not found again.
    return {name, int(origin)};
}

} // namespace

std::vector<StoredRankClass> loadRankClasses(const TableStore& store, const QString& name,
                                             RankClassOrigin origin) {
    std::vector<StoredRankClass> classes;
    store.walkEqual(kRankTable, keyOf(name, origin), {}, [&classes](const TableRow& row) {
        classes.push_back(
            {row.text(QStringLiteral("RankNo")), row.text(QStringLiteral("RangeFrom")),
             row.text(QStringLiteral("RangeTo")), row.text(QStringLiteral("LineWidth")),
             StoredColor(row.integer(QStringLiteral("Color")))});
        return true;
    });
    return classes;
}

bool hasRankClasses(const TableStore& store, const QString& name, RankClassOrigin origin) {
    return store.find(kRankTable, keyOf(name, origin)).has_value();
}

WriteResult saveRankClasses(TableStore& store, const QString& name, RankClassOrigin origin,
                            const std::vector<StoredRankClass>& classes) {
    std::vector<FieldValues> rows;
    rows.reserve(classes.size());
    for (const StoredRankClass& c : classes) {
        rows.push_back({{QStringLiteral("Name"), name},
                        {QStringLiteral("Init_Flg"), int(origin)},
                        {QStringLiteral("RankNo"), c.number},
                        {QStringLiteral("RangeFrom"), c.lowerText},
                        {QStringLiteral("RangeTo"), c.upperText},
                        {QStringLiteral("LineWidth"), c.widthText},
                        {QStringLiteral("Color"), c.color}});
    }
    return store.transaction(TableDatabase::UserFolder, [&] {
        // The old rows go first: saving three classes over five would otherwise leave numbers 4
        // and 5 behind. Removal and append share a transaction so that a failed append does not
        // cost the old set.
        if (!store.removeEqual(kRankTable, keyOf(name, origin)))
            return false;
        // An empty set is a valid save that only removes, so nothing is appended.
        return rows.empty() || bool(store.appendRows(kRankTable, rows));
    });
}

} // namespace m27
