#pragma once

#include "data/table_store.h"

#include <QString>

// A small census database for the lookup tests: three basic sections on one
// route, one survey unit of each kind, an item catalogue with one item per
// estimate rule, user items and a few codes. Built once per test program and
// only read.
namespace m27::test {

// Sections of the fixture.
inline const QString kSectionEstimated = QStringLiteral("01100010010"); // every value estimated
inline const QString kSectionMeasured = QStringLiteral("01100010020");  // every value measured
inline const QString kSectionTieA = QStringLiteral("01100010030");
inline const QString kSectionTieB = QStringLiteral("01100010040");
inline const QString kSectionUnrouted = QStringLiteral("01100010050");
inline const QString kSectionMissing = QStringLiteral("47999999999");

// The road-condition unit holds the first four sections (road kinds 3, 6, 6,
// 6 with routes 10, 5, 7, 7); the traffic unit the first two; the
// travel-speed unit only the last, whose road kind and route are 0.
inline constexpr qint32 kUnitFirst = 1001;
inline constexpr qint32 kRoadUnit = 10;
inline constexpr qint32 kTrafficUnit = 20;
inline constexpr qint32 kSpeedUnit = 30;

const TableStore& censusLookupStore();

} // namespace m27::test
