#include "map/facility_layer.h"

#include "map/base_shape_drawing.h"
#include "map/draw_style.h"
#include "map/map_data_cache.h"
#include "map/mesh_point.h"
#include "map/name_placement.h"

#include <QFontMetrics>
#include <QPainter>

namespace m27 {

FacilityLayer::FacilityLayer(MapDataCache& data) : data_(data) {}

void FacilityLayer::beginDraw(const RenderSnapshot& snapshot) {
    for (int k = 1; k <= kFacilityKinds; ++k)
        fonts_[std::size_t(k)] = fontOf(snapshot.display.facilityNameFonts[std::size_t(k)]);
}

bool FacilityLayer::kindShown(const DisplaySettings& display, int kind) {
    if (kind < 1 || kind > kFacilityKinds || !display.showFacilityNameKind[std::size_t(kind)])
        return false;
    return kind != 1 || display.showRailways;
}

void FacilityLayer::drawFacilityShapes(QPainter& painter, const MeshLayerContext& mesh) {
    const auto shapes = meshShapes(data_, mesh, BaseShapeTable::Facility);
    if (!shapes || shapes->empty())
        return;
    const QColor color = colorOf(mesh.snapshot.display.facilityColor);
    painter.save();
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    for (const BaseShape& shape : *shapes) {
        mapShape(shape, mesh, points_);
        painter.drawPolygon(points_.data(), int(points_.size()));
    }
    painter.restore();
}

void FacilityLayer::drawFacilityNames(QPainter& painter, const MeshLayerContext& mesh) {
    if (mesh.meshIndex < 0)
        return;
    const DisplaySettings& d = mesh.snapshot.display;
    const auto rows = data_.tableRows(mesh.meshIndex);
    data_.loadFacilityNames(*rows, mesh.meshCode);
    const ViewGeometry& g = mesh.snapshot.geometry;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    int fontKind = 0;
    for (const FacilityNameRow& row : *rows->facilityNames) {
        if (stopRequested_ && stopRequested_->load(std::memory_order_relaxed))
            break;
        if (!kindShown(d, row.kind))
            continue;
        if (row.kind != fontKind) {
            fontKind = row.kind;
            painter.setFont(fonts_[std::size_t(fontKind)]);
            painter.setPen(colorOf(d.facilityNameFonts[std::size_t(fontKind)].color));
        }
        const QPoint anchor = meshPointToScreen(g, mesh.westX, mesh.southY, row.x, row.y);
        const QFontMetrics metrics = painter.fontMetrics();
        const QPoint topLeft = nameBelowAnchor(
            anchor.x(), anchor.y(), metrics.horizontalAdvance(row.text), metrics.height());
        drawTextTopLeft(painter, topLeft.x(), topLeft.y(), row.text);
    }
    painter.restore();
}

} // namespace m27
