#include "core/byte_reader.h"

#include <bit>
#include <cstring>

namespace m27 {

namespace {

bool inside(const QByteArray& bytes, qsizetype index, qsizetype count) {
    return index >= 0 && index <= bytes.size() - count;
}

// Assembles `count` bytes into an unsigned value without depending on the
// byte order of the machine.
quint64 assemble(const QByteArray& bytes, qsizetype index, int count, bool bigEndian) {
    quint64 value = 0;
    for (int k = 0; k < count; ++k) {
        const int at = bigEndian ? k : count - 1 - k;
        value = (value << 8) | quint8(bytes.at(index + at));
    }
    return value;
}

} // namespace

qint32 readInt32(const QByteArray& bytes, qsizetype index, bool bigEndian) {
    if (!inside(bytes, index, 4))
        return 0;
    return qint32(quint32(assemble(bytes, index, 4, bigEndian)));
}

double readDouble(const QByteArray& bytes, qsizetype index, bool bigEndian) {
    if (!inside(bytes, index, 8))
        return 0.0;
    return std::bit_cast<double>(assemble(bytes, index, 8, bigEndian));
}

} // namespace m27
