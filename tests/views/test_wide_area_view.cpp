// The wide-area map without its window: the main view chosen by a click or a
// rectangle on a region's picture, the pointer's drag, and the regions read
// from "TBAREA".
#include "map/viewport.h"
#include "test_view.h"
#include "views/wide_area_view.h"
#include "wide_area_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace m27;

namespace {

constexpr QSize kMainImage(800, 650);
constexpr qint32 kMinScale = 2500;
constexpr qint64 kMaxScale = 12000000;

WideAreaRegion region(qint64 scale, qint64 originX = 3300000, qint64 originY = 3500000) {
    WideAreaRegion r;
    r.number = 3;
    r.originX = originX;
    r.originY = originY;
    r.scaleDenominator = scale;
    r.metresPerUnitX = 1.1349;
    r.metresPerUnitY = 0.9243;
    return r;
}

// The picture's pixels per world unit, from their definition: one world unit
// is X_HI metres on the ground, X_HI * 1000 / Scale millimetres on a screen of
// 96 pixels per inch.
double pictureUnitsX(const WideAreaRegion& r, double px) {
    return double(r.originX) +
           px / (1000.0 / double(r.scaleDenominator) / 25.4 * 96 * r.metresPerUnitX);
}
double pictureUnitsY(const WideAreaRegion& r, double py) {
    return double(r.originY) +
           (620 - py) / (1000.0 / double(r.scaleDenominator) / 25.4 * 96 * r.metresPerUnitY);
}

// A main view somewhere else entirely, at a scale no case gives.
Viewport mainView(qint32 minScale = kMinScale) {
    Viewport v = test::testViewAt(100, 200, 777777, kMainImage);
    v.setScaleLimits(minScale, kMaxScale);
    return v;
}

} // namespace

TEST(WideAreaView, ALeftClickCentresTheMainMapAt80000OnThePointUnderIt) {
    const WideAreaRegion kanto = region(1000000);
    const WideAreaFrame frame(kanto, 96);
    for (const QPoint at : {QPoint(340, 310), QPoint(0, 619), QPoint(679, 0)}) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        Viewport view = mainView();
        ASSERT_TRUE(centreOnPicturePoint(view, frame, at));
        EXPECT_EQ(view.scaleDenominator(), 80000);
        // The pixel size followed the new scale before the view was centred.
        EXPECT_NEAR(view.pixelsPerUnitX(), 1000.0 / 80000 / 25.4 * 96 * view.metresPerUnitX(),
                    0.0001);
        const double centreX = view.originX() + kMainImage.width() / view.pixelsPerUnitX() / 2;
        const double centreY = view.originY() + kMainImage.height() / view.pixelsPerUnitY() / 2;
        EXPECT_NEAR(centreX, pictureUnitsX(kanto, at.x()), 1.0);
        EXPECT_NEAR(centreY, pictureUnitsY(kanto, at.y()), 1.0);
    }
}

TEST(WideAreaView, ARectangleBecomesTheMainViewAtItsLargerShare) {
    struct Case {
        const char* name;
        QPoint fixed, moving;
        qint64 regionScale;
        qint64 scale;     // of the main view
        QPoint lowerLeft; // the picture pixel at the main view's lower-left corner
    };
    const Case cases[] = {
        {"a quarter as wide, half as tall", {100, 500}, {270, 190}, 1000000, 500000, {100, 500}},
        {"the same dragged the other way", {270, 190}, {100, 500}, 1000000, 500000, {100, 500}},
        {"half as wide, a quarter as tall", {340, 0}, {0, 155}, 1000000, 500000, {0, 155}},
        // 1471 across and 1613 down are both below the minimum.
        {"one pixel each way at 1:1000000", {10, 10}, {11, 11}, 1000000, kMinScale, {10, 11}},
        // 2941.18 across, nothing down.
        {"one pixel across at 1:2000000", {10, 10}, {11, 10}, 2000000, 2941, {10, 10}},
        {"beyond the maximum scale", {0, 0}, {680, 620}, 20000000, 20000000, {0, 620}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WideAreaRegion r = region(c.regionScale);
        Viewport view = mainView();
        viewPictureRectangle(view, WideAreaFrame(r, 96), c.fixed, c.moving);
        EXPECT_EQ(view.scaleDenominator(), c.scale);
        EXPECT_EQ(view.originX(), std::llround(pictureUnitsX(r, c.lowerLeft.x())));
        EXPECT_EQ(view.originY(), std::llround(pictureUnitsY(r, c.lowerLeft.y())));
    }
}

TEST(WideAreaView, ARectangleThatCannotBeComputedGivesTheMinimumScale) {
    constexpr qint32 kOtherMinimum = 3100;
    {
        SCOPED_TRACE("the side times the scale beyond 64 bits");
        Viewport view = mainView(kOtherMinimum);
        viewPictureRectangle(view, WideAreaFrame(region(qint64(1) << 62), 96), {10, 10},
                             {200, 300});
        EXPECT_EQ(view.scaleDenominator(), kOtherMinimum);
    }
    {
        SCOPED_TRACE("the origin beyond the world's range");
        Viewport view = mainView(kOtherMinimum);
        const WideAreaRegion far = region(1000000, qint64(9200000000000000000));
        viewPictureRectangle(view, WideAreaFrame(far, 96), {10, 10}, {200, 300});
        EXPECT_EQ(view.scaleDenominator(), kOtherMinimum);
        EXPECT_EQ(view.originX(), 100);
    }
}

TEST(WideAreaView, ThePointerChoosesOnALeftPressOrOnTheReleaseOfAMovedDrag) {
    const WideAreaFrame frame(region(1000000), 96);
    using Outcome = WideAreaPointer::Outcome;
    WideAreaPointer pointer;
    Viewport view = mainView();

    // A right click without movement: nothing chosen, the window stays open.
    EXPECT_EQ(pointer.press(view, frame, {50, 60}, false), Outcome::Repaint);
    EXPECT_EQ(pointer.rubberBand(), QRect(50, 60, 1, 1));
    EXPECT_EQ(pointer.release(view, frame), Outcome::Repaint);
    EXPECT_FALSE(pointer.rubberBand());
    EXPECT_EQ(view.scaleDenominator(), 777777);
    EXPECT_EQ(view.originX(), 100);
    EXPECT_EQ(pointer.move({80, 90}), Outcome::Nothing);

    // A drag: the band follows the pointer, the release takes its last corner.
    EXPECT_EQ(pointer.press(view, frame, {100, 500}, false), Outcome::Repaint);
    EXPECT_EQ(pointer.move({200, 300}), Outcome::Repaint);
    EXPECT_EQ(pointer.move({270, 190}), Outcome::Repaint);
    EXPECT_EQ(pointer.rubberBand(), QRect(QPoint(100, 190), QPoint(270, 500)));
    EXPECT_EQ(pointer.release(view, frame), Outcome::ViewChosen);
    EXPECT_EQ(view.scaleDenominator(), 500000);

    // A left press during a drag chooses the point at once.
    Viewport clicked = mainView();
    pointer.reset();
    pointer.press(clicked, frame, {100, 500}, false);
    pointer.move({150, 550});
    EXPECT_EQ(pointer.press(clicked, frame, {340, 310}, true), Outcome::ViewChosen);
    EXPECT_FALSE(pointer.dragging());
    EXPECT_EQ(clicked.scaleDenominator(), 80000);

    // A region without usable values takes no pointer at all.
    Viewport untouched = mainView();
    const WideAreaFrame noScale(region(0), 96);
    pointer.reset();
    EXPECT_EQ(pointer.press(untouched, noScale, {340, 310}, true), Outcome::Nothing);
    EXPECT_EQ(pointer.press(untouched, noScale, {10, 10}, false), Outcome::Nothing);
    EXPECT_EQ(untouched.scaleDenominator(), 777777);
    EXPECT_EQ(untouched.originX(), 100);
}

TEST(WideAreaView, RegionsAreReadByNumberAndWhatCannotBeShownIsSaid) {
    const TableStore& store = test::wideAreaStore();

    const WideAreaRegionLoad kanto = loadWideAreaRegion(store, 2);
    EXPECT_TRUE(kanto.problem.isEmpty()) << kanto.problem.toStdString();
    ASSERT_TRUE(kanto.region);
    EXPECT_EQ(kanto.region->number, 3);
    EXPECT_EQ(kanto.region->originX, 3300003);
    EXPECT_EQ(kanto.region->scaleDenominator, 1000000);
    EXPECT_DOUBLE_EQ(kanto.region->metresPerUnitY, 0.9243);
    EXPECT_EQ(kanto.picture.size(), QSize(680, 620));

    struct Case {
        int index;
        const char* words[2]; // the region's name and what is wrong
    };
    const Case unusable[] = {
        {3, {"関東諸島部", "画像"}},
        {4, {"北陸地方", "縮尺"}},
        {5, {"中部地方", "ありません"}},
    };
    for (const Case& c : unusable) {
        SCOPED_TRACE(c.index);
        const WideAreaRegionLoad load = loadWideAreaRegion(store, c.index);
        for (const char* word : c.words)
            EXPECT_TRUE(load.problem.contains(QString::fromUtf8(word)))
                << load.problem.toStdString();
    }

    const TableStore closed;
    EXPECT_FALSE(loadWideAreaRegion(closed, 2).problem.isEmpty());
}
