#include "map/huge_pages.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(HugePages, AnImageOnHugePagesBehavesAsAnyImage) {
    QImage image = newImageOnHugePages(1921, 1081); // rows not a multiple of anything
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1921, 1081));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.bytesPerLine(), 1921 * 4);
    EXPECT_EQ(reinterpret_cast<quintptr>(image.constBits()) % (2 * 1024 * 1024), 0u);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(Qt::red);
        painter.drawLine(0, 1080, 1920, 1080);
    }
    EXPECT_EQ(image.pixelColor(1920, 1080), QColor(Qt::red));

    // A copy shares the pixels until one of them is drawn on.
    QImage shown = image;
    EXPECT_EQ(shown.constBits(), image.constBits());
    image.fill(Qt::black);
    EXPECT_EQ(shown.pixelColor(1920, 1080), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(1920, 1080), QColor(Qt::black));

    // The pixels of an image let go of serve the next image of that size.
    const uchar* letGo = nullptr;
    {
        const QImage old = newImageOnHugePages(800, 600);
        letGo = old.constBits();
    }
    const QImage next = newImageOnHugePages(800, 600);
    EXPECT_EQ(next.constBits(), letGo);
    EXPECT_NE(newImageOnHugePages(800, 600).constBits(), letGo); // while next holds them

    EXPECT_TRUE(newImageOnHugePages(0, 10).isNull());
    EXPECT_TRUE(newImageOnHugePages(10, -1).isNull());
}

} // namespace
} // namespace m27
