#include "export/link_shapes.h"

#include "map/road_mesh_reader.h"

#include <algorithm>

namespace m27 {

namespace {

constexpr int kRoadGroups = 5;

} // namespace

const LinkShapes::MeshLinks& LinkShapes::meshLinks(const QString& meshCode) {
    const auto kept = meshes_.constFind(meshCode);
    if (kept != meshes_.cend())
        return *kept;
    if (order_.size() >= kKeptMeshes) {
        meshes_.remove(order_.front());
        order_.pop_front();
    }
    MeshLinks links;
    for (int group = 1; group <= kRoadGroups; ++group) {
        RoadMeshFile file = readRoadMeshFile(folder_, meshCode, group);
        if (!file.mesh)
            continue; // no roads of the group, or a file that cannot be read
        const int fileIndex = int(links.files.size());
        const std::vector<DecodedLink>& decoded = file.mesh->links;
        for (int i = 0; i < int(decoded.size()); ++i) {
            const QString key = decoded[i].node1.toString() + decoded[i].node2.toString();
            if (!links.byNodes.contains(key))
                links.byNodes.insert(key, {fileIndex, i});
        }
        links.files.push_back(std::move(file.mesh));
    }
    order_.push_back(meshCode);
    return *meshes_.insert(meshCode, std::move(links));
}

std::vector<LocalPoint> LinkShapes::points(const QString& meshCode, const QString& node1,
                                           const QString& node2) {
    const MeshLinks& links = meshLinks(meshCode);
    bool reversed = false;
    auto found = links.byNodes.constFind(node1 + node2);
    if (found == links.byNodes.cend()) {
        found = links.byNodes.constFind(node2 + node1);
        reversed = true;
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
