#pragma once

#include "views/census_history_table.h"
#include "views/hourly_traffic_table.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// What the charts beside the hourly and history tables draw, taken from the
// same tables the grids show.
namespace m27 {

// The 24 (or 12) hours of the count as stacked bars: small and large
// vehicles of each direction.
struct HourlyChartData {
    QStringList hours; // "7", "8", ... in the order of the table's rows
    // [series][hour]: 上り小型車, 上り大型車, 下り小型車, 下り大型車; a count
    // missing from the table is 0.
    std::array<std::vector<qint64>, 4> stacks;
    QStringList seriesNames;
    // The row with the most vehicles of both directions, or none when the
    // table has no count above 0.
    std::optional<int> peakRow;
    qint64 peakVehicles = 0;
    QString title; // names the peak hour; empty without one
    bool empty() const { return hours.isEmpty(); }
};
HourlyChartData hourlyChartData(const HourlyTrafficTable& table);

// The daytime 12-hour volume of each census, oldest first.
struct HistoryChartData {
    QStringList censuses; // "H９", "H11", "H17", "H22", "H27"
    std::array<std::optional<qint64>, kHistoryCensuses> volumes;
    bool empty() const;
};
HistoryChartData historyChartData(const CensusHistoryTable& table);

} // namespace m27
