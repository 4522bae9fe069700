// The detail window's model: every tab's values for a basic section and for
// survey units, the hourly table, the census history and the links.
#include "data/section_kind.h"
#include "section_detail_fixture.h"
#include "views/section_detail_model.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

namespace {

// Fixed, so that weekday names and digit grouping don't depend on the machine the tests run on.
const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

// One field of the model with the text and slant it must have. The text includes padding and
// trailing blanks.
struct ExpectedValue {
    const char* field;
    const char* text; // UTF-8
    bool italic;
};

// The trace puts the field's name into a failure message, and EXPECT lets the remaining fields run
// after one fails. Field names are plain ASCII, while the expected texts are Japanese and have to
// be read as UTF-8.
void expectValues(const SectionDetailModel& model, std::initializer_list<ExpectedValue> cases) {
    for (const ExpectedValue& c : cases) {
        SCOPED_TRACE(c.field);
        const DetailValue value = model.value(QString::fromLatin1(c.field));
        EXPECT_EQ(value.text, QString::fromUtf8(c.text));
        EXPECT_EQ(value.italic, c.italic);
    }
}

// Fills in the shared store and the fixed locale, so that a test names only the section and the
// kind it is picked as.
SectionDetailModel lookUp(const QString& section, int kind) {
    return SectionDetailModel::lookUp(sectionDetailStore(), section, kind, kJapanese);
}

} // namespace

// Picked as a basic section, the model gathers the section's own values and those of its units,
// whose numbers are B01, C01 and D01. Coded fields read as code and name, "3:一般国道", and an empty
// field gives an empty text without a code. The slant is decided field by field: D06_1_1 is italic
// because its flag D05_1_1 is 2, while D06_1_2 beside it stays upright.
TEST(SectionDetailModel, BasicSectionFillsTheHeaderAndEveryTab) {
    const SectionDetailModel model = lookUp(kDetailSection, kBasicSection);
    ASSERT_TRUE(model.found());
    expectValues(model, {
                            {"A01", "13100010010-01", false},
                            {"B01", "13000-00100", false},
                            {"C01", "13000-00200", false},
                            {"D01", "13000-00300", false},
                            {"A06", "3:一般国道", false},
                            {"A08", "1:国", false},
                            {"A07", "  15", false},
                            {"F11", "国道十五号", false},
                            {"A10_1_1", "1:交差点", false},
                            {"A10_1_4", "起点道路", false}, // F12_1 empty: no brackets
                            {"A10_2_4", "終点道路（環状線）", false},
                            {"A02", "13101:千代田区", false},
                            {"A14_1", "1:分離", false}, // item 11401 + A13
                            {"E10", "1.25 ", true},
                            {"C39_1", "00013-00200", false},
                            {"B39_1", "", false},
                            {"C38_1", " 12,345 ", false},
                            {"C38_2", " 23,456 ", false},
                            {"B19_3", "", false}, // empty field: no code text
                            {"C04", "2:推定", false},
                            {"C12", "平成27年9月17日(木)", false},
                            {"C_A3_07", "  1,000 ", true},
                            {"C_A3_11", "  1,234 ", true},
                            {"C_D3_11", "  2,000 ", true},
                            {"C_D3_07", "", false},
                            {"E11", "1.40 ", false},
                            {"D05_1_1", "2:推定", false},
                            {"D06_1_1", "25.5 ", true}, // rule 3: D05_1_1 is 2
                            {"D06_1_2", "30.1 ", false},
                        });
    // The tabs of the section's traffic unit, history and links are filled.
    EXPECT_TRUE(model.hourlyTraffic().shown);
    // Column 0 of the history is the census of the section itself.
    EXPECT_EQ(model.history().cell(HistoryRow::SectionNumber, 0).text, kDetailSection);
    // Three rows although place 2 holds no link: the count reaches to the last place in use.
    EXPECT_EQ(model.links().size(), 3u);
}

// The same section number is looked up twice and only the kind differs. C_A3_11 is 777 from the
// census row and 555 from the unit table, so a change that mixes up the two sources shows at once.
TEST(SectionDetailModel, VolumesOfAnObservedUnitComeFromTheUnitTable) {
    // Picked as a basic section, the census row's volumes show.
    expectValues(lookUp(kDetailSecond, kBasicSection), {
                                                           {"C_A3_11", "    777 ", false},
                                                           {"C12", "平成27年9月", false},
                                                           {"A10_1_4", "前の区間", false},
                                                       });
    // Picked as its traffic-volume unit (observed, C04 1): the unit table's,
    // where "0" is left blank.
    const SectionDetailModel unit = lookUp(kDetailSecond, kTrafficVolumeUnit);
    ASSERT_TRUE(unit.found());
    expectValues(unit, {
                           {"C01", "13000-00201", false},
                           {"A01", "", false},
                           {"B01", "", false},
                           {"C_A3_11", "    555 ", false},
                           {"C_A3_10", "     55 ", false},
                           {"C_A3_07", "", false},
                           {"C04", "1:観測", false},
                       });
    // This flag is independent of C04: the unit reads "1:観測" there, and its hourly count is an
    // estimated one all the same.
    EXPECT_TRUE(unit.hourlyTraffic().estimated);
    // The basic section's own tabs stay empty for a unit.
    EXPECT_TRUE(unit.links().empty());
    // Cells without a value hold "-" and not an empty text, even the section number of the newest
    // census.
    EXPECT_EQ(unit.history().cell(HistoryRow::SectionNumber, 0).text, QStringLiteral("-"));
}

// The first argument remains the number of a basic section, and the kind chooses which of its
// units is looked up. Fields of the other tabs must stay empty, even though the same section has
// values for them when picked as a basic section.
TEST(SectionDetailModel, UnitKindsFillOnlyTheirOwnTabs) {
    const SectionDetailModel road = lookUp(kDetailSection, kRoadConditionUnit);
    ASSERT_TRUE(road.found());
    EXPECT_EQ(road.text("B01"), QStringLiteral("13000-00100"));
    EXPECT_TRUE(road.text("C04").isEmpty());
    EXPECT_FALSE(road.hourlyTraffic().shown);

    const SectionDetailModel speed = lookUp(kDetailSection, kTravelSpeedUnit);
    ASSERT_TRUE(speed.found());
    // Compares text and slant together, so the estimated speed has to be italic here just as it is
    // for the basic section.
    EXPECT_EQ(speed.value("D06_1_1"), (DetailValue{QStringLiteral("25.5 "), true}));
    EXPECT_TRUE(speed.text("C_A3_11").isEmpty());

    EXPECT_FALSE(lookUp(QStringLiteral("47999999999"), kBasicSection).found());
    EXPECT_FALSE(lookUp(QStringLiteral("47999999999"), kTrafficVolumeUnit).found());
    // The section exists, but 5 is not a kind the lookup knows, so nothing is found. It must not
    // fall back to the basic section.
    EXPECT_FALSE(lookUp(kDetailSection, 5).found());
}

// The field is read as year, month and day, with 2015 shown as 平成27年. When the day is 00 or does
// not exist in that month, day and weekday are both left out and year and month remain. An empty
// field gives an empty text.
TEST(SectionDetailModel, ObservationDateNamesTheWeekday) {
    const struct {
        const char* field;
        const char* expected;
    } cases[] = {
        {"20150917", "平成27年9月17日(木)"},
        {"20150900", "平成27年9月"},
        {"20150931", "平成27年9月"}, // no such day
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(observationDateText(QString::fromLatin1(c.field), kJapanese),
                  QString::fromUtf8(c.expected));
    }
    // The weekday is the user's locale's.
    EXPECT_EQ(observationDateText(QStringLiteral("20150917"), QLocale(QLocale::English)),
              QStringLiteral("平成27年9月17日(Thu)"));
}

// The rows start at hour 7, so hour h stands in row (h + 17) % 24: 7 in row 0, 23 in row 16, 0 in
// row 17 and 6 in row 23. The labels wrap with it, "23‐0", and are joined by U+2010, not by the
// ASCII minus.
TEST(HourlyTrafficTable, AllDayCountRunsFromSevenRoundToSix) {
    const HourlyTrafficTable t =
        hourlyTrafficTable(sectionDetailStore(), kDetailUnitFirst, kDetailAllDayUnit, kJapanese);
    ASSERT_TRUE(t.shown);
    EXPECT_FALSE(t.estimated);
    EXPECT_EQ(t.dateText, QStringLiteral("平成27年10月20日(火)"));
    EXPECT_EQ(t.weatherText, QStringLiteral("1:晴"));
    ASSERT_EQ(t.rows.size(), 24u);
    EXPECT_EQ(t.rows.front().label, QStringLiteral("7\u20108"));
    EXPECT_EQ(t.rows[16].label, QStringLiteral("23\u20100"));
    EXPECT_EQ(t.rows.back().label, QStringLiteral("6\u20107"));

    // Takes the direction (0 inbound, 1 outbound, 2 their sum) and the vehicles (0 small, 1 large,
    // 2 both). The columns run direction by direction, three at a time, which is the order of the
    // totals below.
    const auto col = HourlyTrafficTable::column;
    // Hour 7: both directions and their sum; the second part is not added.
    const HourlyTrafficRow& seven = t.rows[0];
    // The texts are padded to seven places, while counts holds plain numbers. Inbound 10 + 2 = 12
    // and outbound 5 + 1 = 6 make the 18 expected in column (2, 2).
    EXPECT_EQ(seven.texts[size_t(col(0, 0))], QStringLiteral("     10"));
    EXPECT_EQ(seven.texts[size_t(col(1, 2))], QStringLiteral("      6"));
    EXPECT_EQ(seven.texts[size_t(col(2, 0))], QStringLiteral("     15"));
    EXPECT_EQ(seven.counts[size_t(col(2, 2))], 18);
    // Hour 8 has no outbound row and no large vehicles inbound.
    EXPECT_TRUE(t.rows[1].texts[size_t(col(0, 1))].isEmpty());
    EXPECT_TRUE(t.rows[1].texts[size_t(col(1, 0))].isEmpty());
    // A missing direction leaves its own cells blank but does not blank the sum: 20 small vehicles
    // inbound and nothing outbound give 20.
    EXPECT_EQ(t.rows[1].texts[size_t(col(2, 0))], QStringLiteral("     20"));
    // HH 24 is the row 0-1; HH 99 adds to nothing.
    const HourlyTrafficRow& zero = t.rows[17];
    EXPECT_EQ(zero.label, QStringLiteral("0\u20101"));
    EXPECT_EQ(zero.texts[size_t(col(1, 0))], QStringLiteral("      3"));

    // Totals: daytime 7-18, night the rest (19 and 0), day both.
    const QString expectedTotals[3][9] = {
        {"     30", "      2", "     32", "      5", "      1", "      6", "     35", "      3",
         "     38"},
        {"      7", "      1", "      8", "      3", "      0", "      3", "     10", "      1",
         "     11"},
        {"     37", "      3", "     40", "      8", "      1", "      9", "     45", "      4",
         "     49"},
    };
    // Row 0 is daytime, 1 night and 2 the whole day. For small vehicles inbound, hours 7 and 8
    // give 10 + 20 = 30, the night adds 7, and the day has 37.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(QStringLiteral("total %1, column %2").arg(r).arg(c).toStdString());
            EXPECT_EQ(t.totals[size_t(r)][size_t(c)], expectedTotals[r][c]);
        }
}

TEST(HourlyTrafficTable, EstimatedCountShowsTwelveHoursWithoutNightTotals) {
    const HourlyTrafficTable t =
        hourlyTrafficTable(sectionDetailStore(), kDetailUnitFirst, kDetailEstimatedUnit, kJapanese);
    ASSERT_TRUE(t.shown);
    EXPECT_TRUE(t.estimated);
    // Hours 7 to 18, one row each, so the last label is 18‐19.
    ASSERT_EQ(t.rows.size(), 12u);
    EXPECT_EQ(t.rows.back().label, QStringLiteral("18\u201019"));
    EXPECT_EQ(t.dateText, QStringLiteral("平成27年10月"));
    // Hour 20 is counted at night, which is not shown.
    EXPECT_EQ(t.totals[0][2], QStringLiteral("    110"));
    // Night and whole day read "-" and not 0, as an estimated count makes no statement about them.
    EXPECT_EQ(t.totals[1][2], QStringLiteral("-"));
    EXPECT_EQ(t.totals[2][8], QStringLiteral("-"));
    // Outbound has no hour-7 value: its totals stay "-".
    EXPECT_EQ(t.totals[0][5], QStringLiteral("-"));
}

// The tab stays empty as a whole, date included, if the first part has no row for hour 7. Units
// with other hours are treated like those without a count.
TEST(HourlyTrafficTable, NoHourSevenInTheFirstPartLeavesTheTabEmpty) {
    for (qint32 unit : {kDetailNoHour7Unit, qint32(999)}) {
        SCOPED_TRACE(unit);
        const HourlyTrafficTable t =
            hourlyTrafficTable(sectionDetailStore(), kDetailUnitFirst, unit, kJapanese);
        EXPECT_FALSE(t.shown);
        EXPECT_TRUE(t.rows.empty());
        EXPECT_TRUE(t.dateText.isEmpty());
        // The totals are set to "-" even in an empty table, so a view can show them without asking
        // for shown first.
        EXPECT_EQ(t.totals[0][0], QStringLiteral("-"));
    }
}

TEST(CensusHistoryTable, FollowsTheChainOfOlderCensusesUntilTheFirstMiss) {
    // Held by value because the model returned by lookUp is gone at the end of this statement.
    const CensusHistoryTable t = lookUp(kDetailSection, kBasicSection).history();
    // Census 0 is the newest and the index grows with age: 1 is FY2010, 2 FY2005, 3 FY1999 and 4
    // FY1997.
    auto text = [&t](HistoryRow row, int census) { return t.cell(row, census).text; };
    EXPECT_EQ(text(HistoryRow::AllVehicles, 0), QStringLiteral("  1,234"));
    EXPECT_TRUE(t.cell(HistoryRow::AllVehicles, 0).italic);
    EXPECT_EQ(text(HistoryRow::PeakSpeedDown, 0), QStringLiteral("30.1"));
    // Rows that this census has no value for read "-".
    EXPECT_EQ(text(HistoryRow::OffPeakSpeedUp, 0), QStringLiteral("-"));
    EXPECT_EQ(text(HistoryRow::AreaCode, 0), QStringLiteral("-"));

    // The section had another number in FY2010. The history has to go on with the older number;
    // repeating the current one would find the wrong row or none.
    EXPECT_EQ(text(HistoryRow::SectionNumber, 1), QStringLiteral("13100010005"));
    EXPECT_EQ(text(HistoryRow::SmallVehicles, 1), QStringLiteral("    800"));
    EXPECT_FALSE(t.cell(HistoryRow::AllVehicles, 1).italic);

    // FY2005 by the FY2010 unit, padded: (00013, "   55").
    EXPECT_EQ(text(HistoryRow::AreaCode, 2), QStringLiteral("00013"));
    EXPECT_EQ(text(HistoryRow::UnitNumber, 2), QStringLiteral("   55"));
    // Small and large vehicles, 15 + 5, make the 20 expected for all vehicles.
    EXPECT_EQ(text(HistoryRow::SmallVehicles, 2), QStringLiteral("     15"));
    EXPECT_EQ(text(HistoryRow::LargeVehicles, 2), QStringLiteral("      5"));
    EXPECT_EQ(text(HistoryRow::AllVehicles, 2), QStringLiteral("     20"));
    EXPECT_EQ(text(HistoryRow::CongestionDegree, 2), QStringLiteral("0.9"));
    EXPECT_EQ(text(HistoryRow::OlderPeakSpeed, 2), QStringLiteral("-"));
    // FY1999 is missing: FY1997 is not looked at although it has a row.
    EXPECT_EQ(text(HistoryRow::AllVehicles, 4), QStringLiteral("-"));
    // Newest first, like the columns. A census that was not reached is nullopt and not 0, so a
    // chart can tell a gap from a road without traffic.
    EXPECT_EQ(t.daytimeVolumes,
              (std::array<std::optional<qint64>, 5>{1234, 900, 20, std::nullopt, std::nullopt}));

    // A FY2010 section without an FY2005 counterpart: columns 4-6 stay "-".
    const CensusHistoryTable second = lookUp(kDetailSecond, kBasicSection).history();
    EXPECT_EQ(second.cell(HistoryRow::AllVehicles, 1).text, QStringLiteral("    600"));
    // Goes over the whole cell array, so a value left in a row that no other check names would
    // show up too.
    for (int census = 2; census < kHistoryCensuses; ++census)
        for (int row = 0; row < kHistoryRows; ++row)
            EXPECT_EQ(second.cells[size_t(row)][size_t(census)].text, QStringLiteral("-"))
                << "row " << row << " census " << census;
}

TEST(SectionLinkTable, RowsFollowTheLinkOrderWithBothDirections) {
    // The index is the link's place less one, and place 2 keeps an empty row so that the third
    // link stays at index 2.
    const std::vector<SectionLinkRow> rows = lookUp(kDetailSection, kBasicSection).links();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].order, QStringLiteral("1"));
    EXPECT_EQ(rows[0].up, (std::array<QString, 5>{"533945", "0001", "0002", "0003", "0004"}));
    EXPECT_EQ(rows[0].down[1], QStringLiteral("0101"));
    // Place 2 holds no link; the other suffix's link is not the section's.
    EXPECT_TRUE(rows[1].order.isEmpty());
    EXPECT_EQ(rows[2].up[1], QStringLiteral("0301"));
    // A link may have values for one direction only; the other direction's texts are then empty.
    EXPECT_TRUE(rows[2].down[0].isEmpty());

    // A section without links gives no rows at all, not a row of blanks.
    EXPECT_TRUE(sectionLinkRows(sectionDetailStore(), kDetailSecond).empty());
}
