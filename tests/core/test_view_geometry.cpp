#include "core/view_geometry.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

// A view whose image shows mesh 533945 exactly: 100 x 100 px, one pixel per
// 100 world units, its bottom-left corner on the mesh's south-west corner.
ViewGeometry meshSizedView() {
    ViewGeometry v;
    v.originX = 39 * 80000 + 5 * 10000;
    v.originY = 53 * 80000 + 4 * 10000;
    v.pixelsPerUnitX = 0.01;
    v.pixelsPerUnitY = 0.01;
    v.imageWidth = 100;
    v.imageHeight = 100;
    return v;
}

TEST(ViewGeometry, ScreenToWorldRoundsTiesToEven) {
    ViewGeometry v;
    v.originX = 1000;
    v.originY = 2000;
    v.pixelsPerUnitX = 2; // two pixels per world unit: odd pixels fall on half units
    v.pixelsPerUnitY = 2;
    v.imageWidth = 800;
    v.imageHeight = 600;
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
        EXPECT_EQ(v.screenToWorldX(c.pixel), c.x) << c.pixel;
        EXPECT_EQ(v.screenToWorldY(c.pixel), c.y) << c.pixel;
    }
}

TEST(ViewGeometry, WorldToScreenRoundsTiesAwayFromZero) {
    ViewGeometry v;
    v.originX = 1000;
    v.originY = 2000;
    v.pixelsPerUnitX = 0.5; // half a pixel per world unit
    v.pixelsPerUnitY = 0.5;
    v.imageHeight = 600;
    EXPECT_EQ(v.worldToScreenX(1005), 3);   // 2.5
    EXPECT_EQ(v.worldToScreenX(995), -3);   // -2.5
    EXPECT_EQ(v.worldToScreenY(2005), 598); // 597.5
    EXPECT_EQ(v.worldToScreenY(1995), 603); // 602.5
    EXPECT_EQ(v.worldToScreen(1004, 2004), QPoint(2, 598));

    // The same half unit read back from the screen goes to the even side.
    ViewGeometry back = v;
    back.pixelsPerUnitX = 2;
    EXPECT_EQ(back.screenToWorldX(5), 1002); // 1002.5
}

TEST(ViewGeometry, NoScaleGivesTheWorldOrigin) {
    ViewGeometry v;
    v.originX = 5000;
    v.originY = 5000;
    v.imageHeight = 100;
    v.pixelsPerUnitX = 0;
    v.pixelsPerUnitY = -1;
    EXPECT_EQ(v.screenToWorldX(10), 0);
    EXPECT_EQ(v.screenToWorldY(10), 0);
}

TEST(ViewGeometry, MeshCodeUnderThePointer) {
    const ViewGeometry v = meshSizedView();
    EXPECT_EQ(v.meshCodeAtScreen(50, 50), "533945");
    EXPECT_EQ(v.meshCodeAtScreen(150, 50), "533946");
    EXPECT_EQ(v.meshCodeAtScreen(50, -50), "533955");

    // The parts are written without padding.
    ViewGeometry low;
    low.originX = 5 * 80000;
    low.originY = 30 * 80000;
    low.pixelsPerUnitX = 1;
    low.pixelsPerUnitY = 1;
    low.imageHeight = 10;
    EXPECT_EQ(low.meshCodeAtScreen(1, 9), "30500");
}

TEST(ViewGeometry, MeshInViewOnlyWhenWhollyInsideTheImage) {
    const ViewGeometry exact = meshSizedView();
    EXPECT_TRUE(exact.containsMesh("533945"));
    EXPECT_FALSE(exact.containsMesh("533946"));
    EXPECT_FALSE(exact.containsMesh("abc"));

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
        v.originX += s.dx;
        v.originY += s.dy;
        EXPECT_FALSE(v.containsMesh("533945")) << s.edge;
    }

    ViewGeometry narrow = exact;
    narrow.imageWidth = 99;
    EXPECT_FALSE(narrow.containsMesh("533945"));
    ViewGeometry wide = exact;
    wide.imageWidth = 300;
    wide.imageHeight = 101;
    EXPECT_TRUE(wide.containsMesh("533945"));
    EXPECT_TRUE(wide.containsMesh("533946"));
}

} // namespace
} // namespace m27
