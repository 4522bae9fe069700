#include "map/mesh_grid_layer.h"

#include "core/mesh_code.h"
#include "map/draw_style.h"

#include <QPainter>

namespace m27 {

void MeshGridLayer::drawMeshGrid(QPainter& painter, const RenderSnapshot& snapshot) {
    const ViewGeometry& g = snapshot.geometry;
    if (!(g.pixelsPerUnitX > 0) || !(g.pixelsPerUnitY > 0))
        return;
    painter.save();
    painter.setPen(QPen(colorOf(snapshot.display.meshEdgeColor), 1));
    const int w = g.imageWidth;
    const int h = g.imageHeight;
    // The first line is the mesh edge after the origin's mesh: an origin on
    // an edge draws no line on the image's left or bottom edge.
    for (qint64 i = 1;; ++i) {
        const int x = g.worldToScreenX((g.originX / kMeshUnits + i) * kMeshUnits);
        painter.drawLine(x, 0, x, h);
        if (x > w)
            break;
    }
    for (qint64 j = 1;; ++j) {
        const int y = g.worldToScreenY((g.originY / kMeshUnits + j) * kMeshUnits);
        painter.drawLine(0, y, w, y);
        if (y < 0)
            break;
    }
    painter.restore();
}

} // namespace m27
