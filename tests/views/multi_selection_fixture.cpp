/*
 * Provides census sections, hourly counts and a user item in a shared store, and separately a
 * parameter table that selects which fields to show. multiSelectionStore() fills its store once,
 * while multiSelectionParameters() returns a new table on each call, so a test may change its
 * copy. Sections reach their hourly counts through the traffic unit number, which has to match
 * between the census rows, the headers and the hours.
 */
#include "multi_selection_fixture.h"

#include "test_census_rows.h"
#include "test_databases.h"

namespace m27::test {

namespace {

// Both directions get a header with the same span, 1 for the twelve-hour unit and 2 for the
// 24-hour one, even where hours are stored for one direction only.
void addHeader(TableStore& store, qint32 unit, int span) {
    for (int direction : {1, 2})
        appendRow(store, "CMH27TRFHED",
                  {{"THKSS", kPickedUnitFirst},
                   {"KUKAN", unit},
                   {"HK", 1},
                   {"UD", direction},
                   {"DR_CD", 3},
                   {"RSN_NO", 15},
                   {"HF", span},
                   {"KNSK", "1"},
                   {"WZ", "1"},
                   {"YYMMDD", "20151020"}});
}

// S_2 is fixed at 0, so S_1 and S_0 can take the same figure and the total still adds up: 10 + 0 =
// 10.
void addHour(TableStore& store, qint32 unit, int direction, int hour, const char* all) {
    appendRow(store, "CMH27TRFDAT",
              {{"THKSS", kPickedUnitFirst},
               {"KUKAN", unit},
               {"HK", 1},
               {"UD", direction},
               {"HH", hour},
               {"S_1", all},
               {"S_2", "0"},
               {"S_0", all}});
}

void fill(TableStore& store) {
    const struct {
        const QString& section;
        const char* name;
        const char* volume;
        qint32 unit;
    } sections[] = {{kPickedFirst, "国道", "1234", kPickedTwelveHourUnit},
                    {kPickedSecond, "", "77", kPickedTwelveHourUnit},
                    {kPickedThird, "環状線", "", kPickedAllDayUnit}};
    // The third section has the lowest number, 13100010005, so the order of storage differs from
    // the order by number. Road unit 100 and speed unit 300 are common to all three; only the
    // traffic unit separates them.
    for (const auto& s : sections) {
        const SurveyUnits units{kPickedUnitFirst, 100, s.unit, 300};
        appendRow(store, "CMH27KAS",
                  merged({{"A01", s.section},
                          {"F11", QString::fromUtf8(s.name)},
                          {"C_A3_11", s.volume},
                          {"C_A3_07", s.volume},
                          {"A01_H22", "13100010001"}},
                         surveyUnitFields(units)));
        addDirectoryRow(store, s.section, 13, units);
    }

    addHeader(store, kPickedTwelveHourUnit, 1);
    addHour(store, kPickedTwelveHourUnit, 1, 7, "10");
    // The directions have different hours: hour 7 holds 10 in direction 1 only, hour 8 holds 20 in
    // direction 2 only.
    addHour(store, kPickedTwelveHourUnit, 2, 8, "20");
    addHeader(store, kPickedAllDayUnit, 2);
    addHour(store, kPickedAllDayUnit, 1, 3, "5");

    // The item is declared here and its value refers to it by the same name. Only the first
    // section has a value, so the other two show the case of an item without data.
    appendRow(store, "TBKKNHed", {{"ITEM_Name", "メモ"}});
    appendRow(store, "TBKKNDat",
              {{"SCT_NO", kPickedFirst}, {"ITEM_Name", "メモ"}, {"ITEM_Dat", "abc"}});
}

ParameterRow parameterRow(int number, int textKind, const char* field, int width, const char* name,
                          int column) {
    ParameterRow row;
    row.number = number;
    row.textKind = textKind;
    row.fieldName = QString::fromLatin1(field);
    row.numberWidth = width;
    row.itemName = QString::fromUtf8(name);
    row.shortName = QString::fromUtf8(name);
    row.multiSelectionChoosable = 1;
    row.multiSelectionColumn = column;
    return row;
}

} // namespace

const TableStore& multiSelectionStore() {
    static const std::unique_ptr<FilledDatabases> fixture = filledDatabases(fill);
    return fixture->store;
}

ParameterTable multiSelectionParameters() {
    ParameterTable table;
    // The columns run against the row order: the name has column 1 and the volume column 2, though
    // the volume is the earlier row. Column 0 keeps the section number out of the display.
    table.rows = {parameterRow(1, 1, "A01", 11, "区間番号", 0),
                  parameterRow(2, 0, "C_A3_11", 7, "交通量", 2),
                  parameterRow(3, 1, "F11", 10, "名称", 1)};
    return table;
}

} // namespace m27::test
