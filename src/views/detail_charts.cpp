/*
 * Turns the tables behind the detail grids into chart data: hourly stacks with their peak hour,
 * and census volumes in time order.
 */
#include "views/detail_charts.h"

#include "views/panel_number_format.h"

namespace m27 {

HourlyChartData hourlyChartData(const HourlyTrafficTable& table) {
    HourlyChartData data;
    data.seriesNames = {QStringLiteral("上り小型車"), QStringLiteral("上り大型車"),
                        QStringLiteral("下り小型車"), QStringLiteral("下り大型車")};
    if (!table.shown)
        return data;
    const auto col = HourlyTrafficTable::column;
    // The all-vehicle and both-direction columns are left out, as they would count the same
    // vehicles again.
    const int columns[4] = {col(0, 0), col(0, 1), col(1, 0), col(1, 1)};
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const HourlyTrafficRow& row = table.rows[r];
        data.hours << QString::number(row.hour);
        qint64 vehicles = 0;
        for (size_t s = 0; s < 4; ++s) {
            const qint64 value = row.counts[size_t(columns[s])].value_or(0);
            data.stacks[s].push_back(value);
            vehicles += value;
        }
        // The strict comparison keeps the earliest row among equal peaks, and with peakVehicles
        // starting at 0 it leaves peakRow empty when every count is 0.
        if (vehicles > data.peakVehicles) {
            data.peakVehicles = vehicles;
            data.peakRow = int(r);
        }
    }
    if (data.peakRow)
        data.title = QStringLiteral("ピーク %1　%2台")
                         .arg(table.rows[size_t(*data.peakRow)].label,
                              formatGrouped(double(data.peakVehicles), 0));
    return data;
}

bool HistoryChartData::empty() const {
    for (const auto& v : volumes)
        if (v)
            return false;
    return true;
}

HistoryChartData historyChartData(const CensusHistoryTable& table) {
    HistoryChartData data;
    data.censuses = {QStringLiteral("H９"), QStringLiteral("H11"), QStringLiteral("H17"),
                     QStringLiteral("H22"), QStringLiteral("H27")};
    // The table runs the other way round, so the index is mirrored to match the names above: i = 0
    // reads its last entry.
    for (int i = 0; i < kHistoryCensuses; ++i)
        data.volumes[size_t(i)] = table.daytimeVolumes[size_t(kHistoryCensuses - 1 - i)];
    return data;
}

} // namespace m27
