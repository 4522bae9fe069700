/*
 * Supplies a shared store in which the same sections appear in a unit table, a census table and
 * the section directory, with names for some of their codes. infoPanelStore() runs fill once
 * through filledDatabases and returns that store on later calls too. The unit numbers in the rows
 * must agree across the three tables, which is why the rows of one section take them from the same
 * SurveyUnits constant.
 */
#include "info_panel_fixture.h"

#include "test_census_rows.h"
#include "test_databases.h"

namespace m27::test {

namespace {

// The two sets differ only in their last number, 300 against 301. Grouping by road or traffic unit
// therefore gives both sections, grouping by speed unit just one.
const SurveyUnits kFirstUnits{kPanelUnitFirst, kPanelRoadUnit, kPanelTrafficUnit, kPanelSpeedUnit};
const SurveyUnits kSecondUnits{kPanelUnitFirst, kPanelRoadUnit, kPanelTrafficUnit,
                               kPanelSpeedUnit2};

void fill(TableStore& store) {
    // The unit table (CMH27ALL).
    appendRow(store, "CMH27ALL",
              merged({{"A01", kPanelSection},
                      {"A05", 1},
                      {"A06", 3},
                      {"A07", 15},
                      {"A08", 1},
                      {"A10_1_3", "13100010000"},
                      {"A10_2_3", "13100010020"},
                      {"A11", 123},
                      {"A01_H22", "13100010005"},
                      {"B13", "4"},
                      {"B23", 2},
                      {"D06_1_1", 456},
                      {"D06_1_2", 0},
                      {"D06_2_1", 1000},
                      {"D06_2_2", 5},
                      {"F11", "国道十五号"}},
                     surveyUnitFields(kFirstUnits)));
    // The neighbour fields form a chain: the first section names 13100010020, this row, as its
    // next, and this row names 13100010010 as its previous. Its own next, 13100010030, has no row
    // in this table. The row also holds the awkward values: empty text, a zero, a negative number,
    // and B23 9, a value that none of the code rows below names.
    appendRow(store, "CMH27ALL",
              merged({{"A01", kPanelSecond},
                      {"A05", 1},
                      {"A06", 3},
                      {"A07", 20},
                      {"A08", 2},
                      {"A10_1_3", "13100010010"},
                      {"A10_2_3", "13100010030"},
                      {"A11", 7},
                      {"A01_H22", ""},
                      {"B13", ""},
                      {"B23", 9},
                      {"D06_1_1", 300},
                      {"D06_1_2", 310},
                      {"D06_2_1", 0},
                      {"D06_2_2", -5},
                      {"F11", "国道二十号"}},
                     surveyUnitFields(kSecondUnits)));

    // The census table (CMH27KAS).
    appendRow(store, "CMH27KAS",
              merged({{"A01", kPanelSection},
                      {"A01_10", "0"},
                      {"A01_01", "1"},
                      {"A06", 3},
                      {"A07", 15},
                      {"A08", 1},
                      {"F11", "国道十五号"},
                      {"A10_1_3", "13100010000"},
                      {"A10_1_4", "起点道路"},
                      {"A10_2_3", "13100010020"},
                      {"A10_2_4", "次の区間"},
                      {"E10", "1.25"},
                      {"B17", "2.25"},
                      {"B18", ""},
                      {"C04", "2"},
                      {"C05", "1"},
                      {"F14", "千代田区大手町"},
                      {"C_A3_11", "12345"},
                      {"C_D3_11", "1234567"},
                      {"D05_1_1", "1"},
                      {"D05_1_2", "2"},
                      {"D05_2_1", ""},
                      {"D05_2_2", "3"}},
                     surveyUnitFields(kFirstUnits)));
    // The suffix fields are 1 and 0 where the first section has 0 and 1, so exchanging them shows.
    // B17 is not a number and B18 has a leading blank, which exercises the conversion of stored
    // text.
    appendRow(store, "CMH27KAS",
              merged({{"A01", kPanelSecond},
                      {"A01_10", "1"},
                      {"A01_01", "0"},
                      {"A06", 3},
                      {"A07", 20},
                      {"A08", 2},
                      {"F11", "国道二十号"},
                      {"A10_1_3", "13100010010"},
                      {"A10_1_4", "前の区間"},
                      {"A10_2_3", "13100010030"},
                      {"A10_2_4", "終点道路"},
                      {"E10", "0.80"},
                      {"B17", "abc"},
                      {"B18", " 10"},
                      {"C04", "0"},
                      {"C05", "1"},
                      {"F14", "港区"},
                      {"C_A3_11", "777"},
                      {"C_D3_11", "888"},
                      {"D05_1_1", "2"},
                      {"D05_1_2", "1"},
                      {"D05_2_1", "1"},
                      {"D05_2_2", "1"}},
                     surveyUnitFields(kSecondUnits)));
    // No unit fields are stored here, so the units of this section can be read only from its
    // directory row.
    appendRow(store, "CMH27KAS", {{"A01", kPanelNoUnitRow}, {"E10", "2.00"}, {"C04", "1"}});

    // The section directory.
    addDirectoryRow(store, kPanelSection, 13, kFirstUnits);
    addDirectoryRow(store, kPanelSecond, 13, kSecondUnits);
    // The first number, 13000, is shared with the other sections. The three 999 values are what
    // keep this section out of their units, so they must differ from every unit number above.
    addDirectoryRow(store, kPanelNoUnitRow, 13, {kPanelUnitFirst, 999, 999, 999});

    // Each entry holds a code number, one of its values and the name for that value. Values left
    // out, such as 10601 with 1, have no name in this store.
    addCodeRows(store, {{10601, 3, "一般国道"},
                        {10801, 1, "国"},
                        {10801, 2, "都道府県"},
                        {22304, 2, "商業地域"},
                        {30501, 1, "12時間観測"}});
}

} // namespace

const TableStore& infoPanelStore() {
    static const std::unique_ptr<FilledDatabases> fixture = filledDatabases(fill);
    return fixture->store;
}

} // namespace m27::test
