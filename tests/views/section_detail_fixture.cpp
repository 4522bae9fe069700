/*
 * Sets up two sections whose details are spread over the unit table, the current census, older
 * censuses, hourly counts and road links, all in one shared store. sectionDetailStore() builds it
 * on the first call by passing fill to filledDatabases. The tables are joined by keys: unit
 * numbers lead to the hourly counts, A01_H22 leads to the older census, and the section number
 * with its suffixes leads to the links. A changed key therefore has to be changed in each table
 * that repeats it.
 */
#include "section_detail_fixture.h"

#include "test_census_rows.h"
#include "test_databases.h"

namespace m27::test {

namespace {

// The sets differ only in the traffic unit, so the sections share road and speed units but have
// separate hourly counts.
const SurveyUnits kFirstUnits{kDetailUnitFirst, kDetailRoadUnit, kDetailAllDayUnit,
                              kDetailSpeedUnit};
const SurveyUnits kSecondUnits{kDetailUnitFirst, kDetailRoadUnit, kDetailEstimatedUnit,
                               kDetailSpeedUnit};

// One count header (CMH27TRFHED) per direction of part `part`.
void addHourlyHeader(TableStore& store, qint32 unit, int part, int span, const char* estimate,
                     const char* date) {
    // Headers are written for both directions even if one has no hourly rows, as with the unit
    // that lacks hour 7.
    for (int direction : {1, 2})
        appendRow(store, "CMH27TRFHED",
                  {{"THKSS", kDetailUnitFirst},
                   {"KUKAN", unit},
                   {"HK", part},
                   {"UD", direction},
                   {"HF", span},
                   {"KNSK", estimate},
                   {"WZ", "1"},
                   {"YYMMDD", date}});
}

// One hourly row (CMH27TRFDAT): small, large and all vehicles.
void addHour(TableStore& store, qint32 unit, int part, int direction, int hour, const char* small,
             const char* large, const char* all) {
    // The total is passed in rather than summed, so a row can have an empty part beside a filled
    // total.
    appendRow(store, "CMH27TRFDAT",
              {{"THKSS", kDetailUnitFirst},
               {"KUKAN", unit},
               {"HK", part},
               {"UD", direction},
               {"HH", hour},
               {"S_1", small},
               {"S_2", large},
               {"S_0", all}});
}

// Only the first node varies, so it identifies the link in a test: 0001 is up place 1, 0101 down
// place 1 and 0301 up place 3.
void addLink(TableStore& store, const char* suffix01, int upDown, int order, const char* node1) {
    appendRow(store, "SCTDRMTBL",
              {{"SCT_NO", kDetailSection},
               {"SCT_NO10", "0"},
               {"SCT_NO01", suffix01},
               {"M2_CODE", "533945"},
               {"UPDW", upDown},
               {"LINKJUN", order},
               {"ND_1", node1},
               {"ND_2", "0002"},
               {"SND_1", "0003"},
               {"SND_2", "0004"}});
}

void fill(TableStore& store) {
    // C_A3_11 is 1 here but 1234 in the census row of the same section, so a figure taken from the
    // wrong table is noticed. The second section differs likewise, with 555 here and 777 there.
    appendRow(store, "CMH27ALL",
              merged({{"A01", kDetailSection}, {"A05", 1}, {"C_A3_11", "1"}},
                     surveyUnitFields(kFirstUnits)));
    appendRow(store, "CMH27ALL",
              merged({{"A01", kDetailSecond},
                      {"A05", 1},
                      {"C_A3_07", "0"},
                      {"C_A3_10", "55"},
                      {"C_A3_11", "555"}},
                     surveyUnitFields(kSecondUnits)));

    // The volumes are consistent: 1000 + 234 = 1234. A01_H22 is the key of the first CMH22KAS row
    // below.
    appendRow(store, "CMH27KAS",
              merged({{"A01", kDetailSection},
                      {"A01_10", "0"},
                      {"A01_01", "1"},
                      {"A01_H22", "13100010005"},
                      {"A02", "13101"},
                      {"A06", 3},
                      {"A07", 15},
                      {"A08", 1},
                      {"A10_1_1", "1"},
                      {"A10_1_4", "起点道路"},
                      {"A10_2_4", "終点道路"},
                      {"F12_2", "環状線"},
                      {"F11", "国道十五号"},
                      {"A13", "2"},
                      {"A14_1", "1"},
                      {"B19_3", ""},
                      {"C39_1", "13"},
                      {"C39_3", "200"},
                      {"C38_1", "12345"},
                      {"C38_2", "23456"},
                      {"C04", "2"},
                      {"C12", "20150917"},
                      {"C_A3_07", "1000"},
                      {"C_A3_10", "234"},
                      {"C_A3_11", "1234"},
                      {"C_D3_11", "2000"},
                      {"E10", "1.25"},
                      {"E11", "1.40"},
                      {"D05_1_1", "2"},
                      {"D05_1_2", "1"},
                      {"D06_1_1", "25.5"},
                      {"D06_1_2", "30.1"}},
                     surveyUnitFields(kFirstUnits)));
    // Most fields are left out on purpose of the row's size: what the first section stores, such
    // as A06 or E10, is absent here, and C12 ends in day 00, which is no calendar date.
    appendRow(store, "CMH27KAS",
              merged({{"A01", kDetailSecond},
                      {"A01_10", "1"},
                      {"A01_01", "0"},
                      {"A01_H22", "13100010006"},
                      {"A10_1_4", "前の区間"},
                      {"F12_1", ""},
                      {"C04", "1"},
                      {"C12", "20150900"},
                      {"C_A3_11", "777"}},
                     surveyUnitFields(kSecondUnits)));
    for (const auto& [section, units] :
         {std::pair{kDetailSection, kFirstUnits}, std::pair{kDetailSecond, kSecondUnits}})
        appendRow(store, "CMH27SERCH",
                  merged({{"SCT_NO", section},
                          {"PREF", 13},
                          {"DR_CD", 3},
                          {"RSN_NO", 15},
                          {"SCT_NO10", "0"},
                          {"SCT_NO01", "1"}},
                         surveyUnitFields(units)));

    // FY2010 and older: the first section reaches FY2005, the second stops
    // at FY2010.
    appendRow(store, "CMH22KAS",
              {{"A01", "13100010005"},
               {"C_A3_07", "800"},
               {"C_A3_10", "100"},
               {"C_A3_11", "900"},
               {"E11", "1.30"},
               {"A39_1", "13"},
               {"A39_3", "55"}});
    // No TBKEINEN row carries 66 in A39_3, which is what ends this section's history at FY2010.
    appendRow(store, "CMH22KAS",
              {{"A01", "13100010006"}, {"C_A3_11", "600"}, {"A39_1", "13"}, {"A39_3", "66"}});
    // The key is the same as in CMH22KAS but padded to five characters, the first part with zeros
    // and the second with blanks: 13 and 55 become "00013" and "   55". Comparing the raw text
    // would find nothing. The volumes add up, 10 + 3 + 5 + 2 = 20 in B_A08. H17 is the Japanese
    // era year for 2005.
    appendRow(store, "TBKEINEN",
              {{"NENDO", "H17"},
               {"A39_1", "00013"},
               {"A39_3", "   55"},
               {"B_A04", "10"},
               {"B_A05", "3"},
               {"B_A06", "5"},
               {"B_A07", "2"},
               {"B_A08", "20"},
               {"DA03", "1.4"},
               {"D09", "0.9"}});
    // FY1999 is missing, so FY1997 is never reached.
    appendRow(store, "TBKEINEN",
              {{"NENDO", "H09"}, {"A39_1", "00013"}, {"A39_3", "   55"}, {"B_A08", "99"}});

    // 24 hours, both directions; HH 24 is the hour 0-1, HH 99 no hour.
    addHourlyHeader(store, kDetailAllDayUnit, 1, 2, "1", "20151020");
    // Within part 1, hours 7 to 18 add up to 12 + 6 + 20 = 38 over both directions; hour 19 adds 8
    // and hour 24 adds 3, giving 49. The 999 figures are large enough to spoil any sum that takes
    // in hour 99.
    addHour(store, kDetailAllDayUnit, 1, 1, 7, "10", "2", "12");
    addHour(store, kDetailAllDayUnit, 1, 2, 7, "5", "1", "6");
    // The large count is empty, not 0, while the total is still given.
    addHour(store, kDetailAllDayUnit, 1, 1, 8, "20", "", "20");
    addHour(store, kDetailAllDayUnit, 1, 1, 19, "7", "1", "8");
    addHour(store, kDetailAllDayUnit, 1, 2, 24, "3", "0", "3");
    addHour(store, kDetailAllDayUnit, 1, 1, 99, "999", "999", "999");
    // The second part is counted but never shown.
    addHour(store, kDetailAllDayUnit, 2, 1, 7, "500", "500", "1000");

    // Estimated: shown as twelve hours in italics.
    addHourlyHeader(store, kDetailEstimatedUnit, 1, 2, "2", "20151000");
    addHour(store, kDetailEstimatedUnit, 1, 1, 7, "100", "10", "110");
    // Hour 20 lies outside twelve hours starting at 7, so its 44 vehicles must not appear in the
    // twelve-hour display, although the header has the same span, 2, as the 24-hour unit.
    addHour(store, kDetailEstimatedUnit, 1, 1, 20, "40", "4", "44");

    // Hour 7 only in the second part.
    addHourlyHeader(store, kDetailNoHour7Unit, 1, 2, "1", "20151020");
    addHour(store, kDetailNoHour7Unit, 1, 1, 8, "1", "1", "2");
    // A search for hour 7 that leaves out HK would find this row and hide the gap in part 1.
    addHour(store, kDetailNoHour7Unit, 2, 1, 7, "1", "1", "2");

    // Links of the first section, with a gap at place 2, and one of another
    // suffix that is not its own.
    addLink(store, "1", 1, 1, "0001");
    addLink(store, "1", 2, 1, "0101");
    // Place 3 without a place 2 makes the highest order, not the number of links, decide how many
    // places there are. The down direction stops at place 1.
    addLink(store, "1", 1, 3, "0301");
    addLink(store, "2", 1, 1, "9999");

    // 31101 and 41101 name both values 1 and 2; the other codes name a single value, so any other
    // value has no name to show.
    addCodeRows(store, {{10601, 3, "一般国道"},
                        {10801, 1, "国"},
                        {11002, 1, "交差点"},
                        {11403, 1, "分離"},
                        {30701, 1, "晴"},
                        {31101, 1, "観測"},
                        {31101, 2, "推定"},
                        {41101, 1, "計測"},
                        {41101, 2, "推定"}});
    appendRow(store, "CDSKTS", {{"SKTS_CD", "13101"}, {"SKTSNAME", "千代田区"}});
}

} // namespace

const TableStore& sectionDetailStore() {
    // Tests share this one store, so a row added for one test is seen by all others in the
    // program.
    static const std::unique_ptr<FilledDatabases> fixture = filledDatabases(fill);
    return fixture->store;
}

} // namespace m27::test
