/*
 * Checks how a map view holds its scale, origin and pixel size together through zooming, panning,
 * mouse wheel steps and saved settings. A scale and a surface are turned into pixels per world
 * unit by updatePixelSize, and those pixel sizes, with the origin at the bottom-left corner,
 * convert between screen and world. Tests that call setScale or setSurface directly therefore call
 * updatePixelSize before they read pixel sizes, whereas the zoom commands bring them up to date
 * themselves. Zoom rectangles and wheel steps carry state from call to call, so their begin, drag,
 * end and timer calls have to come in order.
 */
#include "core/window_settings.h"
#include "map/viewport.h"
#include "test_view.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace m27 {
namespace {

// An 800 x 600 image at 96 pixels per inch over the middle of mesh 533946,
// at 1:20000 and without mesh table (pixelsPerUnitX 0.2145, pixelsPerUnitY 0.1747).
Viewport standardView() {
    return test::testView(QStringLiteral("533946"), 20000, QSize(800, 600));
}

// A position in world units, the integer grid in which origins are stored. A secondary mesh is
// 10000 units along either side, so the scale does not change these values.
struct WorldPoint {
    qint64 x;
    qint64 y;
};

// Converts the middle pixel, (400, 300) on the standard image, through the current origin and
// pixel size. Taken before and after a zoom, the two results show how far the centre has drifted
// on the ground.
WorldPoint centreOf(const Viewport& v) {
    return {v.screenToWorldX(v.imageSize().width() / 2),
            v.screenToWorldY(v.imageSize().height() / 2)};
}

TEST(ViewportScale, PixelSizeFromScaleScreenAndDefaultGroundSize) {
    Viewport v;
    v.setScale(20000);
    v.updatePixelSize(QSize(800, 600), 96, {}); // no mesh table: over the sea
    EXPECT_EQ(v.dpi(), 96);
    EXPECT_EQ(v.imageWidth(), 800);
    EXPECT_EQ(v.imageHeight(), 600);
    EXPECT_DOUBLE_EQ(v.metresPerUnitX(), 1.1349);
    EXPECT_DOUBLE_EQ(v.metresPerUnitY(), 0.9243);
    // round(1000 / 20000 / 25.4 x 96 x 1.1349 x 10000) / 10000
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.2145);
    // North-south uses its own ground size: 1000 / 20000 / 25.4 x 96 x 0.9243 = 0.17467, rounded
    // to 0.1747.
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitY(), 0.1747);

    // A mesh the lookup does not know gives the same defaults.
    v.updatePixelSize(QSize(800, 600), 96, [](const QString&) { return std::nullopt; });
    EXPECT_DOUBLE_EQ(v.metresPerUnitX(), 1.1349);
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.2145);
}

TEST(ViewportScale, GroundSizeOfTheMeshUnderTheImageCentre) {
    Viewport v = standardView();
    QStringList asked;
    // The lookup returns metres for a whole mesh side of 10000 units, so 11500 m becomes 1.15 m
    // per unit and 9250 m becomes 0.925.
    v.setGroundSizeLookup([&asked](const QString& code) -> std::optional<MeshGroundSize> {
        asked << code;
        return MeshGroundSize{11500, 9250};
    });
    v.setScale(10000);
    v.updatePixelSize();
    // Exactly one entry: installing the lookup and setting the scale ask nothing, and the update
    // asks once, for the mesh under the image centre.
    EXPECT_EQ(asked, QStringList{"533946"});
    EXPECT_DOUBLE_EQ(v.metresPerUnitX(), 1.15);
    EXPECT_DOUBLE_EQ(v.metresPerUnitY(), 0.925);
    // 1000 / 10000 / 25.4 x 120 ppi x 1.15 = 0.54331 px per unit
    v.setSurface(QSize(800, 600), 120);
    v.updatePixelSize();
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.5433);
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitY(), 0.4370);
}

TEST(ViewportScale, KeepScaleReusesTheSavedPixelSize) {
    Viewport v = standardView();
    ViewGeometry saved = v.geometry();
    // More than four decimals on purpose, so that the rounding in updatePixelSize shows up in the
    // result.
    saved.pixelsPerUnitX = 0.123456;
    saved.pixelsPerUnitY = 0.09875;
    v.setGeometry(saved);
    // The snapshot copies the pixel sizes held at this moment. Between beginDragRedraw and
    // endDragRedraw, updatePixelSize takes them instead of working them out from the scale.
    v.takeScaleSnapshot();
    v.beginDragRedraw();
    v.setScale(50000); // would give another size
    v.setSurface(QSize(1000, 700), 96);
    v.updatePixelSize();
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.1235);
    // 0.09875 x 10000 = 987.5, which rounds up to 988.
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitY(), 0.0988);
    EXPECT_EQ(v.imageWidth(), 1000); // the image size is still taken
    EXPECT_EQ(v.imageHeight(), 700);

    v.endDragRedraw();
    v.updatePixelSize();
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.0858); // 1:50000 again
}

// Without the drag redraw, 1:2500 would give 1000 / 2500 / 25.4 x 96 x 1.1349 = 1.7158 px per
// unit; the snapshot of the 1:20000 view has to win.
TEST(ViewportScale, SnapshotFeedsTheKeepScaleRedraw) {
    Viewport v = standardView();
    v.takeScaleSnapshot();
    v.setScale(2500);
    v.beginDragRedraw();
    v.updatePixelSize();
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.2145);
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitY(), 0.1747);
}

// At this scale a unit measures about 0.00000004 px, which rounds to zero at four decimals. The
// floor keeps the pixel size above zero, because converting pixels to world units divides by it.
// The denominator also needs 64 bits.
TEST(ViewportScale, ScaleFarBeyondTheLimitsKeepsAPixelSize) {
    Viewport v = standardView();
    ASSERT_TRUE(v.applyScaleText("100000000000"));
    EXPECT_EQ(v.scaleDenominator(), 100000000000);
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), Viewport::kMinPixelSize);
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitY(), Viewport::kMinPixelSize);
}

TEST(ViewportZoom, ZoomInHalvesDownToTheLowerLimit) {
    struct Case {
        qint64 scale;
        bool changed;
        qint64 after;
    };
    // The halved value is raised to the limit, and that still counts as a change: 2501 / 2 is
    // about 1250 and ends at 2500. Starting at or below 2500, the command refuses.
    const Case cases[] = {
        {5000, true, 2500},   {2500, false, 2500}, {2501, true, 2500},
        {20000, true, 10000}, {2000, false, 2000}, // below the limit: left alone
    };
    for (const Case& c : cases) {
        Viewport v = standardView();
        v.setScale(c.scale);
        v.updatePixelSize();
        const qint64 originX = v.originX();
        EXPECT_EQ(v.zoomIn(), c.changed) << c.scale;
        EXPECT_EQ(v.scaleDenominator(), c.after) << c.scale;
        // A refused zoom must not shift the view either.
        if (!c.changed) {
            EXPECT_EQ(v.originX(), originX) << c.scale;
        }
    }
}

TEST(ViewportZoom, ZoomOutDoublesUpToTheUpperLimit) {
    struct Case {
        qint64 scale;
        bool changed;
        qint64 after;
    };
    // Doubling is capped: 7000000 becomes 14000000 and is held at 12000000.
    const Case cases[] = {
        {7000000, true, 12000000},
        {12000000, false, 12000000},
        {20000, true, 40000},
    };
    for (const Case& c : cases) {
        Viewport v = standardView();
        v.setScale(c.scale);
        v.updatePixelSize();
        EXPECT_EQ(v.zoomOut(), c.changed) << c.scale;
        EXPECT_EQ(v.scaleDenominator(), c.after) << c.scale;
        if (c.changed) {
            EXPECT_EQ(v.meshZoomScale(), c.after) << c.scale;
        }
    }
}

TEST(ViewportZoom, ZoomInAndOutKeepTheCentre) {
    Viewport v = standardView();
    const WorldPoint before = centreOf(v);
    ASSERT_TRUE(v.zoomIn());
    // The size is worked out afresh from the scale, not doubled: twice 0.2145 would be 0.4290.
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.4289);
    WorldPoint now = centreOf(v);
    EXPECT_NEAR(now.x, before.x, 2);
    EXPECT_NEAR(now.y, before.y, 2);

    ASSERT_TRUE(v.zoomOut());
    ASSERT_TRUE(v.zoomOut());
    EXPECT_EQ(v.scaleDenominator(), 40000);
    now = centreOf(v);
    // The pixel sizes are rounded to 4 decimals, so a pixel is a few units.
    EXPECT_NEAR(now.x, before.x, 10);
    EXPECT_NEAR(now.y, before.y, 10);
}

// The new scale is the old one times the larger of width / 800 and height / 600. The tiny
// rectangle would give 20000 x 2 / 800 = 50 and is raised to 2500, while 1600 px gives 20000 x 2 =
// 40000. The corners may be dragged in either direction.
TEST(ViewportZoom, RectangleSetsTheScaleFromItsLargerSide) {
    struct Case {
        QPoint init;
        QPoint old;
        qint64 scale;
    };
    // Image 800 x 600 at 1:20000.
    const Case cases[] = {
        // 400 of 800 wide, 100 of 600 high: the width decides.
        {{100, 100}, {500, 200}, 10000},
        {{500, 200}, {100, 100}, 10000},
        // 80 of 800 wide, 300 of 600 high: the height.
        {{700, 500}, {620, 200}, 10000},
        // Tiny: held at the lower limit.
        {{10, 10}, {12, 11}, 2500},
        // Larger than the image: the upper limit is far away.
        {{0, 0}, {1600, 10}, 40000},
    };
    for (const Case& c : cases) {
        Viewport v = standardView();
        const qint64 originX = v.originX();
        const qint64 originY = v.originY();
        v.beginZoomRectangle(c.init);
        v.dragZoomRectangle(c.old);
        ASSERT_TRUE(v.endZoomRectangle());
        EXPECT_TRUE(v.zoomIn()) << c.init.x(); // a shown rectangle takes precedence
        EXPECT_EQ(v.scaleDenominator(), c.scale) << c.init.x();
        EXPECT_FALSE(v.zoomRectShown());
        // The rectangle's bottom-left corner is the new bottom-left corner.
        const int left = std::min(c.init.x(), c.old.x());
        // Screen y grows downwards, so the lower edge is the larger y, whereas world y grows
        // northwards from the image's bottom edge.
        const int bottom = std::max(c.init.y(), c.old.y());
        // The corner is measured with the pixel size from before the zoom. For the first case, 100
        // / 0.2145 is 466 units east and (600 - 200) / 0.1747 is 2290 units north of the old
        // origin.
        EXPECT_EQ(v.originX(), qint64(std::llround(originX + left / 0.2145))) << c.init.x();
        EXPECT_EQ(v.originY(), qint64(std::llround(originY + (600 - bottom) / 0.1747)))
            << c.init.x();
    }
}

// Two ways to get no usable scale: an image without width or height to divide by, and a product
// too large for 64 bits. Both end at 2500 and still report a zoom.
TEST(ViewportZoom, RectangleThatCannotBeComputedFallsBackToTheLowerLimit) {
    Viewport zeroImage = standardView();
    zeroImage.setSurface(QSize(0, 0), 96);
    zeroImage.beginZoomRectangle({10, 10});
    zeroImage.dragZoomRectangle({300, 200});
    ASSERT_TRUE(zeroImage.endZoomRectangle());
    EXPECT_TRUE(zeroImage.zoomToRectangle());
    EXPECT_EQ(zeroImage.scaleDenominator(), 2500);

    Viewport overflow = standardView();
    // With the upper limit at the largest 64-bit value, the limit cannot catch the result: 4e18 x
    // 30000 / 1 = 1.2e23, far above about 9.2e18.
    overflow.setScaleLimits(overflow.minScale(), std::numeric_limits<qint64>::max());
    overflow.setScale(4000000000000000000);
    overflow.setSurface(QSize(1, 1), 96);
    overflow.beginZoomRectangle({0, 0});
    overflow.dragZoomRectangle({30000, 30000});
    EXPECT_TRUE(overflow.zoomToRectangle());
    EXPECT_EQ(overflow.scaleDenominator(), 2500);
}

// The return value tells whether there was a rectangle to drop. One call ends both the finished
// rectangle and the drag begun after it, and leaves the scale alone.
TEST(ViewportZoom, ClearingForgetsTheZoomRectangle) {
    Viewport v = standardView();
    EXPECT_FALSE(v.clearZoomRectangle());
    v.beginZoomRectangle({10, 10});
    v.dragZoomRectangle({20, 20});
    ASSERT_TRUE(v.endZoomRectangle());
    v.beginZoomRectangle({30, 30});
    EXPECT_TRUE(v.clearZoomRectangle()); // the caller erases it
    EXPECT_FALSE(v.zoomRectShown());
    EXPECT_FALSE(v.zoomRectDragging());
    EXPECT_EQ(v.scaleDenominator(), 20000);
}

TEST(ViewportZoom, MeshZoomPutsTheSouthWestCornerAtTheBottomLeft) {
    Viewport v = standardView();
    EXPECT_TRUE(v.requestMeshZoom("523657", 25000));
    EXPECT_EQ(v.scaleDenominator(), 25000);
    // The code's first two digits count steps of 80000 units north and the next two count them
    // east. The last two digits count steps of 10000, north then east. This gives x = 2950000 and
    // y = 4210000.
    EXPECT_EQ(v.originX(), 36 * 80000 + 7 * 10000);
    EXPECT_EQ(v.originY(), 52 * 80000 + 5 * 10000);
    // One pixel in from the corner, about 6 units at this scale, because the corner itself lies on
    // the border with the neighbouring meshes.
    EXPECT_EQ(v.meshCodeAtScreen(1, v.imageHeight() - 1), "523657");

    Viewport broken = standardView();
    // A code that yields no mesh is refused before the scale is taken over.
    EXPECT_FALSE(broken.requestMeshZoom("", 25000));
    EXPECT_EQ(broken.scaleDenominator(), 20000);
}

// The margin grows with the box. A fixed 5000 per side would make the 10-unit box 10010 units wide
// and need about 1:53670, not the lower limit.
TEST(ViewportZoom, FittingABoxWidensItAndCentresIt) {
    // 800 x 600 px at 96 ppi is 211.667 x 158.75 mm on the screen; with the
    // default ground size a world unit is 1.1349 m east-west, 0.9243 m
    // north-south.
    struct Case {
        qint64 width, height; // [world units] of the box
        qint64 scale;         // expected
    } cases[] = {
        // 100000 widened by 2 x 5000: 110000 x 1.1349 m / 0.211667 m = 589791.
        {100000, 1000, 589791},
        // The height rules: 110000 x 0.9243 / 0.15875 = 640460.
        {1000, 100000, 640460},
        // A tiny box stops at the lower limit.
        {10, 10, 2500},
    };
    for (const Case& c : cases) {
        Viewport v = standardView();
        const qint64 minX = 3000000, minY = 2000000;
        ASSERT_TRUE(v.fitWorldBox(minX, minY, minX + c.width, minY + c.height));
        EXPECT_EQ(v.scaleDenominator(), c.scale) << c.width << " x " << c.height;
        const WorldPoint centre = centreOf(v);
        // The centre can be off by one pixel plus one unit of rounding. At 1:589791 a pixel is 1 /
        // 0.0073, about 137 units.
        EXPECT_NEAR(double(centre.x), double(minX + c.width / 2), 1.0 / v.pixelsPerUnitX() + 1);
        EXPECT_NEAR(double(centre.y), double(minY + c.height / 2), 1.0 / v.pixelsPerUnitY() + 1);
    }

    // Without an image there is nothing to fit into.
    Viewport empty;
    EXPECT_FALSE(empty.fitWorldBox(0, 0, 100, 100));
}

// The origin has to move by the change in the pointer's distance from it. For x = 120, zooming in,
// that distance shrinks from 120 / 0.2145 = 559 to 120 / 0.4289 = 280 units, so the origin moves
// about 280 units east. The corner pointers give the largest shifts.
TEST(ViewportWheel, ZoomAboutThePointerKeepsTheWorldPointUnderIt) {
    const QPoint pointers[] = {{400, 300}, {0, 0}, {799, 599}, {120, 480}, {650, 40}};
    for (bool zoomIn : {true, false}) {
        for (const QPoint& p : pointers) {
            Viewport v = standardView();
            v.setPointerPosition(p);
            const qint64 worldX = v.screenToWorldX(p.x());
            const qint64 worldY = v.screenToWorldY(p.y());
            ASSERT_EQ(v.handleWheel(zoomIn, false, true), Viewport::WheelOutcome::Changed);
            EXPECT_EQ(v.scaleDenominator(), zoomIn ? 10000 : 40000);
            const QPoint now = v.geometry().worldToScreen(worldX, worldY);
            EXPECT_NEAR(now.x(), p.x(), 1) << zoomIn << " " << p.x() << "," << p.y();
            EXPECT_NEAR(now.y(), p.y(), 1) << zoomIn << " " << p.x() << "," << p.y();
        }
    }
}

// The first step zooms and closes the gate; later steps are swallowed until wheelTimerFired opens
// it again. Five calls thus take the scale from 20000 to 10000 and then to 5000.
TEST(ViewportWheel, OneZoomPerBurstUntilTheTimerFires) {
    Viewport v = standardView();
    v.setPointerPosition({400, 300});
    EXPECT_EQ(v.handleWheel(true, false, true), Viewport::WheelOutcome::Changed);
    EXPECT_EQ(v.handleWheel(true, false, true), Viewport::WheelOutcome::Swallowed);
    EXPECT_EQ(v.handleWheel(true, false, true), Viewport::WheelOutcome::Swallowed);
    EXPECT_EQ(v.scaleDenominator(), 10000);
    v.wheelTimerFired();
    EXPECT_EQ(v.handleWheel(true, false, true), Viewport::WheelOutcome::Changed);
    EXPECT_EQ(v.scaleDenominator(), 5000);
}

// The second argument says that drawing is in progress, the third that the pointer is over the
// image. An ignored step must leave the gate open, or the next valid one would be swallowed.
TEST(ViewportWheel, IgnoredWhileDrawingOrOutsideTheImage) {
    Viewport v = standardView();
    EXPECT_EQ(v.handleWheel(true, true, true), Viewport::WheelOutcome::Ignored);
    EXPECT_EQ(v.handleWheel(false, false, false), Viewport::WheelOutcome::Ignored);
    EXPECT_EQ(v.scaleDenominator(), 20000);
    EXPECT_FALSE(v.wheel().isClosed()); // the next real step still zooms
    EXPECT_EQ(v.handleWheel(false, false, true), Viewport::WheelOutcome::Changed);
    EXPECT_EQ(v.meshZoomScale(), 40000);
}

TEST(ViewportWheel, AtTheLimitNothingChanges) {
    Viewport v = standardView();
    v.setScale(2500);
    v.updatePixelSize();
    const qint64 originX = v.originX();
    // Unchanged differs from Ignored: the step was accepted but the limit left nothing to do, so
    // the origin gets no pointer correction.
    EXPECT_EQ(v.handleWheel(true, false, true), Viewport::WheelOutcome::Unchanged);
    EXPECT_EQ(v.scaleDenominator(), 2500);
    EXPECT_EQ(v.originX(), originX);
}

TEST(ViewportWheel, WheelUpOverAShownRectangleZoomsToIt) {
    Viewport v = standardView();
    v.beginZoomRectangle({100, 100});
    v.dragZoomRectangle({500, 200});
    ASSERT_TRUE(v.endZoomRectangle());
    // The rectangle is half the image wide, so 20000 x 400 / 800 = 10000. Zooming to it uses up
    // the rectangle and closes the gate as a plain step does.
    EXPECT_EQ(v.handleWheel(true, false, true), Viewport::WheelOutcome::Changed);
    EXPECT_EQ(v.scaleDenominator(), 10000);
    EXPECT_FALSE(v.zoomRectShown());
    EXPECT_TRUE(v.wheel().isClosed());
}

TEST(ViewportWheel, FailingZoomAboutThePointerUsesThePlainCommand) {
    // No image yet: the pointer zoom cannot be computed; the plain zoom
    // still halves the scale and keeps the origin.
    Viewport v;
    v.setScale(20000);
    v.setSurface(QSize(0, 0), 96);
    v.updatePixelSize();
    v.setOrigin(3000000, 4000000);
    v.setPointerPosition({10, 10});
    // The failed attempt must leave the scale untouched; otherwise the wheel step below would
    // halve 10000 and end at 5000.
    EXPECT_FALSE(v.zoomAboutPointer(20000, 10000));
    EXPECT_EQ(v.handleWheel(true, false, true), Viewport::WheelOutcome::Changed);
    EXPECT_EQ(v.scaleDenominator(), 10000);
    EXPECT_EQ(v.originX(), 3000000);
    EXPECT_EQ(v.originY(), 4000000);
}

TEST(ViewportPan, StepsOfTheMoveToolButtons) {
    struct Case {
        int tag;
        int east;
        int north;
    };
    // Tags 1 to 4 run north, east, south, west, and 5 to 8 run clockwise from north-east. Tag 0
    // moves nothing but is accepted and still clears the zoom rectangle; 9 is rejected.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1},  {2, 1, 0},   {3, 0, -1}, {4, -1, 0},
                          {5, 1, 1}, {6, 1, -1}, {7, -1, -1}, {8, -1, 1}};
    // Half of 800 px at 0.2145 px per unit and of 600 px at 0.1747.
    const double stepX = 800 / 0.2145 * 0.5;
    const double stepY = 600 / 0.1747 * 0.5;
    for (const Case& c : cases) {
        Viewport v = standardView();
        const qint64 x = v.originX();
        const qint64 y = v.originY();
        v.beginZoomRectangle({10, 10});
        v.dragZoomRectangle({20, 20});
        ASSERT_TRUE(v.endZoomRectangle());
        EXPECT_TRUE(v.moveByTag(c.tag)) << c.tag;
        // The sum is rounded, not the step: 800 / 0.2145 x 0.5 = 1864.8 moves the origin by 1865
        // units.
        EXPECT_EQ(v.originX(), std::llround(x + c.east * stepX)) << c.tag;
        EXPECT_EQ(v.originY(), std::llround(y + c.north * stepY)) << c.tag;
        EXPECT_FALSE(v.zoomRectShown()) << c.tag;
    }
    Viewport v = standardView();
    EXPECT_FALSE(v.moveByTag(9));
}

// Rounding must not build up. From x, a step of 1864.8 lands on x + 1865, and the step back gives
// x + 0.2, which rounds to x.
TEST(ViewportPan, OppositeStepsReturnToTheSameOrigin) {
    const std::pair<int, int> opposite[] = {{2, 4}, {1, 3}, {5, 7}, {6, 8}};
    for (int distanceTag : {1, 5, 10}) {
        for (const auto& [there, back] : opposite) {
            Viewport v = standardView();
            ASSERT_TRUE(v.setMoveDistanceTag(distanceTag));
            const qint64 x = v.originX();
            const qint64 y = v.originY();
            v.moveByTag(there);
            // Compared as a pair because a straight move changes just one of the two coordinates.
            EXPECT_NE(std::make_pair(v.originX(), v.originY()), std::make_pair(x, y));
            v.moveByTag(back);
            EXPECT_EQ(v.originX(), x) << there << " " << distanceTag;
            EXPECT_EQ(v.originY(), y) << there << " " << distanceTag;
        }
    }
}

// The distance is the tag times ten, in percent of the image size. Tags run from 1 to 10, and a
// rejected one keeps the previous distance.
TEST(ViewportPan, MoveDistanceTags) {
    Viewport v;
    EXPECT_EQ(v.moveDistance(), 50);
    EXPECT_TRUE(v.setMoveDistanceTag(10));
    EXPECT_EQ(v.moveDistance(), 100);
    EXPECT_FALSE(v.setMoveDistanceTag(11));
    EXPECT_FALSE(v.setMoveDistanceTag(0));
    EXPECT_EQ(v.moveDistance(), 100);
}

TEST(ViewportScaleBox, PresetsAndTheScaleBoxBypassTheLimits) {
    Viewport v = standardView();
    // Raises the lower limit above the preset, so that 25000 would be refused or raised if limits
    // applied here.
    v.setScaleLimits(30000, v.maxScale());
    const WorldPoint centre = centreOf(v);
    EXPECT_TRUE(v.applyScalePreset(25000));
    EXPECT_EQ(v.scaleDenominator(), 25000);
    const WorldPoint now = centreOf(v);
    EXPECT_NEAR(now.x, centre.x, 2);
    EXPECT_NEAR(now.y, centre.y, 2);

    EXPECT_TRUE(v.applyScaleText(" 50000000 "));
    EXPECT_EQ(v.scaleDenominator(), 50000000); // above maxScale
    EXPECT_TRUE(v.applyScaleText("1000"));
    EXPECT_EQ(v.scaleDenominator(), 1000); // below minScale
}

// Empty text, letters, zero and negative numbers are turned down before the scale or pixel size is
// touched.
TEST(ViewportScaleBox, TextThatGivesNoScaleChangesNothing) {
    for (const char* text : {"", "abc", "0", "-5000"}) {
        Viewport v = standardView();
        EXPECT_FALSE(v.applyScaleText(text)) << text;
        EXPECT_EQ(v.scaleDenominator(), 20000) << text;
        EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.2145) << text;
    }
}

TEST(ViewportSettings, LoadKeepsTheScaleWithinTheLimitsAndStoreWritesTheView) {
    MainWindowSettings s;
    s.originX = 3100000;
    s.originY = 4200000;
    s.minScale = 5000;
    s.maxScale = 1000000;
    s.scaleDenominator = 2000000;
    Viewport v;
    v.initialise();
    EXPECT_EQ(v.scaleDenominator(), 10000);
    // The loaded limits have to be in force when the scale is checked: 2000000 exceeds the loaded
    // maximum of 1000000 and is lowered to it.
    v.loadSettings(s);
    EXPECT_EQ(v.minScale(), 5000);
    EXPECT_EQ(v.maxScale(), 1000000);
    EXPECT_EQ(v.scaleDenominator(), 1000000);
    EXPECT_EQ(v.originX(), 3100000);

    // Moves the view after loading, so that the stored northing must come from the view and not
    // from the loaded settings. The scale is likewise stored as limited, not as first read.
    v.setOrigin(v.originX(), 4300000);
    MainWindowSettings out;
    v.storeSettings(out);
    EXPECT_EQ(out.originX, 3100000);
    EXPECT_EQ(out.originY, 4300000);
    EXPECT_EQ(out.scaleDenominator, 1000000);
}

} // namespace
} // namespace m27
