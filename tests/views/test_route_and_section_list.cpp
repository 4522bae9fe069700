// The route list's filters and following, the section list's rows, columns,
// CSV and what its mouse and keys ask of the map.
#include "core/cp932_codec.h"
#include "core/parameter_file.h"
#include "test_databases.h"
#include "views/route_list.h"
#include "views/route_list_window.h"
#include "views/section_list.h"
#include "views/section_list_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

// Routes of two prefectures; route 13/3/1 has three sections, one of them
// missing from the census table.
const TableStore& listStore() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid for the windows that are given its address. The tests here share these rows: one more
    // route or section changes the expected lists of several of them.
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        const struct {
            int pref, kind, route;
            const char* name;
            const char* section;
        } routes[] = {{27, 3, 43, "一般国道43号", "27300430010"},
                      {13, 1, 1, "首都高速1号線", "13100010010"},
                      {13, 3, 1, "一般国道1号", "13300010010"},
                      {13, 3, 20, "一般国道20号", ""},
                      {27, 3, 26, "一般国道26号", "27300260010"}};
        // Osaka's route 43 goes in first and 26 last, so the ascending lists the tests expect
        // can't come from the order of insertion.
        for (const auto& r : routes)
            appendRow(w, "CMH27MNG",
                      {{"PREF", r.pref},
                       {"DR_CD", r.kind},
                       {"RSN_NO", r.route},
                       {"RSN_NAME", r.name},
                       {"SCT_NO", r.section}});
        // Section 13300010030 is inserted first and has no CMH27KAS row below. It must come out
        // last in the list, with blank cells, instead of being dropped.
        for (const char* s : {"13300010030", "13300010010", "13300010020"})
            appendRow(w, "CMH27SERCH", {{"SCT_NO", s}, {"PREF", 13}, {"DR_CD", 3}, {"RSN_NO", 1}});
        appendRow(w, "CMH27SERCH",
                  {{"SCT_NO", "27300260010"}, {"PREF", 27}, {"DR_CD", 3}, {"RSN_NO", 26}});
        appendRow(w, "CMH27KAS",
                  {{"A01", "13300010010"}, {"A04", "東京都千代田区"}, {"A08", 1234}});
        appendRow(w, "CMH27KAS", {{"A01", "13300010020"}, {"A04", "品川区"}, {"A08", 56}});
    });
    return fixture->store;
}

// Column 1 a number of width 7 (60 px), column 2 a text (width 0 → 50 px),
// column 3 a field the census table lacks; one item not chosen.
ParameterTable listParameters() {
    ParameterTable table;
    ParameterRow number;
    number.fieldName = "A08";
    number.numberWidth = 7;
    number.shortName = "延長";
    number.sectionListColumn = 1;
    number.sectionListWidth = 60;
    ParameterRow text;
    text.textKind = 1;
    text.fieldName = "A04";
    text.shortName = "起点";
    text.sectionListColumn = 2;
    ParameterRow missing;
    missing.fieldName = "NO_SUCH";
    missing.shortName = "欠";
    missing.sectionListColumn = 3;
    // No sectionListColumn is set here, which is what leaves this item out of the layout.
    ParameterRow hidden;
    hidden.fieldName = "A06";
    hidden.shortName = "隠";
    // The rows stand in another order than their column numbers 1 to 3, so the layout has to order
    // by sectionListColumn and not by place in the table.
    table.rows = {hidden, text, number, missing};
    return table;
}

// Packs the key of a row into one number, so that a whole list can be compared at once, order
// included.
QList<qint32> routeNumbers(const std::vector<RouteRow>& rows) {
    QList<qint32> numbers;
    // 27/3/26 gives 2700000 + 30000 + 26 = 2730026. This stays unambiguous while the road kind has
    // one digit and the route at most four.
    for (const RouteRow& r : rows)
        numbers << r.prefecture * 100000 + r.roadKind * 10000 + r.route;
    return numbers;
}

} // namespace

// The first member of the filter switches the narrowing on, and 0 in one of the others leaves that
// part open. With the switch off, 13/3/1 is ignored and all five routes come back. A route that
// doesn't exist gives an empty list and not the nearest match.
TEST(RouteList, FiltersKeepTheRoutesTheyName) {
    const struct {
        RouteFilter filter;
        QList<qint32> expected; // prefecture, road kind, route as one number
    } cases[] = {
        {{false, 13, 3, 1}, {1310001, 1330001, 1330020, 2730026, 2730043}}, // not narrowed
        {{true, 13, 0, 0}, {1310001, 1330001, 1330020}},                    // "00 全て" aside
        {{true, 0, 3, 0}, {1330001, 1330020, 2730026, 2730043}},
        {{true, 0, 0, 26}, {2730026}},
        {{true, 13, 3, 8888}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(routeNumbers(routeRows(listStore(), c.filter)), c.expected)
            << c.filter.prefecture << "/" << c.filter.roadKind << "/" << c.filter.route;
}

TEST(RouteList, FollowingAPickAndTheRoutesSection) {
    // Unfiltered, the rows are 0: 13/1/1, 1: 13/3/1, 2: 13/3/20, 3: 27/3/26 and 4: 27/3/43. The
    // row numbers expected below are places in this order.
    const std::vector<RouteRow> rows = routeRows(listStore(), {});
    EXPECT_EQ(routeRowToFollow(rows, 27, 3, 26), 3);
    EXPECT_EQ(routeRowToFollow(rows, 27, 3, 25), 3); // not listed: the first after it
    // Prefecture 13 has no road kind 2, so the first key after 13/2/999 is 13/3/1 in row 1. The
    // key is compared as a whole, and the large route number does not carry the search past kind
    // 3.
    EXPECT_EQ(routeRowToFollow(rows, 13, 2, 999), 1);
    // 28/0/0 lies after the last row. With nothing left to follow the answer is -1, not the last
    // row.
    EXPECT_EQ(routeRowToFollow(rows, 28, 0, 0), -1);

    // This route has a section number in its CMH27MNG row, and that is what comes back. The
    // fixture has no route 14/3/7, so the next number is put together from 14, 3, 0007 and a
    // closing 0010.
    EXPECT_EQ(routeSectionNumber(listStore(), 27, 3, 43), "27300430010");
    EXPECT_EQ(routeSectionNumber(listStore(), 14, 3, 7), "14300070010"); // built from the key
    EXPECT_EQ(routeNumberText("7"), "0007");
    // Empty input is padded like a number and gives four zeros, not an empty text.
    EXPECT_EQ(routeNumberText(""), "0000");
}

TEST(RouteList, WindowNarrowsFollowsQuietlyAndReportsUserPicks) {
    RouteListWindow window;
    window.setStore(&listStore());
    window.setChoices({"00 全て", "01：北海道"},
                      {"0:全て", "1:高速自動車国道", "2:x", "3:一般国道"});
    RouteListSettings settings;
    settings.narrowToFilter = true;
    // An index into the road kinds passed to setChoices, where entry 3 is "3:一般国道". The prefecture
    // is left open, so routes of both 13 and 27 are expected after startUp.
    settings.roadKindIndex = 3;
    window.applySettings(settings);
    QList<qint32> picks; // routes picked
    // Connected before startUp, so the zero count checked after follow also covers a pick reported
    // while the window starts.
    QObject::connect(&window, &RouteListWindow::routePicked,
                     [&](qint32, qint32, qint32 route) { picks << route; });
    window.startUp();
    EXPECT_EQ(routeNumbers(window.model().rows()),
              (QList<qint32>{1330001, 1330020, 2730026, 2730043}));
    // 27/3/30 is not listed. The first route after it is 27/3/43, the last of the four narrowed
    // rows.
    window.follow(27, 3, 30);
    EXPECT_EQ(window.selectedRoute()->route, 43);
    EXPECT_EQ(picks.count(), 0); // following never moves the map

    // Moving the current row from 43 to row 0, as a user would, must report route 1 exactly once.
    window.grid().setCurrentIndex(window.model().index(0, 0));
    ASSERT_EQ(picks.count(), 1);
    EXPECT_EQ(picks.front(), 1);

    // setText alone does not make a QLineEdit emit editingFinished, so the test emits the signal
    // itself to set off the padding to four digits.
    window.routeField().setText("7");
    emit window.routeField().editingFinished();
    EXPECT_EQ(window.routeField().text(), "0007");
}

TEST(SectionList, RowsOfARouteWithTheChosenItemsAsColumns) {
    const QVector<SectionListColumnItem> columns = sectionListLayout(listParameters());
    // The section number column comes first without being in the parameter table, followed by the
    // three chosen items. NO_SUCH still counts as a column.
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns[0].header, "基本区間番号");
    EXPECT_EQ(columns[0].width, 86);
    EXPECT_EQ(columns[1].header, "延長");
    EXPECT_EQ(columns[1].width, 60);
    EXPECT_EQ(columns[2].header, "起点");
    EXPECT_EQ(columns[2].width, 50);

    // Numbers are right-aligned to the item's numberWidth: 1234 becomes three blanks and four
    // digits. A section without census data still gets seven blanks in that column, while its text
    // cells are empty.
    const std::vector<QStringList> rows = sectionListRows(listStore(), columns, 13, 3, 1);
    const std::vector<QStringList> expected = {
        {"13300010010", "   1234", "東京都千代田区", ""},
        {"13300010020", "     56", "品川区", ""},
        {"13300010030", "       ", "", ""}, // not in the census table
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(sectionListRows(listStore(), columns, 13, 3, 8888).empty());
}

TEST(SectionList, CsvOfTheGridAsShown) {
    SectionListWindow window;
    const ParameterTable parameters = listParameters();
    window.setStore(&listStore());
    window.setParameters(&parameters);
    window.setChoices({"13：東京都", "27：大阪府"}, {"1:高速", "2:x", "3:一般国道"});
    // The last argument forces the list to load.
    window.showRoute(13, 3, 1, true);
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    // Takes the place of asking the user for a file. The window hands over the name it proposes
    // and writes to the path it gets back, here out.csv in the temporary directory.
    window.chooseOutputFile = [&](const QString& proposed) {
        EXPECT_EQ(proposed, "交通調査基本区間データ.csv");
        return path;
    };
    window.writeOutput();
    QFile file(path);
    // Opened without the Text flag, so the line ends arrive as written and \r\n can be compared
    // byte for byte.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header names the columns in grid order. Fields are quoted, empty ones too, and the
    // padding of the numbers stays inside the quotes.
    EXPECT_EQ(file.readAll(),
              *cp932::encode("\"基本区間番号\",\"延長\",\"起点\",\"欠\"\r\n"
                             "\"13300010010\",\"   1234\",\"東京都千代田区\",\"\"\r\n"
                             "\"13300010020\",\"     56\",\"品川区\",\"\"\r\n"
                             "\"13300010030\",\"       \",\"\",\"\"\r\n"));
}

TEST(SectionList, MouseAndKeysAskForPicksRangesTogglesAndLocating) {
    SectionListWindow window;
    const ParameterTable parameters = listParameters();
    window.setStore(&listStore());
    window.setParameters(&parameters);
    window.setChoices({"13：東京都", "27：大阪府"}, {"1:高速", "2:x", "3:一般国道"});
    window.show();
    window.startUp();
    window.showRoute(13, 3, 1, true);
    // The same route again, not forced: the list stays as it is.
    window.model().setMarkedSections({"13300010020"});
    window.showRoute(13, 3, 1, false);
    // Row 1 holds 13300010020, the section marked above.
    EXPECT_TRUE(window.model().isMarked(1));

    QStringList picked, toggled, located;
    QList<QStringList> ranges, toggledMany;
    // The signals are connected only after the route is shown, so the lists start empty whatever
    // the calls above reported.
    QObject::connect(&window, &SectionListWindow::sectionPicked,
                     [&](const QString& s) { picked << s; });
    QObject::connect(&window, &SectionListWindow::sectionToggled,
                     [&](const QString& s) { toggled << s; });
    QObject::connect(&window, &SectionListWindow::locateRequested,
                     [&](const QString& s) { located << s; });
    QObject::connect(&window, &SectionListWindow::sectionsPicked,
                     [&](const QStringList& s) { ranges << s; });
    QObject::connect(&window, &SectionListWindow::sectionsToggled,
                     [&](const QStringList& s) { toggledMany << s; });
    QTableView& grid = window.grid();
    // Sent to the viewport because a scroll area gets its mouse events there. The position is the
    // same for each gesture, so the differing results below come from the selected rows and not
    // from the cell under the pointer.
    const auto release = [&] {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &up);
    };
    // Sets the selection without a mouse press and without moving the current index. Clearing
    // first keeps the rows of an earlier gesture out, and the Rows flag extends column 0 to whole
    // rows.
    const auto selectRows = [&](int first, int last) {
        grid.clearSelection();
        grid.selectionModel()->select(
            QItemSelection(window.model().index(first, 0), window.model().index(last, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };

    selectRows(1, 1);
    release();
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.front(), "13300010020");
    // Three selected rows arrive as one sectionsPicked with the numbers in grid order. The later
    // count of picked, still 1, shows that no single pick came along with it.
    selectRows(0, 2);
    release();
    ASSERT_EQ(ranges.count(), 1);
    EXPECT_EQ(ranges.front(), (QStringList{"13300010010", "13300010020", "13300010030"}));

    // In the multiple-selection mode the same gestures collect sections.
    window.setMultipleSelectionMode(true);
    selectRows(2, 2);
    release();
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.front(), "13300010030");
    selectRows(0, 1);
    release();
    EXPECT_EQ(toggledMany.count(), 1);
    // Still the one pick from before the mode was switched on: collecting sections replaces
    // picking them.
    EXPECT_EQ(picked.count(), 1);

    // Down on the last row moves nothing and picks nothing again.
    window.setMultipleSelectionMode(false);
    // Making the last row current from code is not a pick either, as the count after the key
    // shows.
    grid.setCurrentIndex(window.model().index(2, 0));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent downUp(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    // Key events go to the view itself, unlike the mouse events. Press and release are both sent,
    // as a real keystroke has both.
    QApplication::sendEvent(&grid, &down);
    QApplication::sendEvent(&grid, &downUp);
    EXPECT_EQ(picked.count(), 1);
    // Up from it picks the row above.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent upUp(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&grid, &up);
    QApplication::sendEvent(&grid, &upUp);
    // The current row moves from 2 to 1, so exactly one pick is added, that of 13300010020.
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked.back(), "13300010020");

    // Column 1 shows the length, yet the request must carry the section number of the row, not the
    // text of the cell that was clicked.
    emit grid.doubleClicked(window.model().index(0, 1));
    ASSERT_EQ(located.count(), 1);
    EXPECT_EQ(located.front(), "13300010010");
}
