#pragma once

#include "table_writers.h"
#include "world_model.h"

// The code and name tables (prefectures, municipalities, survey offices,
// the names of every coded census value), the mesh tables (sheet names,
// first meshes, datum corners) and the wide-area regions.
namespace m27::sample {

void writeCodeTables(const WorldModel& world, TableWriters& tables);
void writeMeshTables(const WorldModel& world, TableWriters& tables);

} // namespace m27::sample
