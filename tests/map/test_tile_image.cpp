#include "map/tile_image.h"
#include "map/tile_layer.h"
#include "tile_test_server.h"

#include <QColor>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// The JPEG with the image size in its frame header set to side x side pixels;
// the compressed data stays that of the small image.
QByteArray withJpegSide(QByteArray jpeg, int side) {
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GE(frame, 0);
    if (frame < 0)
        return jpeg;
    for (const qsizetype at : {frame + 5, frame + 7}) { // height, width
        jpeg[at] = char(side >> 8);
        jpeg[at + 1] = char(side & 0xFF);
    }
    return jpeg;
}

// The PNG with a text chunk after its image data, in place of the end chunk,
// that states 2 GB of which the body holds a few bytes.
QByteArray withOverlongPngChunk(const QByteArray& png) {
    EXPECT_EQ(png.right(8).left(4), "IEND");
    static const char chunk[] = "\x7F\xFF\xFF\xFFtEXtComment\0x";
    return png.left(png.size() - 12) + QByteArray(chunk, sizeof(chunk) - 1);
}

// A body is an image only in the format of its layer, and a photograph body
// below the empty photograph's size is nothing whatever it holds.
TEST(TileImage, AcceptsOnlyAnImageOfTheLayersFormat) {
    const QByteArray png = test::solidPng(0x3366CC, 256);
    const QByteArray jpeg = test::paddedJpeg(0x808080, 1000);
    const QByteArray shortJpeg = test::paddedJpeg(0x808080, TileLayer::kMinJpegBytes - 1);
    ASSERT_LT(shortJpeg.size(), TileLayer::kMinJpegBytes);
    QByteArray truncatedPng = png.left(40);
    QByteArray noise(2000, '\xAB');
    noise.replace(0, 8, "\x89PNG\r\n\x1a\n"); // the PNG signature before noise

    struct Case {
        const char* name;
        QByteArray body;
        bool photograph;
        bool image;
    };
    const Case cases[] = {
        {"PNG on a map layer", png, false, true},
        {"JPEG on the photograph layer", jpeg, true, true},
        {"JPEG just below the empty photograph's size", shortJpeg, true, false},
        {"JPEG on a map layer", jpeg, false, false},
        {"PNG on the photograph layer", png, true, false},
        {"empty body", QByteArray(), false, false},
        {"PNG cut after its header", truncatedPng, false, false},
        {"PNG signature before noise", noise, false, false},
        {"an error page", QByteArray(600, 'x').prepend("<html>"), true, false},
        // A few hundred bytes that state an image thousands of pixels a side.
        {"JPEG stating 5500 px a side", withJpegSide(jpeg, 5500), true, false},
        {"PNG of 2048 px a side", test::solidPng(0x3366CC, 2048), false, false},
        {"PNG of 1024 px a side", test::solidPng(0x3366CC, 1024), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QImage> image = tileImageFromBody(c.body, c.photograph);
        EXPECT_EQ(image.has_value(), c.image);
        if (image && !c.photograph) {
            EXPECT_EQ(image->pixelColor(100, 100), QColor::fromRgb(0x3366CC));
        }
    }
}

// A chunk that states more than the body holds made the decoder allocate
// 2 GB and read for some 15 seconds before it gave up.
TEST(TileImage, RefusesAPngChunkLongerThanTheBodyAtOnce) {
    const QByteArray body = withOverlongPngChunk(test::solidPng(0x3366CC, 256));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(tileImageFromBody(body, false).has_value());
    EXPECT_LT(timer.elapsed(), 2000);
}

} // namespace
