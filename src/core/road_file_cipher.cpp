/*
 * Converts road shape bytes both ways in a single pass with a running 16-bit state. Both
 * directions feed the state with the plain byte, so they step through the same states. Each state
 * depends on the bytes before it, so decoding has to begin at the first byte.
 */
#include "core/road_file_cipher.h"

namespace m27 {

namespace {

inline std::uint16_t nextKey(std::uint16_t k, std::uint8_t plain, const RoadFileCipherKey& key) {
    // Only the low byte of the sum counts: 0xF0 + 0x20 gives 0x10. With at most 255 here, the
    // product below fits 32 bits.
    const std::uint32_t low = (std::uint32_t(plain) + k) & 0xFFu;
    return std::uint16_t((low * key.multiplier + key.addend) & 0xFFFFu);
}

} // namespace

QByteArray unscrambleRoadFile(const QByteArray& stored, const RoadFileCipherKey& key) {
    QByteArray plain(stored.size(), Qt::Uninitialized);
    // Through plain pointers: the byte array's own index operator checks for
    // sharing at every byte, and a city mesh holds megabytes.
    const auto* in = reinterpret_cast<const std::uint8_t*>(stored.constData());
    auto* out = reinterpret_cast<std::uint8_t*>(plain.data());
    const qsizetype n = stored.size();
    std::uint16_t k = key.startKey;
    for (qsizetype i = 0; i < n; ++i) {
        const auto p = std::uint8_t(in[i] ^ (k >> 8));
        out[i] = p;
        k = nextKey(k, p, key);
    }
    return plain;
}

QByteArray scrambleRoadFile(const QByteArray& plain, const RoadFileCipherKey& key) {
    QByteArray stored(plain.size(), Qt::Uninitialized);
    std::uint16_t k = key.startKey;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const auto p = std::uint8_t(plain[i]);
        stored[i] = char(p ^ (k >> 8));
        k = nextKey(k, p, key);
    }
    return stored;
}

} // namespace m27
