/*
 * Draws the railway shapes of a mesh, fetched through the map data cache, as dotted polylines that
 * share one pen.
 */
#include "map/railway_layer.h"

#include "map/base_shape_drawing.h"
#include "map/draw_style.h"

#include <QPainter>

namespace m27 {

RailwayLayer::RailwayLayer(MapDataCache& data) : data_(data) {}

bool RailwayLayer::enabled(const RenderSnapshot& snapshot) const {
    // Railways are also subject to the wider showOthers switch, so both must be on.
    return snapshot.display.showOthers && snapshot.display.showRailways;
}

bool RailwayLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    drawRailways(painter, mesh);
    return true;
}

void RailwayLayer::drawRailways(QPainter& painter, const MeshLayerContext& mesh) {
    const auto shapes = meshShapes(data_, mesh, BaseShapeTable::Railway);
    // Without shapes the painter is left untouched, and drawMesh still returns true.
    if (!shapes || shapes->empty())
        return;
    // The printed dotted line keeps the screen's pixel count, a hairline on
    // paper whose dots stay fine.
    const RenderSnapshot& s = mesh.snapshot;
    QPen pen(colorOf(s.display.railwayColor), baseLineWidth(0.2, s.printing ? s.screenDpi : s.dpi),
             Qt::DotLine);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const BaseShape& shape : *shapes) {
        // points_ is a member so that its storage can serve one shape after another; its contents
        // are valid only until the next shape.
        mapShape(shape, mesh, points_);
        painter.drawPolyline(points_.data(), int(points_.size()));
    }
    painter.restore();
}

} // namespace m27
