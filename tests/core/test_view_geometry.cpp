#include "core/view_geometry.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

// A view whose image shows mesh 533945 exactly: 100 x 100 px, one pixel per
// 100 world units, its bottom-left corner on the mesh's south-west corner.
ViewGeometry meshSizedView() {
    ViewGeometry v;
    v.Origin_X = 39 * 80000 + 5 * 10000;
    v.Origin_Y = 53 * 80000 + 4 * 10000;
    v.X_SET = 0.01;
    v.Y_SET = 0.01;
    v.CRT_W = 100;
    v.CRT_H = 100;
    return v;
}

TEST(ViewGeometry, ScreenToWorldRoundsTiesToEven) {
    ViewGeometry v;
    v.Origin_X = 1000;
    v.Origin_Y = 2000;
    v.X_SET = 2; // two pixels per world unit: odd pixels fall on half units
    v.Y_SET = 2;
    v.CRT_W = 800;
    v.CRT_H = 600;
    struct Case {
        double pixel;
        qint64 x;
        qint64 y;
    };
    const Case cases[] = {
        {0, 1000, 2300}, {1, 1000, 2300}, // 1000.5 -> 1000, 2299.5 -> 2300
        {3, 1002, 2298},                  // 1001.5 -> 1002, 2298.5 -> 2298
        {4, 1002, 2298}, {600, 1300, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v.CrtToDRM_X(c.pixel), c.x) << c.pixel;
        EXPECT_EQ(v.CrtToDRM_Y(c.pixel), c.y) << c.pixel;
    }
}

TEST(ViewGeometry, WorldToScreenRoundsTiesAwayFromZero) {
    ViewGeometry v;
    v.Origin_X = 1000;
    v.Origin_Y = 2000;
    v.X_SET = 0.5; // half a pixel per world unit
    v.Y_SET = 0.5;
    v.CRT_H = 600;
    EXPECT_EQ(v.worldToScreenX(1005), 3);   // 2.5
    EXPECT_EQ(v.worldToScreenX(995), -3);   // -2.5
    EXPECT_EQ(v.worldToScreenY(2005), 598); // 597.5
    EXPECT_EQ(v.worldToScreenY(1995), 603); // 602.5
    EXPECT_EQ(v.worldToScreen(1004, 2004), QPoint(2, 598));

    // The same half unit read back from the screen goes to the even side.
    ViewGeometry back = v;
    back.X_SET = 2;
    EXPECT_EQ(back.CrtToDRM_X(5), 1002); // 1002.5
}

TEST(ViewGeometry, NoScaleGivesTheWorldOrigin) {
    ViewGeometry v;
    v.Origin_X = 5000;
    v.Origin_Y = 5000;
    v.CRT_H = 100;
    v.X_SET = 0;
    v.Y_SET = -1;
    EXPECT_EQ(v.CrtToDRM_X(10), 0);
    EXPECT_EQ(v.CrtToDRM_Y(10), 0);
}

TEST(ViewGeometry, MeshCodeUnderThePointer) {
    const ViewGeometry v = meshSizedView();
    EXPECT_EQ(v.CrtToDRM2M(50, 50), "533945");
    EXPECT_EQ(v.CrtToDRM2M(150, 50), "533946");
    EXPECT_EQ(v.CrtToDRM2M(50, -50), "533955");

    // The parts are written without padding.
    ViewGeometry low;
    low.Origin_X = 5 * 80000;
    low.Origin_Y = 30 * 80000;
    low.X_SET = 1;
    low.Y_SET = 1;
    low.CRT_H = 10;
    EXPECT_EQ(low.CrtToDRM2M(1, 9), "30500");
}

TEST(ViewGeometry, MeshInViewOnlyWhenWhollyInsideTheImage) {
    const ViewGeometry exact = meshSizedView();
    EXPECT_TRUE(exact.FUNC_M2_INVIEW("533945"));
    EXPECT_FALSE(exact.FUNC_M2_INVIEW("533946"));
    EXPECT_FALSE(exact.FUNC_M2_INVIEW("abc"));

    // Moving the image one pixel in any direction pushes one edge of the mesh
    // one pixel outside.
    struct Shift {
        const char* edge;
        qint64 dx;
        qint64 dy;
    };
    const Shift shifts[] = {
        {"west", 100, 0}, {"east", -100, 0}, {"south", 0, 100}, {"north", 0, -100}};
    for (const Shift& s : shifts) {
        ViewGeometry v = exact;
        v.Origin_X += s.dx;
        v.Origin_Y += s.dy;
        EXPECT_FALSE(v.FUNC_M2_INVIEW("533945")) << s.edge;
    }

    ViewGeometry narrow = exact;
    narrow.CRT_W = 99;
    EXPECT_FALSE(narrow.FUNC_M2_INVIEW("533945"));
    ViewGeometry wide = exact;
    wide.CRT_W = 300;
    wide.CRT_H = 101;
    EXPECT_TRUE(wide.FUNC_M2_INVIEW("533945"));
    EXPECT_TRUE(wide.FUNC_M2_INVIEW("533946"));
}

} // namespace
} // namespace m27
