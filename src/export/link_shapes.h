#pragma once

#include "map/road_mesh_decoder.h"

#include <QHash>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

namespace m27 {

// The shape points of DRM links from the road shape files, for exports that
// draw sections as they run on the map. A link is found by its mesh and its
// two end nodes, in either order; its points come from node 1 to node 2 as
// asked. The files of the meshes asked last are kept, so a section's links
// read their mesh's files once.
class LinkShapes {
public:
    explicit LinkShapes(QString drmFolder) : folder_(std::move(drmFolder)) {}

    // Mesh-local points, or none when the mesh has no file with the link.
    std::vector<LocalPoint> points(const QString& meshCode, const QString& node1,
                                   const QString& node2);

private:
    struct LinkRef {
        int file = 0; // index into MeshLinks::files
        int link = 0; // index into that file's links
    };
    struct MeshLinks {
        std::vector<std::shared_ptr<const DecodedRoadMesh>> files;
        QHash<QString, LinkRef> byNodes; // node 1 + node 2 as stored
        int groupsRead = 0;              // road groups 1 ... groupsRead are in
    };
    MeshLinks& meshLinks(const QString& meshCode);
    // Adds the next road group's file; false when all five are in.
    bool readNextGroup(const QString& meshCode, MeshLinks& links);

    // Census sections run on the main roads: the files of groups 1 to 3
    // usually hold every link asked for, and the large files of the minor
    // roads are read only for a link they lack. A few hundred meshes of
    // main roads take some tens of megabytes.
    static constexpr std::size_t kKeptMeshes = 256;
    QString folder_;
    QHash<QString, MeshLinks> meshes_;
    std::deque<QString> order_; // the kept meshes, oldest first
};

} // namespace m27
