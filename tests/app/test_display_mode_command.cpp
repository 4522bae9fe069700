// The display mode command of the main window on a generated program tree.
#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/viewer_state.h"
#include "core/program_paths.h"
#include "sample/sample_generator.h"
#include "sample_tree_fixture.h"
#include "settings/clickable_label.h"
#include "settings/display_mode_window.h"
#include "test_pointer.h"
#include "test_support.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// A suite of its own in gtest, so the fixture generates a separate tree for these tests.
class DisplayModeCommand : public test::SampleTreeTest {};

// Counts the links of the last drawn frame by colour; this equals the number of roads of a class
// as long as no other class has that colour.
int drawnInColor(MainWindow& window, StoredColor color) {
    int count = 0;
    for (const LinkRecord& r : window.map().frame().linkBuffer)
        count += r.color == color ? 1 : 0;
    return count;
}

} // namespace

TEST_F(DisplayModeCommand, ApplyRedrawsTheMapInTheNewRoadColour) {
    test::RecordedMessages messages;
    ViewerState state;
    MainWindow window(state);
    ASSERT_TRUE(window.start());
    window.firstTick();
    ASSERT_FALSE(window.drawRunning());
    // A road class that is on the map and whose colour no other class shares.
    const auto& classColors = state.settings.display.roadClassColors;
    // 0 means none found yet and also keeps the loop going; the first class that fits ends it.
    int roadClass = 0;
    for (int c = 1; c <= 9 && roadClass == 0; ++c) {
        if (std::count(classColors.begin(), classColors.end(), classColors[c]) == 1 &&
            drawnInColor(window, classColors[c]) > 0)
            roadClass = c;
    }
    ASSERT_NE(roadClass, 0);
    // Copied, because classColors refers to the live settings and shows the new colour once it is
    // applied.
    const StoredColor before = classColors[roadClass];
    const int roadsOfClass = drawnInColor(window, before);

    DisplayModeWindow& display = window.displayModeWindow();
    const StoredColor chosen = storedColor(3, 141, 59);
    // Stands in for the colour dialog, which would otherwise wait for a user.
    display.controls().chooseColor = [chosen](StoredColor, QWidget*) { return chosen; };
    // Counted from here on, so the first draw is left out.
    int draws = 0;
    QObject::connect(&window.map(), &MapController::drawFinished, &window, [&] { ++draws; });
    // showDisplayMode does not return until the window closes, so the clicks are queued beforehand
    // and run in its event loop.
    QTimer::singleShot(0, &display, [&display, roadClass] {
        // Swatch i shows display class i + 1.
        test::leftClick(display.findChild<ClickableLabel*>(
            QStringLiteral("roadColorSwatches_%1").arg(roadClass - 1)));
        display.findChild<QPushButton*>(QStringLiteral("applyButton_"))->click();
    });
    window.showDisplayMode();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(state.settings.display.roadClassColors[roadClass], chosen);
    EXPECT_EQ(drawnInColor(window, chosen), roadsOfClass);
    EXPECT_EQ(drawnInColor(window, before), 0);

    // Cancel draws nothing.
    QTimer::singleShot(0, &display, [&display] {
        display.findChild<QPushButton*>(QStringLiteral("cancelButton_"))->click();
    });
    window.showDisplayMode();
    EXPECT_EQ(draws, 1);
}

TEST_F(DisplayModeCommand, NothingOpensWhileADrawRuns) {
    ViewerState state;
    MainWindow window(state);
    ASSERT_TRUE(window.start());
    window.firstTick();
    bool opened = false;
    bool tried = false;
    QObject::connect(&window.map(), &MapController::progressChanged, &window, [&](int value, int) {
        // Waits for progress beyond 0, so that the draw is under way, and tries once: `tried` is
        // set before the call, so later progress signals return here.
        if (value == 0 || tried)
            return;
        tried = true;
        // Should it open, close it again so the test ends.
        QTimer::singleShot(0, &window, [&] {
            if (window.displayModeWindow().isVisible()) {
                opened = true;
                window.displayModeWindow().reject();
            }
        });
        // Called from inside the draw that redraw started. If the window did open, this call would
        // block until the queued check closed it.
        window.showDisplayMode();
    });
    window.redraw();
    // Without this, a draw that reported no progress would pass the test without trying anything.
    EXPECT_TRUE(tried);
    EXPECT_FALSE(opened);
}
