#pragma once

#include "census_sections.h"
#include "road_network.h"
#include "world_model.h"

#include <QString>
#include <vector>

// The links and nodes of one second mesh: the census routes and ramps cut at
// the mesh edges and at every crossing, and the minor streets of the mesh.
// Streets meet the mesh edges at points drawn from the edge alone, so a
// street always goes on in the neighbouring mesh from the same edge node.
namespace m27::sample {

struct MeshNode {
    QString number; // four digits
    int x = 0;      // mesh-local
    int y = 0;
    int degree = 0;
    bool onRoute = false; // touched by a census route
};

struct MeshLink {
    QString node1;
    QString node2;
    std::vector<IPoint> points; // mesh-local
    int line = -1;              // RoadNetwork line, -1 for streets
    int route = -1;
    int carriage = 0;
    double metresFrom = 0; // along the route, at the first and last point
    double metresTo = 0;
    int drmKind = 9;
    int drmManagement = 7;
    int routeNo = 0;
    int linkClass = 1;
    int serviceCode = 1;
    int regulation = 1;
    int regulationCondition = 0;
    int group = 5;
    int lengthMetres = 0;
    int municipality = 0;
    std::vector<int> sections; // census sections, the route's own first
};

struct MeshRoads {
    std::vector<MeshNode> nodes; // in number order
    std::vector<MeshLink> links;
};

MeshRoads buildMeshRoads(const WorldModel& world, const RoadNetwork& network,
                         const CensusSections& sections, const Mesh& mesh);

} // namespace m27::sample
