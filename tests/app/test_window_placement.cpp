// Where the main window opens on the screen.
#include "app/window_placement.h"

#include <gtest/gtest.h>

using namespace m27;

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
