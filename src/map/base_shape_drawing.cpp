/*
 * Fetches the shapes of one mesh through the cache and converts their points and line widths to
 * pixels.
 */
#include "map/base_shape_drawing.h"

#include "map/draw_style.h"
#include "map/map_data_cache.h"
#include "map/mesh_point.h"

namespace m27 {

std::shared_ptr<const std::vector<BaseShape>>
meshShapes(MapDataCache& data, const MeshLayerContext& mesh, BaseShapeTable table) {
    if (mesh.meshIndex < 0)
        return nullptr;
    const auto rows = data.tableRows(mesh.meshIndex);
    // Must come before the table's entry is dereferenced below.
    data.loadBaseShapes(*rows, mesh.meshCode, table);
    // Shares the ownership of the mesh's rows, which the cache may drop.
    return std::shared_ptr<const std::vector<BaseShape>>(rows,
                                                         &*rows->baseShapes[std::size_t(table)]);
}

// Clearing keeps the capacity, so a caller passing one vector for many shapes seldom allocates.
void mapShape(const BaseShape& shape, const MeshLayerContext& mesh, std::vector<QPoint>& points) {
    const ViewGeometry& g = mesh.snapshot.geometry;
    points.clear();
    for (const QPoint& p : shape.points)
        points.push_back(meshPointToScreen(g, mesh.westX, mesh.southY, p.x(), p.y()));
}

// At 96 dpi, 0.1 mm is 0.38 pixels, which rounds to 0 and is raised to 1.
int baseLineWidth(double mm, int dpi) {
    return qMax(1, mmToPixels(mm, dpi));
}

} // namespace m27
