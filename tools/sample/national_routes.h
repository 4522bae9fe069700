#pragma once

#include "world_model.h"

#include <vector>

// The national and major local roads of the national sample: a road between
// each pair of neighbouring villages and towns of an island, the roads that
// run on through a village joined into one route. Towns lie closer together
// where the land is built up.
namespace m27::sample {

struct PlannedRoute {
    int roadKind = 3;              // 3 national road, 4 major local road, 5 major city road
    std::vector<DPoint> waypoints; // the villages and towns it passes, with a bend between
};

std::vector<PlannedRoute> planNationalRoutes(const WorldModel& world);

} // namespace m27::sample
