#pragma once

#include "data/table_store.h"

#include <QString>

// A few census rows for the info panel tests: two sections on one route that
// share a road-condition and a traffic-volume unit but have travel-speed units
// of their own, a section the unit table lacks, and the codes they name.
// Built once per test program and only read.
namespace m27::test {

// Estimated traffic (C04 "2"), every format exercised.
inline const QString kPanelSection = QStringLiteral("13100010010");
// Measured, no traffic count (C04 "0") though volumes are stored.
inline const QString kPanelSecond = QStringLiteral("13100010020");
// In the directory and the census table, not in the unit table.
inline const QString kPanelNoUnitRow = QStringLiteral("13100010030");
// In no table.
inline const QString kPanelMissing = QStringLiteral("47999999999");

inline constexpr qint32 kPanelUnitFirst = 13000;
inline constexpr qint32 kPanelRoadUnit = 100;    // both sections
inline constexpr qint32 kPanelTrafficUnit = 200; // both sections
inline constexpr qint32 kPanelSpeedUnit = 300;   // first section
inline constexpr qint32 kPanelSpeedUnit2 = 301;  // second section

const TableStore& infoPanelStore();

} // namespace m27::test
