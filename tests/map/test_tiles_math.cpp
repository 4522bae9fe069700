#include "core/datum_table.h"
#include "core/display_settings.h"
#include "map/tile_math.h"
#include "test_view.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::tokyoView;

// Mesh 533945 (35 deg 40-45 min N, 139 deg 37.5-45 min E), shifted to the
// world datum by about +11.6" in latitude and -11.6" in longitude.
DatumTable tokyoDatum() {
    DatumTable t;
    t.load({
        {"533945", 1, 354500, 1393730, 354511.6, 1393718.4},
        {"533945", 2, 354000, 1393730, 354011.5, 1393718.0},
        {"533945", 3, 354500, 1394500, 354511.8, 1394448.3},
        {"533945", 4, 354000, 1394500, 354011.4, 1394448.2},
    });
    return t;
}

TEST(TileMath, ZoomOfScale) {
    const struct {
        qint64 scale;
        int zoom;
    } cases[] = {
        {1, 18},       {2700, 18},    {2701, 17},    {3000, 17},     {5500, 17},   {5501, 16},
        {20000, 15},   {22500, 15},   {22501, 14},   {150000, 12},   {200000, 11}, {12000000, 5},
        {11250000, 6}, {15000000, 5}, {15000001, 5}, {900000000, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tileZoomForScale(c.scale), c.zoom) << "scale " << c.scale;
}

TEST(TileMath, LayerFileAndSourceByBandAndChoice) {
    const struct {
        int zoom;
        int choice;
        const char* layer;
        const char* ext;
        const char* source;
    } cases[] = {
        {18, 1, "std", "png", "電子国土基本図"},
        {18, 3, "ort", "jpg", "オルソ画像"},
        {16, 2, "pale", "png", "電子国土基本図"},
        {15, 3, "ort", "jpg", "オルソ画像"},
        {14, 1, "std", "png", "電子国土基本図"},
        {13, 3, "blank", "png", "白地図"},
        {12, 2, "pale", "png", "電子国土基本図"},
        {11, 1, "std", "png", "小縮尺地図"},
        {9, 3, "blank", "png", "白地図"},
        {8, 2, "pale", "png", "小縮尺地図"},
        {5, 3, "blank", "png", "白地図"},
        // A stored choice outside 1 to 3 is the standard map.
        {18, 0, "std", "png", "電子国土基本図"},
        {13, 4, "std", "png", "電子国土基本図"},
        {5, -1, "std", "png", "小縮尺地図"},
    };
    for (const auto& c : cases) {
        DisplaySettings d;
        // Only the band of the zoom may decide.
        d.tileKindZoom18 = d.tileKindZoom15 = d.tileKindZoom12 = d.tileKindZoom09 =
            d.tileKindZoom05 = 2;
        int& band = c.zoom >= 18   ? d.tileKindZoom18
                    : c.zoom >= 15 ? d.tileKindZoom15
                    : c.zoom >= 12 ? d.tileKindZoom12
                    : c.zoom >= 9  ? d.tileKindZoom09
                                   : d.tileKindZoom05;
        band = c.choice;
        EXPECT_EQ(tileLayerName(c.zoom, d), QString::fromUtf8(c.layer))
            << c.zoom << "/" << c.choice;
        EXPECT_EQ(tileFileExtension(c.zoom, d), QString::fromUtf8(c.ext))
            << c.zoom << "/" << c.choice;
        EXPECT_EQ(tileSourceName(c.zoom, d), QString::fromUtf8(c.source))
            << c.zoom << "/" << c.choice;
    }
}

TEST(TileMath, KeyAndRequestAddress) {
    EXPECT_EQ(tileKey(5, 28, 12), " 5        28        12");
    EXPECT_EQ(tileKey(18, 232847, 103226), "18    232847    103226");
    EXPECT_EQ(tileRequestAddress("https://tiles.example/", "pale", 15, 29100, 12902, "png"),
              "https://tiles.example/xyz/pale/15/29100/12902.png");
}

TEST(TileMath, TileRangeOfAKnownView) {
    // Without datum entries the Tokyo position is used as it is; the expected
    // tiles are those of the usual slippy-map formula for the corner points.
    const DatumTable none;
    const ViewGeometry v = tokyoView();
    EXPECT_EQ(tileAtPixel(none, 0, 0, 15, v), (TileIndex{29099, 12901}));
    EXPECT_EQ(tileAtPixel(none, 600, 400, 15, v), (TileIndex{29102, 12903}));
    // Tokyo Station (35.681236 N, 139.767125 E) at zoom 18.
    ViewGeometry station = v;
    station.originX = 3181370; // (139.767125 - 100) * 80000
    station.originY = 4281748; // 35.681236 * 120000
    EXPECT_EQ(tileAtPixel(none, 0, 400, 18, station), (TileIndex{232847, 103226}));
}

TEST(TileMath, TileCornersRoundTripThroughTheDatum) {
    const DatumTable datum = tokyoDatum();
    const ViewGeometry v = tokyoView();
    for (int x = 29099; x <= 29102; ++x) {
        for (int y = 12901; y <= 12903; ++y) {
            const QPoint p = tileCornerPixel(datum, 15, x, y, v);
            EXPECT_EQ(tileAtPixel(datum, p.x() + 1, p.y() + 1, 15, v), (TileIndex{x, y}));
            EXPECT_EQ(tileAtPixel(datum, p.x() - 1, p.y() - 1, 15, v), (TileIndex{x - 1, y - 1}));
        }
    }
}

TEST(TileMath, TileCornerMovesByTheDatumShift) {
    // A corner given in the world datum lies about 11.6" further south and
    // east in the Tokyo datum: some 387 world units down (68 px) and 258 units
    // right (55 px) on this view.
    const ViewGeometry v = tokyoView();
    const QPoint plain = tileCornerPixel(DatumTable(), 15, 29100, 12902, v);
    const QPoint shifted = tileCornerPixel(tokyoDatum(), 15, 29100, 12902, v);
    EXPECT_NEAR(shifted.y() - plain.y(), 68, 3);
    EXPECT_NEAR(shifted.x() - plain.x(), 55, 3);
}

TEST(TileMath, PrintMappingUsesThePageFactors) {
    const DatumTable none;
    const ViewGeometry v = tokyoView();
    // The same ground on a page at four times the pixel density.
    const PixelMapping page{v.originX, v.originY, v.pixelsPerUnitX * 4, v.pixelsPerUnitY * 4,
                            2400,      1600};
    const QPoint screen = tileCornerPixel(none, 15, 29100, 12902, v);
    const QPoint printed = tileCornerPixel(none, 15, 29100, 12902, page);
    EXPECT_NEAR(printed.x(), screen.x() * 4, 4);
    EXPECT_NEAR(printed.y(), screen.y() * 4, 4);
    EXPECT_EQ(tileAtPixel(none, 2400, 1600, 15, page), (TileIndex{29102, 12903}));
}

TEST(TileMath, TileIndexesStayOnTheGrid) {
    // A view reaching past the projection's north edge and the date line
    // asks for no tile outside the zoom's grid.
    ViewGeometry v = tokyoView();
    v.originX = 30000000;
    v.originY = 10557000; // about 88 deg N at the top edge
    const TileIndex t = tileAtPixel(DatumTable(), 0, 0, 5, v);
    EXPECT_EQ(t, (TileIndex{31, 0}));
}

} // namespace
} // namespace m27
