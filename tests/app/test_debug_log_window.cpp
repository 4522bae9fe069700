/*
 * Checks that the debug log window holds up to kMaxLines lines and that one more empties it.
 */
#include "app/debug_log_window.h"

#include <gtest/gtest.h>

using namespace m27;

TEST(DebugWindow, EmptiesItselfAboveFiveHundredLines) {
    DebugLogWindow memo;
    for (int i = 1; i <= DebugLogWindow::kMaxLines; ++i)
        memo.appendLine(QStringLiteral("S:%1").arg(i));
    ASSERT_EQ(memo.lines().size(), DebugLogWindow::kMaxLines);
    EXPECT_EQ(memo.lines().last(), QStringLiteral("S:500"));

    // The line that goes over the limit is dropped with the others, so the next one starts a new
    // list.
    memo.appendLine(QStringLiteral("S:501"));
    EXPECT_TRUE(memo.lines().isEmpty());
    memo.appendLine(QStringLiteral("E:next"));
    EXPECT_EQ(memo.lines(), QStringList{QStringLiteral("E:next")});
}
