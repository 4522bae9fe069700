/*
 * Maps a section kind to the column names and the index that belong to it, and reads a row's unit
 * number through those names.
 */
#include "data/section_kind.h"

#include "data/table_row.h"

namespace m27 {

QString unitFieldPrefix(int kind) {
    switch (kind) {
    case kRoadConditionUnit:
        return QStringLiteral("B");
    case kTrafficVolumeUnit:
        return QStringLiteral("C");
    case kTravelSpeedUnit:
        return QStringLiteral("D");
    default:
        return {};
    }
}

QString unitFirstField(int kind) {
    const QString prefix = unitFieldPrefix(kind);
    // Without this test an unknown kind would yield "01", which looks like a column name.
    return prefix.isEmpty() ? QString() : prefix + QStringLiteral("01");
}

QString unitSecondField(int kind) {
    const QString prefix = unitFieldPrefix(kind);
    return prefix.isEmpty() ? QString() : prefix + QStringLiteral("02");
}

// An empty name and no value differ: the basic section is a known kind without a named index,
// while an unknown kind gives nothing.
std::optional<QString> sectionKindIndexName(int kind) {
    switch (kind) {
    case kBasicSection:
        return QString();
    case kRoadConditionUnit:
        return QStringLiteral("IDX_DORKKN");
    case kTrafficVolumeUnit:
        return QStringLiteral("IDX_TRFKKN");
    case kTravelSpeedUnit:
        return QStringLiteral("IDX_SPDKKN");
    case kRouteOrder:
        return QStringLiteral("IDX_ROSEN");
    default:
        return std::nullopt;
    }
}

UnitNumber unitOfRow(const TableRow& row, int kind) {
    // Other kinds have no unit columns to read. For kTrafficVolumeUnit the pair comes from C01 and
    // C02.
    if (!isUnitKind(kind))
        return {};
    return {qint32(row.integer(unitFirstField(kind))), qint32(row.integer(unitSecondField(kind)))};
}

} // namespace m27
