// Polygon data on the map: fills, transparency, outlines, lines, holes, the
// polygon rank map and the names.
#include "core/tile_settings.h"
#include "data/polygon_data.h"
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

const StoredColor kRed = storedColor(255, 0, 0);
const StoredColor kBlue = storedColor(0, 0, 255);
const StoredColor kGreen = storedColor(0, 160, 0);

// Runs counterclockwise with Y to the north and repeats the first corner, so the ring is closed by
// its own points. Used for inner rings too, it gives them the same direction as the outer one.
std::vector<MeshLocalPoint> square(int west, int south, int east, int north) {
    return {{kMesh, west, south},
            {kMesh, east, south},
            {kMesh, east, north},
            {kMesh, west, north},
            {kMesh, west, south}};
}

// The parts are counted before they are moved from, and the anchor is read from the record
// afterwards. There must be at least one part with at least one point. The anchor is the first
// vertex, a corner of the area and not its middle.
PolygonRecord area(int id, std::vector<std::vector<MeshLocalPoint>> parts) {
    PolygonRecord r;
    r.id = id;
    r.partCount = int(parts.size());
    r.parts = std::move(parts);
    r.anchor = r.parts.front().front();
    r.style.fillColor = kBlue;
    r.style.outlineColor = kRed;
    r.style.outlineWidth = 3;
    return r;
}

// Keeps a fixture, an engine, a frame and a snapshot together for one test. The engine is given a
// pointer to the fixture's store, so the fixture comes first in the members and is destroyed last.
// The base layers are off, which leaves plain background around the polygons.
struct PolygonDraw {
    RoadFixture f;
    std::unique_ptr<MapEngine> engine;
    RenderFrame frame;
    RenderSnapshot snapshot = meshSnapshot();

    PolygonDraw() {
        TileSettings tiles;
        tiles.diskCache = false;
        engine = std::make_unique<MapEngine>(&f.store(), f.drmFolder(), tiles);
        engine->setBaseLayersUsed(false);
        snapshot.display.showPolygons = true;
    }
    // ASSERT needs a function returning void and leaves only this one, so a failed save is
    // reported but the test goes on.
    void save(const PolygonRecord& r) { ASSERT_TRUE(appendPolygons(f.store(), {r})); }
    // Draws anew on each call, so changes to the snapshot take effect at once. Tests then read
    // further pixels of the same draw straight from frame.
    QColor at(int x, int y) {
        engine->draw(snapshot, frame);
        return frame.image.pixelColor(pixelOf(snapshot, x, y));
    }
    // Draws into a frame of its own with the polygons off, so the frame that at() filled is left
    // alone whatever the order of the calls.
    QColor background() {
        RenderSnapshot none = snapshot;
        none.display.showPolygons = false;
        RenderFrame empty;
        engine->draw(none, empty);
        return empty.image.pixelColor(10, 10);
    }
};

// A share of 0 keeps what lies under and 1 replaces it. With 200 under and 255 over at a share of
// 0.2 the result is 200 * 0.8 + 51 = 211.
int blended(int under, int over, double overShare) {
    return qRound(under * (1 - overShare) + over * overShare);
}

TEST(PolygonLayer, TransparencyDecidesHowMuchOfTheFillShows) {
    // The shares are whole alpha steps out of 255: transparency 50 leaves half of 255, cut to 127,
    // and 80 leaves 51.
    const struct {
        int transparency;
        double fillShare; // of the fill colour in an inside pixel
    } cases[] = {{0, 1.0}, {50, 127.0 / 255}, {80, 51.0 / 255}, {100, 0.0}};
    for (const auto& c : cases) {
        PolygonDraw d;
        PolygonRecord r = area(1, {square(2000, 2000, 8000, 8000)});
        r.style.transparency = c.transparency;
        d.save(r);
        const QColor under = d.background();
        const QColor inside = d.at(5000, 5000);
        // The fill is pure blue, so blue moves towards 255 and red towards 0. The tolerance of 2
        // takes up rounding in the blend.
        EXPECT_NEAR(inside.blue(), blended(under.blue(), 255, c.fillShare), 2) << c.transparency;
        EXPECT_NEAR(inside.red(), blended(under.red(), 0, c.fillShare), 2) << c.transparency;
        // The outline is drawn over the edge whatever the transparency.
        const QColor edge = d.frame.image.pixelColor(pixelOf(d.snapshot, 5000, 2000));
        // The sample is the middle of the south edge, read from the draw that at() made.
        EXPECT_GT(edge.red(), edge.blue()) << c.transparency;
    }
}

// A translucent white fill counts as no fill at all. Ordinary blending at transparency 40 would
// lift a channel of 200 to 200 * 0.4 + 255 * 0.6 = 233, so the exact match with the background
// tells the two apart.
TEST(PolygonLayer, WhiteShowsNothingOnATranslucentArea) {
    PolygonDraw d;
    PolygonRecord r = area(1, {square(2000, 2000, 8000, 8000)});
    r.style.fillColor = storedColor(255, 255, 255);
    r.style.transparency = 40;
    d.save(r);
    const QColor under = d.background();
    EXPECT_EQ(d.at(5000, 5000), under);
}

TEST(PolygonLayer, InnerRingsAreHolesAndLinesHaveNoFill) {
    PolygonDraw d;
    // Both rings run in the same direction, so the hole must come from the nesting of the rings. A
    // fill rule that sums up their directions would fill it.
    d.save(area(1, {square(1000, 1000, 9000, 9000), square(4000, 4000, 6000, 6000)}));
    PolygonRecord line = area(2, {{{kMesh, 1000, 9500}, {kMesh, 9000, 9500}}});
    line.isPolygon = false;
    line.style.transparency = 50; // a line ignores it
    line.style.outlineColor = kGreen;
    d.save(line);
    const QColor under = d.background();
    EXPECT_EQ(d.at(2000, 2000), colorOf(kBlue));
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(d.snapshot, 5000, 5000)), under); // the hole
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(d.snapshot, 5000, 9500)), colorOf(kGreen));
    // 200 units, or 10 pixels, north of the line and well outside its width of 3: neither a fill
    // nor a wider stroke reaches it.
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(d.snapshot, 5000, 9700)), under);
}

TEST(PolygonLayer, AnAreaAroundTheWholeViewFillsIt) {
    // The view shows mesh 533946 alone and the corners lie in the middles of its four diagonal
    // neighbours. Choosing polygons by whether a vertex is in view would miss this one. The ring
    // also has only four points, so the closing edge comes from the drawing.
    PolygonDraw d;
    // Every vertex lies outside the image, in the meshes at its corners.
    d.save(area(1, {{{"533935", 5000, 5000},
                     {"533937", 5000, 5000},
                     {"533957", 5000, 5000},
                     {"533955", 5000, 5000}}}));
    EXPECT_EQ(d.at(5000, 5000), colorOf(kBlue));
}

// A polygon's value in TBPolygonDat picks the class whose range holds it, and the look of that
// class replaces the polygon's own blue fill. Area 1 with 5 falls into 0 to 10 and turns green,
// area 2 with 15 into 10 to 20 and turns red, and area 3 has no row. No value sits on the shared
// bound 10, so the test does not settle which class takes it.
TEST(PolygonLayer, TheRankMapDrawsEachAreaInItsClassLook) {
    PolygonDraw d;
    d.save(area(1, {square(1000, 1000, 4000, 4000)}));
    d.save(area(2, {square(6000, 1000, 9000, 4000)}));
    d.save(area(3, {square(1000, 6000, 4000, 9000)}));
    ASSERT_TRUE(d.f.store().append(QStringLiteral("TBPolygonDat"),
                                   {{QStringLiteral("ID"), 1}, {QStringLiteral("Dat"), "5"}}));
    ASSERT_TRUE(d.f.store().append(QStringLiteral("TBPolygonDat"),
                                   {{QStringLiteral("ID"), 2}, {QStringLiteral("Dat"), "15"}}));
    d.snapshot.polygonRankShown = true;
    d.snapshot.polygonRankSet.classes = {{0, 10, {kGreen, 0, kGreen, 1}},
                                         {10, 20, {kRed, 0, kRed, 1}}};
    const QColor under = d.background();
    EXPECT_EQ(d.at(2500, 2500), colorOf(kGreen));
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(d.snapshot, 7500, 2500)), colorOf(kRed));
    // Without a value and without the outside look: not drawn at all.
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(d.snapshot, 2500, 7500)), under);
    // A switch in the snapshot needs no forgetting; only what is read from the tables is kept
    // between draws.
    d.snapshot.polygonRankSet.showOthers = true;
    EXPECT_EQ(d.at(2500, 7500), colorOf(d.snapshot.polygonRankSet.othersColor));

    // A changed value shows once the layer forgets the values it read.
    ASSERT_TRUE(d.f.store().editEqual(QStringLiteral("TBPolygonDat"), {1},
                                      {{QStringLiteral("Dat"), "12"}}));
    // The table now says 12, which belongs to the red class, but the layer still goes by the 5 it
    // read earlier.
    EXPECT_EQ(d.at(2500, 2500), colorOf(kGreen));
    d.engine->polygons().forgetPolygonValues();
    EXPECT_EQ(d.at(2500, 2500), colorOf(kRed));
}

// The layer keeps the polygons it has read across draws. Code that changes the tables must call
// forgetPolygons, or the map goes on showing areas that are already removed.
TEST(PolygonLayer, ChangedTablesAreReadAgainOnlyWhenForgotten) {
    PolygonDraw d;
    d.save(area(1, {square(1000, 1000, 4000, 4000)}));
    EXPECT_EQ(d.at(2500, 2500), colorOf(kBlue));
    ASSERT_TRUE(removeAllPolygons(d.f.store()));
    EXPECT_EQ(d.at(2500, 2500), colorOf(kBlue));
    d.engine->polygons().forgetPolygons();
    EXPECT_NE(d.at(2500, 2500), colorOf(kBlue));
}

TEST(PolygonNameLayer, TheNameIsCentredOnTheAnchorOnce) {
    PolygonDraw d;
    PolygonRecord r = area(1, {square(1000, 1000, 9000, 9000)});
    r.name = QStringLiteral("調査区域");
    // Replaces the corner that area() sets, around which the name would be drawn otherwise.
    r.anchor = {kMesh, 5000, 5000};
    // Leaves the area without a fill, so the text stands on plain background.
    r.style.transparency = 100;
    r.style.fontColor = kGreen;
    r.style.fontSize = 20;
    d.save(r);
    d.snapshot.display.showPolygonNames = true;
    d.engine->draw(d.snapshot, d.frame);
    const QPoint anchor = pixelOf(d.snapshot, 5000, 5000);
    // Glyph pixels of the name on both sides of the anchor, none far away.
    int left = 0, right = 0, far = 0;
    // Only pixels of the exact font colour count; softened glyph edges are blended with the
    // background and passed over. The red outline does not count either.
    for (int y = 0; y < d.frame.image.height(); ++y)
        for (int x = 0; x < d.frame.image.width(); ++x) {
            if (d.frame.image.pixelColor(x, y) != colorOf(kGreen))
                continue;
            // Four characters at size 20 are expected to reach about 40 pixels to each side, so 60
            // leaves room. A second copy of the name elsewhere would show up here as far pixels.
            if (std::abs(y - anchor.y()) > 20 || std::abs(x - anchor.x()) > 60)
                ++far;
            else
                ++(x < anchor.x() ? left : right);
        }
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
    // The two halves hold different glyphs and cannot match exactly, so a ratio from 0.65 to 1.35
    // passes as centred.
    EXPECT_NEAR(double(left) / right, 1.0, 0.35);
    EXPECT_EQ(far, 0);
}

} // namespace
} // namespace m27
