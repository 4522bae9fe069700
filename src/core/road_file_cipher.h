#pragma once

#include <QByteArray>
#include <cstdint>

// The road shape files are stored scrambled by a byte-wise stream cipher with
// a 16-bit state. The generator of the files and the viewer share these
// constants: a file written with other values reads as garbage.
namespace m27 {

struct RoadFileCipherKey {
    std::uint16_t multiplier; // M
    std::uint16_t addend;     // A
    std::uint16_t startKey;   // K0
};

// The constants every road shape file of the installed tree is written with.
inline constexpr RoadFileCipherKey kRoadFileCipherKey{0x3A5D, 0x2F1B, 0x7C29};

// Stored bytes to plain text. Each stored byte c gives p = c XOR (K >> 8);
// the state then moves on with the plain byte:
// K = (((p + K) mod 256) * M + A) mod 65536.
QByteArray unscrambleRoadFile(const QByteArray& stored,
                              const RoadFileCipherKey& key = kRoadFileCipherKey);

// Plain text to stored bytes, the inverse of unscrambleRoadFile.
QByteArray scrambleRoadFile(const QByteArray& plain,
                            const RoadFileCipherKey& key = kRoadFileCipherKey);

} // namespace m27
