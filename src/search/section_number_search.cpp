/*
 * Leads a census number to something the map can show, by two separate paths. A FY2015 number ends
 * in a basic section: a basic number is checked directly, a unit number goes through an index of
 * the section directory. A FY2010 number ends in a recorded point, converted from a position
 * within its mesh to world units. The numeric value of the kind picks the index, the history field
 * and the table key, so the order of the enumeration matters to all three.
 */
#include "search/section_number_search.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "data/table_store.h"

namespace m27 {

namespace {

// The section directory's index of each unit kind and the unit's two fields.
struct UnitIndex {
    const char* index;
    const char* prefix;
    const char* serial;
};
// The entries follow the order of `SectionNumberKind` from `RoadCondition` on; a changed order
// would search the wrong index.
const UnitIndex kUnitIndexes[] = {
    {"IDX_DORKKN", "B01", "B02"},
    {"IDX_TRFKKN", "C01", "C02"},
    {"IDX_SPDKKN", "D01", "D02"},
};

} // namespace

QString sectionNumberKindText(SectionNumberKind kind) {
    switch (kind) {
    case SectionNumberKind::BasicSection:
        return QStringLiteral("交通調査基本区間");
    case SectionNumberKind::RoadCondition:
        return QStringLiteral("道路状況調査単位区間");
    case SectionNumberKind::TrafficVolume:
        return QStringLiteral("交通量調査単位区間");
    case SectionNumberKind::TravelSpeed:
        return QStringLiteral("旅行速度調査単位区間");
    }
    return {};
}

int sectionNumberLength(SectionNumberKind kind) {
    return kind == SectionNumberKind::BasicSection ? 11 : 10;
}

// The kind is added to the first field of its census: `TravelSpeed` is 3, which gives 14 for
// FY2015 and 84 for FY2010.
int sectionNumberHistoryField(SectionNumberKind kind, bool previousCensus) {
    return (previousCensus ? 81 : 11) + int(kind);
}

QString paddedSectionNumber(const QString& typed, SectionNumberKind kind) {
    return zeroPadLeft(typed.trimmed(), sectionNumberLength(kind));
}

std::optional<QString> findFy2015Section(const TableStore& store, SectionNumberKind kind,
                                         const QString& number) {
    const QString directory = QStringLiteral("CMH27SERCH");
    // A basic number is the directory's key itself, so finding its row is the whole check.
    if (kind == SectionNumberKind::BasicSection) {
        if (store.find(directory, {number}))
            return number;
        return std::nullopt;
    }
    // A unit number is two numbers of five digits.
    if (number.size() != 10)
        return std::nullopt;
    // The index is searched with numbers, not text: "0123400056" becomes 1234 and 56. A half that
    // is not a whole number ends the search.
    const std::optional<qint64> prefix = readStrictInt(number.left(5));
    const std::optional<qint64> serial = readStrictInt(number.mid(5));
    if (!prefix || !serial)
        return std::nullopt;
    // Basic sections have returned above, so the kind is 1 to 3 here and the position 0 to 2.
    const UnitIndex& unit = kUnitIndexes[int(kind) - 1];
    const std::vector<TableRow> rows =
        store.rowsEqual(directory, {*prefix, *serial}, QLatin1String(unit.index));
    if (rows.empty())
        return std::nullopt;
    // The unit is located through its first section that has links.
    for (const TableRow& row : rows) {
        const QString section = row.text(QStringLiteral("SCT_NO"));
        if (store.find(QStringLiteral("SCTDRMTBL"), {section}))
            return section;
    }
    // There is at least one row here, so the last one exists. The unit is then found, though none
    // of its sections has links.
    return rows.back().text(QStringLiteral("SCT_NO"));
}

std::optional<PreviousSectionPoint>
findFy2010Section(const TableStore& store, SectionNumberKind kind, const QString& number) {
    // The table counts the kinds from 1, so a basic section is searched as 1 and a travel speed
    // unit as 4.
    const std::optional<TableRow> row =
        store.find(QStringLiteral("CEN_H22OD"), {int(kind) + 1, number});
    if (!row)
        return std::nullopt;
    PreviousSectionPoint point;
    point.meshCode = row->text(QStringLiteral("OBS1_M2"));
    // The coordinates are positions within the mesh; one that cannot be read makes the whole point
    // unusable, so no half-filled point is returned.
    const std::optional<qint64> localX = readStrictInt(row->text(QStringLiteral("OBS1_X")));
    const std::optional<qint64> localY = readStrictInt(row->text(QStringLiteral("OBS1_Y")));
    if (!localX || !localY)
        return std::nullopt;
    // The mesh code is needed to place the local position in the world, and a failed conversion on
    // either axis gives no point.
    const std::optional<qint64> x = worldXOfMeshPosition(point.meshCode, *localX);
    const std::optional<qint64> y = worldYOfMeshPosition(point.meshCode, *localY);
    if (!x || !y)
        return std::nullopt;
    point.x = *x;
    point.y = *y;
    point.approximate = row->integer(QStringLiteral("UNPOS_F")) == 1;
    return point;
}

QString sectionNumberMissingMessage(SectionNumberKind kind, bool previousCensus) {
    return QStringLiteral("該当する") + (previousCensus ? QStringLiteral("H22") : QString()) +
           sectionNumberKindText(kind) + QStringLiteral("番号が存在しません。");
}

} // namespace m27
