// The route list, the section list and moving the view to a section, driven
// through the main window on a generated program tree.
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/viewer_state.h"
#include "core/parameter_file.h"
#include "data/section_location.h"
#include "data/table_store.h"
#include "sample_tree_fixture.h"
#include "search/section_number_search.h"
#include "search/section_search_window.h"
#include "test_support.h"
#include "views/info_panel_widget.h"
#include "views/multi_selection_window.h"
#include "views/route_list_window.h"
#include "views/section_list_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class RouteAndSectionLists : public test::SampleTreeTest {};

// Identifies a route by three values together. The tests compare them in this order, prefecture
// first.
struct RouteKey {
    qint32 prefecture = 0;
    qint32 roadKind = 0;
    qint32 route = 0;
};

// Looks the section up by its number. An unknown number gives a key of zeros instead of a failure,
// so the mistake surfaces in the caller's comparison.
RouteKey routeOf(const TableStore& store, const QString& sectionNo) {
    const std::optional<TableRow> row = store.find(QStringLiteral("CMH27SERCH"), {sectionNo});
    if (!row)
        return {};
    return {qint32(row->integer("PREF")), qint32(row->integer("DR_CD")),
            qint32(row->integer("RSN_NO"))};
}

// The middle of a recorded census segment long enough to aim at.
std::optional<QPoint> censusSegmentPoint(const LinkBuffer& buffer) {
    for (int i = 0; i < buffer.count(); ++i) {
        const LinkRecord& r = buffer[i];
        // Takes the first segment that has a section number and whose width plus height exceeds 6
        // pixels. A segment from (10,10) to (14,13) measures 4 + 3 = 7 and gives the point
        // (12,11); one measuring exactly 6 is passed over.
        if (!r.sectionNo.isEmpty() && std::abs(r.endX - r.startX) + std::abs(r.endY - r.startY) > 6)
            return QPoint((r.startX + r.endX) / 2, (r.startY + r.endY) / 2);
    }
    return std::nullopt;
}

// Counts the times a widget is shown.
struct ShowCounter : QObject {
    // The widget does not own the filter. Qt drops it when this object is destroyed, so the
    // counter may be a local variable but counts only while it is in scope.
    explicit ShowCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++count;
        // False passes the event on; returning true would keep the widget from handling its own
        // show event.
        return false;
    }
    int count = 0;
};

} // namespace

TEST_F(RouteAndSectionLists, APickOnTheMapIsFollowedByBothLists) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    // The buffer is filled by drawing, so the segment can be looked up only after firstTick() has
    // drawn the map.
    const std::optional<QPoint> at = censusSegmentPoint(window.map().frame().linkBuffer);
    ASSERT_TRUE(at);

    window.pointerPressed(*at, Qt::LeftButton, Qt::NoModifier);
    window.pointerReleased(*at);
    const QString picked = window.infoPanel().shownSection();
    // Also stops the test when the click picked nothing, since an empty number would make the
    // lookups below meaningless.
    ASSERT_EQ(picked.size(), 11);
    const RouteKey key = routeOf(*state.store(), picked);

    // The route list selects the route, or the first one after it.
    const std::optional<RouteRow> route = window.routeListWindow().selectedRoute();
    ASSERT_TRUE(route);
    // std::tie compares field by field from the left: (13,3,20) is not less than (13,3,17), and
    // any route of prefecture 14 is greater than both. Equality means the route itself was found.
    EXPECT_GE(std::tie(route->prefecture, route->roadKind, route->route),
              std::tie(key.prefecture, key.roadKind, key.route));

    // The section list shows the route's sections with the picked one selected.
    SectionListWindow& list = window.sectionListWindow();
    const int row = list.model().rowOfSection(picked);
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.grid().currentIndex().row(), row);
    // Route number and road kind must match on each row; the prefecture is not compared, so rows
    // from another prefecture would not fail the test.
    for (int r = 0; r < list.model().rowCount(); ++r) {
        const RouteKey listed = routeOf(*state.store(), list.model().sectionAt(r));
        EXPECT_EQ(listed.route, key.route);
        EXPECT_EQ(listed.roadKind, key.roadKind);
    }
}

TEST_F(RouteAndSectionLists, ADoubleClickedRouteIsShownWholeAndHighlighted) {
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    const std::vector<RouteRow>& routes = window.routeListWindow().model().rows();
    ASSERT_FALSE(routes.empty());

    // The route with the widest box, so that the view must change to hold it.
    std::optional<WorldBox> widest;
    RouteRow chosen;
    for (const RouteRow& r : routes) {
        const std::optional<WorldBox> box =
            routeExtent(*state.store(), r.prefecture, r.roadKind, r.route);
        // Width alone decides, and the first of equally wide routes is kept. Routes without a
        // known extent give no box and are skipped, which is why the test needs a value in widest
        // before going on.
        if (box && (!widest || box->maxX - box->minX > widest->maxX - widest->minX)) {
            widest = box;
            chosen = r;
        }
    }
    ASSERT_TRUE(widest);
    // The search for the route's extent shows the wait box, and only while
    // it runs.
    auto* waitBox = window.findChild<QWidget*>(QStringLiteral("waitBox"));
    ASSERT_NE(waitBox, nullptr);
    // Has to be installed before the call: the box appears and disappears inside fitRoute(), so
    // its visibility afterwards cannot tell whether it was ever shown.
    ShowCounter waitShown(*waitBox);
    window.fitRoute(chosen.prefecture, chosen.roadKind, chosen.route);
    EXPECT_EQ(waitShown.count, 1);
    EXPECT_FALSE(waitBox->isVisible());
    // A null pointer means that no override cursor is left on the application's stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(messages.count(), 0);
    const ViewGeometry g = window.map().lastSnapshot().geometry;
    const QSize image = window.map().frame().image.size();
    // Two opposite corners of the box are enough to show that both its width and its height lie
    // within the image.
    for (const QPoint corner : {g.worldToScreen(widest->minX, widest->minY),
                                g.worldToScreen(widest->maxX, widest->maxY)}) {
        EXPECT_GE(corner.x(), 0);
        EXPECT_LE(corner.x(), image.width());
        EXPECT_GE(corner.y(), 0);
        EXPECT_LE(corner.y(), image.height());
    }
    // The box's larger side fills most of the image: the scale fits it.
    const QPoint low = g.worldToScreen(widest->minX, widest->minY);
    const QPoint high = g.worldToScreen(widest->maxX, widest->maxY);
    // Screen y grows downwards, so the southern edge has the larger y and the difference is taken
    // as low minus high. Only the side that limits the scale has to fill the image: a box of 600 x
    // 150 pixels on an 800 x 600 image gives 0.75 and 0.25, and the larger passes.
    EXPECT_GT(std::max(double(high.x() - low.x()) / image.width(),
                       double(low.y() - high.y()) / image.height()),
              0.6);
    EXPECT_TRUE(window.selection().routeHighlighted);

    // A route without any known place leaves the view as it was.
    const qint64 originX = state.viewport.originX();
    window.fitRoute(99, 9, 9999);
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("位置が不明な路線です。\r\n地図上に表示できません。"));
    EXPECT_EQ(state.viewport.originX(), originX);
}

TEST_F(RouteAndSectionLists, LocatingASectionMovesTheViewToItAndPicksIt) {
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();

    // A section with links that the first view does not show.
    QString target;
    // The callback's result steers the walk: true goes on to the next row, false ends it. It
    // therefore stops at the first section number that no drawn link carries, and target stays
    // empty if the view shows them all.
    state.store()->walkFrom(QStringLiteral("SCTDRMTBL"), {}, {}, [&](const TableRow& row) {
        if (!window.map().frame().linkBuffer.count() ||
            !std::any_of(
                window.map().frame().linkBuffer.begin(), window.map().frame().linkBuffer.end(),
                [&](const LinkRecord& r) { return r.sectionNo.toString() == row.text("SCT_NO"); }))
            target = row.text("SCT_NO");
        return target.isEmpty();
    });
    ASSERT_FALSE(target.isEmpty());

    window.locateSection(target);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(window.infoPanel().shownSection(), target);
    EXPECT_TRUE(window.selection().sectionHighlighted);
    const SectionPlace place = sectionPlace(*state.store(), target);
    // The coordinates mean something only when the place has a point, so this must come before
    // they are used.
    ASSERT_TRUE(place.hasPoint());
    const QPoint centre = window.map().lastSnapshot().geometry.worldToScreen(place.x, place.y);
    const QSize image = window.map().frame().image.size();
    // Two pixels of tolerance absorb the rounding between world coordinates and whole pixels.
    EXPECT_NEAR(centre.x(), image.width() / 2, 2);
    EXPECT_NEAR(centre.y(), image.height() / 2, 2);

    // A number without links and without an approximate point: the warning,
    // and the view stays.
    const qint64 originX = state.viewport.originX();
    window.locateSection(QStringLiteral("99999999990"));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("位置が不明の区間番号です。\r\n付近の位置を表示します。"));
    EXPECT_EQ(state.viewport.originX(), originX);
}

TEST_F(RouteAndSectionLists, ClosingStoresTheSectionListsColumnWidthsAndNothingElse) {
    ViewerState state;
    ParameterTable before;
    {
        // The inner scope destroys the window before the file is read again, while state and
        // before outlive it.
        MainWindow window(state);
        window.show();
        ASSERT_TRUE(window.start());
        window.firstTick();
        // Read once start-up is over, so any difference found later comes from the width change or
        // from closing.
        ASSERT_TRUE(loadParameterFile(before).ok);
        SectionListWindow& list = window.sectionListWindow();
        ASSERT_GE(list.model().columnCount(), 2) << "the sample shows item columns";
        list.grid().setColumnWidth(1, 77);
        window.close();
    }
    ParameterTable after;
    ASSERT_TRUE(loadParameterFile(after).ok);
    ASSERT_EQ(after.count(), before.count());
    int changed = 0;
    for (int i = 0; i < before.count(); ++i) {
        // Starts from the old row and changes just the width, so comparing whole rows also catches
        // a change in any other field.
        ParameterRow expected = before.rows[i];
        if (expected.sectionListColumn == 1) {
            expected.sectionListWidth = 77;
            ++changed;
        }
        EXPECT_EQ(after.rows[i], expected) << "row " << i + 1;
    }
    // Without this count the test would pass if no row belonged to column 1 and no width had been
    // stored.
    EXPECT_EQ(changed, 1);
}

TEST_F(RouteAndSectionLists, AUnitNumberSearchLocatesTheUnitAndPicksItsSection) {
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();

    // A traffic-volume unit of the sample and the section it leads to.
    const QueryResult units = state.store()->query(
        TableDatabase::DataFolder,
        QStringLiteral("SELECT C01, C02 FROM CMH27SERCH WHERE C01 > 0 ORDER BY SCT_NO LIMIT 1"));
    ASSERT_TRUE(units.ok && !units.rows.empty());
    // Joins the two parts, each padded with zeros to five digits: 12 and 345 become "0001200345".
    const QString number = QStringLiteral("%1%2")
                               .arg(units.rows[0].integer(0), 5, 10, QLatin1Char('0'))
                               .arg(units.rows[0].integer(1), 5, 10, QLatin1Char('0'));
    // Looks up the expected section directly, so that the result of the search through the window
    // can be held against it.
    const std::optional<QString> section =
        findFy2015Section(*state.store(), SectionNumberKind::TrafficVolume, number);
    ASSERT_TRUE(section);

    QAction* search = nullptr;
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("H27区間番号(&N)"))
            search = action;
    ASSERT_TRUE(search);
    EXPECT_EQ(search->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    // Has to be queued before trigger(), which does not return until the dialog has closed. The
    // timer then fires in the event loop that runs inside that call, while the locals captured by
    // reference are still alive.
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = window.findChild<SectionSearchWindow*>();
        ASSERT_TRUE(dialog);
        dialog->setKind(SectionNumberKind::TrafficVolume);
        dialog->numberField().setEditText(number);
        // A failed search leaves the dialog open, so it is dismissed here; otherwise trigger()
        // would go on waiting and the test would hang instead of failing.
        if (!dialog->search())
            dialog->reject();
    });
    search->trigger();

    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(window.selection().currentSection.sectionNo, *section);
    EXPECT_TRUE(window.selection().sectionHighlighted);
    EXPECT_GE(window.sectionListWindow().model().rowOfSection(*section), 0);
    // The map picks traffic-volume units from now on.
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("交通量") && action->isCheckable()) {
            EXPECT_TRUE(action->isChecked());
        }
    }
}

TEST_F(RouteAndSectionLists, TheMultipleSelectionCollectsPicksOfTheMapAndTheSectionList) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    const std::optional<QPoint> at = censusSegmentPoint(window.map().frame().linkBuffer);
    ASSERT_TRUE(at);

    window.chooseMode(PickButton::MultipleSections);
    MultiSelectionWindow& multi = window.multiSelectionWindow();
    ASSERT_TRUE(multi.isVisible());
    // The mode holds until its window closes.
    window.chooseMode(PickButton::Section);
    EXPECT_EQ(window.pickButtonDown(), PickButton::MultipleSections);

    // A deep copy, so that a highlight painted into the frame's image later cannot alter it.
    const QImage before = window.map().frame().image.copy();
    window.pointerPressed(*at, Qt::LeftButton, Qt::NoModifier);
    window.pointerReleased(*at);
    ASSERT_EQ(multi.sections().size(), 1);
    const QString picked = multi.sections().front();
    // The whole images are compared, so this shows that something was painted, not where.
    EXPECT_NE(window.map().frame().image, before); // highlighted
    SectionListWindow& list = window.sectionListWindow();
    const int row = list.model().rowOfSection(picked);
    ASSERT_GE(row, 0); // the list follows the pick
    EXPECT_TRUE(list.model().isMarked(row));

    // A redraw keeps the selection highlighted.
    window.redraw();
    EXPECT_TRUE(window.selection().sectionHighlighted);

    // The section list's rows go to the selection; the same pick again
    // removes it.
    list.grid().selectionModel()->select(
        QItemSelection(list.model().index(0, 0),
                       list.model().index(list.model().rowCount() - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Selecting rows from code produces no mouse event, and the rows are handed over on the
    // button's release. The release goes to the viewport because that is the widget which receives
    // a table's mouse events.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.grid().viewport(), &up);
    // Each row toggles its section. With five rows, of which the picked one is already in, four
    // are added and one is removed, leaving four.
    EXPECT_EQ(multi.sections().size(), list.model().rowCount() - 1); // the picked one went out
    EXPECT_FALSE(multi.contains(picked));
    EXPECT_FALSE(list.model().isMarked(row));

    // Closing the window ends the mode and unmarks the list.
    multi.close();
    EXPECT_EQ(window.pickButtonDown(), PickButton::Section);
    for (int r = 0; r < list.model().rowCount(); ++r)
        EXPECT_FALSE(list.model().isMarked(r));
}

// Needs neither start() nor firstTick(): the menu bar is complete once the window is constructed.
TEST_F(RouteAndSectionLists, TheSearchMenuOffersEverySearch) {
    ViewerState state;
    MainWindow window(state);
    QStringList entries;
    for (QAction* menu : window.menuBar()->actions())
        if (menu->text() == QStringLiteral("検 索(&S)"))
            for (QAction* action : menu->menu()->actions())
                entries << action->text();
    // List equality covers order and length too, so a moved, added or missing entry fails as well
    // as a renamed one.
    EXPECT_EQ(entries, (QStringList{"H27区間番号(&N)", "H22区間番号(&K)", "調査データ(&D)",
                                    "施　設　名(&S)", "地　名　等(&C)", "２次メッシュ(&M)",
                                    "表示位置保存(&I)", "表示位置選択(&H)", "ノード番号(&L)"}));
}
