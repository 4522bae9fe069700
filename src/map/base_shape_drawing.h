#pragma once

#include "map/base_map_rows.h"
#include "map/map_layer.h"

#include <QPoint>
#include <memory>
#include <vector>

// The shapes of a base-map table for one mesh, fetched through the map data
// cache and mapped onto the image.
namespace m27 {

class MapDataCache;

// The mesh's shapes of `table`, read once per mesh; null for a cell outside
// the mesh grid.
std::shared_ptr<const std::vector<BaseShape>>
meshShapes(MapDataCache& data, const MeshLayerContext& mesh, BaseShapeTable table);

// The image points of a shape into `points` (replacing what it held).
void mapShape(const BaseShape& shape, const MeshLayerContext& mesh, std::vector<QPoint>& points);

// A width in millimetres on the snapshot's device: at least one pixel.
int baseLineWidth(double mm, int dpi);

} // namespace m27
