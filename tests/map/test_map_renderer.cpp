/*
 * Draws small made-up road meshes through the map renderer and checks what comes back: pixels,
 * link records, status text and the callbacks made on the way. A test writes land rows and road
 * files into a fixture, builds an engine or a bare renderer over it, and hands drawMap a snapshot
 * (the view and its switches), a frame (the images and the link buffer) and, where needed, a
 * control with callbacks and a stop flag. The frame carries state from one draw to the next, so
 * the drag tests first draw the undragged view in full into the same frame.
 */
#include "core/tile_settings.h"
#include "map/draw_style.h"
#include "map/map_engine.h"
#include "road_fixture.h"

#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>

namespace m27 {
namespace {

using test::kMesh;
using test::kMeshSouth;
using test::kMeshWest;
using test::kPixelSize;
using test::meshSnapshot;
using test::pixelOf;
using test::roadEngine;
using test::RoadFixture;
using test::shapeLink;

// The engine over the fixture with the roads alone: no base layers, no
// tiles kept on disk.
// An overlay that draws nothing; its pass records which meshes were wholly
// in view, which the next drag pan reuses.
class EmptyOverlay : public MapLayer {
public:
    LayerPass pass() const override { return LayerPass::Overlays; }
    // Enabled although it draws nothing: a pass with no enabled layer does not walk the meshes,
    // and then no mesh would be recorded as wholly in view.
    bool enabled(const RenderSnapshot&) const override { return true; }
};

// Horizontal links across the mesh at local Y 1000, 1200, ... each of
// `points` points.
QList<RoadShapeLink> manyLinks(int count, int points = 3) {
    // Link i runs east at local Y 500 + 80 * i from X 500 in steps of 900, so three points lie at
    // X 500, 1400 and 2300 and form two segments. One such link therefore means two link records.
    // A hundred links still end at Y 8420, inside the 10000 units of a mesh.
    QList<RoadShapeLink> links;
    for (int i = 0; i < count; ++i) {
        QList<QPoint> shape;
        for (int k = 0; k < points; ++k)
            shape.append(QPoint(500 + 900 * k, 500 + 80 * i));
        // Link i gets the numbers 2i + 1 and 2i + 2, so the first has 0001 and 0002 and no two
        // links share one. The zero padding gives the eight characters that expectConsistent wants
        // of a link number.
        links.append(shapeLink(QStringLiteral("%1").arg(2 * i + 1, 4, 10, QLatin1Char('0')),
                               QStringLiteral("%1").arg(2 * i + 2, 4, 10, QLatin1Char('0')),
                               QString(), shape));
    }
    return links;
}

// Every record is whole: its mesh, link and pixel ends agree with its
// mesh-local ends through the view.
void expectConsistent(const LinkBuffer& buffer, const RenderSnapshot& s) {
    // A failed ASSERT returns from this helper alone and the calling test goes on. An empty buffer
    // passes, so callers check the count themselves.
    for (int i = 0; i < buffer.count(); ++i) {
        const LinkRecord& r = buffer[i];
        ASSERT_EQ(r.meshCode.toString(), kMesh) << i;
        // The key puts the digits for north before those for east: 533946 splits into 53, 39, 4
        // and 6 and becomes 53, 4, 39, 6. Sorted as text, such keys run west to east along a row
        // before they move north.
        ASSERT_EQ(r.sortKey.toString(), "534396") << i;
        ASSERT_EQ(r.linkNumber.length(), 8) << i;
        ASSERT_GE(r.segmentNumber, 1) << i;
        ASSERT_EQ(QPoint(r.startX, r.startY), pixelOf(s, r.localStartX, r.localStartY)) << i;
        ASSERT_EQ(QPoint(r.endX, r.endY), pixelOf(s, r.localEndX, r.localEndY)) << i;
    }
}

// The maximum counts every cell once for each of the four passes, 6 x 4 = 24, although a pass
// without an enabled layer calls cellDone for no cell. The last digit of a mesh code runs from 0
// to 7, so the cell east of 533947 is 534040.
TEST(MapRenderer, MeshRangeAndProgressOfThreeByTwoMeshes) {
    RoadFixture f;
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    RenderSnapshot s = meshSnapshot(1500, 1000); // 3 x 2 meshes of 500 pixels
    std::vector<int> maxima;
    std::vector<QString> cells;
    RenderControl control;
    control.progress = [&](int, int maximum) { maxima.push_back(maximum); };
    control.cellDone = [&](int index) { cells.push_back(meshCodeOfIndex(index)); };
    RenderFrame frame;
    const RenderOutcome outcome = renderer.drawMap(s, frame, control);
    EXPECT_EQ(outcome.meshRows, 2);
    EXPECT_EQ(outcome.meshColumns, 3);
    EXPECT_EQ(outcome.progressMaximum, 24);
    ASSERT_FALSE(maxima.empty());
    // The very first report already carries the full maximum, so a progress bar has its range
    // before any step is counted.
    EXPECT_EQ(maxima.front(), 24);
    // Only the road pass runs: six cells, rows south to north, columns west to east.
    EXPECT_EQ(cells,
              (std::vector<QString>{"533946", "533947", "534040", "533956", "533957", "534050"}));
}

// A layer that writes down its calls.
class RecordingLayer : public MapLayer {
public:
    // The layers share one list by reference, which puts their calls in one common order. The list
    // has to outlive them.
    RecordingLayer(const QString& name, LayerPass pass, bool on, QStringList& calls)
        : name_(name), pass_(pass), on_(on), calls_(calls) {}
    LayerPass pass() const override { return pass_; }
    bool enabled(const RenderSnapshot&) const override { return on_; }
    void beginDraw(const RenderSnapshot&) override { calls_ << name_ + " begins"; }
    bool drawMesh(QPainter&, const MeshLayerContext& mesh, QString*) override {
        calls_ << name_ + " " + mesh.meshCode;
        return true;
    }
    void drawImage(QPainter&, const ImageLayerContext&) override { calls_ << name_; }

private:
    QString name_;
    LayerPass pass_;
    bool on_;
    QStringList& calls_;
};

// The grid is added first and drawn last, so the order of adding cannot pass for the order of the
// passes. beginDraw reaches all seven layers in the order added, the disabled roads and overlay
// included, before anything is drawn. Then the passes run from the tiles up to the grid, and place
// and facility, which share a pass, keep the order they were added in.
TEST(MapRenderer, LayersDrawAtTheirPlaceInTheOrderAdded) {
    RoadFixture f;
    f.addLand(kMesh);
    MapDataCache cache(&f.store(), f.drmFolder());
    MapRenderer renderer(cache); // the test's layers alone
    QStringList calls;
    RecordingLayer grid("grid", LayerPass::MeshGrid, true, calls);
    RecordingLayer place("place", LayerPass::Names, true, calls);
    RecordingLayer facility("facility", LayerPass::Names, true, calls);
    RecordingLayer roads("roads", LayerPass::Roads, false, calls);
    RecordingLayer overlay("overlay", LayerPass::Overlays, false, calls);
    RecordingLayer polygons("polygons", LayerPass::Polygons, true, calls);
    RecordingLayer tiles("tiles", LayerPass::Tiles, true, calls);
    for (MapLayer* layer : std::initializer_list<MapLayer*>{&grid, &place, &facility, &roads,
                                                            &overlay, &polygons, &tiles})
        renderer.addLayer(*layer);
    int cells = 0;
    RenderControl control;
    control.cellDone = [&](int) { ++cells; };
    RenderFrame frame;
    renderer.drawMap(meshSnapshot(), frame, control);
    // Disabled layers are not called, and the passes with none enabled do
    // not walk the meshes: only the names pass does, over its one mesh.
    EXPECT_EQ(calls, QStringList({"grid begins", "place begins", "facility begins", "roads begins",
                                  "overlay begins", "polygons begins", "tiles begins", "tiles",
                                  "polygons", "place " + kMesh, "facility " + kMesh, "grid"}));
    // cellDone counts cells, not layers: place and facility both draw the mesh, yet it is reported
    // once.
    EXPECT_EQ(cells, 1);
}

TEST(MapRenderer, NoRoadBoxLeavesTheBufferEmpty) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2, manyLinks(3));
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    RenderSnapshot s = meshSnapshot();
    RenderFrame frame;
    renderer.drawMap(s, frame);
    // Three links of two segments each.
    EXPECT_EQ(frame.linkBuffer.count(), 6);
    // The same frame is drawn again, still holding six records. They have to go even though no
    // road group is left to draw, or links no longer on the image could still be picked.
    s.roadGroups = {};
    const RenderOutcome outcome = renderer.drawMap(s, frame);
    EXPECT_EQ(frame.linkBuffer.count(), 0);
    EXPECT_EQ(outcome.statusText, "縮尺 1/20000");
}

TEST(MapRenderer, AMeshWithoutBaseMapDataGetsOnlyTheWaterFill) {
    RoadFixture f;
    // No DRM_41 row for the mesh, although it has a road file.
    f.writeShapeFile(kMesh, 2, manyLinks(3));
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    RenderSnapshot s = meshSnapshot();
    s.display.showWater = true;
    s.display.showAreaWater = true;
    s.display.areaWaterColor = storedColor(10, 20, 200);
    RenderFrame frame;
    renderer.drawMap(s, frame);
    EXPECT_EQ(frame.linkBuffer.count(), 0);
    EXPECT_EQ(frame.image.pixelColor(250, 250), QColor(10, 20, 200));
    // The middle point of the first link: water here shows that the road was not drawn, not merely
    // that it was not recorded.
    EXPECT_EQ(frame.image.pixelColor(pixelOf(s, 1400, 500)), QColor(10, 20, 200));

    // With land data the roads come, and the water fill does not.
    f.addLand(kMesh);
    // A new engine starts with its own cache, so what the first one found out about the mesh
    // before the land row existed cannot decide this draw.
    roadEngine(f)->renderer().drawMap(s, frame);
    EXPECT_EQ(frame.linkBuffer.count(), 6);
    // The links lie at local Y 500 to 660, far from the middle of the mesh, so this pixel shows
    // the ground and no road.
    EXPECT_EQ(frame.image.pixelColor(250, 250), colorOf(s.display.backgroundColor));
}

TEST(MapRenderer, CellsWestOfTheWorldOriginAreSeaToo) {
    RoadFixture f;
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    RenderSnapshot s = meshSnapshot();
    // The view covers X -15000 to -5000. Integer division in C++ rounds towards zero and would
    // make -15000 / 10000 column -1, while the cell that holds this edge is column -2. The corner
    // and middle pixels below would show a cell left out by such a slip.
    s.geometry.originX = -15000; // columns -2 to 0
    s.display.showWater = true;
    s.display.showAreaWater = true;
    s.display.areaWaterColor = storedColor(10, 20, 200);
    RenderFrame frame;
    renderer.drawMap(s, frame);
    for (const QPoint p : {QPoint(0, 0), QPoint(250, 250), QPoint(499, 499)})
        EXPECT_EQ(frame.image.pixelColor(p), QColor(10, 20, 200)) << p.x();
}

// One draw writes eight lines: the start, one for each of passes 0 to 3, the count of link
// records, the end, and an empty line that closes the block. Two links of two segments give the
// count of 4. The passes are logged even when no layer of theirs is enabled.
TEST(MapRenderer, LogsTheStartEachPassTheCountAndTheEnd) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2, manyLinks(2));
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    QStringList lines;
    RenderControl control;
    control.log = [&](const QString& line) { lines << line; };
    RenderFrame frame;
    renderer.drawMap(meshSnapshot(), frame, control);
    const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d"));
    // An ASSERT, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith("S:"));
    for (int pass = 0; pass < 4; ++pass)
        EXPECT_TRUE(lines[1 + pass].startsWith(QStringLiteral("ＩＤ：%1 E:").arg(pass)))
            << lines[1 + pass].toStdString();
    EXPECT_TRUE(lines[5].startsWith("DRM_CNT："));
    EXPECT_TRUE(lines[5].endsWith(" 4"));
    EXPECT_TRUE(lines[6].startsWith("E:"));
    EXPECT_TRUE(lines[7].isEmpty());
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(time.match(lines[i]).hasMatch()) << lines[i].toStdString();
}

// A 700 x 700 image with the mesh 100 pixels in from the left and bottom.
RenderSnapshot meshInsetSnapshot() {
    // The mesh is 500 pixels wide, so 700 leaves a margin of 100 on each side and a drag of 40 by
    // 20 keeps it wholly in view. At 0.05 pixels per unit the 100 pixels are 2000 units.
    RenderSnapshot s = meshSnapshot(700, 700);
    s.geometry.originX = kMeshWest - qint64(100 / kPixelSize);
    s.geometry.originY = kMeshSouth - qint64(100 / kPixelSize);
    return s;
}

// The redraw after a drag of 40 pixels right and 20 up: the origin moves the
// other way.
RenderSnapshot draggedRightAndUp(const RenderSnapshot& before) {
    // Image Y grows downwards and map Y northwards. Moving the picture right and up brings in
    // ground from the west and south, so both origins fall, by 800 and 400 units. These are whole
    // numbers; a fraction would be cut off and the shifted records could differ by a pixel from
    // freshly drawn ones.
    RenderSnapshot after = before;
    after.dragOffset = QPoint(40, -20);
    after.geometry.originX -= qint64(40 / kPixelSize);
    after.geometry.originY -= qint64(20 / kPixelSize);
    after.keepScale = true;
    return after;
}

// The first draw judges each of the five links once and records two segments for each. After the
// drag the records and the image must equal those of a full draw of the same view, with no link
// judged again. The hook's counter is what tells reuse from a redraw that happens to look the
// same.
TEST(MapRenderer, ADragPanReusesTheShiftedRecordsOfMeshesStillInView) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2, manyLinks(5));
    RenderSnapshot before = meshInsetSnapshot();
    before.rank.showMap = true; // the rank rule sees every link that is drawn
    int judged = 0;
    RoadLayerHooks hooks;
    hooks.applyRankClasses = [&](const QString&, StoredColor&, int&, bool&) { ++judged; };

    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    engine->roads().setHooks(hooks);
    EmptyOverlay overlay;
    // Without an enabled overlay layer the first draw would leave no note of the meshes wholly in
    // view, and the drag would have nothing to reuse.
    renderer.addLayer(overlay);
    RenderFrame frame;
    renderer.drawMap(before, frame);
    EXPECT_EQ(judged, 5);
    ASSERT_EQ(frame.linkBuffer.count(), 10);

    RenderSnapshot after = draggedRightAndUp(before);
    judged = 0;
    const RenderOutcome outcome = renderer.drawMap(after, frame);
    EXPECT_TRUE(outcome.dragRedraw);
    EXPECT_EQ(judged, 0); // nothing of the mesh was drawn again

    RenderSnapshot full = after;
    // Clearing keepScale alone makes this a full draw of the same view, although the drag offset
    // is still set. It goes into its own frame so that the dragged one stays as it is for the
    // comparison.
    full.keepScale = false;
    RenderFrame fresh;
    renderer.drawMap(full, fresh);
    ASSERT_EQ(frame.linkBuffer.count(), fresh.linkBuffer.count());
    for (int i = 0; i < fresh.linkBuffer.count(); ++i)
        EXPECT_EQ(frame.linkBuffer[i], fresh.linkBuffer[i]) << i;
    EXPECT_EQ(frame.image, fresh.image);

    // With polygons shown a drag redraws everything.
    after.display.showPolygons = true;
    // The counter has to start from zero again, since the full draw above judged the links too.
    judged = 0;
    EXPECT_FALSE(renderer.drawMap(after, frame).dragRedraw);
    EXPECT_EQ(judged, 5);
}

// Follows the order in which a viewer hears of a draw: the status, the cleared image, then for
// each cell first the image and then cellDone. A viewer that repaints on showDrawing thus has a
// cell on screen before it is counted as done.
TEST(MapRenderer, TheImageIsShownAsItIsDrawnAndADragStartsFromTheShiftedOne) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2, manyLinks(5));
    const RenderSnapshot before = meshInsetSnapshot();
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    EmptyOverlay overlay;
    renderer.addLayer(overlay);

    QStringList events;
    std::vector<QImage> shown;
    RenderControl control;
    control.started = [&](const QString&, const QString& scaleText) {
        events << "started " + scaleText;
    };
    control.showDrawing = [&](const QImage& drawing) {
        events << "shown";
        // A deep copy keeps the picture as it was at this moment, apart from the buffer that the
        // renderer goes on painting into.
        shown.push_back(drawing.copy());
    };
    control.cellDone = [&](int) { events << "cell"; };
    RenderFrame frame;
    renderer.drawMap(before, frame, control);
    ASSERT_GE(events.size(), 3);
    // The status first, then the cleared image, then each cell once drawn.
    EXPECT_EQ(events[0], "started " + MapRenderer::scaleText(before.scaleDenominator));
    EXPECT_EQ(events[1], "shown");
    EXPECT_EQ(shown.front(), MapRenderer::createBlankImage(before));
    // The one extra showing is the cleared image, which belongs to no cell.
    EXPECT_EQ(events.count("shown"), events.count("cell") + 1);
    for (int i = 2; i < events.size(); ++i) {
        if (events[i] == "cell") {
            EXPECT_EQ(events[i - 1], "shown") << i;
        }
    }
    EXPECT_EQ(shown.back(), frame.savedImage); // the whole draw, without the grid
    // Guards the checks above against a draw that painted nothing, where all the images would be
    // equal.
    EXPECT_NE(shown.back(), shown.front());

    // A drag redraw is first shown with the old image already shifted in.
    const QImage old = frame.savedImage.copy();
    // The old image was copied before this draw because drawMap replaces the one in the frame.
    const RenderSnapshot after = draggedRightAndUp(before);
    shown.clear();
    ASSERT_TRUE(renderer.drawMap(after, frame, control).dragRedraw);
    ASSERT_FALSE(shown.empty());
    // The pixel at (x, y) of the old image must now be at (x + 40, y - 20). The loops leave out
    // what has moved off the image; the 40 columns on the left and the 20 rows at the bottom that
    // came into view are not compared, having no old counterpart.
    int differing = 0;
    for (int y = 20; y < 700; ++y)
        for (int x = 0; x + 40 < 700; ++x)
            differing += shown.front().pixel(x + 40, y - 20) != old.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// QImage shares its pixels between copies and detaches on the first write. If the renderer began
// painting while a viewer held the same buffer, it would move to a new one and the viewer would
// keep showing the cleared image. Comparing the address first shown with that of the finished
// image catches this.
TEST(MapRenderer, TheImageFirstShownIsTheOneDrawnInto) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2, manyLinks(5));
    const RenderSnapshot s = meshInsetSnapshot();
    const auto engine = roadEngine(f);
    // As the viewer's map widget: it keeps whatever it was shown, and holds
    // the finished image when the next draw starts.
    QImage held;
    const uchar* firstShown = nullptr;
    RenderControl control;
    // started comes before the first showDrawing, so each draw notes its own first address.
    control.started = [&](const QString&, const QString&) { firstShown = nullptr; };
    control.showDrawing = [&](const QImage& drawing) {
        held = drawing;
        // constBits reads the address without detaching, so taking it does not itself move the
        // image.
        if (!firstShown)
            firstShown = drawing.constBits();
    };
    RenderFrame frame;
    for (int draw = 0; draw < 2; ++draw) {
        engine->renderer().drawMap(s, frame, control);
        EXPECT_EQ(firstShown, frame.image.constBits()) << "draw " << draw;
        EXPECT_EQ(held, frame.image) << "draw " << draw;
        EXPECT_NE(held, MapRenderer::createBlankImage(s)) << "draw " << draw;
        // Makes the second round begin with the frame's image shared, the state in which painting
        // into it would detach.
        held = frame.image;
    }
}

// At 1e-6 pixels per unit an image of 4000 x 3000 covers 4e9 x 3e9 units, or 400000 x 300000
// meshes, and walking them would not end in useful time. A refused view still yields an image of
// the full size, with no cell visited and a progress maximum of 0.
TEST(MapRenderer, AViewFarWiderThanTheMeshGridIsRefusedWithoutWalkingIt) {
    RoadFixture f;
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    struct Case {
        const char* what;
        double pixelsPerUnit;
        qint64 origin;
    } cases[] = {
        {"the widest image at a scale far beyond the largest", 1e-6, 0},
        {"an origin at the end of the 64-bit range", 0.1, std::numeric_limits<qint64>::min()},
        {"an origin at the other end", 0.1, std::numeric_limits<qint64>::max() - 10},
    };
    for (const Case& c : cases) {
        RenderSnapshot s = meshSnapshot(4000, 3000);
        s.geometry.pixelsPerUnitX = s.geometry.pixelsPerUnitY = c.pixelsPerUnit;
        // At 0.1 pixels per unit the view is 40000 units wide. Added to an origin 10 below the
        // largest 64-bit value this overflows, which is undefined for signed integers, so the
        // range has to be judged before such a sum is formed.
        s.geometry.originX = s.geometry.originY = c.origin;
        int cells = 0;
        RenderControl control;
        control.cellDone = [&](int) { ++cells; };
        RenderFrame frame;
        const RenderOutcome outcome = renderer.drawMap(s, frame, control);
        EXPECT_EQ(cells, 0) << c.what;
        EXPECT_EQ(outcome.progressMaximum, 0) << c.what;
        EXPECT_EQ(frame.image.size(), QSize(4000, 3000)) << c.what;
    }
    // The first one says why.
    RenderSnapshot wide = meshSnapshot(4000, 3000);
    wide.geometry.pixelsPerUnitX = wide.geometry.pixelsPerUnitY = 1e-6;
    RenderFrame frame;
    EXPECT_TRUE(renderer.drawMap(wide, frame).error.contains(QString::fromUtf8("広すぎます")));
}

// The stop flag is looked at only every so many links, and a stop falls between two links, so no
// record is left half written. The flag is set from the start, which makes the number of links
// drawn exact and repeatable.
TEST(MapRenderer, AStoppedDrawLeavesWholeRecordsAndShowsTheScale) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 5, manyLinks(100));
    f.writeShapeFile(kMesh, 2, manyLinks(100));
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    const RenderSnapshot s = meshSnapshot();
    std::atomic<bool> cancel{true}; // Esc pressed before the draw reached the roads
    RenderControl control;
    control.stopRequested = &cancel;
    RenderFrame frame;
    const RenderOutcome outcome = renderer.drawMap(s, frame, control);
    EXPECT_TRUE(outcome.stopped);
    // Group 5 stops at its 400th link; group 2 then at its 40th (counter 40).
    EXPECT_EQ(frame.linkBuffer.count(), 2 * (100 + 39));
    // Group 5 has only 100 links and never gets to its 400th, so all of them are drawn. Group 2
    // gives up at its 40th with 39 done, which makes 139 links of two records each, 278 in all.
    expectConsistent(frame.linkBuffer, s);
    EXPECT_EQ(outcome.statusText, "縮尺 1/20000");
    // A stopped draw still leaves a saved image for the frame.
    EXPECT_FALSE(frame.savedImage.isNull());
}

// Twenty links need 40 records and the buffer takes 11: five whole links and the first segment of
// the sixth. From there on drawing continues without recording, and the warning takes the place of
// the scale in the status text, because links on the image can no longer all be picked.
TEST(MapRenderer, AFullLinkBufferIsReportedInTheStatusText) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2, manyLinks(20));
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    RenderFrame frame;
    frame.linkBuffer.setInitialLength(11);
    frame.linkBuffer.setMaxLength(13);
    const RenderSnapshot s = meshSnapshot();
    const RenderOutcome outcome = renderer.drawMap(s, frame);
    EXPECT_TRUE(frame.linkBuffer.isFull());
    // The count stays at the initial 11 and does not fill up to 13, so the maximum is a limit on
    // growing and not a number of records that is sure to fit.
    EXPECT_EQ(frame.linkBuffer.count(), 11);
    expectConsistent(frame.linkBuffer, s);
    EXPECT_EQ(outcome.statusText, "表示範囲が広すぎます。正しい区間の選択ができません。");
    // The segments are drawn all the same: the last link is on the image.
    EXPECT_EQ(frame.image.pixelColor(pixelOf(s, 1400, 500 + 80 * 19)),
              colorOf(s.display.roadClassColors[3]));
}

// The grid is painted after savedImage has been set aside. A drag redraw starts from that image
// shifted, so a grid kept in it would move along with the map.
TEST(MapRenderer, TheMeshGridStaysOutOfTheSavedImage) {
    RoadFixture f;
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    class RedCorner : public MapLayer {
    public:
        LayerPass pass() const override { return LayerPass::MeshGrid; }
        bool enabled(const RenderSnapshot&) const override { return true; }
        void drawImage(QPainter& painter, const ImageLayerContext&) override {
            painter.fillRect(0, 0, 10, 10, Qt::red);
        }
    } grid;
    renderer.addLayer(grid);
    RenderSnapshot s = meshSnapshot();
    RenderFrame frame;
    renderer.drawMap(s, frame);
    EXPECT_EQ(frame.image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(frame.savedImage.pixelColor(5, 5), colorOf(s.display.backgroundColor));
}

// Each road group of a mesh is a file of its own, so the first draw reads two and the second none.
TEST(MapRenderer, ARedrawFromTheCacheReadsNoFile) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2, manyLinks(3));
    f.writeShapeFile(kMesh, 4, manyLinks(3));
    const auto engine = roadEngine(f);
    MapRenderer& renderer = engine->renderer();
    MapDataCache& cache = engine->cache();
    RenderFrame frame;
    renderer.drawMap(meshSnapshot(), frame);
    EXPECT_EQ(cache.filesRead(), 2);
    renderer.drawMap(meshSnapshot(), frame);
    EXPECT_EQ(cache.filesRead(), 2);
    // A budget below one mesh keeps only the newest entry.
    cache.setMeshBudget(1);
    // With room for one entry the two groups push each other out: loading the first drops the
    // second just before it is needed. Both are read again, 2 + 2 = 4, and the draw still
    // completes.
    renderer.drawMap(meshSnapshot(), frame);
    EXPECT_EQ(cache.filesRead(), 4);
}

} // namespace
} // namespace m27
