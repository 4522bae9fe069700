#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The second-mesh code of the standard grid and the world coordinate built on
// it.
//
// A mesh code is six characters: latitude code (2, first-mesh row, 30..68),
// longitude code (2, first-mesh column, 22..53), row (1, south to north, 0..7)
// and column (1, west to east, 0..7). Inside a mesh the local coordinate runs
// 0..10000 eastward and northward from the south-west corner.
//
// World coordinate [unit = 1/10000 of a second mesh]:
//   X = longitude code * 80000 + column * 10000 + local X
//   Y = latitude code  * 80000 + row    * 10000 + local Y
namespace m27 {

constexpr qint64 kMeshUnits = 10000;      // world units across a second mesh
constexpr qint64 kFirstMeshUnits = 80000; // world units across a first mesh

constexpr int kLatCodeMin = 30;
constexpr int kLatCodeMax = 68;
constexpr int kLonCodeMin = 22;
constexpr int kLonCodeMax = 53;

// Number of cells of the direct-indexed per-mesh tables:
// 39 latitude codes x 32 longitude codes x 8 rows x 8 columns.
constexpr int kMeshCellCount =
    (kLatCodeMax - kLatCodeMin + 1) * (kLonCodeMax - kLonCodeMin + 1) * 64;
static_assert(kMeshCellCount == 79872);

// The four parts of a mesh code as numbers.
struct MeshParts {
    int latCode = 0;
    int lonCode = 0;
    int row = 0;
    int column = 0;
};

// Reads the parts with the number reader, as every caller always has: a
// part that is not a number counts as 0, and characters after the sixth are
// not looked at. The parts are not range-checked.
MeshParts readMeshParts(const QString& code);

// True when every part lies in its valid range. Test this before indexing a
// per-mesh table.
bool isValidMeshCode(const QString& code);

// The cell of the per-mesh tables, 0..kMeshCellCount-1, or empty when the
// code fails isValidMeshCode.
std::optional<int> meshIndex(const QString& code);

// The mesh code of a cell (the inverse of meshIndex), six digits.
QString meshCodeOfIndex(int index);

// World coordinate of the mesh's south-west corner. When the whole code does
// not read as a number above 0, x and y are 0 and the result is false; the
// parts themselves are not range-checked.
bool meshOrigin(const QString& code, qint64& x, qint64& y);

// World X and Y of a position given by mesh code and local coordinate, for
// records found by the searches. The parts used must be strict integers
// (optional sign and digits); otherwise the code is damaged and the result is
// empty, which the caller treats as "no position" instead of placing the
// record at the longitude code 0.
std::optional<qint64> worldXOfMeshPosition(const QString& code, qint64 localX);
std::optional<qint64> worldYOfMeshPosition(const QString& code, qint64 localY);

// A position as the user tables store it: its mesh and the mesh-local X, Y.
struct MeshLocalPoint {
    QString meshCode;
    int x = 0; // 0..9999
    int y = 0;
    bool operator==(const MeshLocalPoint&) const = default;
};

// The mesh and mesh-local point of a world coordinate (not negative).
MeshLocalPoint meshLocalOfWorld(qint64 x, qint64 y);

} // namespace m27
