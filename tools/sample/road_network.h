#pragma once

#include "plane_geometry.h"
#include "world_model.h"

#include <QString>
#include <map>
#include <vector>

// The road network of the whole sample at world level: census routes as
// smooth centre lines, the carriageways of divided roads, the ramps of the
// interchanges and where routes cross. The minor streets are laid per mesh
// (mesh_roads.h).
namespace m27::sample {

// One drawn line of road: a route's centre line, one carriageway, a ramp.
struct RoadLine {
    std::vector<IPoint> points;
    std::vector<double> metres; // distance along the route per point; empty off routes
    std::vector<char> forcedNode;
    int route = -1;   // index into routes(), -1 for ramps
    int carriage = 0; // 0 both directions, 1 down (with the metres), 2 up
    bool gradeSeparated = false;
    int linkClass = 1;
    int serviceCode = 1;
    int drmKind = 9;       // road kind of the map data
    int drmManagement = 0; // management code of the map data
    int routeNo = 0;
    int group = 5; // road shape file group 1..5
};

struct Route {
    int roadKind = 0;
    int routeNo = 0;
    int management = 0; // census code; 0: by where the road lies
    QString name;
    QString street;
    bool divided = false;
    int serviceCode = 1;
    bool census = true;
    bool swaying = true; // false: the centre line runs through its waypoints
    std::vector<IPoint> centre;
    std::vector<double> metres;
    std::map<int, QString> labels; // centre point index -> interchange or crossing name
    std::vector<int> lines;
    double length() const { return metres.empty() ? 0 : metres.back(); }
};

struct RouteCrossing {
    double metres;
    int other;
    double otherMetres;
};

// Census management code to the map data's management code.
int drmManagementOf(int censusManagement);

class RoadNetwork {
public:
    explicit RoadNetwork(const WorldModel& world);

    const std::vector<Route>& routes() const { return routes_; }
    const std::vector<RoadLine>& lines() const { return lines_; }
    const std::vector<RouteCrossing>& crossings(int route) const {
        return crossings_[size_t(route)];
    }
    // Lines that touch a mesh, in line order.
    const std::vector<int>& linesInMesh(int meshCode) const;
    // Census management code of a route at a point.
    int managementAt(int route, double x, double y) const;
    // World position at a distance along a route.
    DPoint pointAt(int route, double metres) const;

private:
    void addListedRoutes();
    void addTownRoutes();
    void addNationalRoutes();
    void addPlannedRoutes();
    int addRoute(Route route, const std::vector<DPoint>& waypoints,
                 const std::vector<QString>& labels, bool closed);
    void buildLines(int route);
    void addRamps();
    void findCrossings();
    void indexMeshes();

    const WorldModel& world_;
    std::vector<Route> routes_;
    std::vector<RoadLine> lines_;
    std::vector<std::vector<RouteCrossing>> crossings_;
    std::map<int, std::vector<int>> byMesh_;
};

} // namespace m27::sample
