// Where the tool windows and the main window open on the screen.
#include "app/window_placement.h"

#include <gtest/gtest.h>

using namespace m27;

TEST(ToolWindowPlacement, OpensAgainstTheMapsRightEdgeBelowTheToolBarOnTheScreen) {
    const QRect screen(0, 0, 1366, 728);
    const QSize frame(170, 160);
    const struct {
        const char* name;
        QRect map, toolBar, screen;
        QPoint expected;
    } cases[] = {
        // Maximised: the map below the tool bar, the side panel to its right.
        {"maximised", {0, 76, 1126, 640}, {0, 40, 1366, 36}, screen, {952, 80}},
        // A tool bar reaching lower than the map's top still decides.
        {"tool bar overlaps the map", {10, 60, 800, 500}, {10, 40, 800, 36}, screen, {636, 80}},
        {"no tool bar", {10, 60, 800, 500}, {}, screen, {636, 64}},
        // A window partly off the screen: the tool stays on it.
        {"map past the right edge", {900, 100, 800, 500}, {900, 64, 800, 36}, screen, {1196, 104}},
        {"map past the left edge", {-900, 100, 800, 500}, {-900, 64, 800, 36}, screen, {0, 104}},
        {"map below the foot", {10, 650, 800, 500}, {10, 614, 800, 36}, screen, {636, 568}},
        // A second screen to the right of the first.
        {"second screen",
         {1400, 76, 600, 500},
         {1400, 40, 600, 36},
         {1366, 0, 1920, 1040},
         {1826, 80}},
        // A screen smaller than the tool: its top-left corner stays on it.
        {"tiny screen", {0, 40, 100, 80}, {0, 0, 100, 40}, {0, 0, 120, 100}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = toolWindowPosition(c.map, c.toolBar, c.screen, frame);
        EXPECT_EQ(at, c.expected);
        const QRect tool(at, frame);
        if (c.screen.width() >= frame.width() && c.screen.height() >= frame.height()) {
            EXPECT_TRUE(c.screen.contains(tool));
        }
        // Where the screen leaves room, neither the tool bar nor the map's
        // top-left corner is covered.
        if (c.screen.contains(QRect(c.map.topLeft(), QSize(c.map.width(), frame.height() + 50))) &&
            c.map.width() > frame.width()) {
            EXPECT_FALSE(tool.intersects(c.toolBar));
            EXPECT_FALSE(tool.contains(c.map.topLeft()));
        }
    }
}

TEST(WindowPlacement, StoredPlacementIsBroughtOntoTheScreenFrameAndAll) {
    const QSize frame(8, 31);            // borders and title bar
    const QRect laptop(0, 0, 1366, 740); // 1366 x 768 less a task bar
    const struct {
        const char* name;
        WindowPlacement stored;
        QRect area;
        WindowPlacement expected;
    } cases[] = {
        {"fits as stored", {{100, 50}, {1024, 600}}, laptop, {{100, 50}, {1024, 600}}},
        // The first start's size on a screen 768 high: the title bar stays on it.
        {"too tall", {{171, 0}, {1024, 768}}, laptop, {{171, 0}, {1024, 709}}},
        {"too tall, stored lower", {{171, 100}, {1024, 768}}, laptop, {{171, 0}, {1024, 709}}},
        {"stored on a larger screen", {{1200, 900}, {1600, 900}}, laptop, {{0, 0}, {1358, 709}}},
        {"above the screen", {{100, -24}, {1024, 600}}, laptop, {{100, 0}, {1024, 600}}},
        {"past the right edge", {{900, 50}, {1024, 600}}, laptop, {{334, 50}, {1024, 600}}},
        {"screen with an offset",
         {{0, 0}, {800, 600}},
         QRect(1366, 0, 1920, 1040),
         {{1366, 0}, {800, 600}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement placed = fitToScreen(c.stored, frame, c.area);
        EXPECT_EQ(placed.framePos, c.expected.framePos);
        EXPECT_EQ(placed.clientSize, c.expected.clientSize);
        EXPECT_TRUE(c.area.contains(QRect(placed.framePos, placed.clientSize + frame)));
    }
}
