/*
 * Checks the table that moves positions between the Tokyo datum and the world datum by means of
 * known mesh corners. DatumTable::load turns packed corner rows into entries numbered from 1, and
 * the conversions then take the first entry that encloses a point and scale its latitude and
 * longitude by corner ratios. The text versions do the same on strings, which they overwrite.
 * worldDatumPositionInMesh needs no table: it takes the rows directly and interpolates between the
 * corners of one mesh.
 */
#include "core/datum_table.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

// The parts are simply added, so this suits angles that are not negative: deg(139, 37, 30) is
// 139.625.
double deg(int d, int m, double s) {
    return d + m / 60.0 + s / 3600.0;
}

// Mesh 533945 spans 35 deg 40-45 min N and 139 deg 37.5-45 min E in the
// Tokyo datum. The world-datum corners are shifted by slightly different
// amounts, so a formula that took the wrong corner would give another value.
QVector<DatumRow> mesh533945Rows() {
    // A row is the code, the corner number, the Tokyo latitude and longitude, then the world
    // latitude and longitude, all packed as degrees, minutes and seconds. Corner 1 is north-west,
    // 2 south-west, 3 north-east and 4 south-east. Keep corner 4 last, because a test below drops
    // it with removeLast.
    return {
        {"533945", 1, 354500, 1393730, 354511.6, 1393718.4},
        {"533945", 2, 354000, 1393730, 354011.5, 1393718.0},
        {"533945", 3, 354500, 1394500, 354511.8, 1394448.3},
        {"533945", 4, 354000, 1394500, 354011.4, 1394448.2},
    };
}

TEST(DatumTable, PackedAnglesToDegrees) {
    // The digits split from the right, two for seconds and two for minutes: 1393718.4 is 139 deg
    // 37 min 18.4 s.
    EXPECT_DOUBLE_EQ(packedDmsToDegrees(354000), deg(35, 40, 0));
    EXPECT_DOUBLE_EQ(packedDmsToDegrees(1394500.5), deg(139, 45, 0.5));
    EXPECT_DOUBLE_EQ(packedDmsToDegrees(1393718.4), deg(139, 37, 18.4));
    EXPECT_DOUBLE_EQ(packedDmsToDegrees(0), 0.0);
}

TEST(DatumTable, FormatKeepsThreeIntegerDigitsAndFourteenDecimals) {
    EXPECT_EQ(formatDatumDegrees(5.5), "005.50000000000000");
    EXPECT_EQ(formatDatumDegrees(35.25), "035.25000000000000");
    EXPECT_EQ(formatDatumDegrees(139.125), "139.12500000000000");
    EXPECT_EQ(formatDatumDegrees(1234.5), "1234.50000000000000");
    // The sign comes before the padding and does not use up one of the three digits.
    EXPECT_EQ(formatDatumDegrees(-1.25), "-001.25000000000000");
    // A negative value that rounds to zero must lose its sign, or the text would read as minus
    // zero.
    EXPECT_EQ(formatDatumDegrees(-1e-20), "000.00000000000000");
}

TEST(DatumTable, LoadGroupsConsecutiveRowsOfOneCode) {
    QVector<DatumRow> rows = mesh533945Rows();
    rows.append({"533946", 1, 354500, 1394500, 0, 0});
    rows.append({"533946", 9, 1, 1, 1, 1}); // no such corner
    rows.append({"533945", 2, 1, 1, 1, 1}); // the code again, not next to its rows
    DatumTable table;
    // The result counts codes left out for lack of room, so the row with corner 9 does not show up
    // in it.
    EXPECT_EQ(table.load(rows), 0);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.entry(1).meshCode, "533945");
    EXPECT_DOUBLE_EQ(table.entry(1).corner(3).jgdLatitude, deg(35, 45, 11.8));
    EXPECT_DOUBLE_EQ(table.entry(1).corner(4).tokyoLongitude, deg(139, 45, 0));
    EXPECT_EQ(table.entry(2).meshCode, "533946");
    EXPECT_DOUBLE_EQ(table.entry(2).corner(1).tokyoLatitude, deg(35, 45, 0));
    // A corner without a row stays at zero.
    EXPECT_EQ(table.entry(2).corner(2).tokyoLatitude, 0.0);
    EXPECT_EQ(table.entry(3).meshCode, "533945");

    // Loading again replaces the entries instead of adding to them: three become one.
    table.load(mesh533945Rows());
    EXPECT_EQ(table.count(), 1);
}

TEST(DatumTable, CodesBeyondTheCapacityAreLeftOutAndCounted) {
    QVector<DatumRow> rows;
    for (int i = 0; i < DatumTable::kCapacity + 2; ++i) {
        const QString code = QString::number(100000 + i);
        // Two rows for each code show that the overflow is counted by code: the last two codes
        // bring four rows but give 2.
        rows.append({code, 1, 1, 1, 1, 1});
        rows.append({code, 2, 2, 2, 2, 2});
    }
    DatumTable table;
    EXPECT_EQ(table.load(rows), 2);
    ASSERT_EQ(table.count(), DatumTable::kCapacity);
    const DatumEntry& last = table.entry(DatumTable::kCapacity);
    EXPECT_EQ(last.meshCode, QString::number(100000 + DatumTable::kCapacity - 1));
    // The last entry must still take its second row although the table is already full when that
    // row arrives.
    EXPECT_DOUBLE_EQ(last.corner(2).tokyoLatitude, packedDmsToDegrees(2));
}

TEST(DatumTable, ConvertsAPointInsideAnEntryBothWays) {
    DatumTable table;
    table.load(mesh533945Rows());

    QString lat = "35.7";
    QString lon = "139.7";
    // Both strings are replaced in place, so from here on they hold world-datum values.
    ASSERT_TRUE(table.tokyoTextsToJgd(lat, lon));
    // Latitude scales with the north-west corner, longitude with the south-west.
    const double jgdLat = deg(35, 45, 11.6) * 35.7 / deg(35, 45, 0);
    // The ratio is the corner's world value over its Tokyo value, here about 139.62167 / 139.625,
    // slightly below one, which moves the point west.
    const double jgdLon = deg(139, 37, 18.0) * 139.7 / deg(139, 37, 30);
    EXPECT_NEAR(lat.toDouble(), jgdLat, 1e-12);
    EXPECT_NEAR(lon.toDouble(), jgdLon, 1e-12);
    // Three integer digits, the point and fourteen decimals make 18 characters.
    EXPECT_EQ(lat.size(), 18);
    EXPECT_EQ(lon.size(), 18);
    EXPECT_TRUE(lat.startsWith("035.7"));
    EXPECT_GT(jgdLat, 35.7); // the world datum lies north-west of the Tokyo one here
    EXPECT_LT(jgdLon, 139.7);

    // The way back starts from the texts just written, so the tolerance also has to cover their
    // rounding to fourteen decimals.
    ASSERT_TRUE(table.jgdTextsToTokyo(lat, lon));
    EXPECT_NEAR(lat.toDouble(), 35.7, 1e-12);
    EXPECT_NEAR(lon.toDouble(), 139.7, 1e-12);
}

TEST(DatumTable, ThePointOnTheEdgeBelongsToTheFirstEntry) {
    QVector<DatumRow> rows = mesh533945Rows();
    // The neighbour to the east shares the edge at 139 deg 45 min.
    rows.append({"533946", 1, 354500, 1394500, 354511.0, 1394448.0});
    rows.append({"533946", 2, 354000, 1394500, 354011.0, 1394448.0});
    rows.append({"533946", 3, 354500, 1395230, 354511.0, 1395218.0});
    rows.append({"533946", 4, 354000, 1395230, 354011.0, 1395218.0});
    DatumTable table;
    table.load(rows);
    // Both meshes enclose longitude 139.75, so the order in the table decides and the ratio of
    // 533945 applies.
    const std::optional<LatLon> edge = table.tokyoToJgd({35.7, 139.75});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->longitude, deg(139, 37, 18.0) * 139.75 / deg(139, 37, 30), 1e-12);
    // Only 533946 encloses 139.8, which shows that the second entry is in use as well.
    const std::optional<LatLon> east = table.tokyoToJgd({35.7, 139.8});
    ASSERT_TRUE(east);
    EXPECT_NEAR(east->longitude, deg(139, 44, 48.0) * 139.8 / deg(139, 45, 0), 1e-12);
}

TEST(DatumTable, AWideEntryEarlierInTheTableStillComesFirst) {
    // A damaged entry spanning 30-40 N and 130-145 E with a shift of one
    // second, before or after the mesh that also encloses the point.
    const QVector<DatumRow> wide = {
        {"WIDE", 1, 400000, 1300000, 400001, 1300001},
        {"WIDE", 2, 300000, 1300000, 300001, 1300001},
        {"WIDE", 3, 400000, 1450000, 400001, 1450001},
    };
    // Both entries enclose this point, so the latitude tells which one was taken. WIDE has no row
    // for corner 4 and must be found without it.
    const LatLon tokyo{deg(35, 42, 0), deg(139, 40, 0)};
    // The wide ratio is about 1.000007 and that of the mesh about 1.00009, far enough apart to
    // tell them from each other.
    const double wideLatitude = tokyo.latitude * deg(40, 0, 1) / deg(40, 0, 0);

    DatumTable wideFirst;
    wideFirst.load(wide + mesh533945Rows());
    ASSERT_TRUE(wideFirst.tokyoToJgd(tokyo));
    EXPECT_DOUBLE_EQ(wideFirst.tokyoToJgd(tokyo)->latitude, wideLatitude);

    DatumTable meshFirst;
    meshFirst.load(mesh533945Rows() + wide);
    ASSERT_TRUE(meshFirst.tokyoToJgd(tokyo));
    EXPECT_DOUBLE_EQ(meshFirst.tokyoToJgd(tokyo)->latitude,
                     tokyo.latitude * deg(35, 45, 11.6) / deg(35, 45, 0));
    // Far from the mesh only the wide entry encloses the point.
    EXPECT_DOUBLE_EQ(meshFirst.tokyoToJgd({deg(31, 0, 0), deg(131, 0, 0)})->latitude,
                     deg(31, 0, 0) * deg(40, 0, 1) / deg(40, 0, 0));
}

TEST(DatumTable, PositionsOutsideEveryEntryOrNotNumbersStayAsTheyWere) {
    DatumTable table;
    table.load(mesh533945Rows());
    struct Case {
        QString lat;
        QString lon;
    };
    // The first three points are numbers but lie east, north and south of the mesh. The others
    // fail as numbers, the last one because of its decimal comma.
    const Case cases[] = {
        {"35.7", "140.0"}, {"36.0", "139.7"}, {"35.6", "139.7"},
        {"", "139.7"},     {"abc", "139.7"},  {"35.7", "139,7"},
    };
    for (const Case& c : cases) {
        QString lat = c.lat;
        QString lon = c.lon;
        EXPECT_FALSE(table.tokyoTextsToJgd(lat, lon)) << c.lat.toStdString();
        EXPECT_FALSE(table.jgdTextsToTokyo(lat, lon)) << c.lat.toStdString();
        // Neither text may change, even when only one of the two is unusable.
        EXPECT_EQ(lat, c.lat);
        EXPECT_EQ(lon, c.lon);
    }
    EXPECT_FALSE(DatumTable().tokyoToJgd({35.7, 139.7}));
}

TEST(DatumTable, WorldDatumPositionInsideAKnownMesh) {
    const QVector<DatumRow> rows = mesh533945Rows();
    // Mesh 533945 splits into 53, 39, 4 and 5. World x uses 39 and the column 5, world y uses 53
    // and the row 4.
    const double west = 39 * 80000 + 5 * 10000;
    const double south = 53 * 80000 + 4 * 10000;
    const std::optional<LatLon> p =
        worldDatumPositionInMesh("533945", rows, west + 5000.9, south + 2500.7);
    ASSERT_TRUE(p);
    // Latitude runs from the south-west to the north-west corner and longitude from the south-west
    // to the south-east, so 2500 of 10000 units is a quarter of the way north and 5000 is half way
    // east.
    const double swLat = deg(35, 40, 11.5);
    const double nwLat = deg(35, 45, 11.6);
    const double swLon = deg(139, 37, 18.0);
    const double seLon = deg(139, 44, 48.2);
    // The local position is truncated to whole units: 5000 and 2500.
    EXPECT_NEAR(p->latitude, swLat + 2500 * (nwLat - swLat) / 10000, 1e-12);
    EXPECT_NEAR(p->longitude, swLon + 5000 * (seLon - swLon) / 10000, 1e-12);

    const std::optional<LatLon> corner = worldDatumPositionInMesh("533945", rows, west, south);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->latitude, swLat, 1e-12);
    EXPECT_NEAR(corner->longitude, swLon, 1e-12);

    EXPECT_FALSE(worldDatumPositionInMesh("533945", {}, west, south));
    EXPECT_FALSE(worldDatumPositionInMesh("533946", rows, west, south)); // rows of another mesh
    QVector<DatumRow> withoutSouthEast = rows;
    // This drops corner 4, without which the longitude has no eastern end to interpolate to.
    withoutSouthEast.removeLast();
    EXPECT_FALSE(worldDatumPositionInMesh("533945", withoutSouthEast, west, south));
}

} // namespace
} // namespace m27
