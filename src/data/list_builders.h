#pragma once

#include <QString>
#include <QStringList>

// The contents of the drop-down lists that several windows share, built from
// the code tables and the item catalogue. The windows put them into their
// controls; nothing here knows a widget.
namespace m27 {

class TableStore;

// A list of the route list, the same list of the section list, and the from
// and to lists of the section export, with the entry each selects (-1: none).
struct RangeListSet {
    QStringList routeList;   // `prefectureBox` / `roadKindBox` of the route list: "all" first
    QStringList sectionList; // `prefectureBox` / `roadKindBox` of the section list
    QStringList rangeStart;  // `startPrefectureBox` / `startRoadKindBox` of the export window
    QStringList rangeEnd;    // `endPrefectureBox` / `endRoadKindBox` of the export window
    int routeIndex = -1;     // the first entry
    int sectionIndex = -1;   // the first entry
    int startIndex = -1;     // the first entry
    int endIndex = -1;       // the last entry
};

// Prefectures: "%s：%s" (code, full-width colon, name) of every `CDPREF` row in
// code order; the route list starts with "00 全て".
RangeListSet buildPrefectureLists(const TableStore& store);

// Road kinds: the texts of item 10602 of `CDITEM` in code order; the route
// list starts with "0:全て".
RangeListSet buildRoadKindLists(const TableStore& store);

// The item lists of the rank window (`rankItemBox`) and of the data-label window
// (`upperItemBox`, `lowerItemBox`): the catalogue names in catalogue order, then
// the user item names. The positions selected before are selected again by
// position (-1 when the new list is shorter).
struct ItemListSet {
    QStringList items; // the same for the three lists
    int rankIndex = -1;
    int upperIndex = -1;
    int lowerIndex = -1;
};
ItemListSet buildItemLists(const TableStore& store, int rankIndex, int upperIndex, int lowerIndex);

// The names of the user items (`TBKKNHed`) in name order.
QStringList userItemNames(const TableStore& store);

// The item list of the link-rank window: `current` with every name of the
// link-data rank sets (`TBRank` rows with `Init_Flg` 9) not yet in it
// appended. A failing query leaves the list as far as it got.
QStringList appendLinkRankNames(const TableStore& store, const QStringList& current);

} // namespace m27
