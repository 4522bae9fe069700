/*
 * Draws the start and failure screens into images in memory and judges the result by pixel
 * colours, so no window is needed. Text is detected by counting coloured pixels in bands of rows,
 * which leaves room for differences between fonts. The bands belong to the image sizes that each
 * test passes to blankImage().
 */
#include "app/start_screen.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace m27;

namespace {

QImage blankImage(int w = 1024, int h = 700) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Counts pixels of rows [top, bottom) that are clearly blue text (the ground
// is pale yellow).
int bluePixels(const QImage& image, int top, int bottom, int left = 0, int right = -1) {
    if (right < 0)
        right = image.width();
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const QColor c = image.pixelColor(x, y);
            // The ground (255,255,200) is bright in blue as well, so low red and green are what
            // tell the text apart.
            if (c.blue() > 150 && c.red() < 120 && c.green() < 120)
                ++n;
        }
    return n;
}

} // namespace

TEST(StartScreen, LinesStandAtTheirHeightsOnAPaleYellowGround) {
    QImage image = blankImage();
    drawStartScreen(image, {QStringLiteral("閲覧システム"), QStringLiteral("平成27年度"),
                            QStringLiteral("一般交通量調査"), QString()});
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 200));
    EXPECT_GT(bluePixels(image, 100, 140), 50); // line 1
    EXPECT_GT(bluePixels(image, 180, 220), 50); // line 2
    EXPECT_GT(bluePixels(image, 280, 330), 50); // title
    EXPECT_GT(bluePixels(image, 450, 475), 50); // credit line
    EXPECT_EQ(bluePixels(image, 0, 95), 0);
    EXPECT_EQ(bluePixels(image, 340, 440), 0);
}

TEST(StartScreen, ThirdLineSharesTheSecondLinesHeight) {
    QImage without = blankImage();
    QImage with = blankImage();
    const TitleLines base{QStringLiteral("T"), QStringLiteral("L1"), QStringLiteral("二"),
                          QString()};
    TitleLines withThird = base;
    withThird.line3 = QStringLiteral("三番目の長い行です");
    drawStartScreen(without, base);
    drawStartScreen(with, withThird);
    // The extra line adds blue in the second line's band, while the band below stays the same, so
    // nothing has wrapped downwards.
    EXPECT_GT(bluePixels(with, 180, 220), bluePixels(without, 180, 220));
    EXPECT_EQ(bluePixels(with, 220, 280), bluePixels(without, 220, 280));
}

TEST(StartScreen, LongDataFolderPathShrinksToFit) {
    QImage image = blankImage(800, 600);
    // The return value is the point size used; 16 is the size for a path that fits.
    EXPECT_EQ(drawFailureScreen(image, QStringLiteral("/data/H27Data")), 16);

    const QString longPath = QStringLiteral("/very/long/path/") + QString(120, QLatin1Char('x'));
    QImage narrow = blankImage(800, 600);
    const int points = drawFailureScreen(narrow, longPath);
    EXPECT_LT(points, 16);
    EXPECT_GT(points, 0);
    // Nothing of the path is cut off: the 20 px margins stay free of red text.
    for (int y = 400; y < 430; ++y) {
        // Column 5 lies within the left margin; a pixel counts as red text when red is above 200
        // and green below 80.
        EXPECT_NE(narrow.pixelColor(5, y).red() > 200 && narrow.pixelColor(5, y).green() < 80,
                  true);
    }
}
