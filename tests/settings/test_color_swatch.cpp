/*
 * Checks single pixels of the swatch images made for area and line colours, with no widget
 * involved.
 */
#include "settings/color_swatch.h"

#include <gtest/gtest.h>

using namespace m27;

TEST(ColorSwatch, AnAreaSwatchIsFilledInsideAWhiteOutline) {
    const QImage image = areaSwatch(storedColor(128, 255, 255));
    ASSERT_EQ(image.size(), kSwatchSize);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(109, 16), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(55, 8), QColor(128, 255, 255));
    // (0, 0) is outline and (1, 1) already fill, so the outline is one pixel wide there.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(128, 255, 255));
}

TEST(ColorSwatch, ALineSwatchIsATwoPixelLineAcrossTheMapBackground) {
    const QImage image = lineSwatch(storedColor(255, 0, 0), storedColor(255, 255, 224));
    const QColor background(255, 255, 224);
    // The left end, middle and right end are sampled, so the line must run the full width; rows 7
    // and 10 hold it to two pixels.
    for (int x : {0, 55, 109}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.pixelColor(x, 7), background);
        EXPECT_EQ(image.pixelColor(x, 8), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(x, 9), QColor(255, 0, 0));
        EXPECT_EQ(image.pixelColor(x, 10), background);
    }
}
