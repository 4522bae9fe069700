/*
 * Draws the water shapes of one mesh through a QPainter, filled polygons for areas and
 * round-capped lines for the rest. Display switches, colours, dpi and the printing flag come from
 * the render snapshot, and the shapes from the shared data cache.
 */
#include "map/water_layer.h"

#include "map/base_shape_drawing.h"
#include "map/draw_style.h"

#include <QPainter>

namespace m27 {

WaterLayer::WaterLayer(MapDataCache& data) : data_(data) {}

// drawWater tests only the area and line switches, so showWater takes effect here alone.
bool WaterLayer::enabled(const RenderSnapshot& snapshot) const {
    const DisplaySettings& d = snapshot.display;
    return d.showWater && (d.showAreaWater || d.showLineWater);
}

bool WaterLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    drawWater(painter, mesh);
    // A mesh without water shapes also counts as success, and the error text is left untouched.
    return true;
}

void WaterLayer::drawWater(QPainter& painter, const MeshLayerContext& mesh) {
    const DisplaySettings& d = mesh.snapshot.display;
    const auto shapes = meshShapes(data_, mesh, BaseShapeTable::Water);
    if (!shapes || shapes->empty())
        return;
    const QColor area = colorOf(d.areaWaterColor);
    const QPen areaPen(area, 1);
    // Rivers are printed twice as wide as they are shown: 0.1 mm vanishes on paper.
    const double lineMm = mesh.snapshot.printing ? 0.2 : 0.1;
    QPen linePen(colorOf(d.lineWaterColor), baseLineWidth(lineMm, mesh.snapshot.dpi));
    linePen.setCapStyle(Qt::RoundCap);
    linePen.setJoinStyle(Qt::RoundJoin);
    // Pen and brush change per shape; the restore after the loop gives the caller its own back.
    painter.save();
    for (const BaseShape& shape : *shapes) {
        if (shape.kind == 1 && d.showAreaWater) {
            mapShape(shape, mesh, points_);
            painter.setPen(areaPen);
            painter.setBrush(area);
            painter.drawPolygon(points_.data(), int(points_.size()));
        } else if (d.showLineWater) {
            mapShape(shape, mesh, points_);
            painter.setPen(linePen);
            // drawPolyline ignores the brush, so one left by an earlier polygon does no harm.
            painter.drawPolyline(points_.data(), int(points_.size()));
        }
    }
    painter.restore();
}

} // namespace m27
