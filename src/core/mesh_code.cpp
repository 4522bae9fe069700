/*
 * Converts between six-character mesh codes, dense table indexes and world coordinates. The index
 * path checks the ranges of the parts first, because its result addresses a table directly. The
 * coordinate functions do no range check, and differ in how strictly they read the code.
 */
#include "core/mesh_code.h"

#include "core/text_number.h"

namespace m27 {

namespace {

// Parts are at most two characters, so the reader's 64-bit result always
// fits after this clamp; anything odd lands outside the valid ranges.
int readPart(const QString& code, qsizetype position, qsizetype length) {
    const qint64 value = readInt(code.mid(position, length));
    return int(qBound(qint64(-1), value, qint64(1000)));
}

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

} // namespace

MeshParts readMeshParts(const QString& code) {
    MeshParts parts;
    parts.latCode = readPart(code, 0, 2);
    parts.lonCode = readPart(code, 2, 2);
    parts.row = readPart(code, 4, 1);
    parts.column = readPart(code, 5, 1);
    return parts;
}

// A row or column that is no number reads as 0 and still passes, while such a latitude or
// longitude code fails because those ranges start above 0.
bool isValidMeshCode(const QString& code) {
    const MeshParts p = readMeshParts(code);
    return inRange(p.latCode, kLatCodeMin, kLatCodeMax) &&
           inRange(p.lonCode, kLonCodeMin, kLonCodeMax) && inRange(p.row, 0, 7) &&
           inRange(p.column, 0, 7);
}

std::optional<int> meshIndex(const QString& code) {
    if (!isValidMeshCode(code))
        return std::nullopt;
    const MeshParts p = readMeshParts(code);
    const int lonCount = kLonCodeMax - kLonCodeMin + 1;
    // Mixed-radix number with the column varying fastest: "533945" gives ((53 - 30) * 32 + (39 -
    // 22)) * 64 + 4 * 8 + 5 = 48229. meshCodeOfIndex undoes exactly this order, so change both
    // together.
    return ((p.latCode - kLatCodeMin) * lonCount + (p.lonCode - kLonCodeMin)) * 64 + p.row * 8 +
           p.column;
}

QString meshCodeOfIndex(int index) {
    if (index < 0 || index >= kMeshCellCount)
        return QString();
    const int lonCount = kLonCodeMax - kLonCodeMin + 1;
    const int column = index % 8;
    const int row = (index / 8) % 8;
    const int first = index / 64;
    const int lonCode = kLonCodeMin + first % lonCount;
    const int latCode = kLatCodeMin + first / lonCount;
    return QString::number(latCode) + QString::number(lonCode) + QString::number(row) +
           QString::number(column);
}

bool meshOrigin(const QString& code, qint64& x, qint64& y) {
    // Tests the whole code, so characters after the sixth, which readMeshParts ignores, count
    // here.
    if (readInt(code) <= 0) {
        x = 0;
        y = 0;
        return false;
    }
    const MeshParts p = readMeshParts(code);
    x = p.lonCode * kFirstMeshUnits + p.column * kMeshUnits;
    y = p.latCode * kFirstMeshUnits + p.row * kMeshUnits;
    return true;
}

namespace {

std::optional<qint64> worldOf(const QString& code, qsizetype firstMeshAt, qsizetype secondMeshAt,
                              qint64 local) {
    const std::optional<qint64> first = readStrictInt(code.mid(firstMeshAt, 2));
    const std::optional<qint64> second = readStrictInt(code.mid(secondMeshAt, 1));
    if (!first || !second)
        return std::nullopt;
    // Two characters and one character cannot overflow this sum.
    return *first * kFirstMeshUnits + *second * kMeshUnits + local;
}

} // namespace

// For "533945" and local X 1234 this is 39 * 80000 + 5 * 10000 + 1234 = 3171234.
std::optional<qint64> worldXOfMeshPosition(const QString& code, qint64 localX) {
    return worldOf(code, 2, 5, localX);
}

std::optional<qint64> worldYOfMeshPosition(const QString& code, qint64 localY) {
    return worldOf(code, 0, 4, localY);
}

// The two-digit zero padding keeps each part at its fixed position in the code. X 3171234 splits
// into 39, 5 and local 1234. A local coordinate of 10000 comes back as 0 of the next mesh.
MeshLocalPoint meshLocalOfWorld(qint64 x, qint64 y) {
    MeshLocalPoint point;
    point.meshCode =
        QString::asprintf("%.2lld%.2lld%lld%lld", y / kFirstMeshUnits, x / kFirstMeshUnits,
                          y % kFirstMeshUnits / kMeshUnits, x % kFirstMeshUnits / kMeshUnits);
    point.x = int(x % kFirstMeshUnits % kMeshUnits);
    point.y = int(y % kFirstMeshUnits % kMeshUnits);
    return point;
}

} // namespace m27
