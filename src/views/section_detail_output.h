#pragma once

#include "export/section_csv.h"

#include <QString>

// What "データ出力 >>" of the section detail window writes: the layout that
// goes with the tab shown and the file's whole text for the section picked
// last.
namespace m27 {

class TableStore;
struct ParameterTable;

// The tabs of the detail window, left to right.
enum class DetailTab : int {
    BasicSection,
    RoadCondition1,
    RoadCondition2,
    TrafficVolume,
    TravelSpeed,
    HourlyTraffic,
    History,
    Links,
};
inline constexpr int kDetailTabCount = 8;

// Hourly traffic on its tab, the history on its tab, the basic-section data
// on every other tab.
SectionCsvLayout detailOutputLayout(DetailTab tab);

struct DetailCsvText {
    QString text; // the header line and the section's lines, each ending in CR LF
    CsvCounters counters;
};

// The header of the layout, then the lines of `sectionNumber` when the census
// table holds it: its basic data, the hourly traffic of its traffic-volume
// unit (as observed) or its history.
DetailCsvText detailCsvText(const TableStore& store, const ParameterTable& parameters,
                            SectionCsvLayout layout, const QString& sectionNumber);

// The file is written when the builders counted a section or unit.
inline const QString kNothingToOutputMessage = QStringLiteral("出力対象データがありません。");
inline const QString kOutputFinishedMessage = QStringLiteral("出力が終了しました。");

} // namespace m27
