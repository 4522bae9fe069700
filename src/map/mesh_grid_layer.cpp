#include "map/mesh_grid_layer.h"

#include "core/mesh_code.h"
#include "map/draw_style.h"

#include <QPainter>

namespace m27 {

void MeshGridLayer::DrawMesh(QPainter& painter, const RenderSnapshot& snapshot) {
    const ViewGeometry& g = snapshot.geometry;
    if (!(g.X_SET > 0) || !(g.Y_SET > 0))
        return;
    painter.save();
    painter.setPen(QPen(colorOf(snapshot.display.MESH), 1));
    const int w = g.CRT_W;
    const int h = g.CRT_H;
    // The first line is the mesh edge after the origin's mesh: an origin on
    // an edge draws no line on the image's left or bottom edge.
    for (qint64 i = 1;; ++i) {
        const int x = g.worldToScreenX((g.Origin_X / kMeshUnits + i) * kMeshUnits);
        painter.drawLine(x, 0, x, h);
        if (x > w)
            break;
    }
    for (qint64 j = 1;; ++j) {
        const int y = g.worldToScreenY((g.Origin_Y / kMeshUnits + j) * kMeshUnits);
        painter.drawLine(0, y, w, y);
        if (y < 0)
            break;
    }
    painter.restore();
}

} // namespace m27
