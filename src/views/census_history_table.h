#pragma once

#include "views/detail_value.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

// The values of five censuses side by side for one basic section: FY2015 from
// its census row, FY2010 from the previous census's row it names, and FY2005,
// FY1999 and FY1997 along the chain of survey units those censuses kept.
namespace m27 {

class TableRow;
class TableStore;

inline constexpr int kHistoryCensuses = 5; // H27, H22, H17, H11, H09
inline constexpr int kHistoryRows = 13;

// The rows of the history, top to bottom.
enum class HistoryRow : int {
    SectionNumber,    // 交通調査基本区間番号
    AreaCode,         // 都道府県支庁指定市コード
    UnitNumber,       // 調査単位区間番号
    SmallVehicles,    // 平日12時間交通量: 小型車
    LargeVehicles,    //   大型車
    AllVehicles,      //   合計
    DayNightRatio,    // 平日昼夜率
    CongestionDegree, // 平日混雑度
    PeakSpeedUp,      // 平日旅行速度: 混雑時/上り
    PeakSpeedDown,    //   混雑時/下り
    OffPeakSpeedUp,   //   非混雑時/上り
    OffPeakSpeedDown, //   非混雑時/下り
    OlderPeakSpeed,   // 平日混雑時旅行速度 (the censuses before FY2010)
};

struct CensusHistoryTable {
    // [row][census], census 0 being FY2015; every cell starts as "-".
    std::array<std::array<DetailValue, kHistoryCensuses>, kHistoryRows> cells;
    // The daytime 12-hour volume of all vehicles of each census, for the chart.
    std::array<std::optional<qint64>, kHistoryCensuses> daytimeVolumes;

    CensusHistoryTable();
    const DetailValue& cell(HistoryRow row, int census) const {
        return cells[size_t(row)][size_t(census)];
    }
    DetailValue& cell(HistoryRow row, int census) { return cells[size_t(row)][size_t(census)]; }
};

// The history of the section whose census row (`CMH27KAS`) is given.
CensusHistoryTable censusHistoryTable(const TableStore& store, const TableRow& censusRow);

} // namespace m27
