#include "map/position_marker_layer.h"

#include "core/font_entry.h"
#include "core/rounding.h"
#include "data/table_store.h"
#include "map/draw_style.h"
#include "map/marker_buffer.h"

#include <QFontMetrics>
#include <QPainter>

namespace m27 {

void PositionMarkerLayer::beginDraw(const RenderSnapshot& snapshot) {
    if (loaded_ || !enabled(snapshot))
        return;
    byMesh_.clear();
    if (store_) {
        for (PositionMarker& marker : positionMarkers(*store_, MarkerOrder::ByKey))
            byMesh_[marker.key.meshCode].push_back(std::move(marker));
    }
    loaded_ = true;
}

bool PositionMarkerLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    const auto found = byMesh_.constFind(mesh.meshCode);
    if (found == byMesh_.cend())
        return true;
    const RenderSnapshot& snapshot = mesh.snapshot;
    const PixelMapping mapping = snapshot.geometry.mapping();
    const MarkerLook look{snapshot.display.showPositionMarkers, snapshot.display.showPositionNames,
                          false};
    for (const PositionMarker& marker : *found) {
        const QPoint at = mapping.pixel(mesh.westX + marker.key.x, mesh.southY + marker.key.y);
        drawPositionMarker(painter, marker.style, marker.key.name, at, look, snapshot.dpi);
        if (mesh.markerBuffer)
            mesh.markerBuffer->add({marker.key, at});
    }
    return true;
}

int markerSymbolSize(int pointerSize, int dpi, bool highlighted) {
    const double pixelsPerMillimetre = dpi / 25.4;
    const int size = roundHalfAway(pointerSize * pixelsPerMillimetre / 2.0);
    return highlighted ? 2 * size : size;
}

void drawPositionMarker(QPainter& painter, const PositionMarkerStyle& style, const QString& name,
                        QPoint at, MarkerLook look, int dpi) {
    const int half = markerSymbolSize(style.pointerSize, dpi, look.highlighted) / 2;
    const int x = at.x();
    const int y = at.y();
    if (look.symbol || look.highlighted) {
        painter.setPen(QPen(colorOf(style.pointerColor), 1));
        painter.setBrush(style.filled ? QBrush(colorOf(style.pointerColor)) : Qt::NoBrush);
        switch (MarkerShape(style.shape)) {
        case MarkerShape::Circle:
            painter.drawEllipse(QRect(x - half, y - half, 2 * half, 2 * half));
            break;
        case MarkerShape::Triangle: {
            const QPoint corners[] = {{x, y - half}, {x - half, y + half}, {x + half, y + half}};
            painter.drawPolygon(corners, 3);
            break;
        }
        case MarkerShape::Square:
            painter.drawRect(QRect(x - half, y - half, 2 * half, 2 * half));
            break;
        }
    }
    if (look.name && !look.highlighted && !name.isEmpty()) {
        FontEntry font;
        font.face = style.fontName;
        font.size = style.fontSize;
        applyFontStyleText(font, style.fontStyle);
        const QFont qfont = fontOf(font);
        painter.setFont(qfont);
        painter.setPen(colorOf(style.fontColor));
        painter.setBrush(Qt::NoBrush);
        // Centred under the symbol, its top on the symbol's lower edge.
        const QFontMetrics metrics(qfont, painter.device());
        const int width = metrics.horizontalAdvance(name);
        painter.drawText(x - width / 2, y + half + metrics.ascent(), name);
    }
}

} // namespace m27
