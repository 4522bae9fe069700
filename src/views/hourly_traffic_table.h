#pragma once

#include "views/detail_value.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

// The hourly traffic of one traffic-volume unit as the detail window shows
// it: the first part of the count (HK 1), its observation date and weather,
// one row per hour from 7‐8 on and the daytime, night and whole-day totals.
namespace m27 {

class TableStore;

// The nine value columns of a row: small vehicles, large vehicles and all
// vehicles (`S_1`, `S_2`, `S_0`) for the inbound direction, the outbound
// direction and both together.
inline constexpr int kHourlyDirections = 3; // inbound, outbound, both
inline constexpr int kHourlyVehicleColumns = 3;
inline constexpr int kHourlyValueColumns = kHourlyDirections * kHourlyVehicleColumns;

// The total rows under the hours.
inline constexpr int kHourlyTotalRows = 3; // daytime, night, whole day

struct HourlyTrafficRow {
    int hour = 0;  // 0 to 23; the row counts from this hour to the next
    QString label; // "7‐8" (the dash is U+2010)
    // "%7.0n" of each value column, empty where the count has none.
    std::array<QString, kHourlyValueColumns> texts;
    // The counted vehicles, for the chart.
    std::array<std::optional<qint64>, kHourlyValueColumns> counts;
};

struct HourlyTrafficTable {
    // The first part of the count had an hour-7 row: the tab shows it.
    bool shown = false;
    QString dateText;    // "平成27年9月17日(木)", "平成27年9月" or empty
    QString weatherText; // code text of the weather
    // The count is an estimate: every value is in italics, the night and
    // whole-day totals stay "-".
    bool estimated = false;
    // 12 rows (7‐8 to 18‐19) or 24 rows (7‐8 round to 6‐7).
    std::vector<HourlyTrafficRow> rows;
    // "%7.0n" of each total, or "-" where none is shown.
    std::array<std::array<QString, kHourlyValueColumns>, kHourlyTotalRows> totals;

    HourlyTrafficTable();
    static int column(int direction, int vehicles) {
        return direction * kHourlyVehicleColumns + vehicles;
    }
};

// The hourly table of the unit (`THKSS`, `KUKAN`) from `CMH27TRFHED` and
// `CMH27TRFDAT`; the weekday of the date is named in `locale`. A unit without
// hourly data, or whose first part has no hour-7 row, gives an empty table
// (shown false, no rows, every total "-").
HourlyTrafficTable hourlyTrafficTable(const TableStore& store, qint32 unitPrefix, qint32 unitNumber,
                                      const QLocale& locale = QLocale());

// "平成%d年%d月%d日(%s)" with the locale's short weekday name for a valid
// date, "平成%d年%d月" for a day below 1; empty for a year of 0 or below and
// for a day that is no date of that month.
QString heiseiDateText(int year, int month, int day, const QLocale& locale = QLocale());

} // namespace m27
