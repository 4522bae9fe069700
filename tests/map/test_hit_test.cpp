/*
 * Checks how a click becomes a picked road or a change of view. The first tests feed hand-made and
 * random segments to the distance rule, to a linear scan and to a spatial index that must give the
 * same answer as the scan. The pointer tests send press, move and release in that order through a
 * MapPointer, which changes the shared Viewport and SelectionState and returns outcomes for the
 * caller to act on. The last tests draw with the real renderer, to show that picks follow the
 * records left by a drag pan or a stopped draw.
 */
#include "core/mesh_code.h"
#include "core/tile_settings.h"
#include "map/map_engine.h"
#include "map/pick.h"
#include "map/viewport.h"
#include "road_fixture.h"
#include "test_view.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace m27 {
namespace {

using test::kMesh;
using test::kMeshSouth;
using test::kMeshWest;
using test::kPixelSize;
using test::meshSnapshot;
using test::pixelOf;
using test::RoadFixture;
using test::shapeLink;

// Fills the local ends, counted from the mesh's south-west corner, and leaves the pixel ends
// unset. They are stored as qint16, so values must stay within 32767; the largest used here is
// 20010.
LinkRecord segment(const QString& mesh, const QString& sectionNo, int x1, int y1, int x2, int y2,
                   const QString& link = QStringLiteral("00010002")) {
    LinkRecord r;
    r.meshCode.set(mesh);
    r.linkNumber.set(link);
    r.sectionNo.set(sectionNo);
    r.localStartX = qint16(x1);
    r.localStartY = qint16(y1);
    r.localEndX = qint16(x2);
    r.localEndY = qint16(y2);
    return r;
}

// The distance is measured to the foot of the perpendicular while that foot lies on the segment,
// and otherwise to the nearer end.
TEST(HitTest, SegmentDistanceRule) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2, px, py, expected;
    };
    // Worked values: (15, 4) lies 5 beyond the end and 4 beside it, giving sqrt(25 + 16). For (4,
    // -3) against the segment to (3, 4) the product 4 * 3 - 3 * 4 is 0, so the foot is the start,
    // 5 away. At (50000, 10000) the line is 10000 away, which is over the limit, so the end
    // distance of about 50990 counts.
    const Case cases[] = {
        {"beside a horizontal segment", 0, 0, 10, 0, 5, 3, 3},
        {"on the segment", 0, 0, 10, 0, 4, 0, 0},
        {"beyond the end: distance to the end", 0, 0, 10, 0, 15, 4, std::sqrt(41.0)},
        {"before the start", 0, 0, 10, 0, -3, -4, 5},
        {"foot exactly on an end", 0, 0, 3, 4, 4, -3, 5},
        {"slanted, foot inside", 0, 0, 4, 4, 0, 4, std::sqrt(8.0)},
        {"zero length: distance to the point", 2, 2, 2, 2, 5, 6, 5},
        {"vertical", 7, 0, 7, 100, 10, 50, 3},
        // A line distance of 9999 or more is replaced by the nearer end.
        {"far from a long segment", 0, 0, 100000, 0, 50000, 10000, std::hypot(50000.0, 10000.0)},
        {"just under the limit", 0, 0, 100000, 0, 50000, 9998, 9998},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(segmentDistance(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.expected, 1e-9)
            << c.what;
}

class Buffer {
public:
    LinkBuffer buffer;
    int add(const LinkRecord& r) {
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(buffer.append(r));
        return buffer.count() - 1;
    }
    // Runs both searches and returns the one result they must share. The index is rebuilt on each
    // call, so records added since the last one are included.
    NearestSegment both(double px, double py) {
        LinkSpatialIndex index;
        index.build(buffer);
        const NearestSegment linear = nearestCensusSegmentLinear(buffer, px, py);
        const NearestSegment indexed = index.nearest(px, py);
        EXPECT_EQ(linear.index, indexed.index);
        // Compared with ==, not within a tolerance: the index has to reach the very same double as
        // the scan.
        EXPECT_EQ(linear.distance, indexed.distance);
        return indexed;
    }
};

TEST(HitTest, NearestCensusSegmentChoice) {
    Buffer b;
    const int first = b.add(segment(kMesh, "13300100010", 1000, 1000, 2000, 1000));
    const int second = b.add(segment(kMesh, "13300100020", 1000, 1200, 2000, 1200));
    const int offCensus = b.add(segment(kMesh, "", 1000, 1100, 2000, 1100));
    // The same link recorded for a second section.
    const int shared = b.add(segment(kMesh, "13300100030", 1000, 1000, 2000, 1000));
    const int point = b.add(segment(kMesh, "13300100040", 5000, 5000, 5000, 5000));
    // The next mesh east: its own origin.
    const int east = b.add(segment("533947", "13300100050", 0, 3000, 100, 3000));
    EXPECT_EQ(offCensus, 2);

    struct Case {
        const char* what;
        double dx, dy; // from the mesh's south-west corner
        int expected;
    };
    // At y = 1100 both neighbours are 100 away and the lower index wins. At 1099 the road off the
    // census is 1 away, yet the first, 99 away, is picked. The east point is 10050 - 10000 = 50
    // along its own mesh, on the segment from 0 to 100 and 1 unit above it.
    const Case cases[] = {
        {"on the first", 1500, 1000, first},
        {"exactly between two: the lower index", 1500, 1100, first},
        {"nearer the second", 1500, 1150, second},
        {"the road off the census is never picked", 1500, 1099, first},
        {"a link shared by two sections: the one recorded first", 1500, 990, first},
        {"a segment of zero length", 5003, 5004, point},
        {"the east mesh through its origin", 10050, 3001, east},
    };
    for (const Case& c : cases) {
        const NearestSegment n = b.both(double(kMeshWest) + c.dx, double(kMeshSouth) + c.dy);
        EXPECT_EQ(n.index, c.expected) << c.what;
    }
    // Confirms that the shared link is a record of its own, so that picking first in the table is
    // a real choice between two.
    EXPECT_NE(shared, first);
    // From (5000, 5000) the offsets are 3 and 4, hence 5.
    EXPECT_DOUBLE_EQ(b.both(double(kMeshWest) + 5003, double(kMeshSouth) + 5004).distance, 5.0);
}

TEST(HitTest, FarFromEveryCensusRoadNothingIsPicked) {
    Buffer b;
    b.add(segment(kMesh, "13300100010", 0, 0, 100, 0));
    // Without a section this road cannot be picked. Seen from (100, 100000) it is about 82000
    // units away and within reach, while the census segment is 100000 away and out of it.
    b.add(segment(kMesh, "", 20000, 20000, 20010, 20000));
    // However far within 99999 units the census segment is picked ...
    EXPECT_EQ(b.both(double(kMeshWest) + 99000, double(kMeshSouth)).index, 0);
    // ... beyond it nothing, even near a road off the census.
    const NearestSegment none = b.both(double(kMeshWest) + 100, double(kMeshSouth) + 100000);
    EXPECT_FALSE(none.found());
    // A search in a buffer without records must end as not found.
    Buffer empty;
    EXPECT_FALSE(empty.both(double(kMeshWest), double(kMeshSouth)).found());
}

// A buffer like a draw's: meshes in walk order, short segments along
// polylines, some repeated for shared links, some off the census, a few of
// zero length and a few long ones.
LinkBuffer randomBuffer(std::mt19937& rng, int count) {
    LinkBuffer buffer;
    // Each pass of the loop appends one record, so count + 10 leaves room to spare.
    buffer.setInitialLength(count + 10);
    buffer.reset();
    std::uniform_int_distribution<int> local(0, 10000);
    std::uniform_int_distribution<int> step(-300, 300);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> meshPick(0, 8);
    // The walk position. A segment starts where the last one ended unless a new line is begun, so
    // neighbours share ends and tie there.
    int x = 5000, y = 5000;
    LinkRecord last;
    for (int i = 0; i < count; ++i) {
        const int m = meshPick(rng);
        // Gives nine meshes in a 3 x 3 block, from 533945 to 533967. For m = 1 the digits are 4
        // and 6, which is kMesh itself.
        const QString mesh = QStringLiteral("5339%1%2").arg(4 + m / 3).arg(5 + m % 3);
        // One draw decides the whole record: below 3 it repeats the last one, below 40 it starts a
        // new line, 40 and 41 alter the end point, and below 55 it has no section.
        const int p = percent(rng);
        // The first record cannot be a repeat, because last is still unfilled then.
        if (p < 3 && i > 0) {
            buffer.append(last); // a link shared by two sections
            continue;
        }
        if (p < 40) {
            x = local(rng);
            y = local(rng);
        }
        // Clamping keeps the end inside the mesh, 0 to 10000, and so within qint16 too.
        int x2 = std::clamp(x + step(rng), 0, 10000);
        int y2 = std::clamp(y + step(rng), 0, 10000);
        if (p == 40)
            x2 = x, y2 = y;
        if (p == 41)
            x2 = local(rng), y2 = local(rng);
        // p runs from 55 to 99 here, so there are 45 possible numbers, 13300100055 to 13300100099,
        // and in a large buffer many segments carry the same one.
        const QString section =
            p < 55 ? QString() : QStringLiteral("1330010%1").arg(p, 4, 10, QChar('0'));
        last = segment(mesh, section, x, y, x2, y2);
        buffer.append(last);
        x = x2;
        y = y2;
    }
    return buffer;
}

TEST(HitTest, IndexAgreesWithTheLinearScanOnRandomBuffers) {
    // The seed is a constant, so a failing buffer comes up again on the next run with the same
    // library.
    std::mt19937 rng(2718);
    for (const int count : {1, 7, 300, 20000}) {
        const LinkBuffer buffer = randomBuffer(rng, count);
        LinkSpatialIndex index;
        index.build(buffer);
        // Offsets from kMesh's corner. The block of meshes covers -10000 to 20000 in x and 0 to
        // 30000 in y, so some queries fall outside it on each side.
        std::uniform_real_distribution<double> where(-15000, 45000);
        // One query in 50 has its x offset multiplied by 5, which can take it to 225000, beyond
        // the 99999 unit limit.
        for (int q = 0; q < 400; ++q) {
            // Whole units, as clicks are, and now and then far away.
            const double px = double(kMeshWest) + std::round(where(rng)) * (q % 50 == 0 ? 5 : 1);
            const double py = double(kMeshSouth) + std::round(where(rng));
            const NearestSegment a = nearestCensusSegmentLinear(buffer, px, py);
            const NearestSegment b = index.nearest(px, py);
            // ASSERT stops at the first difference and prints the buffer size and the point needed
            // to repeat it.
            ASSERT_EQ(a.index, b.index) << count << " " << px << " " << py;
            ASSERT_EQ(a.distance, b.distance);
            if (q % 20 == 0) {
                const auto wa = censusSegmentsWithinLinear(buffer, px, py, 300);
                const auto wb = index.within(px, py, 300);
                // Has to come before the loop, which reads wb at positions counted by wa. The loop
                // then asks for the same records in the same order.
                ASSERT_EQ(wa.size(), wb.size());
                for (std::size_t k = 0; k < wa.size(); ++k)
                    ASSERT_EQ(wa[k].index, wb[k].index);
            }
        }
        // Clicks on recorded ends, where ties are most likely.
        for (int i = 0; i < buffer.count(); i += std::max(1, buffer.count() / 200)) {
            // Adds the mesh corner to the record's local start, which gives the world position of
            // a recorded end. A buffer of 20000 is sampled in steps of 100; the smaller ones are
            // checked at each record.
            qint64 ox = 0, oy = 0;
            meshOrigin(buffer[i].meshCode.toString(), ox, oy);
            const double px = double(ox + buffer[i].localStartX);
            const double py = double(oy + buffer[i].localStartY);
            ASSERT_EQ(nearestCensusSegmentLinear(buffer, px, py).index,
                      index.nearest(px, py).index);
        }
    }
}

TEST(HitTest, LinkSelectTakesTheRecordsFieldsAndListsCandidates) {
    Buffer b;
    b.add(segment(kMesh, "13300100020", 1000, 1000, 2000, 1000, "12345678"));
    // The lower section number is recorded second and lies farther from the click. The order of
    // the candidates below therefore comes from the numbers, not from distance or recording.
    b.add(segment(kMesh, "13300100010", 1000, 1050, 2000, 1050));
    b.add(segment(kMesh, "13300100020", 2000, 1000, 3000, 1000));
    b.add(segment(kMesh, "13300100090", 1000, 5000, 2000, 5000)); // beyond 100 units
    LinkSpatialIndex index;
    index.build(b.buffer);
    const ViewGeometry g = meshSnapshot().geometry;
    // Filled with leftovers so that the test can see the pick empty them.
    CurrentSection found;
    found.valid = true;
    found.sectionNo = "old";
    found.unitAreaCode = "x";
    // A pixel is 20 units, so y = 1010 lands on 1000 or 1020. Both are nearer to the first segment
    // at 1000 than to the second at 1050.
    const QPoint click = pixelOf(meshSnapshot(), 1500, 1010);
    LinkPick pick = pickSegment(index, b.buffer, g, click, 1, found);
    ASSERT_TRUE(pick.found());
    EXPECT_EQ(pick.nearest.index, 0);
    EXPECT_EQ(pick.meshCode, kMesh);
    // The eight digits of the link number split into two nodes of four.
    EXPECT_EQ(pick.node1, "1234");
    EXPECT_EQ(pick.node2, "5678");
    EXPECT_EQ(pick.sectionNo, "13300100020");
    // The third record has the same section as the first but starts some 500 units away, outside
    // the 100 unit reach. The list closes with an empty entry.
    EXPECT_EQ(pick.memoLines, (QStringList{"13300100010", "13300100020", ""}));
    EXPECT_FALSE(found.valid);
    EXPECT_TRUE(found.sectionNo.isEmpty());
    EXPECT_TRUE(found.unitAreaCode.isEmpty());
    // Other kinds write no candidates.
    pick = pickSegment(index, b.buffer, g, click, 3, found);
    EXPECT_TRUE(pick.memoLines.isEmpty());
}

TEST(HitTest, StatusTextsOfThePointer) {
    // The default view is 500 x 500 pixels with the mesh corner at its lower left.
    const ViewGeometry g = meshSnapshot().geometry;
    MeshNameTable names;
    names.fill({{kMesh, QStringLiteral("東京西部")}});
    PointerStatusSources sources;
    sources.tablesOpen = true;
    sources.meshNames = &names;
    // 1000 world units east and north of the mesh corner.
    const QPoint p(50, 450);
    PointerStatus s = pointerStatusText(g, p, sources);
    EXPECT_EQ(s.meshPanel, QStringLiteral("東京西部   M533946  1000: 1000"));
    // The point is a tenth of the way into the mesh, which is 7'30" wide and 5' high. From
    // 139:45:00 and 35:40:00 that adds 45 and 30 seconds.
    const QString tokyo = QStringLiteral("日：E139:45:45 N35:40:30  ");
    EXPECT_EQ(s.latLonPanel, tokyo);

    // Datum table open, the mesh missing from it.
    sources.datumRows = [](const QString&) { return QVector<DatumRow>(); };
    // The first part stays as it was and the second keeps its labels with a dash for each missing
    // value.
    EXPECT_EQ(pointerStatusText(g, p, sources).latLonPanel, tokyo + QStringLiteral("E－N－"));

    // With the mesh's corners: SW 35°40'10" 139°44'48", NW latitude 35°45'10",
    // SE longitude 139°52'18".
    sources.datumRows = [](const QString& mesh) {
        // Angles are packed as degrees, minutes and seconds: 354510 is 35:45:10. A tenth of the
        // span adds 45 seconds to 139:44:48 and 30 to 35:40:10, giving 139:45:33 and 35:40:40.
        QVector<DatumRow> rows;
        if (mesh == kMesh) {
            rows.push_back({kMesh, 1, 0, 0, 354510, 1394448});
            rows.push_back({kMesh, 2, 0, 0, 354010, 1394448});
            rows.push_back({kMesh, 3, 0, 0, 354510, 1395218});
            rows.push_back({kMesh, 4, 0, 0, 354010, 1395218});
        }
        return rows;
    };
    EXPECT_EQ(pointerStatusText(g, p, sources).latLonPanel,
              tokyo + QStringLiteral("世：E139:45:33 N35:40:40"));
}

Viewport viewOf(const RenderSnapshot& s) {
    return test::viewportOf(s.geometry);
}

TEST(Pointer, ModeButtons) {
    MapPointer pointer;
    Viewport view = viewOf(meshSnapshot());
    SelectionState selection;
    const QSize w(1000, 800);
    // The same size is passed twice because the pointer compares the window with the one last
    // drawn, and false says that no draw is running.
    const auto pressAction = [&] {
        return pointer.pressAt({5, 5}, Qt::LeftButton, {}, false, w, w, view, selection).action;
    };
    using Action = PressOutcome::Action;
    EXPECT_EQ(pointer.tool().sectionKind(), 1);
    EXPECT_EQ(pressAction(), Action::Pick);
    QStringList captions;
    QList<Action> presses;
    // Pressing this button again switches between registering and selecting a marker, so the third
    // press is back at the first state.
    for (int i = 0; i < 3; ++i) {
        const ModeChange c = pointer.selectModeButton(PickButton::PositionData, view);
        captions << c.positionCaption;
        presses << pressAction();
        EXPECT_EQ(pointer.tool().sectionKind(), 0);
        EXPECT_FALSE(c.previousSectionEndsEnabled);
    }
    EXPECT_EQ(captions, (QStringList{"位置/登録", "位置/選択", "位置/登録"}));
    EXPECT_EQ(presses, (QList<Action>{Action::RegisterMarker, Action::SelectMarker,
                                      Action::RegisterMarker}));

    view.beginZoomRectangle({10, 10});
    view.dragZoomRectangle({20, 20});
    // Leaves a finished rectangle on the map, so that the next mode change has something to
    // remove.
    ASSERT_TRUE(view.endZoomRectangle());
    ModeChange c = pointer.selectModeButton(PickButton::TrafficVolume, view);
    EXPECT_TRUE(c.restoreImage);
    EXPECT_FALSE(view.zoomRectShown());
    // Leaving the position mode puts the neutral caption back on its button.
    EXPECT_EQ(c.positionCaption, "位置データ");
    EXPECT_EQ(pointer.tool().sectionKind(), 3);
    EXPECT_EQ(pointer.tool().hint(), "交通量調査単位区間選択");
    EXPECT_EQ(c.tabsKind, 3);
    EXPECT_FALSE(c.previousSectionEndsEnabled);

    const auto pickTarget = [&] {
        const PressOutcome p =
            pointer.pressAt({5, 5}, Qt::LeftButton, {}, false, w, w, view, selection);
        EXPECT_EQ(p.action, Action::Pick);
        return p.pickTarget;
    };
    c = pointer.selectModeButton(PickButton::MultipleSections, view);
    EXPECT_TRUE(c.showMultiSelection);
    EXPECT_EQ(pickTarget(), PickTarget::MultipleSections);
    // Multiple selection is a flag on top of kind 1, not a kind of its own.
    EXPECT_EQ(pointer.pickMode().sectionKind, 1);
    EXPECT_TRUE(pointer.pickMode().multipleSelection);
    EXPECT_TRUE(c.previousSectionEndsEnabled);
    // The multiple selection holds the mode until its window closes, and its
    // highlights stay on a press.
    c = pointer.selectModeButton(PickButton::Section, view);
    // The change is refused, not queued: after the window closes the button has to be pressed
    // again.
    EXPECT_TRUE(c.ignored);
    // The flag stays set through both presses made in multiple selection. The press after leaving
    // the mode is the one that restores the image and clears it.
    selection.sectionHighlighted = true;
    EXPECT_FALSE(
        pointer.pressAt({5, 5}, Qt::LeftButton, {}, false, w, w, view, selection).restoreImage);
    EXPECT_EQ(pickTarget(), PickTarget::MultipleSections);
    pointer.leaveMultiSelection();
    EXPECT_FALSE(pointer.pickMode().multipleSelection);
    // Closing the window falls back to plain section picking.
    EXPECT_EQ(pointer.downButton(), PickButton::Section);
    const PressOutcome back =
        pointer.pressAt({5, 5}, Qt::LeftButton, {}, false, w, w, view, selection);
    EXPECT_TRUE(back.restoreImage);
    EXPECT_EQ(back.pickTarget, PickTarget::Section);
    EXPECT_FALSE(selection.sectionHighlighted);

    c = pointer.selectModeButton(PickButton::Link, view);
    EXPECT_EQ(pointer.tool().sectionKind(), 5);
    EXPECT_EQ(pickTarget(), PickTarget::Link);
    EXPECT_TRUE(c.closeSectionList && c.closeDetail);
    EXPECT_EQ(c.tabsKind, 0);
}

TEST(Pointer, TheDragAndCentreModesAndTheirModifiers) {
    Viewport view = viewOf(meshSnapshot());
    MapPointer pointer;
    SelectionState selection;
    const QSize w(1000, 800);
    using Action = PressOutcome::Action;
    const auto press = [&](Qt::KeyboardModifiers modifiers) {
        return pointer.pressAt({300, 100}, Qt::LeftButton, modifiers, false, w, w, view, selection)
            .action;
    };
    // Releases on the very point of the press, so these drags have no offset and end without a
    // pan.
    const auto release = [&] { return pointer.releaseAt({300, 100}, true, view).action; };

    pointer.selectModeButton(PickButton::Drag, view);
    EXPECT_EQ(pointer.moveTo({1, 1}, view, {}).cursor, Qt::PointingHandCursor);
    // Shift does not centre in the drag mode: the press drags.
    EXPECT_EQ(press(Qt::ShiftModifier), Action::DragStarted);
    EXPECT_TRUE(pointer.dragging());
    EXPECT_EQ(release(), ReleaseOutcome::Action::DragEnded);
    EXPECT_FALSE(pointer.dragging());
    // A drag that did not move must leave the origin alone.
    EXPECT_EQ(view.originX(), kMeshWest);

    pointer.selectModeButton(PickButton::Centre, view);
    EXPECT_EQ(pointer.moveTo({1, 1}, view, {}).cursor, Qt::CrossCursor);
    EXPECT_EQ(pointer.tool().hint(), "中央に移動");
    // Ctrl drags in the centre mode too.
    EXPECT_EQ(press(Qt::ControlModifier), Action::DragStarted);
    EXPECT_EQ(release(), ReleaseOutcome::Action::DragEnded);
    // In this mode a plain press recentres, with no modifier and before any release.
    EXPECT_EQ(press({}), Action::Centred);
    EXPECT_EQ(view.originX(), kMeshWest + 1000);
}

TEST(Pointer, CtrlDragPansAndADragEndingOnItsStartDoesNot) {
    const RenderSnapshot s = meshSnapshot();
    Viewport view = viewOf(s);
    MapPointer pointer;
    SelectionState selection;
    const QSize window(1000, 800);
    PressOutcome press = pointer.pressAt({100, 100}, Qt::LeftButton, Qt::ControlModifier, false,
                                         window, window, view, selection);
    EXPECT_EQ(press.action, PressOutcome::Action::DragStarted);
    const MoveOutcome move = pointer.moveTo({150, 100}, view, {});
    // The offset is optional and is read on the next line, so the test has to stop here if it is
    // missing.
    ASSERT_TRUE(move.dragFrameOffset.has_value());
    EXPECT_EQ(*move.dragFrameOffset, QPoint(50, 0));
    const ReleaseOutcome up = pointer.releaseAt({150, 100}, true, view);
    EXPECT_EQ(up.action, ReleaseOutcome::Action::Panned);
    EXPECT_EQ(up.dragOffset, QPoint(50, 0));
    EXPECT_EQ(view.originX(), kMeshWest - 1000); // -50 / 0.05
    EXPECT_EQ(view.originY(), kMeshSouth);
    // A pan leaves the scale as it was, and the flag tells the next draw so. The drag pan test
    // further down hands it to the renderer.
    EXPECT_TRUE(view.keepScale());

    // Ends the redraw that the pan asked for. The flag is checked again below, where a drag
    // without movement must not have set it.
    view.endDragRedraw();
    pointer.pressAt({10, 10}, Qt::LeftButton, Qt::ControlModifier, false, window, window, view,
                    selection);
    EXPECT_EQ(pointer.releaseAt({10, 10}, true, view).action, ReleaseOutcome::Action::DragEnded);
    EXPECT_EQ(view.originX(), kMeshWest - 1000);
    EXPECT_FALSE(view.keepScale());

    // Resized since the last draw: no drag.
    press = pointer.pressAt({10, 10}, Qt::LeftButton, Qt::ControlModifier, false, QSize(900, 800),
                            window, view, selection);
    // The first size is now 900 wide against 1000 at the last draw. The press is refused outright,
    // so no drag is left open.
    EXPECT_EQ(press.action, PressOutcome::Action::DragRefused);
    EXPECT_FALSE(pointer.dragging());
    // A press during a draw does nothing.
    EXPECT_EQ(
        pointer.pressAt({10, 10}, Qt::LeftButton, {}, true, window, window, view, selection).action,
        PressOutcome::Action::Ignored);
}

TEST(Pointer, RightDragShowsAZoomRectangleAndAClickShowsNone) {
    Viewport view = viewOf(meshSnapshot());
    MapPointer pointer;
    SelectionState selection;
    const QSize w(1000, 800);
    pointer.pressAt({20, 30}, Qt::RightButton, {}, false, w, w, view, selection);
    EXPECT_TRUE(view.zoomRectDragging());
    // Press and release on the same pixel span no area, so the rectangle is dropped and none stays
    // on the map.
    EXPECT_EQ(pointer.releaseAt({20, 30}, true, view).action, ReleaseOutcome::Action::ZoomDropped);
    EXPECT_FALSE(view.zoomRectShown());

    pointer.pressAt({20, 30}, Qt::RightButton, {}, false, w, w, view, selection);
    MoveOutcome m = pointer.moveTo({60, 10}, view, {});
    // Before the first move the rectangle is the single start pixel. What is erased is what was
    // drawn last, so each move takes back the step before it.
    EXPECT_EQ(*m.eraseZoomRect, QRect(20, 30, 1, 1));
    // The pointer went right and up. The corners are sorted, which makes (20, 30) to (60, 10) a
    // rectangle from (20, 10) to (60, 30).
    EXPECT_EQ(*m.drawZoomRect, QRect(QPoint(20, 10), QPoint(60, 30)));
    m = pointer.moveTo({80, 90}, view, {});
    EXPECT_EQ(*m.eraseZoomRect, QRect(QPoint(20, 10), QPoint(60, 30)));
    EXPECT_EQ(view.pointerPosition(), QPoint(80, 90));
    EXPECT_EQ(m.positionLabel, "X:80 Y:90");
    EXPECT_EQ(pointer.releaseAt({80, 90}, true, view).action, ReleaseOutcome::Action::ZoomShown);
    EXPECT_TRUE(view.zoomRectShown());
    EXPECT_EQ(view.zoomRectStart(), QPoint(20, 30));
    EXPECT_EQ(view.zoomRectEnd(), QPoint(80, 90));

    // The next press erases it.
    const PressOutcome p =
        pointer.pressAt({5, 5}, Qt::LeftButton, {}, false, w, w, view, selection);
    // Press erases the rectangle and still picks: the same click does both.
    EXPECT_EQ(*p.eraseZoomRect, QRect(QPoint(20, 30), QPoint(80, 90)));
    EXPECT_FALSE(view.zoomRectShown());
    EXPECT_EQ(p.action, PressOutcome::Action::Pick);
    EXPECT_EQ(p.pickTarget, PickTarget::Section);

    // With a highlight shown as well, the restored image has no rectangle
    // to erase.
    view.beginZoomRectangle({20, 30});
    view.dragZoomRectangle({80, 90});
    ASSERT_TRUE(view.endZoomRectangle());
    // Set by hand; nothing is drawn for it here, since the press looks at the flag.
    selection.sectionHighlighted = true;
    const PressOutcome q =
        pointer.pressAt({5, 5}, Qt::LeftButton, {}, false, w, w, view, selection);
    EXPECT_TRUE(q.restoreImage);
    EXPECT_FALSE(q.eraseZoomRect.has_value());
    EXPECT_FALSE(selection.sectionHighlighted);
}

// The clicked point becomes the centre of the 500 x 500 view. Pixel (300, 100) lies 50 right of
// the centre and 150 above it, which at 20 units a pixel moves the origin by 1000 and 3000. The
// 1000 x 800 window size plays no part in this.
TEST(Pointer, ShiftClickCentresTheMap) {
    Viewport view = viewOf(meshSnapshot());
    MapPointer pointer;
    SelectionState selection;
    const QSize w(1000, 800);
    const PressOutcome p = pointer.pressAt({300, 100}, Qt::LeftButton, Qt::ShiftModifier, false, w,
                                           w, view, selection);
    EXPECT_EQ(p.action, PressOutcome::Action::Centred);
    EXPECT_EQ(view.originX(), kMeshWest + 1000);  // (300 - 250) / 0.05
    EXPECT_EQ(view.originY(), kMeshSouth + 3000); // ((500 - 100) - 250) / 0.05
}

// An overlay that draws nothing; its pass records which meshes were wholly
// in view, which the next drag pan reuses.
class EmptyOverlay : public MapLayer {
public:
    LayerPass pass() const override { return LayerPass::Overlays; }
    bool enabled(const RenderSnapshot&) const override { return true; }
};

// Sections on horizontal links of kMesh, drawn by the renderer with the
// roads alone.
struct DrawnMap {
    // Declared before the engine, which is built on its store, so that it is destroyed after the
    // engine.
    RoadFixture f;
    std::unique_ptr<MapEngine> engine;
    // Borrowed from the engine and null until start() has run.
    MapRenderer* renderer = nullptr;
    RenderFrame frame;

    void section(const QString& sectionNo) {
        f.add("CMH27SERCH", {{"SCT_NO", sectionNo}, {"PREF", 13}, {"DR_CD", 3}, {"RSN_NO", 1}});
    }
    void start() {
        TileSettings tiles;
        tiles.diskCache = false;
        engine = std::make_unique<MapEngine>(&f.store(), f.drmFolder(), tiles);
        engine->setBaseLayersUsed(false);
        renderer = &engine->renderer();
    }
    // Builds the index from the records now in the frame, so the answer reflects the latest draw
    // and not an earlier one.
    QString pickAt(const RenderSnapshot& s, QPoint pixel) {
        LinkSpatialIndex index;
        index.build(frame.linkBuffer);
        CurrentSection found;
        const LinkPick pick = pickSegment(index, frame.linkBuffer, s.geometry, pixel, 1, found);
        return pick.sectionNo;
    }
};

// Four digits follow the prefix: row 2 becomes 13300010002.
QString sectionOfRow(int i) {
    return QStringLiteral("1330001%1").arg(i, 4, 10, QChar('0'));
}

TEST(HitTest, APickAfterADragPanUsesTheShiftedRecords) {
    DrawnMap m;
    m.f.addLand(kMesh);
    QList<RoadShapeLink> links;
    // The rows lie at y = 1000, 3000, 5000, 7000 and 9000, 100 pixels apart, with nodes 0001-0002
    // up to 0009-0010.
    for (int i = 0; i < 5; ++i) {
        m.section(sectionOfRow(i));
        links.append(shapeLink(QStringLiteral("%1").arg(2 * i + 1, 4, 10, QChar('0')),
                               QStringLiteral("%1").arg(2 * i + 2, 4, 10, QChar('0')),
                               sectionOfRow(i),
                               {QPoint(500, 1000 + 2000 * i), QPoint(9500, 1000 + 2000 * i)}));
    }
    m.f.writeShapeFile(kMesh, 2, links);
    m.start();
    RenderSnapshot before = meshSnapshot(700, 700);
    // Moves the origin 100 pixels out from the corner. The mesh is 500 pixels across, so in a 700
    // pixel window it has a margin of 100 all round and stays wholly in view after the drag.
    before.geometry.originX = kMeshWest - qint64(100 / kPixelSize);
    before.geometry.originY = kMeshSouth - qint64(100 / kPixelSize);
    EmptyOverlay overlay;
    m.renderer->addLayer(overlay);
    m.renderer->drawMap(before, m.frame);
    // Each link is a single straight segment and so yields one record.
    ASSERT_EQ(m.frame.linkBuffer.count(), 5);

    // Dragged 40 pixels right and 20 up through the pointer.
    Viewport view = viewOf(before);
    MapPointer pointer;
    SelectionState selection;
    const QSize w = before.windowSize;
    pointer.pressAt({300, 300}, Qt::LeftButton, Qt::ControlModifier, false, w, w, view, selection);
    const ReleaseOutcome up = pointer.releaseAt({340, 280}, true, view);
    ASSERT_EQ(up.action, ReleaseOutcome::Action::Panned);
    // The second snapshot takes over what the pointer left: the new origin, the kept scale and the
    // drag offset.
    RenderSnapshot after = before;
    after.geometry.originX = view.originX();
    after.geometry.originY = view.originY();
    after.keepScale = view.keepScale();
    after.dragOffset = up.dragOffset;
    // Makes sure that the draw reused the old image. A full redraw would also give correct picks
    // and leave the shifting untested.
    ASSERT_TRUE(m.renderer->drawMap(after, m.frame).dragRedraw);

    // The records moved with the image: a click where row 2 now lies picks it.
    EXPECT_EQ(m.pickAt(after, pixelOf(after, 5000, 5000)), sectionOfRow(2));
    // 6100 is 1100 from row 2 and 900 from row 3, so the nearer row 3 is picked.
    EXPECT_EQ(m.pickAt(after, pixelOf(after, 5000, 6100)), sectionOfRow(3));
    const LinkRecord* row2 = nullptr;
    for (const LinkRecord& r : m.frame.linkBuffer)
        if (r.sectionNo.toString() == sectionOfRow(2))
            row2 = &r;
    ASSERT_TRUE(row2);
    // Picks are measured from the local ends, so the pixel ends need a check of their own: they
    // must have moved with the image.
    EXPECT_EQ(row2->startY, pixelOf(after, 5000, 5000).y());
}

TEST(HitTest, APickAfterAStoppedDrawSeesOnlyWhatWasRecorded) {
    DrawnMap m;
    m.f.addLand(kMesh);
    const QString top = QStringLiteral("13300100010");
    const QString rows = QStringLiteral("13300100020");
    m.section(top);
    m.section(rows);
    m.f.writeShapeFile(kMesh, 5,
                       {shapeLink("0901", "0902", top, {QPoint(500, 9000), QPoint(9500, 9000)})});
    // A hundred rows that share one section, 80 units apart from y = 500 to 8420, below the single
    // top road at 9000.
    QList<RoadShapeLink> links;
    for (int i = 0; i < 100; ++i)
        links.append(shapeLink(QStringLiteral("%1").arg(2 * i + 1, 4, 10, QChar('0')),
                               QStringLiteral("%1").arg(2 * i + 2, 4, 10, QChar('0')), rows,
                               {QPoint(500, 500 + 80 * i), QPoint(9500, 500 + 80 * i)}));
    m.f.writeShapeFile(kMesh, 2, links);
    m.start();
    const RenderSnapshot s = meshSnapshot();
    // Row 80 lies at y = 500 + 6400 = 6900.
    const QPoint onRow80 = pixelOf(s, 5000, 500 + 80 * 80);

    m.renderer->drawMap(s, m.frame);
    EXPECT_EQ(m.pickAt(s, onRow80), rows);

    // Stopped before the roads: group 2 ends at its 40th link, so row 80 was
    // drawn by nobody and the nearest recorded census road is the top one.
    std::atomic<bool> cancel{true};
    // Holds a pointer to the flag, which therefore has to live until the draw returns.
    RenderControl control;
    control.stopRequested = &cancel;
    ASSERT_TRUE(m.renderer->drawMap(s, m.frame, control).stopped);
    // A full draw records 100 rows and the top road, 101 in all. The frame was used for one just
    // before, so those old records must be gone too.
    ASSERT_LT(m.frame.linkBuffer.count(), 101);
    // The 40th row is at 500 + 39 * 80 = 3620, which is 3280 from the click, while the top road is
    // 2100 away.
    EXPECT_EQ(m.pickAt(s, onRow80), top);
}

} // namespace
} // namespace m27
