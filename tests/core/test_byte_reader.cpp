/*
 * Checks that integers and doubles are read from a byte array at a given offset, big-endian when
 * the last argument is true, and that a read which doesn't fit gives zero.
 */
#include "core/byte_reader.h"

#include <gtest/gtest.h>
#include <limits>

namespace m27 {
namespace {

// Taking quint8 lets values above 0x7F stand in the braces without a narrowing error.
QByteArray bytes(std::initializer_list<quint8> values) {
    QByteArray result;
    for (quint8 v : values)
        result.append(char(v));
    return result;
}

TEST(ByteReader, Int32InBothByteOrders) {
    const QByteArray data = bytes({0x00, 0x00, 0x27, 0x0A, 0xFF, 0xFF, 0xFF, 0xFE});
    EXPECT_EQ(readInt32(data, 0, true), 0x270A); // the shapefile file code 9994
    EXPECT_EQ(readInt32(data, 0, false), 0x0A270000);
    EXPECT_EQ(readInt32(data, 4, true), -2);
    EXPECT_EQ(readInt32(data, 4, false), qint32(0xFEFFFFFF));
    // Offset 2 spans both values, 27 0A FF FF, so offsets need no alignment.
    EXPECT_EQ(readInt32(data, 2, true), 0x270AFFFF);
}

TEST(ByteReader, DoubleInBothByteOrders) {
    // 1.5 is 3F F8 00 00 00 00 00 00 in IEEE 754.
    const QByteArray big = bytes({0xAA, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0});
    const QByteArray little = bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F});
    // The leading 0xAA shifts the double to offset 1.
    EXPECT_EQ(readDouble(big, 1, true), 1.5);
    EXPECT_EQ(readDouble(little, 0, false), 1.5);
    // -139.75: C0 61 78 00 00 00 00 00
    const QByteArray lon = bytes({0, 0, 0, 0, 0, 0x78, 0x61, 0xC0});
    EXPECT_EQ(readDouble(lon, 0, false), -139.75);
}

TEST(ByteReader, ReadingPastTheEndGivesZero) {
    const QByteArray data = bytes({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(readInt32(data, 4, false), 0x08070605); // last four bytes still read
    // Only three bytes remain from offset 5.
    EXPECT_EQ(readInt32(data, 5, false), 0);
    EXPECT_EQ(readInt32(data, -1, false), 0);
    EXPECT_EQ(readInt32(QByteArray(), 0, true), 0);
    EXPECT_EQ(readDouble(data, 1, true), 0.0);
    // Adding 8 to this offset would overflow.
    EXPECT_EQ(readDouble(data, std::numeric_limits<qsizetype>::max(), true), 0.0);
}

} // namespace
} // namespace m27
