/*
 * Answers three questions about a survey unit, which is identified by its kind and a pair of
 * numbers: its first section, its route and its connections. Each lookup turns away kinds that are
 * not units, picks the statement prepared for the kind, binds the two numbers and reduces the rows
 * to one result. The first lookup reads a single row of the section directory, while the other two
 * walk the unit's census rows in section order and keep what they need in local variables captured
 * by the row visitor.
 */
#include "data/unit_lookup.h"

#include "data/lookup_query.h"
#include "data/section_kind.h"
#include "data/table_schema.h"
#include "data/table_store.h"

#include <array>

namespace m27 {

namespace {

// SELECT ... FROM table WHERE <unit fields of the kind> = (?, ?), in the order
// of the kind's index (unit, then section number). One text per kind, made
// once, so that the store's statement cache serves every call. The field
// names are the fixed unit fields of the kind, never outside text.
QString unitSql(int kind, const QString& columns, const QString& table, const QString& keyField,
                bool firstOnly) {
    // The columns go in as given, so callers pass them already quoted, while table and field names
    // are quoted here. All parts are handed to one arg() call, which fills the places in a single
    // pass, so a percent sign inside a part is not taken for another place.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY %5%6")
        .arg(columns, quotedIdentifier(table), quotedIdentifier(unitFirstField(kind)),
             quotedIdentifier(unitSecondField(kind)), quotedIdentifier(keyField),
             firstOnly ? QStringLiteral(" LIMIT 1") : QString());
}

using KindSql = std::array<QString, 3>; // kinds 2, 3, 4

// The order here fixes the array positions: callers index with kind minus kRoadConditionUnit, so
// kind 3 reads element 1. That needs the three kind numbers to stay consecutive, and the
// isUnitKind check to come before the indexing.
template <typename Make> KindSql perUnitKind(Make make) {
    return {make(kRoadConditionUnit), make(kTrafficVolumeUnit), make(kTravelSpeedUnit)};
}

} // namespace

QString firstSectionOfUnit(const TableStore& store, int kind, qint32 first, qint32 second) {
    if (!isUnitKind(kind))
        return {};
    static const KindSql sql = perUnitKind([](int k) {
        return unitSql(k, QStringLiteral("\"SCT_NO\""), QStringLiteral("CMH27SERCH"),
                       QStringLiteral("SCT_NO"), true);
    });
    const std::optional<TableRow> row = queryFirstRow(
        store, TableDatabase::DataFolder, sql[size_t(kind - kRoadConditionUnit)], {first, second});
    return row ? row->text(0) : QString();
}

UnitRoute routeOfUnit(const TableStore& store, int kind, qint32 first, qint32 second) {
    UnitRoute route;
    if (!isUnitKind(kind))
        return route;
    static const KindSql sql = perUnitKind([](int k) {
        return unitSql(k, QStringLiteral("\"A01\", \"A06\", \"A07\", \"A08\", \"F11\""),
                       QStringLiteral("CMH27KAS"), QStringLiteral("A01"), false);
    });
    // Best so far starts at road kind 0, route 0: a section that is not above
    // that on either never becomes the unit's route.
    qint64 bestKind = 0;
    qint64 bestRoute = 0;
    store.queryEach(TableDatabase::DataFolder, sql[size_t(kind - kRoadConditionUnit)],
                    {first, second}, [&](const TableRow& row) {
                        const qint64 roadKind = row.integer(1);
                        const qint64 routeNumber = row.integer(2);
                        // Road kind decides first and route number only among equals. With (3,
                        // 10), (4, 2), (4, 7), (4, 7) as kind and route, the first three rows each
                        // take over in turn; the last does not, because the comparison is strict,
                        // so the earlier section stays.
                        if (roadKind > bestKind ||
                            (roadKind == bestKind && routeNumber > bestRoute)) {
                            bestKind = roadKind;
                            bestRoute = routeNumber;
                            route.sectionNumber = row.text(0);
                            route.roadKind = qint32(roadKind);
                            route.routeNumber = qint32(routeNumber);
                            route.management = qint32(row.integer(3));
                            route.routeName = row.text(4);
                        }
                        return true;
                    });
    return route;
}

UnitConnections connectionsOfUnit(const TableStore& store, int kind, qint32 first, qint32 second) {
    UnitConnections connections;
    if (!isUnitKind(kind))
        return connections;
    static const KindSql sql = perUnitKind([](int k) {
        return unitSql(k,
                       QStringLiteral("\"A10_1_1\", \"A10_1_3\", \"A10_1_4\", \"F12_1\", "
                                      "\"A10_2_1\", \"A10_2_3\", \"A10_2_4\", \"F12_2\""),
                       QStringLiteral("CMH27KAS"), QStringLiteral("A01"), false);
    });
    // Relies on the rows arriving by section number. With three sections the start comes from the
    // first, and the end is overwritten twice until the third remains; with one section both sides
    // come from the same row.
    bool firstRow = true;
    store.queryEach(TableDatabase::DataFolder, sql[size_t(kind - kRoadConditionUnit)],
                    {first, second}, [&](const TableRow& row) {
                        if (firstRow) {
                            connections.startKind = row.text(0);
                            connections.startSection = row.text(1);
                            connections.startName = row.text(2);
                            connections.startNote = row.text(3);
                            firstRow = false;
                        }
                        // The end side of the last section stays.
                        connections.endKind = row.text(4);
                        connections.endSection = row.text(5);
                        connections.endName = row.text(6);
                        connections.endNote = row.text(7);
                        return true;
                    });
    return connections;
}

} // namespace m27
