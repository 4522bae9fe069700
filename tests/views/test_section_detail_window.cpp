// The detail window shows the model, hides the output on the link tab and
// writes the shown tab's layout.
#include "core/cp932_codec.h"
#include "core/parameter_file.h"
#include "data/section_kind.h"
#include "export/section_csv.h"
#include "section_detail_fixture.h"
#include "test_support.h"
#include "views/detail_charts.h"
#include "views/section_detail_window.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

namespace {

// Two items are enough to check a CSV line: the section number and the daytime volume, in that
// order. The last check of the output test depends on it.
ParameterTable twoItems() {
    ParameterTable table;
    ParameterRow number;
    number.fieldName = QStringLiteral("A01");
    number.itemName = QStringLiteral("交通調査基本区間番号");
    ParameterRow volume;
    volume.fieldName = QStringLiteral("C_A3_11");
    volume.itemName = QStringLiteral("昼間12時間交通量");
    table.rows = {number, volume};
    return table;
}

} // namespace

// One window shows three sections in turn, each with less to show than the one before. What an
// earlier section left in a label, grid or chart would be caught by the later checks.
TEST(SectionDetailWindow, ShowsTheModelAndForgetsThePreviousSection) {
    SectionDetailWindow window;
    window.setStore(&sectionDetailStore());
    ASSERT_TRUE(window.showSection(kDetailSection, kBasicSection));
    EXPECT_EQ(window.valueLabel("A10_2_4")->text(), QStringLiteral("終点道路（環状線）"));
    EXPECT_TRUE(window.valueLabel("C_A3_11")->font().italic());
    // 24 hours under the two title rows, from 7-8.
    EXPECT_EQ(window.hourlyGrid()->rowCount(), 26);
    EXPECT_EQ(window.hourlyGrid()->item(2, 0)->text(), QStringLiteral("7\u20108"));
    // Column 0 is the label, so column 7 is the sum of small vehicles in both directions: 10 + 5 =
    // 15, here without the padding of the model's text.
    EXPECT_EQ(window.hourlyGrid()->item(2, 7)->text(), QStringLiteral("15"));
    EXPECT_EQ(window.linkGrid()->rowCount(), 5);
    EXPECT_FALSE(window.hourlyChart()->chart()->series().isEmpty());
    EXPECT_FALSE(window.historyChart()->chart()->series().isEmpty());

    // The estimated unit: twelve hours in italics.
    ASSERT_TRUE(window.showSection(kDetailSecond, kTrafficVolumeUnit));
    EXPECT_EQ(window.hourlyGrid()->rowCount(), 14);
    // The grid's slant comes from the hourly count, which is estimated, while the label C_A3_11
    // below is upright because the unit's own volume is observed.
    EXPECT_TRUE(window.hourlyGrid()->item(2, 1)->font().italic());
    EXPECT_TRUE(window.valueLabel("A01")->text().isEmpty());
    EXPECT_FALSE(window.valueLabel("C_A3_11")->font().italic());
    // Three links gave five rows; without links the grid still keeps three.
    EXPECT_EQ(window.linkGrid()->rowCount(), 3);
    EXPECT_EQ(window.historyGrid()->item(1, 2)->text(), QStringLiteral("-"));
    EXPECT_TRUE(window.historyChart()->chart()->series().isEmpty());

    // A section without hourly data: empty grid and chart, no fault.
    EXPECT_FALSE(window.showSection(QStringLiteral("47999999999"), kBasicSection));
    EXPECT_EQ(window.hourlyGrid()->rowCount(), 2);
    EXPECT_EQ(window.totalsGrid()->item(0, 1)->text(), QStringLiteral("-"));
    EXPECT_TRUE(window.hourlyChart()->chart()->series().isEmpty());
    EXPECT_TRUE(window.hourlyChart()->chart()->title().isEmpty());
}

TEST(SectionDetailWindow, OutputButtonIsHiddenOnlyOnTheLinkTab) {
    SectionDetailWindow window;
    // Links comes up twice with other tabs between, so the button has to reappear and then be
    // hidden again.
    for (int tab : {int(DetailTab::Links), 0, int(DetailTab::HourlyTraffic), int(DetailTab::Links),
                    int(DetailTab::History)}) {
        SCOPED_TRACE(tab);
        window.tabs()->setCurrentIndex(tab);
        // isHidden tells whether the button itself was hidden. isVisible would be false on all
        // tabs, because this test does not show the window.
        EXPECT_EQ(window.outputButton()->isHidden(), tab == int(DetailTab::Links));
        // The window, widened for a chart, still fits a 1366 x 768 screen.
        EXPECT_LE(window.width(), 1366);
        // Leaves 68 of the 768 pixels of height to what surrounds the window.
        EXPECT_LE(window.height(), 700);
    }
}

TEST(SectionDetailWindow, OutputWritesTheShownTabsLayout) {
    QTemporaryDir dir;
    const ParameterTable parameters = twoItems();
    SectionDetailWindow window;
    window.setStore(&sectionDetailStore());
    window.setParameters(&parameters);
    QString proposed;
    // Records the proposed name and answers with the same name in the temporary directory, so the
    // layouts end up in files of their own.
    window.chooseOutputFile = [&](const QString& name) {
        proposed = name;
        return dir.filePath(name);
    };
    // Has to exist before the first writeOutput, as the end of an output is told by a message.
    RecordedMessages messages;

    // Nothing picked: the header alone, and the message says so.
    window.tabs()->setCurrentIndex(int(DetailTab::History));
    window.writeOutput();
    EXPECT_EQ(proposed, QStringLiteral("経年データ.csv"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("出力対象データがありません。"));

    window.showSection(kDetailSection, kBasicSection);
    // The hourly layout has 24 hours and three rows of totals below the header, the history one
    // line for each of its five censuses. The travel speed tab writes the layout of the basic
    // sections, a single line for the section shown.
    const struct {
        DetailTab tab;
        SectionCsvLayout layout;
        int lines; // header included
    } cases[] = {{DetailTab::HourlyTraffic, SectionCsvLayout::HourlyTraffic, 1 + 24 + 3},
                 {DetailTab::History, SectionCsvLayout::History, 1 + 5},
                 {DetailTab::TravelSpeed, SectionCsvLayout::BasicSections, 1 + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.tab));
        window.tabs()->setCurrentIndex(int(c.tab));
        window.writeOutput();
        EXPECT_EQ(proposed, sectionCsvFileName(c.layout));
        const cp932::ReadResult file = cp932::readLines(dir.filePath(proposed));
        ASSERT_TRUE(file.ok);
        ASSERT_EQ(file.lines.size(), c.lines);
        EXPECT_EQ(file.lines[0], sectionCsvHeader(c.layout, parameters, QStringLiteral(",")));
        EXPECT_EQ(messages.lastText(), QStringLiteral("出力が終了しました。"));
    }
    // The file written last, by the travel speed tab. It carries raw values: the number without
    // the "-01" of the label A01, and 1234 without grouping or padding.
    EXPECT_EQ(cp932::readLines(dir.filePath(QStringLiteral("交通調査基本区間データ.csv"))).lines[1],
              QStringLiteral("13100010010,1234"));
}

TEST(DetailCharts, FollowTheTables) {
    const SectionDetailModel model =
        SectionDetailModel::lookUp(sectionDetailStore(), kDetailSection, kBasicSection);
    const HourlyChartData hourly = hourlyChartData(model.hourlyTraffic());
    ASSERT_EQ(hourly.hours.size(), 24);
    EXPECT_EQ(hourly.hours.front(), QStringLiteral("7"));
    // Hour 8 (20 vehicles inbound) beats hour 7 (12 + 6).
    ASSERT_TRUE(hourly.peakRow.has_value());
    // An index into the rows, not an hour: row 1 is 8‐9, as the rows start at 7.
    EXPECT_EQ(*hourly.peakRow, 1);
    EXPECT_EQ(hourly.peakVehicles, 20);
    // The first index is the series, the second the row. Series 2 and 3 are small and large
    // vehicles outbound, and an hour without a count enters the stack as 0, not as a gap.
    EXPECT_EQ(hourly.stacks[2][0], 5); // outbound small vehicles at 7
    EXPECT_EQ(hourly.stacks[3][1], 0); // no outbound count at 8

    // A default table, as the window has before a section is found, must give empty data and no
    // peak row, so peakRow has to be checked before it is read.
    EXPECT_TRUE(hourlyChartData(HourlyTrafficTable()).empty());
    EXPECT_FALSE(hourlyChartData(HourlyTrafficTable()).peakRow.has_value());

    // Oldest first: FY1997 and FY1999 have no volume.
    const HistoryChartData history = historyChartData(model.history());
    // The reverse of daytimeVolumes, so that time runs from left to right. The gaps stay nullopt.
    EXPECT_EQ(history.volumes,
              (std::array<std::optional<qint64>, 5>{std::nullopt, std::nullopt, 20, 900, 1234}));
    EXPECT_TRUE(historyChartData(CensusHistoryTable()).empty());
}
