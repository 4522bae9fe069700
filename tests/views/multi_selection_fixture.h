#pragma once

#include "core/parameter_file.h"
#include "data/table_store.h"

#include <QString>

// Census rows for the multiple-selection tests: three basic sections, the
// first two in one 12-hour traffic-volume unit and the third in a 24-hour
// one, with one user item. Built once per test program and only read.
namespace m27::test {

inline const QString kPickedFirst = QStringLiteral("13100010010");  // 国道, 1234
inline const QString kPickedSecond = QStringLiteral("13100010020"); // no name, 77
inline const QString kPickedThird = QStringLiteral("13100010005");  // 環状線, no volume
// In neither the census table nor the section directory.
inline const QString kPickedMissing = QStringLiteral("13100010099");

inline constexpr qint32 kPickedUnitFirst = 13000;
inline constexpr qint32 kPickedTwelveHourUnit = 200;
inline constexpr qint32 kPickedAllDayUnit = 201;

const TableStore& multiSelectionStore();

// Shown items: the name (text, 10 characters) and the daytime volume
// (number, 7 characters); the section number is a further row of the file
// that is not shown.
ParameterTable multiSelectionParameters();

} // namespace m27::test
