#pragma once

#include "plane_geometry.h"
#include "world_model.h"

#include <vector>

// The lanes of the villages and town quarters of one mesh in the national
// sample: small tilted grids of short, nearly straight streets, each kept
// inside the mesh. How many, and how close their lanes lie, follows how
// built-up and how flat the land is.
namespace m27::sample {

std::vector<std::vector<IPoint>> villageStreets(const WorldModel& world, const Mesh& mesh);

} // namespace m27::sample
