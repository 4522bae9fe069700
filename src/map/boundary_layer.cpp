/*
 * Draws the boundary lines of one mesh as polylines, with one of two pens chosen by the kind of
 * the shape. enabled() asks for the main switch and at least one kind switch, and drawBoundaries()
 * then filters shape by shape. The shapes share the buffer points_, so one layer object must not
 * draw two meshes at once.
 */
#include "map/boundary_layer.h"

#include "map/base_shape_drawing.h"
#include "map/draw_style.h"

#include <QPainter>

namespace m27 {

BoundaryLayer::BoundaryLayer(MapDataCache& data) : data_(data) {}

bool BoundaryLayer::enabled(const RenderSnapshot& snapshot) const {
    const DisplaySettings& d = snapshot.display;
    return d.showBoundaries && (d.showPrefectureBoundaries || d.showMunicipalBoundaries);
}

bool BoundaryLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    drawBoundaries(painter, mesh);
    return true;
}

void BoundaryLayer::drawBoundaries(QPainter& painter, const MeshLayerContext& mesh) {
    const DisplaySettings& d = mesh.snapshot.display;
    const auto shapes = meshShapes(data_, mesh, BaseShapeTable::Boundary);
    if (!shapes || shapes->empty())
        return;
    // On paper, where no colour may be printed, boundaries are dash-dotted.
    const Qt::PenStyle style = mesh.snapshot.printing ? Qt::DashDotLine : Qt::SolidLine;
    // Both pens are made once per mesh. At 254 dpi, 0.4 mm gives 4 pixels and 0.2 mm gives 2.
    auto penOf = [&](StoredColor color, double mm) {
        QPen pen(colorOf(color), baseLineWidth(mm, mesh.snapshot.dpi), style);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    };
    const QPen prefecture = penOf(d.prefectureBoundaryColor, 0.4);
    const QPen municipal = penOf(d.municipalBoundaryColor, 0.2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    for (const BaseShape& shape : *shapes) {
        // Folding 3 into 2 puts both municipal kinds under one switch and one pen.
        const int kind = shape.kind == 3 ? 2 : shape.kind;
        // Kind 0, for example, passes only through the first term and then gets the municipal pen.
        const bool drawn = (d.showPrefectureBoundaries && d.showMunicipalBoundaries) ||
                           (d.showPrefectureBoundaries && kind == 1) ||
                           (d.showMunicipalBoundaries && kind == 2);
        if (!drawn)
            continue;
        mapShape(shape, mesh, points_);
        painter.setPen(kind == 1 ? prefecture : municipal);
        painter.drawPolyline(points_.data(), int(points_.size()));
    }
    painter.restore();
}

} // namespace m27
