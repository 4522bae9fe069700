/*
 * Drives whole main windows against a temporary program folder. Settings lines go in through a
 * file, a window is built over a ViewerState, and the outcome is read from the window, that state,
 * the recorded messages or the settings file after closing. Tests that need a start replace
 * startupChecks with a stub, then call start() and firstTick() by hand, which takes the phase from
 * Starting through WaitingForFirstTick to Idle, or to Failed when the stub reports no open tables.
 * One test at the end works on a bare MapImageWidget instead.
 */
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/map_option_panel.h"
#include "app/move_tool_window.h"
#include "app/viewer_state.h"
#include "app/window_placement.h"
#include "core/cp932_codec.h"
#include "core/program_paths.h"
#include "core/settings_io.h"
#include "print/print_window.h"
#include "rank/link_rank_window.h"
#include "rank/rank_window.h"
#include "test_databases.h"
#include "test_support.h"
#include "views/info_panel_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// A program folder of its own for each test, with the given settings lines.
class MainWindowTest : public ::testing::Test {
protected:
    // The settings path follows from the program folder, so the folder has to be set before a test
    // writes settings or builds a window.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setProgramFolder(dir_.path());
    }
    // The program folder is process-wide state. It is reset here, before dir_ is destroyed and its
    // folder deleted, so that the next test does not inherit a dead path.
    void TearDown() override { setProgramFolder(QString()); }

    // Call this before building the window, since the constructor already reads the titles and the
    // in-house switch. A failed ASSERT in a helper leaves only the helper; the test itself goes
    // on.
    void writeSettings(const QStringList& lines) {
        ASSERT_TRUE(cp932::writeLines(settingsFilePath(), lines).ok);
    }
    // Reads the file anew on each call, so a test sees what close() has just written, section
    // headers included.
    QStringList settingsLines() const { return cp932::readLines(settingsFilePath()).lines; }

    // Start-up checks that pass without tables: a draw paints the background.
    static StartupResult openedWithoutTables(const AppSettings&) {
        StartupResult opened;
        // Both flags and a data object make a good start. The failure tests below set only
        // filesPresent, which sends the window to its failure screen.
        opened.filesPresent = opened.tablesOpen = true;
        opened.data = std::make_unique<OpenedData>();
        return opened;
    }
    // Shows the window and runs the start-up through to the first draw.
    static void startUp(MainWindow& window) {
        // start() runs the checks, so the stub has to be in place first. firstTick() is then
        // called directly instead of waiting for the start screen's timer to run out.
        window.startupChecks = openedWithoutTables;
        window.show();
        ASSERT_TRUE(window.start());
        window.firstTick();
        ASSERT_EQ(window.phase(), MainWindow::Phase::Idle);
    }
    // Takes the first line with the key and ignores sections. The '=' belongs to the match, so a
    // longer key with the same beginning does not count: for "Width=700" the prefix "Width=" is 6
    // characters long and mid(6) gives "700".
    static int storedInteger(const QStringList& lines, const QString& key) {
        for (const QString& line : lines)
            if (line.startsWith(key + QLatin1Char('=')))
                return line.mid(key.size() + 1).toInt();
        // A missing key gives -1, which differs from every value the tests here expect.
        return -1;
    }

    QTemporaryDir dir_;
};

// Lets timers run for `ms` milliseconds.
void wait(int ms) {
    // A loop of its own keeps events flowing, so the window's timers and repaints run; a plain
    // sleep would hold them up.
    QEventLoop loop;
    // The timer has to be armed before exec(), which returns only once quit() arrives.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST_F(MainWindowTest, TitlesComeFromTheSettingsFile) {
    writeSettings({"[CURRENT]", "TTL=試験表示", "TTL3=第三行", "WAIT=10"});
    ViewerState state;
    MainWindow window(state);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("試験表示"));
    // None of the lines written above holds this text: it is the built-in title, kept when the
    // file does not replace it.
    EXPECT_EQ(window.titleLine1, QStringLiteral("平成27年度　全国道路・街路交通情勢調査"));
    EXPECT_EQ(window.titleLine3, QStringLiteral("第三行"));
    // Without a stored placement the window has this size as soon as it is built, before it is
    // shown or started.
    EXPECT_EQ(window.size(), QSize(1024, 768));
}

TEST_F(MainWindowTest, TitleIsNotAddedToTheOtherWindowsCaptions) {
    writeSettings({"[CURRENT]", "TTL=試験表示"});
    ViewerState state;
    MainWindow window(state);
    // The window system appends the application's display name to every
    // caption; the move tool's "移動( 50%)" must stay as it is.
    EXPECT_NE(QGuiApplication::applicationDisplayName(), QStringLiteral("試験表示"));
}

TEST_F(MainWindowTest, TheStartScreenClosesWithoutSavingAndLaterClosesSave) {
    // 2147483647 is the largest signed 32-bit value, so the limit on the start screen's time is
    // really put to the test. A wait that long also means that only a direct firstTick() call can
    // move the window on.
    writeSettings({"[FM_MAP]", "Scale=50000", "[CURRENT]", "WAIT=2147483647"});
    {
        // The first window lives in a block of its own, so it is gone before the second one reads
        // the same file.
        ViewerState state;
        MainWindow window(state);
        window.startupChecks = openedWithoutTables;
        ASSERT_TRUE(window.start());
        EXPECT_EQ(window.phase(), MainWindow::Phase::WaitingForFirstTick);
        EXPECT_LE(state.settings.start.startScreenMs, kLongestStartScreenMs);
        window.show();
        // The start screen can be closed; nothing is written, since the
        // settings have not all been read yet.
        EXPECT_TRUE(window.close());
        // Closing has to stop the timer too, or the start-up would carry on behind a closed
        // window.
        EXPECT_FALSE(window.startupTimerActive());
        // The file written above has no WinS line, so finding one would show that a save took
        // place.
        EXPECT_FALSE(settingsLines().contains(QStringLiteral("WinS=0")));
    }

    ViewerState state;
    MainWindow window(state);
    window.startupChecks = openedWithoutTables;
    EXPECT_EQ(window.phase(), MainWindow::Phase::Starting);
    ASSERT_TRUE(window.start());
    EXPECT_TRUE(window.startupTimerActive());
    window.show();

    window.firstTick();
    EXPECT_TRUE(window.startUpComplete());
    // The stored scale has to arrive in both places: in the settings, which are written back on
    // closing, and in the viewport, which the draw uses.
    EXPECT_EQ(state.settings.mainWindow.scaleDenominator, 50000);
    EXPECT_EQ(state.viewport.scaleDenominator(), 50000);
    EXPECT_TRUE(window.close());
    // Closing wrote the window placement and kept what it did not own.
    const QStringList lines = settingsLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Scale=50000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("WinS=0")));
    // Compared with the live width rather than a fixed number, since the window may not get
    // exactly the size it asked for.
    EXPECT_TRUE(lines.contains(QStringLiteral("Width=%1").arg(window.width())));
}

TEST_F(MainWindowTest, TheWindowMenuOffersTheInHouseWindowsOnlyInInHouseMode) {
    // Collects the visible entries of one menu in their order. An action's visibility is a
    // property of its own, so this works although the window is never shown. A visible separator
    // would add its empty text and make the comparison fail.
    const auto entries = [](MainWindow& window) {
        QStringList shown;
        for (QAction* menu : window.menuBar()->actions()) {
            if (menu->text() != QStringLiteral("ウィンドウ(&W)") || !menu->isVisible())
                continue;
            for (QAction* action : menu->menu()->actions())
                if (action->isVisible())
                    shown << action->text();
        }
        return shown;
    };
    const QStringList everyone = {QStringLiteral("路線リスト(&R)"),
                                  QStringLiteral("基本区間リスト(&K)"),
                                  QStringLiteral("区間情報詳細(&D)"),
                                  QStringLiteral("ランク表示設定(&S)"),
                                  QStringLiteral("リンク単位ランク表示設定(&L)"),
                                  QStringLiteral("ポリゴンデータランク設定(&U)"),
                                  QStringLiteral("表示データ指定(&H)"),
                                  QStringLiteral("区間単位データ入力(&I)"),
                                  QStringLiteral("区間データ出力(&O)"),
                                  QStringLiteral("選択区間出力(&M)"),
                                  QStringLiteral("位置データ一覧(&P)"),
                                  QStringLiteral("ポリゴンデータ一覧(&T)")};
    {
        ViewerState state;
        MainWindow window(state);
        EXPECT_EQ(entries(window), everyone);
    }
    // Written only after the first window is gone, so that one saw no settings at all. The mode is
    // read while the window is built, and no start is needed for the menu to change.
    writeSettings({"[DEBUG]", "USERID=1"});
    ViewerState state;
    MainWindow window(state);
    const QStringList inHouse = {QStringLiteral("デバッグ"),
                                 QStringLiteral("未設定区間の位置登録")};
    // The order counts as well: the in-house entries come after all the others.
    EXPECT_EQ(entries(window), everyone + inHouse);
}

TEST_F(MainWindowTest, TheTwoRankMapsUntickEachOtherAndTheDrawTakesTheLinkOne) {
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.openWritable(store).ok);
    // A stored set with one class under the item's name gives the census window something to show
    // once the item is chosen.
    ASSERT_TRUE(saveRankClasses(store, "項目", RankClassOrigin::User,
                                {{"1", "0", "10", "1", storedColor(255, 0, 0)}}));
    ViewerState state;
    MainWindow window(state);
    RankWindow& census = window.rankWindow();
    // No start runs in this test, so the windows are handed their table store directly.
    census.setStore(&store);
    census.setItems({"項目"});
    census.itemChoice()->setCurrentIndex(0);
    // click() does nothing on a disabled widget, so without this the ticks below would have no
    // effect.
    census.setEnabled(true); // locked until a first draw, which this test does not need
    census.show();
    LinkRankWindow& links = window.linkRankWindow();
    links.setStore(&store);

    census.showMapBox()->click();
    ASSERT_TRUE(census.showMapBox()->isChecked());
    links.showMapBox()->click();
    EXPECT_TRUE(links.showMapBox()->isChecked());
    EXPECT_FALSE(census.showMapBox()->isChecked());
    // The switches have to follow the box even when another window clears it, since a box and
    // switch that disagree would leave two rank maps on.
    EXPECT_FALSE(census.switches().showMap);

    links.nameChoice()->setEditText("リンクのランク");
    links.showMapBox()->click();
    // Row 0 gets its lower bound in column 1 and its upper bound in column 2; the 5 comes back
    // below as the class's upper value.
    links.editor().setCell(0, 1, "0");
    links.editor().setCell(0, 2, "5");
    // Emitting the signal stands in for a real draw. This is the moment the window passes the rank
    // settings on to the map controller, so the snapshot has to be taken after it.
    emit window.map().drawStarted();
    const RenderSnapshot snapshot = window.map().snapshot();
    EXPECT_TRUE(snapshot.linkRank.showMap);
    EXPECT_EQ(snapshot.linkRankSet.item, QStringLiteral("リンクのランク"));
    // One filled row gives exactly one class. The ASSERT also keeps the index below in range.
    ASSERT_EQ(snapshot.linkRankSet.classes.size(), 1u);
    EXPECT_EQ(snapshot.linkRankSet.classes[0].upper, 5);

    // Now the other way round. No drawFinished has been sent, so the link window is still locked
    // against clicks, yet its box must be cleared all the same.
    census.showMapBox()->click();
    EXPECT_TRUE(census.showMapBox()->isChecked());
    EXPECT_FALSE(links.showMapBox()->isChecked());
    EXPECT_FALSE(links.switches().showMap);
}

TEST_F(MainWindowTest, DataFolderThatDoesNotOpenShowsTheFailureScreen) {
    writeSettings({"[CD]", "Dir=/nonexistent/H27Data"});
    ViewerState state;
    MainWindow window(state);
    window.startupChecks = [](const AppSettings&) {
        StartupResult result;
        result.filesPresent = true; // the files were there, the folder was not
        return result;
    };
    // Has to exist before start(), which raises the message.
    test::RecordedMessages messages;
    EXPECT_FALSE(window.start());
    ASSERT_EQ(messages.count(), 1);
    // The folder named in the message is the Dir value from the settings file, given as it was
    // written there.
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("フォルダ構成またはデータ設定に誤りがあります。\r\n"
                             "以下のフォルダにデータが存在するか確認してください。\r\n\r\n"
                             "/nonexistent/H27Data"));
    EXPECT_FALSE(window.startupTimerActive());
    EXPECT_FALSE(window.tablesOpen);
    EXPECT_EQ(window.phase(), MainWindow::Phase::Failed);
    EXPECT_FALSE(window.startUpComplete());
    // Closing without open data neither waits nor writes settings.
    window.show();
    EXPECT_TRUE(window.close());
    // The whole file is compared, so an added line would fail the test as well as a changed one.
    EXPECT_EQ(settingsLines(), (QStringList{"[CD]", "Dir=/nonexistent/H27Data"}));
}

TEST_F(MainWindowTest, FullSectionNumberPlaceholderShowsOnlyInHouse) {
    // The four cases pair both modes with both outcomes of the start. What is shown depends on the
    // mode alone, never on whether the data opened.
    const struct {
        const char* name;
        QStringList settings;
        bool failing; // the data folder does not open: the failure screen
        bool shown;
    } cases[] = {
        {"start screen", {}, false, false},
        {"failure screen", {}, true, false},
        {"start screen, in-house", {"[DEBUG]", "USERID=1"}, false, true},
        {"failure screen, in-house", {"[DEBUG]", "USERID=1"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written in every round, empty list included, so that no case runs on the lines of the
        // one before.
        writeSettings(c.settings);
        ViewerState state;
        MainWindow window(state);
        window.startupChecks = [&c](const AppSettings& settings) {
            if (!c.failing)
                return openedWithoutTables(settings);
            StartupResult result;
            result.filesPresent = true;
            return result;
        };
        test::RecordedMessages messages;
        // isVisible() is true only when all parents are visible too, so without showing the window
        // each case would read false.
        window.show();
        EXPECT_EQ(window.start(), !c.failing);
        QLabel* placeholder = window.infoPanel().valueLabel(InfoLabel::FullSectionNumber);
        EXPECT_EQ(placeholder->text(), QStringLiteral("00-0-0000-0000-00"));
        EXPECT_EQ(placeholder->isVisible(), c.shown);
        // Its caption goes with it.
        int captions = 0;
        // Counts visible captions rather than looking for one, so a second label with the same
        // text would be noticed.
        for (QLabel* label : window.infoPanel().sectionHeader()->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("区間番号"))
                captions += label->isVisible() ? 1 : 0;
        EXPECT_EQ(captions, c.shown ? 1 : 0);
    }
}

TEST_F(MainWindowTest, FitsALaptopScreenWithTheSidePanelScrolling) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    // 1366 x 768 less the title bar and a task bar.
    window.resize(1366, 680);
    // A window does not shrink below the minimum its contents ask for, so getting exactly this
    // size proves that they fit.
    EXPECT_EQ(window.size(), QSize(1366, 680));
    const QRect client = window.rect();
    EXPECT_TRUE(client.contains(window.statusBar()->geometry()));
    EXPECT_TRUE(window.statusBar()->isVisible());
    // The panel keeps its contents whole and scrolls to their foot.
    auto* panel = window.findChild<QScrollArea*>(QStringLiteral("dataPanel_"));
    ASSERT_NE(panel, nullptr);
    QWidget* contents = panel->widget();
    // Contents smaller than their minimum hint would mean that the panel squeezes them instead of
    // scrolling.
    EXPECT_GE(contents->height(), contents->minimumSizeHint().height());
    EXPECT_GE(contents->width(), contents->minimumSizeHint().width());
    panel->ensureWidgetVisible(window.infoPanel().valueTabs(), 0, 0);
    // The tabs' place is worked out in viewport coordinates after the scroll. Only the bottom
    // right corner is checked, so tabs taller than the viewport still pass as long as their foot
    // can be reached.
    const QRect tabs(window.infoPanel().valueTabs()->mapTo(panel->viewport(), QPoint(0, 0)),
                     window.infoPanel().valueTabs()->size());
    EXPECT_TRUE(panel->viewport()->rect().contains(tabs.bottomRight()));
}

TEST_F(MainWindowTest, SidePanelShowsEveryTabCaptionWhole) {
    ViewerState state;
    MainWindow window(state);
    window.show();
    // At the width the window gives the panel at start every caption fits,
    // with no scroll arrows ...
    QTabWidget* tabs = window.infoPanel().valueTabs();
    // The tab bar's size hint is the width of all captions side by side; when it exceeds the
    // widget, Qt has to scroll or shorten them.
    EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_TRUE(tabs->rect().contains(tabs->tabBar()->tabRect(i)));
    // ... and they do so without widening the panel past what the boxes
    // above them need.
    auto* options = window.findChild<MapOptionPanel*>();
    ASSERT_NE(options, nullptr);
    EXPECT_LE(window.infoPanel().minimumSizeHint().width(), options->minimumSizeHint().width());
}

TEST_F(MainWindowTest, MaximisedWindowKeepsItsPlaceFromOneStartToTheNext) {
    writeSettings({"[FM_MAP]", "Top=40", "Left=30", "Width=700", "Height=500", "WinS=1"});
    // Two rounds, since the second starts from what the first one wrote. A window that saved its
    // maximised size, or shifted by its frame on each start, would show up here.
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        ViewerState state;
        MainWindow window(state);
        startUp(window);
        EXPECT_TRUE(window.isMaximized());
        EXPECT_TRUE(window.close());
        const QStringList lines = settingsLines();
        // These are the bounds the window returns to when it is no longer maximised, not the ones
        // it has on the screen now.
        EXPECT_EQ(storedInteger(lines, QStringLiteral("Top")), 40);
        EXPECT_EQ(storedInteger(lines, QStringLiteral("Left")), 30);
        EXPECT_EQ(storedInteger(lines, QStringLiteral("Width")), 700);
        EXPECT_EQ(storedInteger(lines, QStringLiteral("Height")), 500);
        EXPECT_EQ(storedInteger(lines, QStringLiteral("WinS")), 1);
    }
}

TEST_F(MainWindowTest, StoredPlacementTallerThanTheScreenOpensOnIt) {
    writeSettings({"[FM_MAP]", "Top=100", "Left=30", "Width=1024", "Height=768"});
    ViewerState state;
    MainWindow window(state);
    startUp(window);
    const QRect area = window.screen()->availableGeometry();
    // The stored bottom edge is at 100 + 768 = 868. On a screen at least that tall the placement
    // would fit as it is and the test would prove nothing, so it stops here.
    ASSERT_LT(area.height(), 768 + 100);
    // frameGeometry() includes the title bar and borders, so these have to be on the screen too.
    EXPECT_TRUE(area.contains(window.frameGeometry()));
}

TEST_F(MainWindowTest, SplitterDragRedrawsOnceAtItsEndAtTheNewSize) {
    ViewerState state;
    MainWindow window(state);
    startUp(window);
    int draws = 0;
    // Connected after the start-up, so the first draw is not counted.
    QObject::connect(&window.map(), &MapController::drawFinished, &window, [&] { ++draws; });
    auto* splitter = window.findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    const QSize before = window.mapImage().size();

    // A drag: the handle moves in steps, each telling its new place.
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    for (int step = 1; step <= 5; ++step) {
        const int mapWidth = before.width() - 30 * step;
        splitter->setSizes({mapWidth, total - mapWidth});
        // setSizes() does not send this signal, which Qt keeps for moves by the user, so it is
        // sent by hand. Handle 1 is the one between the first two widgets.
        emit splitter->splitterMoved(mapWidth, 1);
    }
    EXPECT_EQ(draws, 0); // nothing while the handle moves
    // The redraw waits on a timer that each move restarts, so it can only come once events run
    // again and the handle has been still for a while.
    wait(400);
    EXPECT_EQ(draws, 1);
    const QSize after = window.mapImage().size();
    // Five steps of 30 pixels take 150 from the map's width.
    EXPECT_EQ(after.width(), before.width() - 150);
    EXPECT_EQ(window.map().frame().image.size(), after);
    EXPECT_EQ(window.mapImage().image().size(), after);
}

TEST_F(MainWindowTest, MoveToolOpensAgainstTheMapsRightEdgeBelowTheToolBar) {
    ViewerState state;
    MainWindow window(state);
    startUp(window);
    window.showMoveTool();
    MoveToolWindow& tool = window.moveTool();
    ASSERT_TRUE(tool.isVisible());
    // Already in screen coordinates, which is why the tool bar and the map are mapped to global
    // positions before they are compared.
    const QRect toolRect = tool.frameGeometry();
    auto* toolBar = window.findChild<QToolBar*>();
    const QRect bar(toolBar->mapToGlobal(QPoint(0, 0)), toolBar->size());
    const QRect map(window.mapImage().mapToGlobal(QPoint(0, 0)), window.mapImage().size());
    EXPECT_FALSE(toolRect.intersects(bar));
    EXPECT_FALSE(toolRect.contains(map.topLeft()));
    // Shifted right by the gap, the tool's top right corner still lies on the map, so the tool
    // keeps at least that distance from the map's edge.
    EXPECT_TRUE(map.contains(toolRect.topRight() + QPoint(kToolWindowGap, 0)));
}

TEST(MapImageWidgetAlone, AnImageThatCannotBeHadIsReportedOnceAndNotAskedForAgain) {
    MapImageWidget widget;
    int resized = 0;
    int unavailable = 0;
    QObject::connect(&widget, &MapImageWidget::imageResized, [&] { ++resized; });
    QObject::connect(&widget, &MapImageWidget::imageUnavailable, [&](QSize) { ++unavailable; });
    // Whoever hears of the failure asks again at once, as the start screen does.
    QObject::connect(&widget, &MapImageWidget::imageUnavailable, [&] { widget.syncImageSize(); });
    // QWIDGETSIZE_MAX is 16777215, so even at one byte a pixel the image would need about 281
    // terabytes and cannot be allocated.
    widget.resize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A hidden widget gets no resize event until it is shown, so the size is synchronised by hand.
    // The handler above calls back from inside this call; unless the widget remembers the failed
    // size first, that would recurse without end.
    widget.syncImageSize();
    widget.syncImageSize();
    EXPECT_EQ(unavailable, 1);
    EXPECT_EQ(resized, 0);
    EXPECT_FALSE(widget.hasImage());

    // A new size is tried afresh; only the size that failed is left alone.
    widget.resize(320, 200);
    widget.syncImageSize();
    EXPECT_TRUE(widget.hasImage());
    EXPECT_EQ(widget.image().size(), QSize(320, 200));
    EXPECT_EQ(resized, 1);
}

TEST_F(MainWindowTest, FileMenuPrintsAndCopiesTheWindowAndTheMapToTheClipboard) {
    ViewerState state;
    MainWindow window(state);
    startUp(window);
    QMenu* fileMenu = window.menuBar()->actions().at(0)->menu();
    ASSERT_NE(fileMenu, nullptr);
    QStringList entries;
    std::map<QString, QAction*> byText;
    for (QAction* action : fileMenu->actions()) {
        // Separators have no text worth comparing and would blur the list of entries.
        if (action->isSeparator())
            continue;
        entries << action->text();
        byText[action->text()] = action;
    }
    EXPECT_EQ(entries, QStringList({"印刷(&P)", "印刷設定(&U)", "画面コピー(&S)", "地図コピー(&C)",
                                    "終了(&X)"}));
    EXPECT_EQ(byText["印刷(&P)"]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    // The map image alone, and the whole window with its bars and panels.
    QGuiApplication::clipboard()->clear();
    byText["地図コピー(&C)"]->trigger();
    const QImage map = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(map.isNull());
    EXPECT_EQ(map.size(), window.mapImage().image().size());
    // The centre pixel stands for the contents; the size alone would also match a blank image.
    EXPECT_EQ(map.pixel(map.width() / 2, map.height() / 2),
              window.mapImage().image().pixel(map.width() / 2, map.height() / 2));
    byText["画面コピー(&S)"]->trigger();
    const QImage whole = QGuiApplication::clipboard()->image();
    // The copy is in device pixels: a 1024 x 768 window at a ratio of 2 gives 2048 x 1536.
    EXPECT_EQ(whole.size(), window.size() * window.devicePixelRatio());
    EXPECT_GT(whole.height(), map.height());

    // The print window opens with the application title; its page is the
    // view as drawn.
    QString shownTitle;
    QString shownStatus;
    // Triggering the print entry does not return until its window closes. The timer is therefore
    // armed beforehand, and fires inside that window's event loop to read the texts and reject it.
    QTimer::singleShot(0, &window, [&] {
        shownTitle = window.printWindow().title();
        shownStatus = window.printWindow().statusText();
        window.printWindow().reject();
    });
    byText["印刷(&P)"]->trigger();
    EXPECT_EQ(shownTitle, window.applicationTitle);
    EXPECT_EQ(shownStatus, QStringLiteral("印刷ボタンをクリックした後プリンタを選べます。"));
    // Asked for directly, without the print window, to compare the page with the viewport.
    const MapPageRequest page = window.printRequest(QStringLiteral("T"));
    EXPECT_EQ(page.view.geometry.originX, state.viewport.originX());
    EXPECT_EQ(page.view.scaleDenominator, state.viewport.scaleDenominator());
    EXPECT_DOUBLE_EQ(page.metresPerUnitX, state.viewport.metresPerUnitX());
    EXPECT_FALSE(page.view.printing);
}
