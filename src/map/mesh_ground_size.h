#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace m27 {

class TableStore;

// Real edge lengths of a second mesh on the ground. Meshes are not square and
// shrink toward the north, so the pixel size of a world unit at a given map
// scale depends on the mesh in view.
struct MeshGroundSize {
    qint64 southEdgeLength = 0; // [m] length of the southern edge
    qint64 eastEdgeLength = 0;  // [m] length of the eastern edge
};

// Answers the ground size of a mesh code, or nothing when the mesh is not
// known (over the sea, outside the delivered area, no table open).
using MeshGroundSizeLookup = std::function<std::optional<MeshGroundSize>(const QString& meshCode)>;

// Reads the ground sizes from the mesh-name table DRM_11 of the data folder.
// The store keeps the statement prepared, so asking at every draw costs one
// indexed row read.
//
// A second mesh is some 8 to 12 km on a side; a stored length outside
// kShortestEdge ... kLongestEdge (zero, negative, a text, a huge number) is
// damage, and the mesh is taken as unknown, with a line for the debug memo.
class MeshGroundSizeTable {
public:
    explicit MeshGroundSizeTable(const TableStore& store,
                                 std::function<void(const QString& line)> log = {})
        : store_(&store), log_(std::move(log)) {}

    static constexpr qint64 kShortestEdge = 1000; // [m]
    static constexpr qint64 kLongestEdge = 20000; // [m]

    std::optional<MeshGroundSize> operator()(const QString& meshCode) const;

    // A lookup that holds a reference to the store: the store must outlive it.
    MeshGroundSizeLookup lookup() const;

private:
    const TableStore* store_;
    std::function<void(const QString& line)> log_;
};

} // namespace m27
