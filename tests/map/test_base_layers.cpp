/*
 * Tests what the map engine paints besides roads: water, boundaries, railways, facility shapes,
 * the mesh grid, mesh codes, and place, facility and intersection names. A drawing test typically
 * fills a RoadFixture with rows, switches on layers in a snapshot that starts quiet, draws through
 * BaseDraw and looks at pixels computed with pixelOf. Distinct colours tell the shape layers
 * apart, while names are found as ink, that is, anything that differs from the background. Other
 * tests call the level, grid, placement and font-size functions directly.
 */
#include "core/tile_settings.h"
#include "map/base_layers.h"
#include "map/draw_style.h"
#include "map/map_engine.h"
#include "map/map_renderer.h"
#include "map/mesh_code_layer.h"
#include "map/mesh_grid_layer.h"
#include "map/name_placement.h"
#include "map/place_name_layer.h"
#include "road_fixture.h"

#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::kMesh;
using test::meshSnapshot;
using test::pixelOf;
using test::RoadFixture;

// The mesh east of kMesh.
const QString kEastMesh = QStringLiteral("533947");

// Flat colours that differ from one another and from the background, so an exact match tells which
// layer painted a pixel.
constexpr StoredColor kArea = storedColor(0, 0, 200);
constexpr StoredColor kLineWater = storedColor(0, 200, 0);
constexpr StoredColor kPrefecture = storedColor(200, 0, 0);
constexpr StoredColor kMunicipal = storedColor(200, 200, 0);
constexpr StoredColor kRail = storedColor(200, 0, 200);
constexpr StoredColor kFacility = storedColor(0, 200, 200);
constexpr StoredColor kGrid = storedColor(90, 90, 90);

// A shape of `table` as rows of 21 point pairs, numbered `number`.
void addShape(RoadFixture& f, const QString& table, const QString& mesh, int number, int kind,
              const QList<QPoint>& points, int count = -1) {
    // DRM_45 numbers its shapes in SST_CODE, the other tables in R_NO. Only DRM_41 and DRM_42 get
    // the kind; for the rest the argument is ignored.
    const bool facility = table == QLatin1String("DRM_45");
    // Every row repeats the shape's number and its full count, so 45 points become rows of 21, 21
    // and 3 pairs that all say 45. An empty list writes no row.
    for (int first = 0; first < points.size(); first += kShapePointsPerRow) {
        // A negative count stands for the real number of points; a test passes its own to make
        // HKN_N disagree with the pairs stored.
        FieldValues row{{"M2_CODE", mesh},
                        {facility ? "SST_CODE" : "R_NO", number},
                        {"HKN_N", count < 0 ? points.size() : count}};
        if (table == QLatin1String("DRM_41") || table == QLatin1String("DRM_42"))
            row.insert("GK_CD", kind);
        for (int n = 0; n < kShapePointsPerRow && first + n < points.size(); ++n) {
            // Column numbers start again at 01 in each row, so the 22nd point goes into X01 and
            // Y01 of the second row.
            const QString pair = QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'));
            row.insert(QStringLiteral("X") + pair, points[first + n].x());
            row.insert(QStringLiteral("Y") + pair, points[first + n].y());
        }
        f.add(table, row);
    }
}

// The fifth point repeats the first, which closes the outline.
QList<QPoint> square(int x0, int y0, int x1, int y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
}

// Pixels of any colour but the background inside `region`.
QRect inkBounds(const QImage& image, const QRect& region, QRgb background) {
    // A null rectangle adds nothing to a union, so a region without ink gives an empty result. The
    // mask leaves alpha out of the comparison.
    QRect bounds;
    // Clipping keeps pixel() inside the image when a region around a name runs past the edge.
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Looks for the exact colour in a square of 2 * radius + 1 pixels a side: radius 1 forgives a line
// one pixel off, radius 0 tests p alone. Blended edge pixels do not count, and pixels off the
// image are skipped, so a square wholly outside gives false.
bool colourNear(const QImage& image, QPoint p, StoredColor color, int radius = 1) {
    const QRgb want = colorOf(color).rgb() & 0xFFFFFF;
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == want)
                return true;
    return false;
}

// The map engine over a fixture: roads and base layers, no tiles kept on
// disk.
struct BaseDraw {
    // The engine takes the store by address, so a test has to declare the fixture before the
    // BaseDraw.
    explicit BaseDraw(RoadFixture& f) : engine(&f.store(), f.drmFolder(), noDiskCache()) {}
    static TileSettings noDiskCache() {
        TileSettings tiles;
        tiles.diskCache = false;
        return tiles;
    }
    RenderFrame draw(const RenderSnapshot& s) {
        RenderFrame frame;
        engine.draw(s, frame);
        return frame;
    }
    MapEngine engine;
    // Must stay declared after engine: members are initialised in declaration order, and this one
    // calls into it.
    BaseLayers& layers = engine.baseLayers();
};

// Every layer off, the layer colours told apart, no roads; 600 x 600 so that
// the grid lines of kMesh's east and north edges fall on the image.
RenderSnapshot quietSnapshot() {
    // At 0.05 pixels per unit the 10000 units of the mesh take 500 pixels, which leaves 100 pixels
    // of the neighbours to the east and north.
    RenderSnapshot s = meshSnapshot(600, 600);
    s.roadGroups = {};
    DisplaySettings& d = s.display;
    // A layer needs both its group switch and its own, so both are cleared here; a test then sets
    // exactly the ones it means to check.
    d.showWater = d.showAreaWater = d.showLineWater = false;
    d.showBoundaries = d.showPrefectureBoundaries = d.showMunicipalBoundaries = false;
    d.areaWaterColor = kArea;
    d.lineWaterColor = kLineWater;
    d.prefectureBoundaryColor = kPrefecture;
    d.municipalBoundaryColor = kMunicipal;
    d.railwayColor = kRail;
    d.facilityColor = kFacility;
    d.meshEdgeColor = kGrid;
    return s;
}

// Lays out one sample per layer, far enough apart that the search squares do not meet. The kind
// picks the layer within a table: in DRM_41, 1 is filled water and 0 a water line; in DRM_42, 1 is
// a prefecture boundary and 3 a municipal one. Each test gets a fresh fixture.
class BaseShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        addShape(f, "DRM_41", kMesh, 2, 1, square(1000, 1000, 3000, 3000));
        addShape(f, "DRM_41", kMesh, 3, 0, {{1000, 6000}, {3000, 6000}});
        addShape(f, "DRM_42", kMesh, 1, 1, {{5000, 1000}, {5000, 3000}});
        addShape(f, "DRM_42", kMesh, 2, 3, {{6000, 1000}, {6000, 3000}});
        addShape(f, "DRM_43", kMesh, 1, 0, {{1000, 8000}, {3000, 8000}});
        addShape(f, "DRM_45", kMesh, 16, 0, square(7000, 1000, 9000, 3000));
    }
    RoadFixture f;
};

// Each case starts from a copy of the quiet base, but one engine draws them all, so a layer shown
// by an earlier case must be gone once its switches are off. The points for area water and the
// facility lie in the middle of their squares, so the fill is checked and not just the outline.
TEST_F(BaseShapesTest, EachShapeLayerDrawsOnlyWithItsSwitches) {
    const RenderSnapshot base = quietSnapshot();
    const QPoint areaWater = pixelOf(base, 2000, 2000);
    const QPoint lineWater = pixelOf(base, 2000, 6000);
    const QPoint prefecture = pixelOf(base, 5000, 2000);
    const QPoint municipal = pixelOf(base, 6000, 2000);
    const QPoint railway = pixelOf(base, 2000, 8000);
    const QPoint facility = pixelOf(base, 8000, 2000);
    const QPoint eastEdge = pixelOf(base, 10000, 5000);  // x 500
    const QPoint northEdge = pixelOf(base, 5000, 10000); // y 100
    struct Case {
        const char* name;
        std::function<void(DisplaySettings&)> switches;
        QPoint at;
        StoredColor color;
        bool drawn;
        // The railway cases pass 3: its colour may lie up to 3 pixels from the line's middle, and
        // must be missing from that whole square when switched off.
        int radius = 1;
    };
    const std::vector<Case> cases = {
        {"area water", [](auto& d) { d.showWater = d.showAreaWater = true; }, areaWater, kArea,
         true},
        {"area water without group", [](auto& d) { d.showAreaWater = true; }, areaWater, kArea,
         false},
        {"area water with line switch only", [](auto& d) { d.showWater = d.showLineWater = true; },
         areaWater, kArea, false},
        {"line water", [](auto& d) { d.showWater = d.showLineWater = true; }, lineWater, kLineWater,
         true},
        {"line water off", [](auto& d) { d.showWater = d.showAreaWater = true; }, lineWater,
         kLineWater, false},
        {"prefecture", [](auto& d) { d.showBoundaries = d.showPrefectureBoundaries = true; },
         prefecture, kPrefecture, true},
        {"prefecture with municipal switch only",
         [](auto& d) { d.showBoundaries = d.showMunicipalBoundaries = true; }, prefecture,
         kPrefecture, false},
        {"boundary group off",
         [](auto& d) { d.showPrefectureBoundaries = d.showMunicipalBoundaries = true; }, prefecture,
         kPrefecture, false},
        {"kind 3 as municipal",
         [](auto& d) { d.showBoundaries = d.showMunicipalBoundaries = true; }, municipal,
         kMunicipal, true},
        {"kind 3 with prefecture switch only",
         [](auto& d) { d.showBoundaries = d.showPrefectureBoundaries = true; }, municipal,
         kMunicipal, false},
        {"railway", [](auto& d) { d.showOthers = d.showRailways = true; }, railway, kRail, true, 3},
        {"railway without the other group", [](auto& d) { d.showRailways = true; }, railway, kRail,
         false, 3},
        {"facility shape", [](auto& d) { d.showOthers = d.showFacilities = true; }, facility,
         kFacility, true},
        {"facility shape off", [](auto& d) { d.showOthers = d.showRailways = true; }, facility,
         kFacility, false},
        {"grid east edge", [](auto& d) { d.showOthers = d.showMeshEdges = true; }, eastEdge, kGrid,
         true},
        {"grid north edge", [](auto& d) { d.showOthers = d.showMeshEdges = true; }, northEdge,
         kGrid, true},
        {"grid without the other group", [](auto& d) { d.showMeshEdges = true; }, eastEdge, kGrid,
         false},
    };
    BaseDraw draw(f);
    for (const Case& c : cases) {
        RenderSnapshot s = base;
        c.switches(s.display);
        const RenderFrame frame = draw.draw(s);
        EXPECT_EQ(colourNear(frame.image, c.at, c.color, c.radius), c.drawn) << c.name;
    }
}

TEST_F(BaseShapesTest, LineWidthsFollowThePixelsPerInch) {
    // 0.4 mm for prefectures, 0.2 mm for municipal boundaries: at 254 pixels
    // per inch 4 and 2 pixels.
    RenderSnapshot s = quietSnapshot();
    s.dpi = 254;
    s.display.showBoundaries = s.display.showPrefectureBoundaries =
        s.display.showMunicipalBoundaries = true;
    BaseDraw draw(f);
    const RenderFrame frame = draw.draw(s);
    // Counts the pixels of exactly this colour among 13 across a vertical line. The two lines
    // stand at x 250 and 300, so 6 pixels to either side cannot reach the other one. A blended
    // edge pixel would make the count fall short.
    auto widthAt = [&](QPoint p, StoredColor c) {
        int n = 0;
        for (int x = p.x() - 6; x <= p.x() + 6; ++x)
            n += (frame.image.pixel(x, p.y()) & 0xFFFFFF) == (colorOf(c).rgb() & 0xFFFFFF);
        return n;
    };
    EXPECT_EQ(widthAt(pixelOf(s, 5000, 2000), kPrefecture), 4);
    EXPECT_EQ(widthAt(pixelOf(s, 6000, 2000), kMunicipal), 2);
}

// A frame carries two images, and the grid belongs in only one of them. The check for its absence
// uses radius 1, so a grid line shifted by a pixel in the saved image would still be noticed.
TEST_F(BaseShapesTest, MeshGridIsDrawnOverTheImageButNotKeptInTheSavedImage) {
    RenderSnapshot s = quietSnapshot();
    s.display.showOthers = s.display.showMeshEdges = true;
    s.display.showFacilities = true;
    BaseDraw draw(f);
    const RenderFrame frame = draw.draw(s);
    const QPoint east = pixelOf(s, 10000, 5000);
    EXPECT_TRUE(colourNear(frame.image, east, kGrid, 0));
    EXPECT_FALSE(colourNear(frame.savedImage, east, kGrid, 1));
    // Everything else of the draw is in the saved image.
    EXPECT_TRUE(colourNear(frame.savedImage, pixelOf(s, 8000, 2000), kFacility, 0));
}

// The view spans 20000 units from a mesh corner, so vertical edges fall at x 0, 500 and 1000. The
// last lies beyond column 999 and the first must be left out, which leaves 500.
TEST(MeshGrid, ViewOriginOnAMeshEdgeDrawsNoLineOnTheLeftEdge) {
    RenderSnapshot s = meshSnapshot(1000, 500); // two meshes across, origin on an edge
    s.display.meshEdgeColor = kGrid;
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    MeshGridLayer::drawMeshGrid(p, s);
    p.end();
    std::vector<int> columns;
    // Row 250 stays clear of the north edge at y 0, whose line would colour every column it
    // crosses.
    for (int x = 0; x < 1000; ++x)
        if (colourNear(image, QPoint(x, 250), kGrid, 0))
            columns.push_back(x);
    EXPECT_EQ(columns, std::vector<int>{500});
    EXPECT_TRUE(colourNear(image, QPoint(250, 0), kGrid, 0)); // the north edge
}

// Stores three shapes: one that needs several rows, one whose count is lower than its points, and
// a short open line. The rows of one R_NO must be joined in order, and the shapes must come back
// in number order, as they are checked by index.
TEST(BaseShapeAssembly, ShapeOverThreeRowsIsOnePolygonOfItsCount) {
    RoadFixture f;
    QList<QPoint> ring;
    for (int i = 0; i < 44; ++i) // 44 points round a circle, then closed: 45
        ring.append(QPoint(5000 + int(3000 * std::cos(i * 2 * M_PI / 44)),
                           5000 + int(3000 * std::sin(i * 2 * M_PI / 44))));
    // Copied from the first point rather than computed, so the ring closes exactly despite the
    // truncation to whole units.
    ring.append(ring.first());
    addShape(f, "DRM_41", kMesh, 1, 1, ring);
    // A count below the points stored keeps the first HKN_N points.
    addShape(f, "DRM_41", kMesh, 2, 0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 3);
    addShape(f, "DRM_41", kMesh, 3, 0, {{9, 9}, {8, 8}});
    // Loads through a cache of its own, without an engine, so the points can be compared exactly
    // before anything is drawn.
    MapDataCache cache(&f.store(), f.drmFolder());
    auto rows = cache.tableRows(0);
    cache.loadBaseShapes(*rows, kMesh, BaseShapeTable::Water);
    const auto& shapes = *rows->baseShapes[0];
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, 1);
    EXPECT_EQ(shapes[0].points, std::vector<QPoint>(ring.begin(), ring.end()));
    EXPECT_EQ(shapes[1].points, (std::vector<QPoint>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(shapes[2].points, (std::vector<QPoint>{{9, 9}, {8, 8}}));

    // Drawn as one filled outline: the centre and a point just inside the
    // edge of the third row's points are water.
    RenderSnapshot s = quietSnapshot();
    s.display.showWater = s.display.showAreaWater = true;
    BaseDraw draw(f);
    const RenderFrame frame = draw.draw(s);
    // Measured from the centre (5000, 5000), the point (7500, 4500) is about 2550 units away,
    // inside the radius of 3000, while (8500, 8500) is about 4950 away.
    EXPECT_TRUE(colourNear(frame.image, pixelOf(s, 5000, 5000), kArea, 0));
    EXPECT_TRUE(colourNear(frame.image, pixelOf(s, 7500, 4500), kArea, 0));
    EXPECT_FALSE(colourNear(frame.image, pixelOf(s, 8500, 8500), kArea, 0));
}

// --- Names ---------------------------------------------------------------

constexpr QRgb kBackground = 0xFFFFE0; // BGC default (255, 255, 224)

// The category selects the kind, and with it the switch and font; the level decides up to which
// scale the name shows. The default of 90 degrees is plain horizontal text.
void addPlaceName(RoadFixture& f, int category, int level, const QString& name, int x, int y,
                  int degree = 90, const QString& mesh = kMesh) {
    f.add("DRM_46", {{"M2_CODE", mesh},
                     {"CTG", category},
                     {"Level", level},
                     {"KNJ_NAME", name},
                     {"DEGREE", degree},
                     {"XZ", x},
                     {"YZ", y}});
}

// Unlike place names, these rows carry no level and no angle.
void addFacilityName(RoadFixture& f, int facilityCode, const QString& name, int x, int y) {
    f.add("DRM_44",
          {{"M2_CODE", kMesh}, {"SST_CD", facilityCode}, {"KNJ_SST", name}, {"XZ", x}, {"YZ", y}});
}

// Sets showRailways but not showOthers: railway lines stay off, yet railway and station names,
// which also depend on that switch, can show.
RenderSnapshot namesSnapshot() {
    RenderSnapshot s = quietSnapshot();
    s.display.showPlaceNames = true;
    s.display.showPlaceNameKind.fill(true);
    s.display.showFacilityNames = true;
    s.display.showFacilityNameKind.fill(true);
    s.display.showRailways = true;
    return s;
}

// Ink within `radius` pixels of a mesh-local point.
bool inkNear(const QImage& image, const RenderSnapshot& s, int x, int y, int radius = 30) {
    // With the default radius the square is 60 pixels wide, or 1200 mesh units, so samples must
    // stand further apart than that plus the reach of a neighbour's text.
    const QPoint p = pixelOf(s, x, y);
    return !inkBounds(image, QRect(p - QPoint(radius, radius), QSize(2 * radius, 2 * radius)),
                      kBackground)
                .isEmpty();
}

// A set level of 0 leaves the choice to the scale: up to 25000 gives 5, up to 50000 gives 4, up to
// 100000 gives 3, up to 200000 gives 2, and anything beyond gives 1. A set level overrides the
// scale, and 6 is cut to 5.
TEST(PlaceNames, DisplayLevelFollowsTheScaleOrTheSetLevel) {
    struct Case {
        int placeNameLevel;
        qint64 scaleDenominator;
        int level;
    };
    for (const Case& c :
         {Case{0, 25000, 5}, Case{0, 25001, 4}, Case{0, 50000, 4}, Case{0, 100000, 3},
          Case{0, 100001, 2}, Case{0, 200000, 2}, Case{0, 200001, 1}, Case{5, 12000000, 5},
          Case{1, 2500, 1}, Case{6, 2500, 5}})
        EXPECT_EQ(PlaceNameLayer::displayLevel(c.placeNameLevel, c.scaleDenominator), c.level)
            << c.placeNameLevel << " " << c.scaleDenominator;
}

// A name shows while its level is not above the display level. At 100000 that is 3, just enough;
// at 100001 it drops to 2 and the name goes. A set level of 5 brings it back even at 12000000.
TEST(PlaceNames, LevelThreeNameShownAtOneTo100000AndHiddenAbove) {
    RoadFixture f;
    f.addLand(kMesh);
    addPlaceName(f, 13, 3, QStringLiteral("地　名"), 5000, 5000);
    BaseDraw draw(f);
    RenderSnapshot s = namesSnapshot();
    // The scale decides the level only; the view stays the same.
    s.scaleDenominator = 100000;
    EXPECT_TRUE(inkNear(draw.draw(s).image, s, 5000, 5000));
    s.scaleDenominator = 100001;
    EXPECT_FALSE(inkNear(draw.draw(s).image, s, 5000, 5000));
    s.display.placeNameLevel = 5;
    s.scaleDenominator = 12000000;
    EXPECT_TRUE(inkNear(draw.draw(s).image, s, 5000, 5000));
}

// Railway and station names need showRailways on top of their own group and kind switches, so
// turning it off hides two of the four. The category 99 name belongs to no kind and must stay
// hidden in every case.
TEST(PlaceNames, KindSwitchesAndTheRailwaySwitch) {
    RoadFixture f;
    f.addLand(kMesh);
    addPlaceName(f, 12, 1, QStringLiteral("市"), 2000, 8000);     // kind 1
    addPlaceName(f, 71, 1, QStringLiteral("鉄道線"), 8000, 8000); // kind 6, railway name
    addPlaceName(f, 99, 1, QStringLiteral("不明"), 5000, 5000);   // no kind
    addFacilityName(f, 5, QStringLiteral("駅"), 2000, 2000);      // kind 1, station
    addFacilityName(f, 27, QStringLiteral("道の駅"), 8000, 2000); // kind 6
    BaseDraw draw(f);
    struct Case {
        const char* name;
        std::function<void(DisplaySettings&)> change;
        bool city, railName, station, roadside;
    };
    // Kinds count from 1 and the switch arrays from 0, so kind 6 is element 5, written as 6 - 1.
    const std::vector<Case> cases = {
        {"all on", [](auto&) {}, true, true, true, true},
        {"railway switch off", [](auto& d) { d.showRailways = false; }, true, false, false, true},
        {"municipality kind off", [](auto& d) { d.showPlaceNameKind[1 - 1] = false; }, false, true,
         true, true},
        {"place-name group off", [](auto& d) { d.showPlaceNames = false; }, false, false, true,
         true},
        {"roadside stations off", [](auto& d) { d.showFacilityNameKind[6 - 1] = false; }, true,
         true, true, false},
        {"facility group off", [](auto& d) { d.showFacilityNames = false; }, true, true, false,
         false},
        {"railway names off", [](auto& d) { d.showPlaceNameKind[6 - 1] = false; }, true, false,
         true, true},
    };
    for (const Case& c : cases) {
        RenderSnapshot s = namesSnapshot();
        c.change(s.display);
        const QImage image = draw.draw(s).image;
        EXPECT_EQ(inkNear(image, s, 2000, 8000), c.city) << c.name;
        EXPECT_EQ(inkNear(image, s, 8000, 8000), c.railName) << c.name;
        EXPECT_EQ(inkNear(image, s, 2000, 2000), c.station) << c.name;
        EXPECT_EQ(inkNear(image, s, 8000, 2000), c.roadside) << c.name;
        EXPECT_FALSE(inkNear(image, s, 5000, 5000)) << c.name;
    }
}

// Category 13 uses the font of kind 2, so only that font is changed. At 96 pixels per inch, 20
// points are about 27 pixels, or 160 for six letters. The 90 demanded leaves room for glyphs that
// do not fill their cell.
TEST(PlaceNames, NameHangsBelowItsAnchorInTheFontOfItsKind) {
    RoadFixture f;
    f.addLand(kMesh);
    addPlaceName(f, 13, 1, QStringLiteral("ＡＢＣＤＥＦ"), 5000, 5000);
    RenderSnapshot s = namesSnapshot();
    s.display.placeNameFonts[2 - 1].color = storedColor(255, 0, 0);
    s.display.placeNameFonts[2 - 1].size = 20;
    BaseDraw draw(f);
    const QImage image = draw.draw(s).image;
    const QPoint anchor = pixelOf(s, 5000, 5000);
    const QRect ink =
        inkBounds(image, QRect(anchor - QPoint(150, 80), QSize(300, 160)), kBackground);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), anchor.x(), 4); // centred across
    EXPECT_GT(ink.top(), anchor.y());             // below the anchor
    EXPECT_GT(ink.width(), 6 * 15);               // 20 points, six full-width letters
    bool red = false;
    // One strongly red pixel is enough, since smoothed letter edges blend with the background. The
    // background itself cannot match, as its green is 255.
    for (int y = ink.top(); y <= ink.bottom() && !red; ++y)
        for (int x = ink.left(); x <= ink.right() && !red; ++x)
            red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60;
    EXPECT_TRUE(red);
}

// Names of categories 61 and 71 turn with their line: 90 is horizontal, while 0 and 180 run
// vertically and give ink taller than wide. They are centred on the anchor both ways, where a
// category 13 name hangs below it.
TEST(PlaceNames, RoadAndRailwayNamesFollowTheirLine) {
    struct Case {
        int category;
        int direction;
        bool taller; // the text runs up the image
    };
    for (const Case& c :
         {Case{61, 90, false}, Case{61, 0, true}, Case{71, 180, true}, Case{61, 45, false}}) {
        // A new fixture for each case, because all the names stand at the same point and would
        // pile up in one.
        RoadFixture f;
        f.addLand(kMesh);
        addPlaceName(f, c.category, 1, QStringLiteral("ＡＡＡＡＡＡＡＡ"), 5000, 5000, c.direction);
        RenderSnapshot s = namesSnapshot();
        BaseDraw draw(f);
        const QImage image = draw.draw(s).image;
        const QPoint anchor = pixelOf(s, 5000, 5000);
        const QRect ink =
            inkBounds(image, QRect(anchor - QPoint(150, 150), QSize(300, 300)), kBackground);
        ASSERT_FALSE(ink.isEmpty()) << c.direction;
        EXPECT_EQ(ink.height() > ink.width(), c.taller) << c.direction;
        // The turned text is centred on its anchor.
        EXPECT_NEAR(ink.center().x(), anchor.x(), 6) << c.direction;
        EXPECT_NEAR(ink.center().y(), anchor.y(), 6) << c.direction;
        if (c.direction == 45) {
            // Turned 45 degrees counter-clockwise: the text rises to the right.
            const QRect left = inkBounds(
                image, QRect(ink.left(), ink.top(), ink.width() / 4, ink.height()), kBackground);
            const QRect right = inkBounds(
                image,
                QRect(ink.right() - ink.width() / 4, ink.top(), ink.width() / 4 + 1, ink.height()),
                kBackground);
            // A larger y is lower in the image. The gap of 20 pixels between the two ends rules
            // out both level text and a turn the other way.
            EXPECT_GT(left.center().y(), right.center().y() + 20);
        }
    }
}

// The arguments are the anchor's x and y, the text's width and height, and the direction. Level
// text starts at 100 - 40 / 2 = 80 and 100 - 10 / 2 = 95; turned text swaps the halves, giving 100
// - 5 = 95 and 100 + 20 = 120.
TEST(NamePlacement, RotatedOriginOfHorizontalAndVerticalText) {
    // direction 90: horizontal, centred on the anchor.
    EXPECT_EQ(rotatedNameOrigin(100, 100, 40, 10, 90), QPoint(80, 95));
    // direction 0: turned 90 degrees counter-clockwise; the cell's top-left
    // corner lies left of the anchor by half the height and below it by half
    // the width.
    EXPECT_EQ(rotatedNameOrigin(100, 100, 40, 10, 0), QPoint(95, 120));
    // Halves round to the even neighbour: 5 / 2 = 2.5 -> 2.
    EXPECT_EQ(rotatedNameOrigin(100, 100, 5, 10, 90), QPoint(98, 95));
}

// --- Intersection names ------------------------------------------------------

void addNode(RoadFixture& f, const QString& mesh, const QString& nd, int x, int y) {
    // A node is identified by mesh and ND together: the test below uses 0001 in both meshes.
    f.add("DRM_21", {{"M2_CODE", mesh}, {"ND", nd}, {"ND_X", x}, {"ND_Y", y}});
}

// The second run must match the first: if names drawn in one run still counted as used in the
// next, the second image would show none. Within a draw the used names span all meshes, so the
// east mesh's node stays bare once kMesh has shown the same name.
TEST(IntersectionNames, SameNameIsDrawnOnceAtTheFirstNodeOfEveryDraw) {
    RoadFixture f;
    f.addLand(kMesh);
    f.addLand(kEastMesh);
    addNode(f, kMesh, "0001", 2000, 5000);
    addNode(f, kMesh, "0002", 6000, 5000);
    addNode(f, kMesh, "0003", 2000, 2000);
    addNode(f, kEastMesh, "0001", 5000, 5000);
    f.add("DRM_21C", {{"M2_CODE", kMesh}, {"ND", "0001"}, {"NAME_KNJ", "本町"}});
    // Blanks around the name do not make it another one.
    f.add("DRM_21C", {{"M2_CODE", kMesh}, {"ND", "0002"}, {"NAME_KNJ", "　本町 "}});
    // A node that DRM_21 lacks draws nothing and does not take the name.
    f.add("DRM_21C", {{"M2_CODE", kMesh}, {"ND", "0009"}, {"NAME_KNJ", "駅前"}});
    f.add("DRM_21C", {{"M2_CODE", kMesh}, {"ND", "0003"}, {"NAME_KNJ", "駅前"}});
    f.add("DRM_21C", {{"M2_CODE", kEastMesh}, {"ND", "0001"}, {"NAME_KNJ", "本町"}});

    // The road pass runs with a road box checked; no shape file draws a road.
    RenderSnapshot s = meshSnapshot(1000, 500);
    s.display.showOthers = s.display.showIntersectionNames = true;
    BaseDraw draw(f);
    for (int run = 1; run <= 2; ++run) {
        const QImage image = draw.draw(s).image;
        EXPECT_TRUE(inkNear(image, s, 2000, 5000, 25)) << run;
        EXPECT_FALSE(inkNear(image, s, 6000, 5000, 25)) << run;
        EXPECT_TRUE(inkNear(image, s, 2000, 2000, 25)) << run;
        // Local x 15000 is 5000 in the east mesh, which begins 10000 units further on; it falls on
        // pixel 750.
        EXPECT_FALSE(inkNear(image, s, 15000, 5000, 25)) << run; // the east mesh's node
        EXPECT_EQ(draw.layers.intersectionNames().drawnNames(),
                  (QSet<QString>{QStringLiteral("本町"), QStringLiteral("駅前")}));
    }
    // Centred on the node.
    const QImage image = draw.draw(s).image;
    const QPoint node = pixelOf(s, 2000, 5000);
    // The window reaches 20 pixels up and down, so the name of the node at (2000, 2000), 150
    // pixels below, stays out of the measurement.
    const QRect ink = inkBounds(image, QRect(node - QPoint(40, 20), QSize(80, 40)), kBackground);
    EXPECT_NEAR(ink.center().x(), node.x(), 3);
    EXPECT_NEAR(ink.center().y(), node.y(), 4);
}

// The mask runs through all four settings: bit 0 is the group, bit 1 the switch, and only 3, with
// both set, may draw the name.
TEST(IntersectionNames, DrawnOnlyWithTheOtherGroupAndTheirSwitch) {
    RoadFixture f;
    f.addLand(kMesh);
    addNode(f, kMesh, "0001", 5000, 5000);
    f.add("DRM_21C", {{"M2_CODE", kMesh}, {"ND", "0001"}, {"NAME_KNJ", "本町"}});
    BaseDraw draw(f);
    for (int mask = 0; mask < 4; ++mask) {
        RenderSnapshot s = meshSnapshot();
        s.display.showOthers = mask & 1;
        s.display.showIntersectionNames = mask & 2;
        EXPECT_EQ(inkNear(draw.draw(s).image, s, 5000, 5000), mask == 3) << mask;
    }
}

// --- Mesh codes ----------------------------------------------------------

TEST(MeshCodes, CodeCentredInItsCellOnlyWithTheOption) {
    // The fixture stays empty, so the code has to appear for a mesh without any table row.
    RoadFixture f;
    BaseDraw draw(f);
    RenderSnapshot s = meshSnapshot();
    s.display.showWater = false;
    const QImage off = draw.draw(s).image;
    // A blank image with the option off means that ink found with it on is the code alone.
    EXPECT_TRUE(inkBounds(off, off.rect(), kBackground).isEmpty());
    s.display.showMeshCodes = true;
    const QImage on = draw.draw(s).image;
    const QRect ink = inkBounds(on, on.rect(), kBackground);
    ASSERT_FALSE(ink.isEmpty());
    // The cell fills the whole 500 x 500 image, so its middle is 250; the tolerance covers the
    // uneven margins around the digits.
    EXPECT_NEAR(ink.center().x(), 250, 3);
    EXPECT_NEAR(ink.center().y(), 250, 4);
    // Black text: ink is the background darkened evenly, never coloured.
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            ASSERT_EQ(qRed(on.pixel(x, y)), qGreen(on.pixel(x, y))) << x << "," << y;
}

TEST(MeshCodes, SizeShrinksWithTheCell) {
    QImage image(10, 10, QImage::Format_RGB32);
    // 3780 dots per metre are about 96 per inch. Point sizes become pixels through this value, so
    // it is fixed here, before the painter opens, and not left to the platform.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter p(&image);
    MeshCodeLayer layer;
    // A wide cell takes 16 points; one narrower than four codes at 10 points 8.
    EXPECT_EQ(layer.codeFontSize(p, kMesh, 2000), 16);
    // A quarter of 40 is 10 pixels, too narrow for six digits at 10 points, so the smallest size
    // is the answer.
    EXPECT_EQ(layer.codeFontSize(p, kMesh, 40), 8);
    // Between: the size before the first whose code is wider than a quarter
    // of the cell, the code measured as the painter draws it.
    for (const QString& code : {kMesh, QStringLiteral("684011"), QStringLiteral("362477")}) {
        for (int size = 10; size <= 16; size += 2) {
            // Measures against the image to get the painter's resolution. The expectations below
            // need each size to give a wider code than the one before; with equal widths the next
            // size would pass or fail along with it.
            const int width = QFontMetrics(QFont(QStringLiteral("ＭＳ ゴシック"), size), &image)
                                  .horizontalAdvance(code);
            // One pixel short of four codes, this size no longer fits and the one before is kept;
            // for size 10 that is 8.
            EXPECT_EQ(layer.codeFontSize(p, code, 4 * width - 1), size - 2)
                << code.toStdString() << " " << size;
            // Exactly four codes across fit: the next size decides.
            if (size < 16) {
                // Equality still counts as fitting, and the next size fails because its code is
                // wider.
                EXPECT_EQ(layer.codeFontSize(p, code, 4 * width), size)
                    << code.toStdString() << " " << size;
            }
        }
    }
}

} // namespace
} // namespace m27
