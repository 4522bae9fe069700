// The drawn tool-bar icons: each one is there, drawn, and tells itself apart.
#include "app/tool_icons.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace m27;

namespace {

constexpr ToolIcon lastIcon = ToolIcon::UnplacedPosition;

QImage at24(ToolIcon icon) {
    return toolIcon(icon).pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Share of the pixels that are mostly opaque.
double opaqueShare(const QImage& image) {
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) >= 128;
    return double(opaque) / (image.width() * image.height());
}

} // namespace

TEST(ToolIcons, EveryIconIsDrawnAtEachSizeAndNoTwoLookAlike) {
    QList<QImage> drawn;
    for (int i = 0; i <= int(lastIcon); ++i) {
        const auto icon = ToolIcon(i);
        SCOPED_TRACE(toolIconPath(icon).toStdString());
        const QIcon first = toolIcon(icon);
        ASSERT_FALSE(first.isNull());
        EXPECT_EQ(toolIcon(icon).cacheKey(), first.cacheKey());
        for (const int side : {16, 24, 32, 48})
            EXPECT_TRUE(first.availableSizes().contains(QSize(side, side))) << side;

        const QImage image = at24(icon);
        ASSERT_EQ(image.size(), QSize(24, 24));
        const double share = opaqueShare(image);
        // Neither an empty square nor a filled one.
        EXPECT_GT(share, 0.08);
        EXPECT_LT(share, 0.85);
        drawn.append(image);
    }
    // A command pointing at another's file, zoom-in and zoom-out among them,
    // shows as two equal pictures.
    for (int i = 0; i < drawn.size(); ++i)
        for (int j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i], drawn[j]) << toolIconPath(ToolIcon(i)).toStdString() << " and "
                                          << toolIconPath(ToolIcon(j)).toStdString();
}

TEST(ToolIcons, StopDrawingIsMostlyRed) {
    const QImage image = at24(ToolIcon::StopDrawing);
    int opaque = 0;
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() < 128)
                continue;
            ++opaque;
            red += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
        }
    ASSERT_GT(opaque, 0);
    EXPECT_GT(double(red) / opaque, 0.6);
}
