#pragma once

#include "data/table_store.h"

#include <QString>

// Census rows for the detail window tests: two basic sections with their
// survey units, hourly counts (24-hour, estimated and one without hour 7),
// the FY2010 census and the older ones for the first section, and its links.
// Built once per test program and only read.
namespace m27::test {

// Estimated traffic (C04 "2"), a valid observation date, start note empty,
// history back to FY2005, three places of links.
inline const QString kDetailSection = QStringLiteral("13100010010");
// Observed traffic (C04 "1"), observation day 00, FY2010 census without an
// older counterpart.
inline const QString kDetailSecond = QStringLiteral("13100010020");

inline constexpr qint32 kDetailUnitFirst = 13000;
inline constexpr qint32 kDetailRoadUnit = 100;
inline constexpr qint32 kDetailAllDayUnit = 200;    // first section: 24 hours
inline constexpr qint32 kDetailEstimatedUnit = 201; // second section: estimated
inline constexpr qint32 kDetailNoHour7Unit = 202;   // in no section: HK 1 lacks hour 7
inline constexpr qint32 kDetailSpeedUnit = 300;

const TableStore& sectionDetailStore();

} // namespace m27::test
