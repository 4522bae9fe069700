/*
 * Pins down two ways of rounding halves, away from zero and to the even neighbour, and what
 * happens at the ends of the range, where a result stops at the limit of its type instead of
 * wrapping.
 */
#include "core/rounding.h"

#include <gtest/gtest.h>
#include <limits>

namespace m27 {
namespace {

TEST(Rounding, PixelRoundingGoesAwayFromZeroWhileWorldRoundingGoesToEven) {
    struct Case {
        double v;
        qint32 away;
        qint64 even;
    };
    // Halves next to an even number below tell the rules apart: 2.5 gives 3 or 2, while 3.5 gives
    // 4 under both.
    const Case cases[] = {
        {2.5, 3, 2},    {-2.5, -3, -2}, {3.5, 4, 4},   {-3.5, -4, -4},
        {2.4999, 2, 2}, {0.5, 1, 0},    {-0.5, -1, 0}, {2.6, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfAway(c.v), c.away) << c.v;
        EXPECT_EQ(roundHalfAway64(c.v), c.away) << c.v;
        EXPECT_EQ(roundHalfEven(c.v), c.even) << c.v;
    }
}

TEST(Rounding, SaturatesInsteadOfOverflowing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e12 is too large for 32 bits but fits in 64, so the 64-bit functions need 1e30 to reach
    // their limit.
    EXPECT_EQ(roundHalfAway(1e12), std::numeric_limits<qint32>::max());
    EXPECT_EQ(roundHalfAway(-1e12), std::numeric_limits<qint32>::min());
    EXPECT_EQ(roundHalfAway(nan), 0);
    EXPECT_EQ(roundHalfAway64(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(roundHalfAway64(-1e30), std::numeric_limits<qint64>::min());
    EXPECT_EQ(roundHalfAway64(nan), 0);
    EXPECT_EQ(roundHalfEven(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(roundHalfEven(-1e30), std::numeric_limits<qint64>::min());
}

TEST(Rounding, WorldCoordinatesBeyondThirtyTwoBitsKeepEveryUnit) {
    // Past 2^52 every double is a whole number; adding 0.5 first would move
    // odd ones to the next even number.
    const qint64 odd = (qint64(1) << 52) + 1;
    EXPECT_EQ(roundHalfAway64(double(odd)), odd);
    EXPECT_EQ(roundHalfAway64(-double(odd)), -odd);
    // A double still holds 5000000000.5 exactly, so this is a true half beyond the 32-bit range.
    EXPECT_EQ(roundHalfAway64(5e9 + 0.5), qint64(5000000001));
    EXPECT_EQ(roundHalfAway64(-5e9 - 0.5), qint64(-5000000001));
}

} // namespace
} // namespace m27
