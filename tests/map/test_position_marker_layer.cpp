// Position markers on the map: where each is drawn and recorded, the symbol
// sizes, the switches, and picking the nearest drawn marker.
#include "core/tile_settings.h"
#include "map/draw_style.h"
#include "map/map_engine.h"
#include "road_fixture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::kMesh;
using test::meshSnapshot;
using test::pixelOf;
using test::RoadFixture;

// Mesh, point and name together form the key, so markers at one point stay apart by name. The
// filled square covers its own centre, which lets a test read the colour right at the marker's
// point.
PositionMarker squareMarker(const QString& name, int x, int y, StoredColor color) {
    PositionMarker m;
    m.key = {kMesh, x, y, name};
    m.style.shape = int(MarkerShape::Square);
    m.style.filled = true;
    m.style.pointerColor = color;
    m.style.pointerSize = 10;
    return m;
}

// As the polygon helper, with the fixture declared before the engine that uses its store. Each
// draw builds a fresh snapshot of the same view and returns it, so a caller can turn mesh points
// into pixels of that draw.
struct MarkerDraw {
    RoadFixture f;
    std::unique_ptr<MapEngine> engine;
    RenderFrame frame;

    MarkerDraw() {
        TileSettings tiles;
        tiles.diskCache = false;
        engine = std::make_unique<MapEngine>(&f.store(), f.drmFolder(), tiles);
        engine->setBaseLayersUsed(false);
    }
    void save(const PositionMarker& m) { ASSERT_TRUE(savePositionMarker(f.store(), m.key, m)); }
    RenderSnapshot draw(bool symbols, bool names) {
        RenderSnapshot s = meshSnapshot();
        s.display.showPositionMarkers = symbols;
        s.display.showPositionNames = names;
        engine->draw(s, frame);
        return s;
    }
};

TEST(PositionMarkerLayer, MarkersAreDrawnAtTheirPointAndRecorded) {
    MarkerDraw d;
    d.save(squareMarker("東", 7000, 5000, storedColor(0, 0, 255)));
    d.save(squareMarker("西", 2000, 5000, storedColor(0, 160, 0)));
    // Same point and colour as the marker before: both must be recorded, and the pixel check below
    // holds whichever of them is on top.
    d.save(squareMarker("同地点", 2000, 5000, storedColor(0, 160, 0)));

    const RenderSnapshot s = d.draw(true, true);
    ASSERT_EQ(d.frame.markerBuffer.count(), 3);
    // Compares each record with its own key, so the order in which markers are recorded does not
    // matter.
    for (const DrawnMarker& m : d.frame.markerBuffer.markers())
        EXPECT_EQ(m.screen, pixelOf(s, m.key.x, m.key.y)) << m.key.name.toStdString();
    const QPoint east = pixelOf(s, 7000, 5000);
    EXPECT_EQ(d.frame.image.pixelColor(east), colorOf(storedColor(0, 0, 255)));
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(s, 2000, 5000)), colorOf(storedColor(0, 160, 0)));

    // Names alone: no symbol, the markers still recorded for picking.
    d.draw(false, true);
    EXPECT_EQ(d.frame.markerBuffer.count(), 3);
    // The pixel was worked out for the first draw and still fits, since the view is the same.
    EXPECT_NE(d.frame.image.pixelColor(east), colorOf(storedColor(0, 0, 255)));

    // Neither switch: the layer stays out and nothing is recorded.
    d.draw(false, false);
    EXPECT_EQ(d.frame.markerBuffer.count(), 0);
}

// The layer keeps the markers from its first draw, so saving to the store is not enough: the map
// shows a new marker only after forgetMarkers and another draw.
TEST(PositionMarkerLayer, AChangedMarkerIsReadAgainOnlyWhenForgotten) {
    MarkerDraw d;
    d.save(squareMarker("東", 7000, 5000, storedColor(0, 0, 255)));
    d.draw(true, false);
    d.save(squareMarker("新", 3000, 3000, storedColor(0, 0, 255)));
    d.draw(true, false);
    EXPECT_EQ(d.frame.markerBuffer.count(), 1); // kept from the first draw
    d.engine->markers().forgetMarkers();
    d.draw(true, false);
    EXPECT_EQ(d.frame.markerBuffer.count(), 2);
}

TEST(PositionMarkerLayer, SymbolSizesAtTheScreensResolution) {
    // The sizes fit 1.9 pixels for each step of pointer size at 96 dpi: 6 gives 11.4 and so 11,
    // and 1 gives 2. Twice the resolution gives 22.8 and so 23, while highlighting gives 22,
    // exactly twice the rounded 11. Resolution therefore has to enter before the rounding and
    // highlighting after it.
    const struct {
        int pointerSize, dpi;
        bool highlighted;
        int size;
    } cases[] = {{6, 96, false, 11},
                 {6, 96, true, 22},
                 {1, 96, false, 2},
                 {10, 96, false, 19},
                 {6, 192, false, 23}};
    for (const auto& c : cases)
        EXPECT_EQ(markerSymbolSize(c.pointerSize, c.dpi, c.highlighted), c.size)
            << c.pointerSize << " at " << c.dpi;
}

// There is no limit on the distance, so a result is null only for an empty buffer and a caller
// must check for that. At X 140 the distances are 40 and 60 and "a" wins; at 160 they are the
// other way round. On a tie a later marker does not replace an earlier one, so "c" is never picked
// here.
TEST(MarkerBuffer, PicksTheNearestDrawnMarkerHoweverFar) {
    MarkerBuffer buffer;
    EXPECT_EQ(buffer.nearest({10, 10}), nullptr);
    buffer.add({{kMesh, 1, 1, "a"}, {100, 100}});
    buffer.add({{kMesh, 2, 2, "b"}, {200, 100}});
    buffer.add({{kMesh, 3, 3, "c"}, {200, 100}}); // the same spot: the earlier wins
    EXPECT_EQ(buffer.nearest({140, 100})->key.name, "a");
    EXPECT_EQ(buffer.nearest({160, 100})->key.name, "b");
    EXPECT_EQ(buffer.nearest({5000, -4000})->key.name, "b");
}

} // namespace
} // namespace m27
