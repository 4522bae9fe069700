/*
 * Draws the facilities of a mesh in two layers: filled outlines, and names placed by their anchor
 * points. Both read their rows through the map data cache. The name layer needs beginDraw() before
 * drawMesh(), because that is where its fonts are taken from the snapshot.
 */
#include "map/facility_layer.h"

#include "map/base_shape_drawing.h"
#include "map/draw_style.h"
#include "map/map_data_cache.h"
#include "map/mesh_point.h"
#include "map/name_placement.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace m27 {

FacilityShapeLayer::FacilityShapeLayer(MapDataCache& data) : data_(data) {}

// Outlines need the showOthers switch as well, which the names do not look at.
bool FacilityShapeLayer::enabled(const RenderSnapshot& snapshot) const {
    return snapshot.display.showOthers && snapshot.display.showFacilities;
}

bool FacilityShapeLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    drawFacilityShapes(painter, mesh);
    return true;
}

FacilityNameLayer::FacilityNameLayer(MapDataCache& data) : data_(data) {}

// Fonts are built once per draw rather than for each name or mesh.
void FacilityNameLayer::beginDraw(const RenderSnapshot& snapshot) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i] = fontOf(snapshot.display.facilityNameFonts[i]);
}

// With only the station kind on and railways off the layer counts as enabled, though kindShown()
// then rejects each row.
bool FacilityNameLayer::enabled(const RenderSnapshot& snapshot) const {
    const DisplaySettings& d = snapshot.display;
    if (!d.showFacilityNames)
        return false;
    return std::ranges::any_of(d.showFacilityNameKind, [](bool shown) { return shown; });
}

bool FacilityNameLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    drawFacilityNames(painter, mesh);
    return true;
}

// The range test comes first because kind 0 would index the switches at -1.
bool FacilityNameLayer::kindShown(const DisplaySettings& display, int kind) {
    if (kind < 1 || kind > kFacilityKinds || !display.showFacilityNameKind[std::size_t(kind - 1)])
        return false;
    return kind != 1 || display.showRailways;
}

void FacilityShapeLayer::drawFacilityShapes(QPainter& painter, const MeshLayerContext& mesh) {
    const auto shapes = meshShapes(data_, mesh, BaseShapeTable::Facility);
    if (!shapes || shapes->empty())
        return;
    const QColor color = colorOf(mesh.snapshot.display.facilityColor);
    painter.save();
    // The one-pixel pen in the fill colour leaves a line even where a shape is too thin to fill.
    painter.setPen(QPen(color, 1));
    painter.setBrush(color);
    for (const BaseShape& shape : *shapes) {
        mapShape(shape, mesh, points_);
        painter.drawPolygon(points_.data(), int(points_.size()));
    }
    painter.restore();
}

void FacilityNameLayer::drawFacilityNames(QPainter& painter, const MeshLayerContext& mesh) {
    if (mesh.meshIndex < 0)
        return;
    const DisplaySettings& d = mesh.snapshot.display;
    // Holding the rows keeps the names alive through the loop even if the cache drops the mesh.
    const auto rows = data_.tableRows(mesh.meshIndex);
    data_.loadFacilityNames(*rows, mesh.meshCode);
    const ViewGeometry& g = mesh.snapshot.geometry;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // 0 is no shown kind, so the first name drawn sets font and pen; later names of the same kind
    // skip that work.
    int fontKind = 0;
    for (const FacilityNameRow& row : *rows->facilityNames) {
        // Leaving by break still reaches restore() below. A flag seen late costs only a few more
        // names.
        if (mesh.stopRequested && mesh.stopRequested->load(std::memory_order_relaxed))
            break;
        if (!kindShown(d, row.kind))
            continue;
        if (row.kind != fontKind) {
            fontKind = row.kind;
            painter.setFont(fonts_[std::size_t(fontKind - 1)]);
            painter.setPen(colorOf(d.facilityNameFonts[std::size_t(fontKind - 1)].color));
        }
        const QPoint anchor = meshPointToScreen(g, mesh.westX, mesh.southY, row.x, row.y);
        // Read after the font is set, so the text is measured in the font that draws it.
        const QFontMetrics metrics = painter.fontMetrics();
        const QPoint topLeft = nameBelowAnchor(
            anchor.x(), anchor.y(), metrics.horizontalAdvance(row.text), metrics.height());
        drawTextTopLeft(painter, topLeft.x(), topLeft.y(), row.text);
    }
    painter.restore();
}

} // namespace m27
