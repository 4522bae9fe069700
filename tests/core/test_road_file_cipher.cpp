#include "core/road_file_cipher.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(RoadFileCipher, RoundTripsEveryByteValueAndKeepsTheLength) {
    QByteArray plain;
    for (int i = 0; i < 3 * 256; ++i)
        plain.append(char(i * 7 + 3));
    const QByteArray stored = scrambleRoadFile(plain);
    EXPECT_EQ(stored.size(), plain.size());
    EXPECT_NE(stored, plain);
    EXPECT_EQ(unscrambleRoadFile(stored), plain);
    EXPECT_TRUE(unscrambleRoadFile(QByteArray()).isEmpty());
}

TEST(RoadFileCipher, FollowsTheStateRuleByteByByte) {
    // Worked by hand with M = 3, A = 5, K0 = 0x1234: the first output byte
    // is the stored byte XOR 0x12; the state then becomes
    // ((p + 0x34) mod 256) * 3 + 5.
    const RoadFileCipherKey key{3, 5, 0x1234};
    const QByteArray stored("\x41\x00", 2);
    const QByteArray plain = unscrambleRoadFile(stored, key);
    const auto p0 = std::uint8_t(0x41 ^ 0x12);
    EXPECT_EQ(std::uint8_t(plain[0]), p0);
    const std::uint16_t k1 = std::uint16_t(((p0 + 0x34) & 0xFF) * 3 + 5);
    EXPECT_EQ(std::uint8_t(plain[1]), std::uint8_t(0x00 ^ (k1 >> 8)));
}

TEST(RoadFileCipher, AnotherKeyDoesNotRead) {
    const QByteArray plain("533946 0001000200113300010010");
    const QByteArray stored = scrambleRoadFile(plain);
    RoadFileCipherKey other = kRoadFileCipherKey;
    other.startKey ^= 0x0100;
    EXPECT_NE(unscrambleRoadFile(stored, other), plain);
}

} // namespace
} // namespace m27
