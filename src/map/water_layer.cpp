#include "map/water_layer.h"

#include "map/base_shape_drawing.h"
#include "map/draw_style.h"

#include <QPainter>

namespace m27 {

WaterLayer::WaterLayer(MapDataCache& data) : data_(data) {}

void WaterLayer::DrawWater(QPainter& painter, const MeshLayerContext& mesh) {
    const DisplaySettings& d = mesh.snapshot.display;
    const auto shapes = meshShapes(data_, mesh, BaseShapeTable::Water);
    if (!shapes || shapes->empty())
        return;
    const QColor area = colorOf(d.WAT1);
    const QPen areaPen(area, 1);
    QPen linePen(colorOf(d.WAT2), baseLineWidth(0.1, mesh.snapshot.CRT_P));
    linePen.setCapStyle(Qt::RoundCap);
    linePen.setJoinStyle(Qt::RoundJoin);
    painter.save();
    for (const BaseShape& shape : *shapes) {
        if (shape.GK_CD == 1 && d.WAT1_SW) {
            mapShape(shape, mesh, points_);
            painter.setPen(areaPen);
            painter.setBrush(area);
            painter.drawPolygon(points_.data(), int(points_.size()));
        } else if (d.WAT2_SW) {
            mapShape(shape, mesh, points_);
            painter.setPen(linePen);
            painter.drawPolyline(points_.data(), int(points_.size()));
        }
    }
    painter.restore();
}

} // namespace m27
