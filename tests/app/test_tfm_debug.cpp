/*
 * Fills the debug memo to its limit of 500 lines and checks that one more line empties it, losing
 * that line too, while the next is kept.
 */
#include "app/tfm_debug.h"

#include <gtest/gtest.h>

using namespace m27;

TEST(DebugWindow, EmptiesItselfAboveFiveHundredLines) {
    TFM_DEBUG memo;
    for (int i = 1; i <= TFM_DEBUG::kMaxLines; ++i)
        memo.appendLine(QStringLiteral("S:%1").arg(i));
    ASSERT_EQ(memo.lines().size(), TFM_DEBUG::kMaxLines);
    EXPECT_EQ(memo.lines().last(), QStringLiteral("S:500"));

    memo.appendLine(QStringLiteral("S:501"));
    EXPECT_TRUE(memo.lines().isEmpty());
    memo.appendLine(QStringLiteral("E:next"));
    EXPECT_EQ(memo.lines(), QStringList{QStringLiteral("E:next")});
}
