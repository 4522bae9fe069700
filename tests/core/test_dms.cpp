#include "core/dms.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(Dms, SecondsRoundAndCarry) {
    struct Case {
        double degrees;
        int d;
        int m;
        int s;
    };
    const Case cases[] = {
        {35.5, 35, 30, 0},
        {139.75, 139, 45, 0},
        {35 + 20 / 60.0 + 15.4 / 3600, 35, 20, 15},
        {35 + 20 / 60.0 + 15.6 / 3600, 35, 20, 16},
        {35 + 10 / 60.0 + 59.7 / 3600, 35, 11, 0}, // 59.7 s carries into the minutes
        {35 + 59 / 60.0 + 59.7 / 3600, 36, 0, 0},  // and 60 min into the degrees
        {0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Dms r = degreesToDms(c.degrees);
        EXPECT_EQ(r.degrees, c.d) << c.degrees;
        EXPECT_EQ(r.minutes, c.m) << c.degrees;
        EXPECT_EQ(r.seconds, c.s) << c.degrees;
    }
}

TEST(Dms, TokyoLatLonOfWorld) {
    // South-west corner of mesh 533945: 35 deg 40 min N, 139 deg 37 min 30 s E.
    const LatLon p = tokyoLatLonOfWorld(39 * 80000 + 5 * 10000, 53 * 80000 + 4 * 10000);
    EXPECT_DOUBLE_EQ(p.latitude, 35 + 40 / 60.0);
    EXPECT_DOUBLE_EQ(p.longitude, 139.625);

    const WorldPoint w = worldOfTokyoLatLon(35 + 40 / 60.0, 139.625);
    EXPECT_EQ(w.x, 39 * 80000 + 5 * 10000);
    EXPECT_EQ(w.y, 53 * 80000 + 4 * 10000);
}

TEST(Dms, WorldOfLatLonRoundsTiesToEven) {
    // 1/128 deg of latitude is 937.5 world units, 3/128 is 2812.5; 1/256 deg
    // of longitude past 100 is 312.5 units, 3/256 is 937.5.
    EXPECT_EQ(worldOfTokyoLatLon(1 / 128.0, 100 + 1 / 256.0).y, 938);
    EXPECT_EQ(worldOfTokyoLatLon(3 / 128.0, 100 + 1 / 256.0).y, 2812);
    EXPECT_EQ(worldOfTokyoLatLon(0, 100 + 1 / 256.0).x, 312);
    EXPECT_EQ(worldOfTokyoLatLon(0, 100 + 3 / 256.0).x, 938);
}

} // namespace
} // namespace m27
