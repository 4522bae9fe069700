// The wide-area map in the main window on a generated program tree: shown
// before the first draw unless its box says not to, the message of a
// cancelled start, the F2 command, and its settings kept across a restart.
#include "app/main_window.h"
#include "app/viewer_state.h"
#include "core/ini_file.h"
#include "core/program_paths.h"
#include "sample_tree_fixture.h"
#include "test_databases.h"
#include "test_pointer.h"
#include "test_support.h"
#include "views/wide_area_window.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

using namespace m27;

namespace {

const QString kCancelledMessage =
    QStringLiteral("キャンセルされました。\r\n前回終了時の位置を表示します。");

class WideAreaStart : public test::SampleTreeTest {
protected:
    // The tree's settings with the wide-area window's region and box.
    static void storeAreaSettings(int regionIndex, bool hideAtStart) {
        // Loading the file first keeps the tree's other settings, such as the stored view, through
        // the save. Only the region index (CSI) and the hide-at-start box (CHK) change.
        IniFile ini;
        ASSERT_TRUE(ini.load(settingsFilePath()));
        ini.writeInteger(QStringLiteral("FM_AREA"), QStringLiteral("CSI"), regionIndex);
        ini.writeBool(QStringLiteral("FM_AREA"), QStringLiteral("CHK"), hideAtStart);
        ASSERT_TRUE(ini.save(settingsFilePath()).ok);
    }
};

// Runs `act` on the wide-area window each time it has come up (modal
// windows run their own event loop), and closes it when `act` left it open.
class WhenShown : public QObject {
public:
    WhenShown(WideAreaWindow& window, std::function<void(WideAreaWindow&)> act)
        : window_(window), act_(std::move(act)) {
        // Shows are counted from here on, so the watcher has to be created before the window can
        // first come up.
        window_.installEventFilter(this);
    }
    int shown() const { return shown_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            ++shown_;
            // The show event is delivered while the window is still opening. The zero timer puts
            // the action off until the event loop runs again, which for a modal window is its own
            // loop. With `this` as context, a pending call is dropped if the watcher is destroyed
            // first.
            QTimer::singleShot(0, this, [this] {
                act_(window_);
                // An action that leaves the modal window open would otherwise keep its loop
                // running and the test would never return.
                if (window_.isVisible())
                    window_.reject();
            });
        }
        // False passes the event on, so the window still handles its own show.
        return false;
    }

private:
    // Held by reference: the tests declare the main window before the watcher, so the watcher is
    // destroyed first.
    WideAreaWindow& window_;
    std::function<void(WideAreaWindow&)> act_;
    int shown_ = 0;
};

// Picks a view by clicking the picture. The tests below expect the map to be drawn at 1/80000
// afterwards.
void clickCentre(WideAreaWindow& w) {
    test::leftClick(&w.picture(), QPointF(340, 310));
}

} // namespace

// Each case writes the settings, starts a new main window and lets the watcher act on the
// wide-area window. It then compares how often that window came up, the messages shown and the
// view drawn.
TEST_F(WideAreaStart, TheWindowComesBeforeTheFirstDrawUnlessHidden) {
    struct Case {
        const char* name;
        int regionIndex;
        bool hideAtStart;
        std::function<void(WideAreaWindow&)> act;
        bool shown;
        bool cancelledMessage;
        bool clickedView; // else the stored view is drawn
        bool problemShown = false;
    };
    const Case cases[] = {
        {"前回終了時位置", 2, false, [](WideAreaWindow& w) { w.lastPositionButton().click(); },
         true, false, false},
        {"closed", 2, false, [](WideAreaWindow& w) { w.closeButton().click(); }, true, true, false},
        {"a click on the picture", 2, false, clickCentre, true, false, true},
        {"hidden at start", 2, true, clickCentre, false, false, false},
        // Removed below: the window says so in place of the picture, and
        // the user may choose another region or close it.
        {"a region without its row", 11, false,
         [](WideAreaWindow& w) {
             // With no picture to pick from, this click must choose nothing and leave the window
             // open. The close button then decides the outcome: the cancelled message and the
             // stored view.
             clickCentre(w);
             w.closeButton().click();
         },
         true, true, false, true},
    };
    {
        // The block ends the writer's life before a main window opens the same tree.
        TableStore writer;
        ASSERT_TRUE(test::openProgramTree(writer, treePath(QString()), {false, true}).ok);
        // Row 12 belongs to region index 11, as the index counts from 0. The row stays away for
        // all cases, but the others use index 2 and don't need it.
        ASSERT_TRUE(writer.removeEqual(QStringLiteral("TBAREA"), {12}).ok);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the viewer state and the main window are created, so that this start
        // finds the case's values.
        storeAreaSettings(c.regionIndex, c.hideAtStart);
        test::RecordedMessages messages;
        ViewerState state;
        MainWindow window(state);
        int shownRegion = -1;
        QString shownProblem;
        // Region and problem text are noted before the action runs, because the action may close
        // the window, after which firstTick() carries on.
        WhenShown watcher(window.wideAreaWindow(), [&](WideAreaWindow& w) {
            shownRegion = w.regionIndex();
            shownProblem = w.problemText();
            c.act(w);
        });
        window.show();
        ASSERT_TRUE(window.start());
        window.firstTick();
        // Idle means the first draw has ended, so a modal window that came up is closed again and
        // the results can be compared.
        ASSERT_EQ(window.phase(), MainWindow::Phase::Idle);

        // An exact count also catches a window that comes up twice.
        EXPECT_EQ(watcher.shown(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(shownRegion, c.regionIndex);
            // Comparing both ways makes the problem text name the region in the last case and not
            // name it in the others.
            EXPECT_EQ(shownProblem.contains(QStringLiteral("沖縄")), c.problemShown)
                << shownProblem.toStdString();
        }
        EXPECT_EQ(messages.count(), c.cancelledMessage ? 1 : 0);
        if (c.cancelledMessage) {
            EXPECT_EQ(messages.lastText(), kCancelledMessage);
        }
        const MainWindowSettings& stored = state.settings.mainWindow;
        // A click on the picture gives 1/80000. Otherwise the scale, and further down the origin,
        // must equal the stored view.
        const qint64 drawnScale = c.clickedView ? 80000 : stored.scaleDenominator;
        EXPECT_EQ(state.viewport.scaleDenominator(), drawnScale);
        EXPECT_EQ(window.statusText(3), QStringLiteral("縮尺 1/%1").arg(drawnScale));
        if (!c.clickedView) {
            EXPECT_EQ(state.viewport.originX(), stored.originX);
            EXPECT_EQ(state.viewport.originY(), stored.originY);
        }
        // Not closed: the next case starts from the tree's own view.
    }
}

TEST_F(WideAreaStart, F2ShowsTheWindowAndRedrawsOnlyWhenItChoseAView) {
    // Hidden at start, so the count of shows stays 0 until the command itself raises it.
    storeAreaSettings(2, true);
    ViewerState state;
    MainWindow window(state);
    QAction* command = nullptr;
    for (QAction* menu : window.menuBar()->actions()) {
        if (menu->text() != QStringLiteral("表示(&V)"))
            continue;
        const QList<QAction*> entries = menu->menu()->actions();
        ASSERT_GE(entries.size(), 2);
        command = entries[0];
        EXPECT_EQ(entries[1]->text(), QStringLiteral("移動ツール(&T)"));
    }
    // Stops here if the menu was not found, before the pointer is used.
    ASSERT_TRUE(command);
    EXPECT_EQ(command->text(), QStringLiteral("広域図(&A)"));
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(command->toolTip(), QStringLiteral("広域図"));
    // The tool bar holds the same action as the menu, so its enabled state covers both places.
    EXPECT_TRUE(window.findChild<QToolBar*>()->actions().contains(command));

    // The watcher calls through this variable by reference, so a new action can be assigned
    // between triggers without a second watcher.
    std::function<void(WideAreaWindow&)> act = clickCentre;
    WhenShown watcher(window.wideAreaWindow(), [&](WideAreaWindow& w) { act(w); });
    window.show();
    ASSERT_TRUE(window.start());
    // Blocked until the first draw has ended.
    EXPECT_FALSE(command->isEnabled());
    // Called directly because a disabled action ignores its trigger: the method has to refuse on
    // its own as well.
    window.showWideArea();
    EXPECT_EQ(watcher.shown(), 0);
    window.firstTick();
    ASSERT_TRUE(command->isEnabled());

    const qint64 storedScale = state.viewport.scaleDenominator();
    act = [](WideAreaWindow& w) { w.lastPositionButton().click(); };
    command->trigger();
    // The window is modal, so trigger() returns only after it has closed and the count is already
    // final.
    EXPECT_EQ(watcher.shown(), 1);
    EXPECT_EQ(state.viewport.scaleDenominator(), storedScale);

    act = clickCentre;
    command->trigger();
    EXPECT_EQ(watcher.shown(), 2);
    EXPECT_EQ(state.viewport.scaleDenominator(), 80000);
    EXPECT_EQ(window.statusText(3), QStringLiteral("縮尺 1/80000"));
    window.close();
}

TEST_F(WideAreaStart, TheRegionAndTheBoxAreKeptForTheNextStart) {
    // Both values start out different from what is stored later: region 4 becomes 6 and the box
    // goes from set to cleared.
    storeAreaSettings(4, true);
    {
        ViewerState state;
        MainWindow window(state);
        window.show();
        ASSERT_TRUE(window.start());
        window.firstTick();
        WideAreaWindow& wideArea = window.wideAreaWindow();
        EXPECT_EQ(wideArea.regionIndex(), 4);
        EXPECT_TRUE(wideArea.hiddenAtStart());
        // A click on the label has to toggle the box like a click on the box itself. The window is
        // hidden at start, so its controls are driven without it being shown.
        test::leftClick(&wideArea.hideLabel(1));
        wideArea.regionButton(6).click();
        // Closing is what stores the settings, so it must come before the file is read below.
        ASSERT_TRUE(window.close());
    }
    IniFile ini;
    ASSERT_TRUE(ini.load(settingsFilePath()));
    // The defaults, -1 here and true below, differ from the expected values, so a missing key
    // fails the test.
    EXPECT_EQ(ini.readInteger(QStringLiteral("FM_AREA"), QStringLiteral("CSI"), -1), 6);
    EXPECT_FALSE(ini.readBool(QStringLiteral("FM_AREA"), QStringLiteral("CHK"), true));

    // A second start from the saved file: the cleared box must bring the window up, with region 6
    // chosen.
    ViewerState state;
    MainWindow window(state);
    int shownRegion = -1;
    WhenShown watcher(window.wideAreaWindow(), [&](WideAreaWindow& w) {
        shownRegion = w.regionIndex();
        w.lastPositionButton().click();
    });
    window.show();
    ASSERT_TRUE(window.start());
    window.firstTick();
    EXPECT_EQ(watcher.shown(), 1);
    EXPECT_EQ(shownRegion, 6);
    window.close();
}
