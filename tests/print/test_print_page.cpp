/*
 * Checks the map page made for the printer: the mapping from world units to printer pixels, what
 * the layers put on paper and the true size of the result. PrintPageTest fills a RoadFixture with
 * one land mesh, and request() turns a screen view of it into a MapPageRequest that a test then
 * adjusts. printOnImage() runs composeMapPage on an image at a chosen resolution; the tests find
 * with printMapping and pageGeometry where a feature must lie and look for its colour there. The
 * ground size put into the data is calculated here from the ellipsoid, so the PDF test can measure
 * against the same lengths.
 */
#include "core/tile_settings.h"
#include "data/polygon_data.h"
#include "map/draw_style.h"
#include "map/map_engine.h"
#include "map/mesh_ground_size.h"
#include "map/viewport.h"
#include "print/map_page.h"
#include "print/print_job.h"
#include "print/print_mapping.h"
#include "road_fixture.h"

#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::kMesh;
using test::kMeshSouth;
using test::kMeshWest;
using test::RoadFixture;

// The pixel checks allow nearly 40 steps per channel, so these must lie further apart than that.
// The boundary and the grid are both red and differ by 55.
constexpr StoredColor kRoad = storedColor(0, 0, 255);
constexpr StoredColor kBoundary = storedColor(200, 0, 0);
constexpr StoredColor kSea = storedColor(0, 160, 0);
constexpr StoredColor kGrid = storedColor(255, 0, 0);

// The edges of mesh 533946 on the Tokyo datum's ellipsoid (Bessel 1841),
// worked out here rather than read from the program: the south edge is 7.5
// minutes of longitude along 35 deg 40 min N, the east edge 5 minutes of
// latitude north of it [m].
struct GroundEdges {
    double south = 0;
    double east = 0;
};
// Gives about 11316 m for the south edge and 9245 m for the east edge. A mesh has 10000 units each
// way, so a unit is some 1.13 m wide but only 0.92 m high, and the two axes need their own scales.
GroundEdges besselEdgesOfTestMesh() {
    const double a = 6377397.155;
    const double f = 1 / 299.152813;
    // The squared eccentricity, from the flattening.
    const double e2 = f * (2 - f);
    const double rad = M_PI / 180;
    const double south = (35 + 40.0 / 60) * rad;
    // Radius of curvature across the meridian; times the cosine of the latitude it is the radius
    // of the parallel, along which the south edge is measured.
    auto primeVertical = [&](double phi) {
        return a / std::sqrt(1 - e2 * std::pow(std::sin(phi), 2));
    };
    // Radius of curvature along the meridian, for lengths from south to north.
    auto meridional = [&](double phi) {
        return a * (1 - e2) / std::pow(1 - e2 * std::pow(std::sin(phi), 2), 1.5);
    };
    GroundEdges g;
    g.south = primeVertical(south) * std::cos(south) * (7.5 / 60) * rad;
    // The meridian arc over 5 minutes, by the radius at its middle.
    g.east = meridional(south + 2.5 / 60 * rad) * (5.0 / 60) * rad;
    return g;
}

// A data folder with mesh 533946 on land and its ground size, a national
// road across it, a prefecture boundary through it and every other mesh sea.
class PrintPageTest : public ::testing::Test {
protected:
    // The engine is created last, on data that is already in place. The road runs along y 5000 and
    // the boundary along x 5000, so they cross in the middle of the mesh; the probes of the tests
    // stay away from that point.
    void SetUp() override {
        f.addLand(kMesh);
        const GroundEdges edges = besselEdgesOfTestMesh();
        // The table takes whole metres. Rounding changes an edge by half a metre at most, far
        // below the one per cent allowed when the PDF is measured.
        f.add("DRM_11", {{"M2_CODE", kMesh},
                         {"LEN_BOTTOM", qRound(edges.south)},
                         {"LEN_RIGHT", qRound(edges.east)}});
        f.writeShapeFile(
            kMesh, 3,
            {test::shapeLink("0001", "0002", QString(), {{1000, 5000}, {9000, 5000}}, 3, 4)});
        FieldValues boundary{{"M2_CODE", kMesh}, {"R_NO", 1},   {"HKN_N", 2},  {"GK_CD", 1},
                             {"X01", 5000},      {"Y01", 1000}, {"X02", 5000}, {"Y02", 9000}};
        f.add("DRM_42", boundary);
        engine = std::make_unique<MapEngine>(&f.store(), f.drmFolder(), TileSettings{});
    }

    // The view of the screen: its lower-left corner just south-west of the
    // mesh, at 1:`scale`, every road group on and the layers quiet.
    MapPageRequest request(qint64 scale) {
        Viewport view;
        view.setSurface(QSize(800, 600), 96);
        view.setScale(scale);
        const MeshGroundSizeTable groundSize(f.store());
        ViewGeometry g;
        // A provisional view wholly inside the mesh: at one pixel per unit it covers 4000 to 4800
        // across and 4000 to 4600 up. The pixel size is worked out with the ground sizes from
        // there, and only then does the view move to its real corner.
        g.originX = kMeshWest + 4000;
        g.originY = kMeshSouth + 4000;
        g.pixelsPerUnitX = g.pixelsPerUnitY = 1;
        g.imageWidth = 800;
        g.imageHeight = 600;
        view.setGeometry(g);
        view.updatePixelSize(QSize(800, 600), 96, groundSize.lookup());
        // The 300 units west and south of the mesh keep a strip of its sea neighbours on the page,
        // where the sea colour is probed, and bring the mesh's west and south edges into view.
        view.setOrigin(kMeshWest - 300, kMeshSouth - 300);

        MapPageRequest r;
        r.view.geometry = view.geometry();
        r.view.scaleDenominator = scale;
        r.view.dpi = 96;
        DisplaySettings& d = r.view.display;
        // Starts from the defaults and then turns the layer groups off, so that a test sees only
        // the layers it switches on itself, apart from the roads. The web tiles stay off as well,
        // so the page does not depend on them.
        d = DisplaySettings{};
        d.showWater = d.showBoundaries = d.showOthers = false;
        d.showWebTiles = false;
        d.backgroundColor = storedColor(255, 255, 255);
        d.roadClassColors.fill(kRoad);
        d.prefectureBoundaryColor = kBoundary;
        d.areaWaterColor = kSea;
        d.meshEdgeColor = kGrid;
        // The page needs the ground size of a unit to be true to scale. It is taken from the view,
        // which got it from the mesh's record.
        r.metresPerUnitX = view.metresPerUnitX();
        r.metresPerUnitY = view.metresPerUnitY();
        r.title = QStringLiteral("テスト");
        // A fixed time, so that the title line can be compared as text.
        r.printedAt = QDateTime(QDate(2025, 4, 1), QTime(9, 30));
        return r;
    }

    // The page on an image of `page` pixels at `ppi`, as a printer would get it.
    QImage printOnImage(const MapPageRequest& r, QSize page, int ppi,
                        MapPageOutcome* outcome = nullptr) {
        QImage image(page, QImage::Format_RGB32);
        // An image stores its resolution in dots per metre, and an inch is 0.0254 m: 150 ppi
        // becomes 5906.
        const int dotsPerMetre = qRound(ppi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        // Grey is not used by the page, so a place that the page failed to paint can be told from
        // its white background.
        image.fill(Qt::gray);
        QPainter painter(&image);
        const MapPageOutcome o = composeMapPage(*engine, painter, page, ppi, r);
        if (outcome)
            *outcome = o;
        return image;
    }

    // The engine works on the fixture's store. Being declared after it, the engine is destroyed
    // first.
    RoadFixture f;
    std::unique_ptr<MapEngine> engine;
};

// Each channel may be up to 39 steps off, which still accepts pixels that were slightly blended or
// rounded.
bool isColour(QRgb pixel, StoredColor colour) {
    const QColor c = colorOf(colour);
    return std::abs(qRed(pixel) - c.red()) < 40 && std::abs(qGreen(pixel) - c.green()) < 40 &&
           std::abs(qBlue(pixel) - c.blue()) < 40;
}

// The runs of `colour` along a row (or a column) of the image: their
// centres [px].
std::vector<double> runsAlong(const QImage& image, int at, bool row, StoredColor colour) {
    std::vector<double> centres;
    const int length = row ? image.width() : image.height();
    int start = -1;
    // Goes one step past the end, where `on` is false, so that a run touching the edge of the
    // image is closed and counted too. The length test comes first in `on` and keeps that extra
    // step from reading a pixel.
    for (int i = 0; i <= length; ++i) {
        const bool on =
            i < length && isColour(row ? image.pixel(i, at) : image.pixel(at, i), colour);
        if (on && start < 0)
            start = i;
        if (!on && start >= 0) {
            // `i` is the first pixel after the run. Pixels 10 to 12 give (10 + 13 - 1) / 2 = 11,
            // and pixels 10 and 11 give 10.5, so a line of even width keeps its half pixel.
            centres.push_back((start + i - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

TEST(PrintMapping, PixelsPerUnitFollowResolutionScaleAndGroundSize) {
    struct Case {
        const char* name;
        QSize page;
        int ppi;
        qint64 scale;
        double metresX, metresY;
        // The expected margin in printer pixels: 35, 18, 71 and 6 are each 1.5 mm at the
        // resolution of their case, rounded.
        int margin;
    };
    // A4 and A3 landscape pages as printers report them, at their resolutions.
    const Case cases[] = {
        {"A4 600 dpi 1:20000", {6814, 4760}, 600, 20000, 1.1349, 0.9243, 35},
        {"A4 300 dpi 1:50000", {3407, 2380}, 300, 50000, 1.1317, 0.9249, 18},
        {"A3 1200 dpi 1:100000", {19369, 13701}, 1200, 100000, 1.0, 1.0, 71},
        {"A4 96 dpi 1:2500", {1058, 748}, 96, 2500, 1.2, 0.9, 6},
    };
    for (const Case& c : cases) {
        const PrintMapping m = printMapping(c.page, c.ppi, c.scale, c.metresX, c.metresY);
        // Printer pixels for one metre on the ground: 600 dpi is 23622 pixels per metre of paper,
        // and at 1:20000 that leaves 1.1811. Times 1.1349 m per unit this makes about 1.34 pixels
        // per unit across.
        const double perMetre = c.ppi * 1000.0 / 25.4 / double(c.scale);
        EXPECT_DOUBLE_EQ(m.pixelsPerUnitX, perMetre * c.metresX) << c.name;
        EXPECT_DOUBLE_EQ(m.pixelsPerUnitY, perMetre * c.metresY) << c.name;
        EXPECT_EQ(m.pageWidth, c.page.width()) << c.name;
        EXPECT_EQ(m.pageHeight, c.page.height()) << c.name;
        EXPECT_EQ(m.margin, c.margin) << c.name;

        // The view's lower-left corner is the page's; a point 1000 units
        // east and north lies that far in printer pixels from it.
        const ViewGeometry g = pageGeometry(500000, 300000, m);
        // Screen y grows downwards, so the lower-left corner has the page's height as its y, and
        // going north subtracts from it.
        EXPECT_EQ(g.worldToScreen(500000, 300000), QPoint(0, c.page.height())) << c.name;
        EXPECT_EQ(g.worldToScreenX(501000), qRound(1000 * m.pixelsPerUnitX)) << c.name;
        EXPECT_EQ(g.worldToScreenY(301000), qRound(c.page.height() - 1000 * m.pixelsPerUnitY))
            << c.name;
    }
    // No resolution or no scale gives no mapping rather than a division by 0.
    EXPECT_EQ(printMapping({100, 100}, 0, 20000, 1, 1).pixelsPerUnitX, 0);
    EXPECT_EQ(printMapping({100, 100}, 600, 0, 1, 1).pixelsPerUnitY, 0);
}

TEST(PrintMapping, TitleLineCarriesTitleTimeAndScale) {
    const QDateTime at(QDate(2025, 4, 1), QTime(9, 30));
    EXPECT_EQ(printTitleLine(QStringLiteral("平成27年度"), at, 20000),
              QStringLiteral("平成27年度  印刷: 2025/04/01 09:30:00  縮尺  1/20000"));
    // An empty title leaves its separator standing, so the line then begins with two blanks.
    EXPECT_EQ(printTitleLine(QString(), at, 1500000),
              QStringLiteral("  印刷: 2025/04/01 09:30:00  縮尺  1/1500000"));
}

TEST_F(PrintPageTest, LayersFollowTheDisplaySwitchesInTheirPrintForms) {
    // 1:200000 at 150 dpi: the mesh is about 334 x 273 pixels, its west and
    // south neighbours are open sea.
    constexpr int kPpi = 150;
    const QSize page(1200, 850);
    const MapPageRequest base = request(200000);
    // Uses the same functions as the page does to find the probe points, so these move along if
    // the scale or the page size is changed.
    const PrintMapping m =
        printMapping(page, kPpi, 200000, base.metresPerUnitX, base.metresPerUnitY);
    const ViewGeometry g = pageGeometry(base.view.geometry.originX, base.view.geometry.originY, m);
    // x 3000 keeps this column clear of the boundary at x 5000, and y 3000 in the next point keeps
    // clear of the road at y 5000.
    const QPoint roadMiddle = g.worldToScreen(kMeshWest + 3000, kMeshSouth + 5000);
    const QPoint boundaryMiddle = g.worldToScreen(kMeshWest + 5000, kMeshSouth + 3000);
    // Halfway into the strip of 300 units that the view leaves west of the mesh.
    const QPoint westSea = g.worldToScreen(kMeshWest - 150, kMeshSouth + 5000);

    {
        SCOPED_TRACE("roads at 0.5 mm, in their class colour, only with a road group");
        MapPageRequest r = base;
        const QImage on = printOnImage(r, page, kPpi);
        // Reads down the column through the road: a single run means one solid line. The loop
        // below then counts its pixels, 0.5 mm at 150 ppi being 2.95, rounded to 3.
        const std::vector<double> across = runsAlong(on, roadMiddle.x(), false, kRoad);
        ASSERT_EQ(across.size(), 1u);
        int width = 0;
        for (int y = 0; y < on.height(); ++y)
            width += isColour(on.pixel(roadMiddle.x(), y), kRoad) ? 1 : 0;
        EXPECT_EQ(width, mmToPixels(0.5, kPpi));
        // The class colours stay set; the road goes away because its groups are off.
        r.view.roadGroups.fill(false);
        const QImage off = printOnImage(r, page, kPpi);
        EXPECT_TRUE(runsAlong(off, roadMiddle.x(), false, kRoad).empty());
    }
    {
        SCOPED_TRACE("boundaries dash-dotted on paper");
        MapPageRequest r = base;
        // The road crosses the boundary at y 5000 and could break its line there. With the roads
        // off, the gaps can only come from the dash pattern.
        r.view.roadGroups.fill(false);
        r.view.display.showBoundaries = r.view.display.showPrefectureBoundaries = true;
        const QImage image = printOnImage(r, page, kPpi);
        // Down the boundary: dashes and dots, not one line.
        const std::vector<double> pieces = runsAlong(image, boundaryMiddle.x(), false, kBoundary);
        EXPECT_GE(pieces.size(), 6u);
        // Over a facility's area, which the screen draws after it.
        f.add("DRM_45", {{"M2_CODE", kMesh},
                         {"SST_CODE", 16},
                         {"HKN_N", 5},
                         {"X01", 4000},
                         {"Y01", 2000},
                         {"X02", 6000},
                         {"Y02", 2000},
                         {"X03", 6000},
                         {"Y03", 4000},
                         {"X04", 4000},
                         {"Y04", 4000},
                         {"X05", 4000},
                         {"Y05", 2000}});
        r.view.display.showOthers = r.view.display.showFacilities = true;
        r.view.display.facilityColor = storedColor(255, 255, 0);
        const QImage overFacility = printOnImage(r, page, kPpi);
        // Looks only within the facility, 100 units inside its upper and lower edges. The loop
        // starts from the northern row because that has the smaller y. The line is dashed, so some
        // boundary pixels are enough to prove that the facility does not cover it.
        int boundaryInFacility = 0;
        for (int y = g.worldToScreenY(kMeshSouth + 3900); y < g.worldToScreenY(kMeshSouth + 2100);
             ++y)
            boundaryInFacility += isColour(overFacility.pixel(boundaryMiddle.x(), y), kBoundary);
        EXPECT_GT(boundaryInFacility, 0);
        r.view.display.showOthers = false;
        // Only the group switch goes off, while the prefecture switch stays on: the group alone is
        // enough to hide the line.
        r.view.display.showBoundaries = false;
        EXPECT_TRUE(
            runsAlong(printOnImage(r, page, kPpi), boundaryMiddle.x(), false, kBoundary).empty());
    }
    {
        SCOPED_TRACE("the open sea filled with the area water colour, rivers alone on too");
        MapPageRequest r = base;
        r.view.display.showWater = r.view.display.showLineWater = true;
        r.view.display.showAreaWater = false;
        // The area water itself is off, yet its colour fills the sea as long as the rivers are
        // shown. With both kinds off the sea stays unfilled, even though the water group is still
        // on.
        EXPECT_TRUE(isColour(printOnImage(r, page, kPpi).pixel(westSea), kSea));
        r.view.display.showLineWater = false;
        EXPECT_FALSE(isColour(printOnImage(r, page, kPpi).pixel(westSea), kSea));
    }
    {
        SCOPED_TRACE("polygons shown on the screen are not printed");
        PolygonRecord polygon;
        polygon.id = 1;
        polygon.name = QStringLiteral("区域");
        polygon.style.fillColor = polygon.style.outlineColor = storedColor(255, 0, 255);
        polygon.anchor = {kMesh, 5000, 5000};
        polygon.partCount = 1;
        // From 2000 to 8000 both ways, so the point probed below lies 1000 units inside the
        // polygon's edges.
        polygon.parts = {
            {{kMesh, 2000, 2000}, {kMesh, 8000, 2000}, {kMesh, 8000, 8000}, {kMesh, 2000, 8000}}};
        ASSERT_TRUE(appendPolygons(f.store(), {polygon}).ok);
        MapPageRequest r = base;
        r.view.display.showPolygons = r.view.display.showPolygonNames = true;
        const QImage image = printOnImage(r, page, kPpi);
        const QPoint inside = g.worldToScreen(kMeshWest + 3000, kMeshSouth + 3000);
        EXPECT_FALSE(isColour(image.pixel(inside), storedColor(255, 0, 255)));
        // Guards the check above: the polygon is missing because it is a printed page, not because
        // the settings had it switched off.
        EXPECT_TRUE(engine->polygons().enabled(r.view)) << "the screen would draw it";
    }
    {
        SCOPED_TRACE("the whole page in the background, the title at the top left, no "
                     "attribution without tiles");
        MapPageRequest r = base;
        r.view.roadGroups.fill(false);
        MapPageOutcome outcome;
        const QImage image = printOnImage(r, page, kPpi, &outcome);
        EXPECT_EQ(outcome.titleLine,
                  QStringLiteral("テスト  印刷: 2025/04/01 09:30:00  縮尺  1/200000"));
        EXPECT_FALSE(outcome.tiles.shown);
        int titleInk = 0;
        int bottomInk = 0;
        // Compares a block of 400 by 40 pixels at the top left with the one at the bottom left.
        // Roads and the other layers are off, so ink at the top is the title and the bottom must
        // stay empty.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 400; ++x) {
                titleInk += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
                bottomInk += image.pixel(x, page.height() - 1 - y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        EXPECT_GT(titleInk, 100);
        EXPECT_EQ(bottomInk, 0);
        // The right edge lies far outside the mesh. White there, on an image filled with grey,
        // shows that the background covers the page and not just the map.
        EXPECT_EQ(image.pixel(page.width() - 1, page.height() / 2), qRgb(255, 255, 255));
    }
}

TEST_F(PrintPageTest, RoadWidthFollowsThePrinterResolution) {
    // The same view at 150 and 300 dpi: a road twice as many pixels wide.
    MapPageRequest r = request(200000);
    auto roadWidth = [&](int ppi) {
        // Eight by five inches at either resolution, so both pages show the same ground at the
        // same size on paper and only the pixel count differs.
        const QSize page(8 * ppi, 5 * ppi);
        const QImage image = printOnImage(r, page, ppi);
        const PrintMapping m = printMapping(page, ppi, 200000, r.metresPerUnitX, r.metresPerUnitY);
        const ViewGeometry g = pageGeometry(r.view.geometry.originX, r.view.geometry.originY, m);
        const int x = g.worldToScreenX(kMeshWest + 3000);
        int width = 0;
        for (int y = 0; y < image.height(); ++y)
            width += isColour(image.pixel(x, y), kRoad) ? 1 : 0;
        return width;
    };
    // 0.5 mm is 2.95 pixels at 150 dpi and 5.9 at 300, rounded to 3 and 6. A width fixed in pixels
    // would give the same number twice.
    EXPECT_EQ(roadWidth(150), 3);
    EXPECT_EQ(roadWidth(300), 6);
}

TEST_F(PrintPageTest, SectionEndTicksKeepTheirScreenLengthAndPrintBolder) {
    // A national road's section from (2000, 7000) to (8000, 7000), ends at
    // both nodes.
    const QString section = QStringLiteral("13300100010");
    f.add("CMH27SERCH", {{"SCT_NO", section},
                         {"PREF", 13},
                         {"DR_CD", 3},
                         {"RSN_NO", 1},
                         {"KNR_CD", 1},
                         {"B01", 13000},
                         {"B02", 1},
                         {"C01", 13000},
                         {"C02", 2},
                         {"D01", 13000},
                         {"D02", 3}});
    // The section number ties this row to the section above and to the link in the shape file; the
    // node names 0011 and 0012 must match the link's as well.
    f.add("KCEN_H27OD", {{"M2_CODE", kMesh},
                         {"ND_1", "0011"},
                         {"ND_2", "0012"},
                         {"SCT_NO", section},
                         {"ORG", 1},
                         {"DST", 2},
                         {"OBS", 0}});
    f.writeShapeFile(kMesh, 2,
                     {test::shapeLink("0011", "0012", section, {{2000, 7000}, {8000, 7000}})});
    // 1:150000 on a 300-dpi page from a 96-dpi screen: six screen pixels to
    // each side become trunc(6 * 300 / 96 + 0.5) = 19, the tick 0.5 mm wide.
    constexpr int kPpi = 300;
    MapPageRequest r = request(150000);
    r.view.sectionEndTicks = true;
    const QSize page(2400, 1800);
    const QImage image = printOnImage(r, page, kPpi);
    const PrintMapping m = printMapping(page, kPpi, 150000, r.metresPerUnitX, r.metresPerUnitY);
    const ViewGeometry g = pageGeometry(r.view.geometry.originX, r.view.geometry.originY, m);
    // The west end of the section. The road runs east and west there, so the tick stands upright
    // and is probed straight above and below this point.
    const QPoint start = g.worldToScreen(kMeshWest + 2000, kMeshSouth + 7000);
    // Exact black, without the tolerance used for the other colours.
    auto black = [&](QPoint p) { return image.pixel(p) == qRgb(0, 0, 0); };
    EXPECT_TRUE(black(start + QPoint(0, 17)));
    EXPECT_TRUE(black(start + QPoint(0, -17)));
    // The pen's square caps add half its width (3 pixels) at each end.
    EXPECT_FALSE(black(start + QPoint(0, 25)));
    EXPECT_FALSE(black(start + QPoint(0, -25)));
    int across = 0;
    // Measured 12 pixels below the node: the road is 6 pixels wide and ends long before that, so
    // only the tick is counted. 0.5 mm at 300 dpi gives the 6 expected.
    for (int dx = -10; dx <= 10; ++dx)
        across += black(start + QPoint(dx, 12)) ? 1 : 0;
    EXPECT_EQ(across, mmToPixels(0.5, kPpi));
}

TEST_F(PrintPageTest, PrintingLeavesTheScreenDrawAsItWas) {
    // The page goes through the screen's own layers and caches: the next
    // screen draw must not notice it.
    RenderSnapshot screen = test::meshSnapshot();
    screen.sectionNumbers = true;
    screen.display.showBoundaries = screen.display.showPrefectureBoundaries = true;
    RenderFrame before;
    engine->draw(screen, before);
    // A copy of its own, which later drawing cannot reach.
    const QImage beforeImage = before.image.copy();
    const int beforeSegments = before.linkBuffer.count();
    // Without any links drawn, the comparison of the counts at the end would prove nothing.
    ASSERT_GT(beforeSegments, 0);

    MapPageRequest r = request(25000);
    // The page uses the screen's layer switches, so it passes through the same layers, but at
    // another scale and resolution than the screen. Anything it left in a shared cache would
    // differ from what the screen needs.
    r.view.display = screen.display;
    r.view.sectionNumbers = true;
    printOnImage(r, QSize(1600, 1100), 200);

    RenderFrame after;
    engine->draw(screen, after);
    EXPECT_EQ(after.linkBuffer.count(), beforeSegments);
    // Pixel for pixel equal, not just alike.
    EXPECT_TRUE(after.image == beforeImage);
}

TEST_F(PrintPageTest, APageTooLargeForTheMapIsRefusedWholeAndSaid) {
    MapPageRequest r = request(20000);
    // The page size is handed over separately from the device, so a small image is enough to see
    // whether anything was painted.
    QImage image(QSize(100, 100), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    // A side over 65535 printer pixels: nothing is drawn.
    const MapPageOutcome outcome = composeMapPage(*engine, painter, QSize(70000, 50000), 2400, r);
    // Painting is ended before the image is read.
    painter.end();
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_EQ(image.pixel(50, 50), QColor(Qt::gray).rgb());
}

TEST_F(PrintPageTest, GroundDistanceMeasuresTrueToScaleOnThePdf) {
    // An external program from poppler-utils. If it cannot be run the test fails; it does not skip
    // itself.
    const QString pdftoppm = QStringLiteral("pdftoppm");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));

    // 1:50000 on A4 landscape: the mesh (about 11.3 by 9.2 km) measures some
    // 226 by 185 mm, its four edges drawn by the mesh grid.
    MapPageRequest r = request(50000);
    r.view.roadGroups.fill(false);
    // The mesh edges belong to the "others" group and are switched on together with it. The roads
    // are off, so the grid lines are what is left to measure.
    r.view.display.showOthers = r.view.display.showMeshEdges = true;
    {
        // The writer lives only in this block. Its end completes the PDF, which has to be on disk
        // before the other program reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        ASSERT_TRUE(
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                             QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter)));
        // printMapPage sets up the painter and hands over the page size and resolution it found;
        // the same composeMapPage as in the image tests does the drawing.
        const PrintJobOutcome printed = printMapPage(writer, [&](QPainter& p, QSize page, int ppi) {
            return composeMapPage(*engine, p, page, ppi, r);
        });
        ASSERT_TRUE(printed.started);
        EXPECT_TRUE(printed.page.error.isEmpty());
    }

    constexpr int kRasterPpi = 200;
    QProcess raster;
    // Smoothing is turned off for text and lines, so a thin grid line keeps its full colour and is
    // recognised. -singlefile names the result page.png, with no page number added.
    raster.start(pdftoppm,
                 {QStringLiteral("-r"), QString::number(kRasterPpi), QStringLiteral("-aa"),
                  QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                  dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(60000)) << "pdftoppm (poppler-utils) did not run";
    ASSERT_EQ(raster.exitCode(), 0) << raster.readAllStandardError().toStdString();
    const QImage image(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(image.isNull());
    // The sheet is 297 x 210 mm.
    EXPECT_NEAR(image.width(), 297 / 25.4 * kRasterPpi, 2);

    const GroundEdges ground = besselEdgesOfTestMesh();
    auto paperMm = [](double pixels) { return pixels * 25.4 / kRasterPpi; };
    // A row through the middle of the sheet meets the upright mesh edges, and a column through the
    // middle meets the level ones.
    const std::vector<double> vertical = runsAlong(image, image.height() / 2, true, kGrid);
    const std::vector<double> horizontal = runsAlong(image, image.width() / 2, false, kGrid);
    ASSERT_GE(vertical.size(), 2u);
    ASSERT_GE(horizontal.size(), 2u);
    const double across = paperMm(vertical[1] - vertical[0]);
    // The column is read from the top, so the mesh's north and south edges are its last two runs.
    // Counting from the end keeps the result right if something else of that colour stands higher
    // up.
    const double upDown =
        paperMm(horizontal[horizontal.size() - 1] - horizontal[horizontal.size() - 2]);
    // Metres on the ground, divided by the scale and turned into millimetres: 11316 m become about
    // 226.3 mm, and 9245 m become 184.9 mm.
    const double expectedAcross = ground.south / 50000 * 1000;
    const double expectedUpDown = ground.east / 50000 * 1000;
    // One per cent is about 2 mm here, while a pixel at 200 ppi is 0.127 mm, so the raster hardly
    // matters. Both directions are checked because each has its own scale.
    EXPECT_NEAR(across / expectedAcross, 1.0, 0.01) << across << " mm for " << expectedAcross;
    EXPECT_NEAR(upDown / expectedUpDown, 1.0, 0.01) << upDown << " mm for " << expectedUpDown;
}

} // namespace
} // namespace m27
