/*
 * Checks when a RepeatedLineFilter calls a pixel line new. isNew both answers and remembers, and
 * newRun forgets the run, so the order of calls within each test is part of what it checks.
 */
#include "map/repeated_line_filter.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(RepeatedLineFilter, ALineRepeatsOnlyWithinItsRunAndInTheSameDirection) {
    RepeatedLineFilter filter;
    const QPoint a(10, 20), b(11, 20);
    EXPECT_TRUE(filter.isNew(a, b));
    EXPECT_FALSE(filter.isNew(a, b));
    EXPECT_TRUE(filter.isNew(b, a)); // the other way is rastered from its own start
    EXPECT_TRUE(filter.isNew(a, a));
    EXPECT_FALSE(filter.isNew(a, a));
    EXPECT_TRUE(filter.isNew(QPoint(-10, 20), b)); // negative pixels keep their own key
    EXPECT_FALSE(filter.isNew(QPoint(-10, 20), b));
    filter.newRun();
    EXPECT_TRUE(filter.isNew(a, b));
    EXPECT_TRUE(filter.isNew(a, a));
    // The zero-length line asked in between did not displace a to b, so the filter holds more than
    // the latest line.
    EXPECT_FALSE(filter.isNew(a, b));
}

TEST(RepeatedLineFilter, LinesBeyondSixteenBitPixelsAndPastTheLimitCountAsNew) {
    RepeatedLineFilter filter;
    const QPoint far(40000, 5), near(5, 5);
    // 40000 is above 32767, the largest signed 16-bit value. Such a line is not remembered, so
    // asking twice gives true twice: it costs a redraw but drops nothing.
    EXPECT_TRUE(filter.isNew(far, near));
    EXPECT_TRUE(filter.isNew(far, near));
    EXPECT_TRUE(filter.isNew(near, QPoint(5, -40000)));
    EXPECT_TRUE(filter.isNew(near, QPoint(5, -40000)));

    filter.newRun();
    for (int i = 0; i < RepeatedLineFilter::kMostLines; ++i)
        ASSERT_TRUE(filter.isNew(QPoint(i, 0), QPoint(i, 1))) << i;
    EXPECT_FALSE(filter.isNew(QPoint(0, 0), QPoint(0, 1))) << "remembered before the limit";
    EXPECT_TRUE(filter.isNew(QPoint(0, 2), QPoint(0, 3)));
    EXPECT_TRUE(filter.isNew(QPoint(0, 2), QPoint(0, 3))) << "past the limit it is not remembered";
    filter.newRun();
    EXPECT_TRUE(filter.isNew(QPoint(0, 2), QPoint(0, 3)));
    EXPECT_FALSE(filter.isNew(QPoint(0, 2), QPoint(0, 3)));
}

} // namespace
} // namespace m27
