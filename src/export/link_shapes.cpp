/*
 * Finds the shape points of a link by its end nodes, reading a mesh's road files one group at a
 * time until the link turns up. points() takes the mesh's entry from meshLinks() and calls
 * readNextGroup() as long as the link is lacking. What was read stays in the entry, so a later
 * request searches it first.
 */
#include "export/link_shapes.h"

#include "map/road_mesh_reader.h"

#include <algorithm>

namespace m27 {

namespace {

constexpr int kRoadGroups = 5;

} // namespace

LinkShapes::MeshLinks& LinkShapes::meshLinks(const QString& meshCode) {
    const auto kept = meshes_.find(meshCode);
    if (kept != meshes_.end())
        return *kept;
    // The mesh added first goes; asking again for a kept mesh does not move it back in the queue.
    if (order_.size() >= kKeptMeshes) {
        meshes_.remove(order_.front());
        order_.pop_front();
    }
    order_.push_back(meshCode);
    return *meshes_.insert(meshCode, MeshLinks{});
}

bool LinkShapes::readNextGroup(const QString& meshCode, MeshLinks& links) {
    if (links.groupsRead >= kRoadGroups)
        return false;
    // Counted before reading, so a group without a file is not tried again while the mesh is kept.
    const int group = ++links.groupsRead;
    RoadMeshFile file = readRoadMeshFile(folder_, meshCode, group);
    if (!file.mesh)
        return true; // no roads of the group, or a file that cannot be read
    const int fileIndex = int(links.files.size());
    const std::vector<DecodedLink>& decoded = file.mesh->links;
    for (int i = 0; i < int(decoded.size()); ++i) {
        const QString key = decoded[i].node1.toString() + decoded[i].node2.toString();
        // The first link found for a node pair stays, so a lower group wins over a higher one.
        if (!links.byNodes.contains(key))
            links.byNodes.insert(key, {fileIndex, i});
    }
    links.files.push_back(std::move(file.mesh));
    return true;
}

std::vector<LocalPoint> LinkShapes::points(const QString& meshCode, const QString& node1,
                                           const QString& node2) {
    MeshLinks& links = meshLinks(meshCode);
    const QString forward = node1 + node2;
    const QString backward = node2 + node1;
    bool reversed = false;
    auto found = links.byNodes.cend();
    for (;;) {
        found = links.byNodes.constFind(forward);
        // The order asked for is tried first, and the points are turned round just for a link held
        // the other way.
        reversed = found == links.byNodes.cend();
        if (reversed)
            found = links.byNodes.constFind(backward);
        if (found != links.byNodes.cend() || !readNextGroup(meshCode, links))
            break;
    }
    if (found == links.byNodes.cend())
        return {};
    const DecodedRoadMesh& mesh = *links.files[std::size_t(found->file)];
    const DecodedLink& link = mesh.links[std::size_t(found->link)];
    const auto first = mesh.points.begin() + link.firstPoint;
    std::vector<LocalPoint> points(first, first + link.walked);
    if (reversed)
        std::reverse(points.begin(), points.end());
    return points;
}

} // namespace m27
