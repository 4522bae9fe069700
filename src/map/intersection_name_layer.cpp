/*
 * Joins a mesh's name rows to its node rows by node number and paints each name over its node's
 * screen position. The rows come from the data cache, which loads them per mesh. beginDraw has to
 * run before the first mesh of a draw, because the font and the set of painted names carry over
 * from mesh to mesh.
 */
#include "map/intersection_name_layer.h"

#include "map/draw_style.h"
#include "map/map_data_cache.h"
#include "map/mesh_point.h"
#include "map/name_placement.h"

#include <QFontMetrics>
#include <QPainter>

namespace m27 {

IntersectionNameLayer::IntersectionNameLayer(MapDataCache& data) : data_(data) {}

bool IntersectionNameLayer::enabled(const RenderSnapshot& snapshot) const {
    return snapshot.anyRoadGroup() && snapshot.display.showOthers &&
           snapshot.display.showIntersectionNames;
}

bool IntersectionNameLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    drawIntersectionNames(painter, mesh);
    return true;
}

void IntersectionNameLayer::beginDraw(const RenderSnapshot& snapshot) {
    drawn_.clear();
    font_ = fontOf(snapshot.display.intersectionNameFont);
}

void IntersectionNameLayer::drawIntersectionNames(QPainter& painter, const MeshLayerContext& mesh) {
    if (mesh.meshIndex < 0)
        return;
    const auto rows = data_.tableRows(mesh.meshIndex);
    data_.loadIntersectionNames(*rows, mesh.meshCode);
    if (rows->intersectionNames->empty())
        return;
    // Nodes are loaded only once the mesh is known to have names.
    data_.loadNodes(*rows, mesh.meshCode);
    const ViewGeometry& g = mesh.snapshot.geometry;
    // Both early returns come before this save, so it stays paired with the restore below.
    painter.save();
    painter.setFont(font_);
    painter.setPen(colorOf(mesh.snapshot.display.intersectionNameFont.color));
    painter.setBrush(Qt::NoBrush);
    // Taken after setFont, so the widths and height used for centring are those of font_.
    const QFontMetrics metrics = painter.fontMetrics();
    for (const IntersectionNameRow& row : *rows->intersectionNames) {
        if (drawn_.contains(row.name))
            continue;
        FixedText<4> nodeNumber;
        nodeNumber.set(row.node);
        const auto node = rows->nodes->find(nodeKey(nodeNumber));
        if (node == rows->nodes->end())
            continue;
        const QPoint anchor =
            meshPointToScreen(g, mesh.westX, mesh.southY, node->second.x, node->second.y);
        const QPoint topLeft = nameCentredOnAnchor(
            anchor.x(), anchor.y(), metrics.horizontalAdvance(row.name), metrics.height());
        drawTextTopLeft(painter, topLeft.x(), topLeft.y(), row.name);
        // Entered only after painting: a name whose node was not found can still be drawn from a
        // later row or mesh.
        drawn_.insert(row.name);
    }
    painter.restore();
}

} // namespace m27
