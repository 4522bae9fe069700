#pragma once

#include "sample_geodesy.h"

#include <vector>

// The roads of the Tokyo area that the sample draws from real life:
// expressways, urban expressways, national roads and the ring roads, each as
// a few waypoints along its real course (world geodetic system).
namespace m27::sample {

struct Waypoint {
    double lat;
    double lon;
    const char* label; // interchange, junction or crossing name, or nullptr
};

struct RouteSpec {
    int roadKind; // census road kind: 1 expressway ... 7 city road
    int routeNo;
    int management;     // census management code, 0: by where the road lies
    const char* name;   // route name as the census writes it
    const char* street; // common name shown along the road, or nullptr
    bool divided;       // carriageways drawn apart (expressways)
    int serviceCode;    // 1 in service, 3 not yet in service
    std::vector<Waypoint> points;
};

const std::vector<RouteSpec>& tokyoAreaRoutes();

} // namespace m27::sample
