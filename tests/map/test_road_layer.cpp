/*
 * Renders small road networks through the map engine and compares both results of the road layer:
 * the pixels of the image and the records in the link buffer. A drawing test fills a RoadFixture
 * with land, table rows and shape files, adjusts a snapshot, and only then calls draw(), which
 * builds an engine over that fixture. Expected places are given in mesh units and turned into
 * pixels by pixelOf with the same snapshot, so a probe follows the view. The rules for visibility,
 * ticks and the draw flag are also called directly, without a picture.
 */
#include "core/road_file_cipher.h"
#include "core/tile_settings.h"
#include "map/draw_style.h"
#include "map/map_engine.h"
#include "map/road_class.h"
#include "map/segment_geometry.h"
#include "road_fixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::kMesh;
using test::meshSnapshot;
using test::pixelOf;
using test::RoadFixture;
using test::shapeLink;

// The directory row and the shape link must carry the same number, since that is how a record
// comes by the prefecture and route of its section.
const QString kSection = QStringLiteral("13300100010");

void addSection(RoadFixture& f, const QString& sectionNo, int pref, int roadKind, int route,
                int management) {
    // The first columns of the B, C and D pairs are equal and the second ones are 1, 2 and 3.
    // Prefecture 13 gives 13000, which comes back as trafficUnitFirst in the record.
    f.add("CMH27SERCH", {{"SCT_NO", sectionNo},
                         {"PREF", pref},
                         {"DR_CD", roadKind},
                         {"RSN_NO", route},
                         {"KNR_CD", management},
                         {"B01", pref * 1000},
                         {"B02", 1},
                         {"C01", pref * 1000},
                         {"C02", 2},
                         {"D01", pref * 1000},
                         {"D02", 3}});
}

// Ties one section to the link between two nodes. Calling it again with the same nodes and another
// section number makes the link a shared one.
void addSharedLink(RoadFixture& f, const QString& sectionNo, const QString& node1,
                   const QString& node2) {
    f.add("SCTDRMTBL", {{"SCT_NO", sectionNo},
                        {"SCT_NO10", "0"},
                        {"SCT_NO01", "0"},
                        {"M2_CODE", kMesh},
                        {"UPDW", 1},
                        {"LINKJUN", 1},
                        {"ND_1", node1},
                        {"ND_2", node2}});
}

// Points lie 400 units apart from X 1000, so 17 points end at 1000 + 400 * 16 = 7400. A count of n
// gives n - 1 segments.
QList<QPoint> horizontalPoints(int count, int y = 5000) {
    QList<QPoint> points;
    for (int k = 1; k <= count; ++k)
        points.append(QPoint(1000 + 400 * (k - 1), y));
    return points;
}

// Owns the whole frame, so a test can hold references into the image and the buffer after draw()
// has returned, as long as its Drawn lives.
struct Drawn {
    RenderFrame frame;
    RenderOutcome outcome;
};

// Builds a new engine on each call, so nothing kept by an engine passes from one draw to the next;
// the label test uses this to get reference pictures. The hooks have to be in place before
// drawMap, which is when they are called.
Drawn draw(RoadFixture& f, const RenderSnapshot& snapshot, const RoadLayerHooks& hooks = {}) {
    const auto engine = test::roadEngine(f);
    engine->roads().setHooks(hooks);
    Drawn d;
    d.outcome = engine->renderer().drawMap(snapshot, d.frame);
    return d;
}

TEST(RoadLayer, SeventeenPointLinkReadsItsLastPointFromTheSecondLine) {
    RoadFixture f;
    f.addLand(kMesh);
    addSection(f, kSection, 13, 3, 1, 1);
    f.writeShapeFile(kMesh, 2, {shapeLink("0001", "0002", kSection, horizontalPoints(17))});
    const RenderSnapshot s = meshSnapshot();
    const Drawn d = draw(f, s);
    const LinkBuffer& buffer = d.frame.linkBuffer;
    // 17 points make 16 segments, and with a single section each segment has one record.
    ASSERT_EQ(buffer.count(), 16);
    const LinkRecord& last = buffer[15];
    EXPECT_EQ(last.segmentNumber, 16);
    EXPECT_EQ(last.pointCount, 17);
    // The last segment joins points 16 and 17, from X 7000 to X 7400.
    EXPECT_EQ(last.localStartX, 1000 + 400 * 15);
    EXPECT_EQ(last.localEndX, 1000 + 400 * 16); // point 17, slot 1 of line 2
    EXPECT_EQ(QPoint(last.endX, last.endY), pixelOf(s, 7400, 5000));
    EXPECT_EQ(last.meshCode.toString(), kMesh);
    // The link number is the two node numbers joined, first node first.
    EXPECT_EQ(last.linkNumber.toString(), "00010002");
    EXPECT_EQ(last.sectionNo.toString(), kSection);
    EXPECT_EQ(last.prefecture, 13);
    EXPECT_EQ(last.roadKind, 3);
    EXPECT_EQ(last.trafficUnitFirst, 13000);
    EXPECT_EQ(last.color, s.display.roadClassColors[3]); // national road, directly managed
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(buffer[i].segmentNumber, i + 1);

    // The road is drawn in its class colour.
    const QPoint onRoad = pixelOf(s, 3000, 5000);
    // X 3000 is the sixth point of the road, 1000 + 400 * 5. The second probe has the same X but
    // lies 2000 units to the side, which shows that the colour belongs to the line and not to the
    // whole image.
    EXPECT_EQ(d.frame.image.pixelColor(onRoad), colorOf(s.display.roadClassColors[3]));
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(s, 3000, 7000)), colorOf(s.display.backgroundColor));
}

TEST(RoadLayer, ALinkWithoutLineNumberOneDrawsNothing) {
    RoadFixture f;
    f.addLand(kMesh);
    // Two links of 17 points; dropping the first line leaves the second line
    // of the first link at the head of the file.
    QByteArray text;
    for (const QByteArray& line :
         formatRoadShapeLink(shapeLink("0001", "0002", QString(), horizontalPoints(17))))
        text += line + "\r\n";
    // Adding 2 steps over the CR LF pair itself, so the text begins exactly at the second line and
    // the remaining lines keep their layout.
    text = text.mid(text.indexOf("\r\n") + 2);
    // The fixture writes whole links only, so the damaged text has to be scrambled and written
    // here. Opening the same file with WriteOnly empties it first, and nothing of the fixture's
    // version remains.
    f.writeShapeFile(kMesh, 2, {});
    QFile file(QDir(f.drmFolder()).filePath(kMesh + "_2.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(scrambleRoadFile(text));
    file.close();
    const Drawn d = draw(f, meshSnapshot());
    EXPECT_EQ(d.frame.linkBuffer.count(), 0);
}

TEST(RoadLayer, ALinkSharedByThreeSectionsRecordsEachSegmentOncePerSection) {
    RoadFixture f;
    f.addLand(kMesh);
    const QStringList sections = {"13300100010", "13300100020", "13300200010"};
    for (int i = 0; i < 3; ++i) {
        // Prefectures 13 to 15 and routes 1 to 3 differ by section, so a record filled from
        // another section's row would show.
        addSection(f, sections[i], 13 + i, 3, 1 + i, 1);
        addSharedLink(f, sections[i], "0001", "0002");
    }
    // The link itself names only the first section and states a count of 3; the other two come
    // from the rows added above.
    RoadShapeLink link = shapeLink("0001", "0002", sections[0], horizontalPoints(3));
    link.sectionCount = 3;
    f.writeShapeFile(kMesh, 2, {link});
    const Drawn d = draw(f, meshSnapshot());
    const LinkBuffer& buffer = d.frame.linkBuffer;
    // Two segments times three sections.
    ASSERT_EQ(buffer.count(), 6);
    for (int segment = 0; segment < 2; ++segment) {
        QStringList seen;
        for (int j = 1; j <= 3; ++j) {
            // Records are grouped by segment and then by section: the second segment with j = 2 is
            // at 1 * 3 + 2 - 1 = 4. Code that steps through the sections of one segment depends on
            // this order.
            const LinkRecord& r = buffer[segment * 3 + j - 1];
            const LinkRecord& first = buffer[segment * 3];
            EXPECT_EQ(QPoint(r.startX, r.startY), QPoint(first.startX, first.startY));
            EXPECT_EQ(QPoint(r.endX, r.endY), QPoint(first.endX, first.endY));
            EXPECT_EQ(r.segmentNumber, segment + 1);
            EXPECT_EQ(r.prefecture, 13 + (j - 1)); // from that section's directory row
            EXPECT_EQ(r.routeNumber, j);
            seen << r.sectionNo.toString();
        }
        // The sections come in the order in which they were added, starting with the one named in
        // the link.
        EXPECT_EQ(seen, sections);
    }
}

TEST(RoadLayer, DrawFlagFollowsKindBoxServiceAndSection) {
    struct Case {
        int roadKind;
        int box; // the only road box checked
        int serviceCode;
        bool hasSection;
        bool showRoadsNotInService;
        bool drawn;
    };
    // Kinds 1 and 2 answer to box 1, kind 3 to box 2, kinds 4 and 5 to box 3, kinds 6 and 7 to box
    // 4, and kinds 0, 8 and 9 to box 5. The last four rows keep kind 3 and box 2 and vary the
    // rest: service code 3 is drawn only with a section or with showRoadsNotInService, while code
    // 2 needs neither.
    const Case cases[] = {
        {3, 2, 1, false, false, true},  {3, 5, 1, false, false, false},
        {1, 1, 1, false, false, true},  {2, 1, 1, false, false, true},
        {4, 3, 1, false, false, true},  {5, 3, 1, false, false, true},
        {6, 4, 1, false, false, true},  {7, 4, 1, false, false, true},
        {0, 5, 1, false, false, true},  {8, 5, 1, false, false, true},
        {9, 5, 1, false, false, true},  {7, 5, 1, false, false, false},
        {3, 2, 3, false, false, false}, {3, 2, 3, false, true, true},
        {3, 2, 3, true, false, true},   {3, 2, 2, false, false, true},
    };
    for (const Case& c : cases) {
        std::array<bool, 5> boxes{};
        // Boxes are numbered from 1 and the array from 0, so box 5 is element 4.
        boxes[std::size_t(c.box - 1)] = true;
        EXPECT_EQ(
            roadDrawFlag(boxes, c.roadKind, c.serviceCode, c.hasSection, c.showRoadsNotInService),
            c.drawn)
            << "kind " << c.roadKind << " box " << c.box << " service " << c.serviceCode;
    }
    // With every box checked, only the kind can refuse the road. The values tried lie just outside
    // 0 to 9 and must not be used as an index.
    std::array<bool, 5> all{true, true, true, true, true};
    for (int kind : {-1, 10, 11})
        EXPECT_FALSE(roadDrawFlag(all, kind, 1, false, false)) << kind;
}

TEST(RoadLayer, ALinkIsDrawnOnlyWhenItsGroupFileAndItsKindBoxAreBothChecked) {
    RoadFixture f;
    f.addLand(kMesh);
    // A national road (column 29 = 3) stored in the group 5 file, and a
    // not-yet-open road without a section.
    RoadShapeLink national = shapeLink("0001", "0002", QString(), horizontalPoints(2), 3, 4);
    RoadShapeLink unopened = shapeLink("0003", "0004", QString(), horizontalPoints(2, 6000), 3, 4);
    // Service code 3 without a section: this link appears only when showRoadsNotInService is set,
    // which is the difference between one and two records below.
    unopened.serviceCode = 3;
    f.writeShapeFile(kMesh, 5, {national, unopened});
    struct Case {
        bool box5, box2, showRoadsNotInService;
        int records;
    };
    // Box 5 opens the file and box 2 admits kind 3, so either one alone gives no record. With both
    // checked the national road is recorded, and the last case adds the unopened one.
    for (const Case c : {Case{true, true, false, 1}, Case{true, false, false, 0},
                         Case{false, true, false, 0}, Case{true, true, true, 2}}) {
        RenderSnapshot s = meshSnapshot();
        // Elements 1 and 4 are boxes 2 and 5; the other three stay off so that they cannot let a
        // road through.
        s.roadGroups = {false, c.box2, false, false, c.box5};
        s.display.showRoadsNotInService = c.showRoadsNotInService;
        EXPECT_EQ(draw(f, s).frame.linkBuffer.count(), c.records)
            << c.box5 << c.box2 << c.showRoadsNotInService;
    }
}

TEST(RoadLayer, ALinkWithoutSectionTakesKindAndManagementFromItsColumns) {
    RoadFixture f;
    f.addLand(kMesh);
    // Column 30 = 4 maps to management code 1: the directly managed class.
    f.writeShapeFile(kMesh, 2,
                     {shapeLink("0001", "0002", QString(), horizontalPoints(2), 3, 4),
                      shapeLink("0003", "0004", QString(), horizontalPoints(2, 7000), 3, 1)});
    RenderSnapshot s = meshSnapshot();
    const Drawn d = draw(f, s);
    ASSERT_EQ(d.frame.linkBuffer.count(), 2);
    EXPECT_EQ(d.frame.linkBuffer[0].color, s.display.roadClassColors[3]);
    // Same kind as the first link, but column 30 is 1 instead of 4, and that alone moves it from
    // class colour 3 to class colour 4.
    EXPECT_EQ(d.frame.linkBuffer[1].color, s.display.roadClassColors[4]);
    // No directory row exists for the link, so there is no prefecture to take and the field stays
    // 0.
    EXPECT_EQ(d.frame.linkBuffer[0].prefecture, 0);
    EXPECT_EQ(d.frame.linkBuffer[0].roadKind, 3);
}

TEST(RoadLayer, AquaPenForCensusLinksKeepsTheClassColourInTheBuffer) {
    RoadFixture f;
    f.addLand(kMesh);
    addSection(f, kSection, 13, 3, 1, 1);
    f.writeShapeFile(kMesh, 2, {shapeLink("0001", "0002", kSection, horizontalPoints(3))});
    RenderSnapshot s = meshSnapshot();
    // This setting changes only the pen. The link has a section and is painted aqua, while its
    // records keep the class colour, so code reading colours from the buffer must not expect them
    // to match the image.
    s.display.unassignedRoutesOnly = true;
    const Drawn d = draw(f, s);
    ASSERT_EQ(d.frame.linkBuffer.count(), 2);
    EXPECT_EQ(d.frame.linkBuffer[0].color, s.display.roadClassColors[3]);
    // X 1600 is the middle of the second segment, which runs from 1400 to 1800.
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(s, 1600, 5000)), QColor(0, 255, 255));
}

TEST(RoadLayer, RankHookRecoloursAndCanHideASection) {
    RoadFixture f;
    f.addLand(kMesh);
    addSection(f, kSection, 13, 3, 1, 1);
    addSection(f, "13300100020", 13, 3, 1, 1);
    f.writeShapeFile(kMesh, 2,
                     {shapeLink("0001", "0002", kSection, horizontalPoints(2)),
                      shapeLink("0003", "0004", "13300100020", horizontalPoints(2, 7000))});
    RenderSnapshot s = meshSnapshot();
    s.rank.showMap = true;
    RoadLayerHooks hooks;
    QStringList asked;
    // Colour, width and flag are passed by reference, and what the hook writes there decides how
    // the link is drawn and recorded. The captured list is a local of the test, which is fine
    // because the hook runs only inside the draw call below.
    hooks.applyRankClasses = [&](const QString& sectionNo, StoredColor& color, int& width,
                                 bool& drawFlag) {
        asked << sectionNo;
        if (sectionNo == kSection) {
            color = storedColor(1, 2, 3);
            width = 200;
        } else {
            drawFlag = false;
        }
    };
    const Drawn d = draw(f, s, hooks);
    // Each link here has one segment, and the hook is asked once for each, in file order,
    // including the link it then hides.
    EXPECT_EQ(asked, (QStringList{kSection, "13300100020"}));
    ASSERT_EQ(d.frame.linkBuffer.count(), 1);
    // Unlike the aqua pen, a colour set by the hook does reach the buffer. The hidden link leaves
    // no record, so the count is 1.
    EXPECT_EQ(d.frame.linkBuffer[0].color, storedColor(1, 2, 3));
    // 2.00 mm at 96 pixels per inch is 8 pixels wide: 3 pixels off the axis is still road.
    EXPECT_EQ(d.frame.image.pixelColor(pixelOf(s, 1200, 5000) + QPoint(0, 3)), QColor(1, 2, 3));
}

TEST(RoadLayer, SegmentsOffTheImageAreNeitherDrawnNorRecorded) {
    RoadFixture f;
    f.addLand(kMesh);
    f.writeShapeFile(kMesh, 2,
                     {shapeLink("0001", "0002", QString(),
                                {QPoint(1000, 5000), QPoint(5000, 5000), QPoint(9000, 5000)})});
    RenderSnapshot s = meshSnapshot(200, 500); // the image ends at local X 4000
    const Drawn d = draw(f, s);
    // The first segment starts on the image and crosses its right edge at X 4000, so it is kept.
    // The second runs from 5000 to 9000, wholly past the edge.
    ASSERT_EQ(d.frame.linkBuffer.count(), 1);
    EXPECT_EQ(d.frame.linkBuffer[0].segmentNumber, 1);
}

// The picture of every recorded segment drawn in record order with its own
// colour, as the road layer draws them when it leaves nothing out.
QImage everySegmentDrawn(const RenderSnapshot& s, const LinkBuffer& buffer) {
    QImage image(s.geometry.imageWidth, s.geometry.imageHeight, QImage::Format_RGB32);
    image.fill(colorOf(s.display.backgroundColor));
    QPainter painter(&image);
    const int width = lineWidthToPixels(s.display.roadLineWidth, s.dpi);
    for (const LinkRecord& r : buffer) {
        // Pen width, caps and joins have to be those of the road layer: square caps up to 3
        // pixels, round ones above. With other caps the pictures would differ at segment ends even
        // if no segment were missing.
        painter.setPen(QPen(colorOf(r.color), width, Qt::SolidLine,
                            width <= 3 ? Qt::SquareCap : Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QLine(r.startX, r.startY, r.endX, r.endY));
    }
    return image;
}

TEST(RoadLayer, SegmentsRepeatedWithinAPenRunAreLeftOutWithoutChangingThePicture) {
    RoadFixture f;
    f.addLand(kMesh);
    // A wide view: the mesh covers 20 x 20 pixels, 500 mesh units a pixel,
    // and holds more shape points than that. The first link goes back and
    // forth over the same pixels (P and P2 share one). The second link, in
    // another colour, is drawn over the first's segment P-Q: a repeat
    // remembered across the change of pen would leave it out.
    const QPoint p(1000, 5000), p2(1100, 5000), q(2000, 5000), r(2000, 6000), t(4000, 7000);
    QList<QPoint> backAndForth;
    // The cycle of five points repeats 90 times and gives 449 segments. At 500 units a pixel, X
    // 1000 and X 1100 both fall on pixel 2 of the mesh, so Q-P2 and Q-P are the same pixel line
    // and repeat even within one cycle.
    for (int k = 0; k < 450; ++k)
        backAndForth.append(QList<QPoint>{p, q, p2, r, q}[k % 5]);
    f.writeShapeFile(kMesh, 3,
                     {shapeLink("0001", "0002", QString(), backAndForth, 3, 4),
                      shapeLink("0003", "0004", QString(), {p, q}, 3, 1),
                      shapeLink("0005", "0006", QString(), {r, t, r}, 3, 4)});
    RenderSnapshot s = meshSnapshot();
    s.geometry.pixelsPerUnitX = s.geometry.pixelsPerUnitY = 0.002;
    const Drawn d = draw(f, s);
    // Every segment is still recorded for picking.
    ASSERT_EQ(d.frame.linkBuffer.count(), 449 + 1 + 2);
    // Record 449 is the only segment of the second link. If its colour equalled the first link's,
    // leaving it out would not change the picture and the comparison below would prove nothing.
    ASSERT_NE(colorOf(d.frame.linkBuffer[0].color), colorOf(d.frame.linkBuffer[449].color));
    // Both pictures are in RGB32, so only the pixel colours decide whether they are equal.
    EXPECT_EQ(d.frame.image.convertToFormat(QImage::Format_RGB32),
              everySegmentDrawn(s, d.frame.linkBuffer));
}

TEST(SegmentGeometry, SegmentVisibility) {
    struct Case {
        int x1, y1, x2, y2;
        bool visible;
        const char* what;
    };
    // Rectangle 0,0 - 100,100.
    const Case cases[] = {
        {10, 10, 200, 200, true, "start inside"},
        {-50, -50, 100, 100, true, "end on the corner"},
        {-50, 50, 150, 50, true, "horizontal across"},
        {-50, 50, -1, 50, false, "horizontal left of it"},
        {-50, 150, 150, 150, false, "horizontal below it"},
        {50, -10, 50, 110, true, "vertical across"},
        {150, -10, 150, 110, false, "vertical right of it"},
        {-20, 60, 60, 140, true, "slanted across the bottom and left edges"},
        {-20, -20, 130, 120, true, "slanted through the middle"},
        {-50, 40, 40, -50, false, "slanted past the top-left corner"},
        {-10, 120, 120, 200, false, "slanted below it"},
        {110, -10, 200, 50, false, "slanted right of it"},
    };
    // The slanted cases need more than a comparison of bounding boxes. From -50,40 to 40,-50 the
    // box overlaps the rectangle, but the line satisfies x + y = -10 and passes outside the corner
    // 0,0. From -20,60 to 60,140 both ends are outside, yet the line enters at 0,80 and leaves at
    // 20,100.
    for (const Case& c : cases)
        EXPECT_EQ(segmentMeetsRect(0, 0, 100, 100, c.x1, c.y1, c.x2, c.y2), c.visible) << c.what;
}

TEST(SegmentGeometry, SectionEndTickStandsAcrossTheSegment) {
    // A segment to the right: the tick is vertical through the first point.
    auto [a, b] = perpendicularTick(10, 10, 50, 10, 7);
    // The length is counted to each side, so 7 gives a tick of 14 pixels. The first end is the
    // segment's direction (dx, dy) turned to (-dy, dx): rightward gives +y here, downward gives -x
    // below.
    EXPECT_EQ(a, QPoint(10, 17));
    EXPECT_EQ(b, QPoint(10, 3));
    // A segment downward: the tick is horizontal.
    std::tie(a, b) = perpendicularTick(10, 10, 10, 40, 6);
    EXPECT_EQ(a, QPoint(4, 10));
    EXPECT_EQ(b, QPoint(16, 10));
    // Diagonal: 5 * cos 45 deg = 3.54 rounds to 4.
    std::tie(a, b) = perpendicularTick(0, 0, 10, 10, 5);
    EXPECT_EQ(a, QPoint(-4, 4));
    EXPECT_EQ(b, QPoint(4, -4));

    EXPECT_EQ(RoadLayer::scaleBand(100000).tickHalfLength, 7);
    EXPECT_EQ(RoadLayer::scaleBand(150000).tickHalfLength, 6);
    EXPECT_EQ(RoadLayer::scaleBand(150000).tickWidthFactor, 1.5);
    EXPECT_EQ(RoadLayer::scaleBand(300000).plateSpacing, 3);
}

TEST(RoadLayer, SectionEndTicksAreDrawnInBlackAcrossTheEnds) {
    RoadFixture f;
    f.addLand(kMesh);
    addSection(f, kSection, 13, 3, 1, 1);
    // The row names the same mesh, node pair and section as the link written below, so that the
    // two belong together.
    f.add("KCEN_H27OD", {{"M2_CODE", kMesh},
                         {"ND_1", "0001"},
                         {"ND_2", "0002"},
                         {"SCT_NO", kSection},
                         {"ORG", 1},
                         {"DST", 2},
                         {"OBS", 0}});
    f.writeShapeFile(kMesh, 2, {shapeLink("0001", "0002", kSection, horizontalPoints(3))});
    RenderSnapshot s = meshSnapshot();
    s.sectionEndTicks = true;
    const Drawn d = draw(f, s);
    // The road runs along y; the ticks stand 7 pixels to each side of its ends.
    const QPoint start = pixelOf(s, 1000, 5000);
    // The third point, 1000 + 400 * 2.
    const QPoint end = pixelOf(s, 1800, 5000);
    for (const QPoint& p : {start, end}) {
        // Probing at 6 stays one pixel inside the tick's tip, so rounding at the very end does not
        // matter.
        EXPECT_EQ(d.frame.image.pixelColor(p + QPoint(0, 6)), QColor(Qt::black));
        EXPECT_EQ(d.frame.image.pixelColor(p + QPoint(0, -6)), QColor(Qt::black));
    }
    const QPoint middle = pixelOf(s, 1400, 5000);
    // X 1400 is where the two segments meet. The same offset is not black there, which shows that
    // ticks mark the ends of the section rather than every shape point, and that the road itself
    // is not what the probes above hit.
    EXPECT_NE(d.frame.image.pixelColor(middle + QPoint(0, 6)), QColor(Qt::black));
}

TEST(RoadLayer, SectionNumberLabelGoesBesideTheObservationPoint) {
    RoadFixture f;
    f.addLand(kMesh);
    addSection(f, kSection, 13, 3, 1, 1);
    f.add("KCEN_H27OD", {{"M2_CODE", kMesh},
                         {"ND_1", "0001"},
                         {"ND_2", "0002"},
                         {"SCT_NO", kSection},
                         {"ORG", 0},
                         {"DST", 0},
                         {"OBS", 2},
                         {"OBS_X", 4000},
                         {"OBS_Y", 2000}});
    f.writeShapeFile(kMesh, 2, {shapeLink("0001", "0002", kSection, horizontalPoints(3))});
    RenderSnapshot s = meshSnapshot();
    s.display.censusLabelsInClassColor = false;
    // Counts the dark pixels in a box 70 wide and 16 high whose top left corner is the given
    // point; each comparison adds 0 or 1.
    auto darkPixelsNear = [&](const QImage& image, QPoint from) {
        int dark = 0;
        for (int y = from.y(); y < from.y() + 16; ++y)
            for (int x = from.x(); x < from.x() + 70; ++x)
                dark += image.pixelColor(x, y).lightness() < 100;
        return dark;
    };
    const QPoint obs = pixelOf(s, 4000, 2000);
    const int h = 3; // 0.75 mm at 96 pixels per inch
    // The control: without the number nothing dark lies in the box, so the pixels counted after
    // switching it on come from the label.
    EXPECT_EQ(darkPixelsNear(draw(f, s).frame.image, obs + QPoint(2 * h, -h)), 0);
    s.sectionNumbers = true;
    EXPECT_GT(darkPixelsNear(draw(f, s).frame.image, obs + QPoint(2 * h, -h)), 20);

    // Redraws of one engine draw the number as the first draw did (drawn,
    // then laid out, then laid out before), and in a new font or at a new
    // resolution as a first draw in them would.
    const auto engine = test::roadEngine(f);
    // Writes the size and resolution into the shared snapshot and leaves them there. The draw(f,
    // s) after each call relies on this to render a new engine's picture with the same settings,
    // so the calls cannot be reordered freely.
    auto drawn = [&](int size, int dpi) {
        s.display.censusLabelFont.size = size;
        s.dpi = dpi;
        std::vector<QImage> images;
        for (int k = 0; k < 3; ++k) {
            RenderFrame frame;
            engine->renderer().drawMap(s, frame);
            images.push_back(frame.image);
        }
        EXPECT_EQ(images[1], images[0]) << size << " pt at " << dpi;
        EXPECT_EQ(images[2], images[0]) << size << " pt at " << dpi;
        return images[0];
    };
    // Distance from the label's left edge to the rightmost dark pixel. The search area is larger
    // than the box above so that a label of double size still fits; with no dark pixel at all the
    // result is negative.
    auto darkWidth = [&](const QImage& image) {
        int right = 0;
        for (int y = obs.y() - h; y < obs.y() + 30; ++y)
            for (int x = obs.x() + 2 * h; x < obs.x() + 300; ++x)
                if (image.pixelColor(x, y).lightness() < 100)
                    right = qMax(right, x);
        return right - (obs.x() + 2 * h);
    };
    const QImage small = drawn(8, 96);
    EXPECT_EQ(small, draw(f, s).frame.image); // a new engine's first draw
    const QImage large = drawn(16, 96);
    EXPECT_EQ(large, draw(f, s).frame.image);
    // Double the font size should give about double the width. Asking for more than one and a half
    // times leaves room for glyph rounding: a label of 50 pixels has to grow past 75.
    EXPECT_GT(darkWidth(large), darkWidth(small) * 3 / 2);
    const QImage sharper = drawn(8, 192);
    EXPECT_EQ(sharper, draw(f, s).frame.image);
    EXPECT_GT(darkWidth(sharper), darkWidth(small) * 3 / 2);
    // Going back to the first settings must bring back the first picture, so no layout made for 16
    // pt or for 192 dpi may be reused.
    EXPECT_EQ(drawn(8, 96), small);
}

} // namespace
} // namespace m27
