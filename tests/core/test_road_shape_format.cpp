/*
 * Checks the fixed-column text lines that hold a road link's shape: formatRoadShapeLink writes a
 * link as lines of 16 point slots, and readRoadShapeLine turns one line back into fields. Points,
 * lines and slots are numbered from 1 in the format, while the lists and arrays that hold them
 * start at 0, hence the "- 1" at each access. Blank, damaged or cut-off columns read as zero or
 * empty instead of failing.
 */
#include "core/road_shape_format.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

// Seventeen points is one more than a line holds, the smallest count that needs a second line.
RoadShapeLink seventeenPointLink() {
    RoadShapeLink link;
    link.meshCode = QStringLiteral("533946");
    link.node1 = QStringLiteral("0012");
    link.node2 = QStringLiteral("0345");
    link.sectionNo = QStringLiteral("13300010010");
    link.roadKind = 3;
    link.managementCode = 4;
    link.routeNo = 1;
    link.linkClass = 1;
    link.serviceCode = 1;
    link.sectionCount = 2;
    // Each point differs from the others, (100, 9997), (200, 9994) and so on, so one read from the
    // wrong slot is noticed.
    for (int k = 1; k <= 17; ++k)
        link.points.append(QPoint(k * 100, 10000 - k * 3));
    link.points[16] = QPoint(10000, 0); // the widest values a slot holds
    return link;
}

TEST(RoadShapeFormat, SeventeenPointsTakeTwoLinesAndReadBack) {
    const RoadShapeLink link = seventeenPointLink();
    const QList<QByteArray> lines = formatRoadShapeLink(link);
    ASSERT_EQ(lines.size(), 2);
    for (const QByteArray& line : lines)
        EXPECT_EQ(line.size(), kRoadShapeLineLength);

    const RoadShapeLine first = readRoadShapeLine(lines[0]);
    EXPECT_EQ(first.node1, QStringLiteral("0012"));
    EXPECT_EQ(first.node2, QStringLiteral("0345"));
    EXPECT_EQ(first.lineNumber, 1);
    EXPECT_EQ(first.sectionNo, QStringLiteral("13300010010"));
    EXPECT_EQ(first.roadKind, 3);
    EXPECT_EQ(first.managementCode, 4);
    EXPECT_EQ(first.linkClass, 1);
    EXPECT_EQ(first.serviceCode, 1);
    // The count is that of the whole link, not of the 16 points on this line.
    EXPECT_EQ(first.pointCount, 17);
    EXPECT_EQ(first.sectionCount, 2);

    // Point k stands on line ceil(k / 16), slot ((k - 1) mod 16) + 1.
    for (int k = 1; k <= 17; ++k) {
        // For k = 17 the line is 2 and the slot is 1, so the point is found in lines[1] at
        // shapePoints[0].
        const RoadShapeLine line = readRoadShapeLine(lines[roadShapeLineOfPoint(k) - 1]);
        EXPECT_EQ(line.shapePoints[std::size_t(roadShapeSlotOfPoint(k) - 1)], link.points[k - 1])
            << "point " << k;
    }
    const RoadShapeLine second = readRoadShapeLine(lines[1]);
    EXPECT_EQ(second.lineNumber, 2);
    // Column 42 starts slot 1. Each coordinate is right-aligned in five characters, so 10000 fills
    // its half and 0 gets four blanks.
    EXPECT_EQ(QByteArrayView(lines[1]).sliced(42, 10), QByteArrayView("10000    0"));
    // Slots after the last point are blank and read as 0.
    EXPECT_EQ(second.shapePoints[1], QPoint(0, 0));
    EXPECT_EQ(readRoadShapeSlot(lines[1], 2), QPoint(0, 0));
}

TEST(RoadShapeFormat, ColumnsStandWhereTheLayoutPutsThem) {
    RoadShapeLink link = seventeenPointLink();
    link.points.resize(2);
    const QByteArray line = formatRoadShapeLink(link).value(0);
    EXPECT_EQ(line.left(6), QByteArray("533946"));
    EXPECT_EQ(line.mid(6, 8), QByteArray("00120345"));
    EXPECT_EQ(line.mid(14, 3), QByteArray("  1"));
    EXPECT_EQ(line.mid(17, 11), QByteArray("13300010010"));
    EXPECT_EQ(line.mid(38, 4), QByteArray("   2"));
    EXPECT_EQ(line.mid(42, 10), QByteArray("  100 9997"));
    // Sixteen slots of ten characters from column 42 end at column 201, so this column lies behind
    // the points.
    EXPECT_EQ(line.at(203), '2');
}

TEST(RoadShapeFormat, BlankOrDamagedColumnsReadAsZero) {
    RoadShapeLink link;
    link.node1 = QStringLiteral("Z001");
    link.node2 = QStringLiteral("0002");
    link.points = {QPoint(1, 2)};
    QByteArray line = formatRoadShapeLink(link).value(0);
    // The column held "   1" and now holds "x  1", which must give 0 and not the 1 that is still
    // legible.
    line[38] = 'x'; // point count column damaged
    const RoadShapeLine r = readRoadShapeLine(line);
    EXPECT_TRUE(r.sectionNo.isEmpty());
    EXPECT_EQ(r.node1, QStringLiteral("Z001"));
    EXPECT_EQ(r.pointCount, 0);
    // A short line reads its missing columns as blank.
    const RoadShapeLine shortLine = readRoadShapeLine(QByteArrayView("533946 0001"));
    EXPECT_EQ(shortLine.lineNumber, 0);
    EXPECT_EQ(shortLine.shapePoints[0], QPoint(0, 0));
}

} // namespace
} // namespace m27
