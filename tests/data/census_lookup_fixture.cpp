/*
 * Fills the shared census database that the lookup tests read. fill writes the census rows first,
 * then the section directory, the item catalogue, user items, codes and rank sets, and the tables
 * are tied together by section numbers and item names. Several rows are stored out of order,
 * without a name or with odd content, so that a reader relying on storage order or on complete
 * data gives a wrong answer. Changing a row can therefore break tests that never mention it.
 */
#include "census_lookup_fixture.h"

#include "test_census_rows.h"
#include "test_databases.h"

namespace m27::test {

namespace {

// Builds the fields that the census rows have in common. The texts are derived from the arguments
// so that each field has its own recognisable value: section 01100010010 gets "01100010010S" in
// A10_1_3 and "01100010010E" in A10_2_3. A unit argument of 0 is passed for a kind of unit the
// section does not belong to.
FieldValues section(const QString& sectionNumber, int roadKind, int route, const QString& name,
                    qint32 trafficUnit, qint32 speedUnit) {
    const FieldValues values = {{"A01", sectionNumber},
                                {"A01_10", "0"},
                                {"A01_01", "1"},
                                {"A06", roadKind},
                                {"A07", route},
                                {"A08", 1},
                                {"F11", name},
                                {"A10_1_1", "1" + name},
                                {"A10_1_3", sectionNumber + "S"},
                                {"A10_1_4", "起" + name},
                                {"F12_1", "注起" + name},
                                {"A10_2_1", "2" + name},
                                {"A10_2_3", sectionNumber + "E"},
                                {"A10_2_4", "終" + name},
                                {"F12_2", "注終" + name}};
    // The first unit and the road unit are the same for every row built here; only the traffic and
    // travel-speed units vary by caller.
    return merged(values, surveyUnitFields({kUnitFirst, kRoadUnit, trafficUnit, speedUnit}));
}

void fill(TableStore& store) {
    // Census rows. The tie pair is stored in reverse order: readers must walk
    // them in section-number order.
    FieldValues estimated = section(kSectionEstimated, 3, 10, "国道十号", kTrafficUnit, 0);
    // merged returns the combined fields, so its result has to be assigned back. The numbers
    // differ from those of the measured row, which lets a test see which section a value came
    // from.
    estimated = merged(estimated, {{"C04", "2"},
                                   {"D05_1_1", "2"},
                                   {"D05_1_2", "3"},
                                   {"D05_2_1", "2"},
                                   {"D05_2_2", "9"},
                                   {"C_A3_11", "12345"},
                                   {"C_D3_11", "20000"},
                                   {"D06_1_1", "456"},
                                   {"D06_1_2", "300"},
                                   {"D06_2_1", "500"},
                                   {"D06_2_2", "510"},
                                   {"E10", "1.25"},
                                   {"A11", 123},
                                   {"B13", "4"}});
    FieldValues measured = section(kSectionMeasured, 6, 5, "県道五号", kTrafficUnit, 0);
    // The D05 fields hold "1" twice, then unreadable text and an empty text, so readers meet each
    // of these forms in a row whose values count as measured.
    measured = merged(measured, {{"C04", "1"},
                                 {"D05_1_1", "1"},
                                 {"D05_1_2", "1"},
                                 {"D05_2_1", "abc"},
                                 {"D05_2_2", ""},
                                 {"C_A3_11", "777"},
                                 {"C_D3_11", "888"},
                                 {"D06_1_1", "400"},
                                 {"D06_1_2", "410"},
                                 {"D06_2_1", "420"},
                                 {"D06_2_2", "430"},
                                 {"E10", "0.50"},
                                 {"A11", 7}});
    appendRow(store, "CMH27KAS", estimated);
    appendRow(store, "CMH27KAS", measured);
    appendRow(store, "CMH27KAS", section(kSectionTieB, 6, 7, "県道七号B", 0, 0));
    appendRow(store, "CMH27KAS", section(kSectionTieA, 6, 7, "県道七号A", 0, 0));
    FieldValues unrouted = section(kSectionUnrouted, 0, 0, "路線なし", 0, kSpeedUnit);
    // B02 is set on this row alone.
    unrouted[QStringLiteral("B02")] = 0;
    appendRow(store, "CMH27KAS", unrouted);

    // The section directory, stored last section first.
    const QString sections[] = {kSectionUnrouted, kSectionTieB, kSectionTieA, kSectionMeasured,
                                kSectionEstimated};
    // The loop derives the units of each directory row from the section number. The measured
    // section gets 1001, 10, 20, 0, a tie section 1001, 10, 0, 0 and the unrouted one 1001, 0, 0,
    // 30. These must agree with the unit constants and their description in the header.
    for (const QString& sectionNumber : sections) {
        const bool traffic =
            sectionNumber == kSectionEstimated || sectionNumber == kSectionMeasured;
        const bool speed = sectionNumber == kSectionUnrouted;
        addDirectoryRow(store, sectionNumber, 1,
                        {kUnitFirst, speed ? 0 : kRoadUnit, traffic ? kTrafficUnit : 0,
                         speed ? kSpeedUnit : 0});
    }

    // The item catalogue, one item per estimate rule, in catalogue order.
    struct Item {
        const char* name;
        const char* field;
        int rule;
        int kind;
    };
    // Rules 1 to 7 each occur at least once, and 0 marks items without a rule. Two entries name no
    // real census field: NO_SUCH_FIELD, and a text whose double quote would end a quoted SQL
    // identifier if it were put into a query unescaped.
    const Item items[] = {
        {"昼間12時間交通量", "C_A3_11", 1, 3},
        {"24時間交通量", "C_D3_11", 2, 3},
        {"混雑時旅行速度上り", "D06_1_1", 3, 4},
        {"混雑時旅行速度下り", "D06_1_2", 4, 4},
        {"非混雑時旅行速度上り", "D06_2_1", 5, 4},
        {"非混雑時旅行速度下り", "D06_2_2", 6, 4},
        {"混雑度", "E10", 0, 0},
        {"区間延長", "A11", 7, 1},
        {"車線数", "B13", 0, 2},
        {"欠けた項目", "NO_SUCH_FIELD", 1, 1},
        {"引用符\"項目", "A01\" FROM CMH27KAS; --", 0, 1},
        {"昼間12時間小型車", "C_A3_07", 1, 3}, // empty on every section
    };
    for (const Item& item : items) {
        // The names are held as plain char pointers, so fromUtf8 is needed to turn the Japanese
        // text into QString.
        appendRow(store, "TBFormat",
                  {{"Name", QString::fromUtf8(item.name)},
                   {"FLD", QString::fromUtf8(item.field)},
                   {"CHK_Flg", item.rule},
                   {"M_Lng", 8},
                   {"KKN_ID", item.kind}});
    }

    // User items: one of its own, one that shadows a catalogue name.
    appendRow(store, "TBKKNHed", {{"ITEM_Name", "独自調査"}});
    appendRow(store, "TBKKNHed", {{"ITEM_Name", "混雑度"}});
    // This item has a heading but no data row in TBKKNDat, so looking up its value finds nothing
    // for any section.
    appendRow(store, "TBKKNHed", {{"ITEM_Name", "事故件数"}});
    appendRow(store, "TBKKNDat",
              {{"SCT_NO", kSectionEstimated}, {"ITEM_Name", "独自調査"}, {"ITEM_Dat", "42"}});
    appendRow(store, "TBKKNDat",
              {{"SCT_NO", kSectionMeasured}, {"ITEM_Name", "独自調査"}, {"ITEM_Dat", "7"}});
    // The census row of this section has 1.25 in E10, the catalogue field of the same item name.
    // The 999 here shows which of the two sources a reader used.
    appendRow(store, "TBKKNDat",
              {{"SCT_NO", kSectionEstimated}, {"ITEM_Name", "混雑度"}, {"ITEM_Dat", "999"}});

    // Codes, some stored out of code order.
    addCodeRows(store, {{31101, 1, "観測"},
                        {31101, 0, "非観測"},
                        {41101, 0, "非計測"},
                        {10601, 0, "不明"},
                        {10601, 3, "一般国道"},
                        {10801, 5, ""},
                        {10602, 2, "一般国道"},
                        {10602, 1, "高速自動車国道"},
                        {10602, 3, "主要地方道"}});
    // Prefecture codes are two-character text with a leading zero, stored here with 13 before 01.
    // Prefecture 02 has an empty name, which is a different case from a code with no row.
    appendRow(store, "CDPREF", {{"PREF", "13"}, {"NAME", "東京都"}});
    appendRow(store, "CDPREF", {{"PREF", "01"}, {"NAME", "北海道"}});
    appendRow(store, "CDPREF", {{"PREF", "02"}, {"NAME", ""}});
    // The first two characters are the prefecture code, so 01100 belongs to 01 and 13101 to 13.
    // Both prefectures need a named row above for the combined name to be complete.
    appendRow(store, "CDSKTS", {{"SKTS_CD", "01100"}, {"SKTSNAME", "札幌市"}});
    appendRow(store, "CDSKTS", {{"SKTS_CD", "13101"}, {"SKTSNAME", "千代田区"}});
    appendRow(store, "CDTHKSS", {{"NO", "01002"}, {"H22NAME10", ""}});
    appendRow(store, "CDTHKSS", {{"NO", "01001"}, {"H22NAME10", "石狩"}});
    appendRow(store, "CDTHKSS", {{"NO", "13000"}, {"H22NAME10", "東京都"}});

    // Rank sets: two link-data sets (one saved with two classes) and one of a
    // census item.
    appendRow(store, "TBRank", {{"Name", "リンクB"}, {"Init_Flg", 9}});
    appendRow(store, "TBRank", {{"Name", "リンクA"}, {"Init_Flg", 9}});
    // The repeated name stands for the second class of one set, so a list of sets has to show it
    // once.
    appendRow(store, "TBRank", {{"Name", "リンクA"}, {"Init_Flg", 9}});
    appendRow(store, "TBRank", {{"Name", "昼間12時間交通量"}, {"Init_Flg", 1}});
}

} // namespace

// The static is filled on the first call and lives until the program ends, so the returned
// reference stays valid for every test. It is const because the tests share it: a change made by
// one would show up in the others.
const TableStore& censusLookupStore() {
    static const std::unique_ptr<FilledDatabases> fixture = filledDatabases(fill);
    return fixture->store;
}

} // namespace m27::test
