/*
 * Reads the user's markers into lists by mesh and paints each as a shape with an optional name,
 * for the screen or for paper. beginDraw fills byMesh_ when the kept markers are stale, and
 * drawMesh then looks up its own mesh there and paints what it finds. Names on the screen are
 * static text laid out by prepareLabels, while printed markers go through drawPrintedMarker with
 * sizes of their own. The free functions at the end hold the size, font and shape rules, so a
 * marker drawn singly by drawPositionMarker matches the layer's.
 */
#include "map/position_marker_layer.h"

#include "core/font_entry.h"
#include "core/rounding.h"
#include "data/table_store.h"
#include "map/draw_style.h"
#include "map/marker_buffer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace m27 {

void PositionMarkerLayer::beginDraw(const RenderSnapshot& snapshot) {
    // While both display switches are off nothing is read and loaded_ stays false, so the reading
    // waits for the first draw that shows markers.
    if (loaded_ || !enabled(snapshot))
        return;
    byMesh_.clear();
    if (store_) {
        for (PositionMarker& marker : positionMarkers(*store_, MarkerOrder::ByKey)) {
            LoadedMarker loaded;
            loaded.font = markerNameFont(marker.style);
            loaded.label.setText(marker.key.name);
            loaded.label.setTextFormat(Qt::PlainText);
            loaded.label.setPerformanceHint(QStaticText::AggressiveCaching);
            // The font and label are filled before this move, since the marker gives up its
            // strings here.
            loaded.marker = std::move(marker);
            // std::move is only a cast, so the mesh code is still intact when the map is indexed
            // by it.
            byMesh_[loaded.marker.key.meshCode].push_back(std::move(loaded));
        }
    }
    loaded_ = true;
    // The new labels have no layout and a width of 0. Resetting the resolution makes prepareLabels
    // handle them even on the same device as before.
    labelsDpi_ = 0;
}

void PositionMarkerLayer::prepareLabels(QPainter& painter) {
    // Point sizes turn into pixels by the device, so a print lays the names
    // out again.
    const int dpi = painter.device()->logicalDpiY();
    if (dpi == labelsDpi_)
        return;
    // The labels of all meshes are laid out at once, so a single resolution can stand for the
    // whole map.
    for (std::vector<LoadedMarker>& markers : byMesh_) {
        for (LoadedMarker& m : markers) {
            m.label.prepare(QTransform(), m.font);
            m.labelWidth =
                QFontMetrics(m.font, painter.device()).horizontalAdvance(m.marker.key.name);
        }
    }
    labelsDpi_ = dpi;
}

bool PositionMarkerLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    const auto found = byMesh_.constFind(mesh.meshCode);
    if (found == byMesh_.cend())
        return true;
    const RenderSnapshot& snapshot = mesh.snapshot;
    const PixelMapping mapping = snapshot.geometry.mapping();
    const bool symbols = snapshot.display.showPositionMarkers;
    const bool names = snapshot.display.showPositionNames;
    // The print draws its names as plain text, laid out by the printer.
    if (names && !snapshot.printing)
        prepareLabels(painter);
    for (const LoadedMarker& loaded : *found) {
        const PositionMarker& marker = loaded.marker;
        // Marker positions are relative to the west and south edges of their mesh, so the mesh
        // origin is added first.
        const QPoint at = mapping.pixel(mesh.westX + marker.key.x, mesh.southY + marker.key.y);
        if (snapshot.printing) {
            drawPrintedMarker(painter, loaded, at, snapshot);
            continue;
        }
        if (symbols)
            drawMarkerSymbol(painter, marker.style, at, false, snapshot.dpi);
        if (names && !marker.key.name.isEmpty()) {
            // Centred under the symbol, its top on the symbol's lower edge.
            const int half = markerSymbolSize(marker.style.pointerSize, snapshot.dpi, false) / 2;
            painter.setFont(loaded.font);
            painter.setPen(colorOf(marker.style.fontColor));
            painter.drawStaticText(at.x() - loaded.labelWidth / 2, at.y() + half, loaded.label);
        }
        // Recorded even when only names are shown. Printed markers never reach this line.
        if (mesh.markerBuffer)
            mesh.markerBuffer->add({marker.key, at});
    }
    return true;
}

void PositionMarkerLayer::drawPrintedMarker(QPainter& painter, const LoadedMarker& loaded,
                                            QPoint at, const RenderSnapshot& snapshot) {
    // On paper the symbol is larger (half its size is the stored size / 2.5
    // in millimetres) and the name stands right of it and below.
    const PositionMarker& marker = loaded.marker;
    // A stored size of 5 at 254 dpi gives 5 * 10 / 2.5 = 20 pixels, where the screen rule gives a
    // size of 25 and a half of 12.
    const int half = roundHalfAway(double(marker.style.pointerSize) * snapshot.dpi / 25.4 / 2.5);
    if (snapshot.display.showPositionMarkers)
        drawMarkerShape(painter, marker.style, at, half);
    if (snapshot.display.showPositionNames && !marker.key.name.isEmpty()) {
        const QFontMetrics metrics(loaded.font, painter.device());
        painter.setFont(loaded.font);
        painter.setPen(colorOf(marker.style.fontColor));
        painter.setBrush(Qt::NoBrush);
        const int top = at.y() + metrics.height() / 2;
        // drawText takes the baseline, hence the added ascent. With a half of 20 the name starts
        // 13 pixels right of the centre.
        painter.drawText(at.x() + roundHalfAway(half / 1.5), top + metrics.ascent(),
                         marker.key.name);
    }
}

int markerSymbolSize(int pointerSize, int dpi, bool highlighted) {
    const double pixelsPerMillimetre = dpi / 25.4;
    const int size = roundHalfAway(pointerSize * pixelsPerMillimetre / 2.0);
    // Doubling comes after rounding, so a highlighted symbol is exactly twice the plain one: size
    // 4 at 96 dpi is 7.56, rounded to 8, and 16 when highlighted.
    return highlighted ? 2 * size : size;
}

QFont markerNameFont(const PositionMarkerStyle& style) {
    FontEntry font;
    font.face = style.fontName;
    font.size = style.fontSize;
    applyFontStyleText(font, style.fontStyle);
    return fontOf(font);
}

void drawMarkerSymbol(QPainter& painter, const PositionMarkerStyle& style, QPoint at,
                      bool highlighted, int dpi) {
    // The integer division drops the odd pixel: a size of 15 gives a half of 7 and a shape 14
    // pixels across.
    drawMarkerShape(painter, style, at, markerSymbolSize(style.pointerSize, dpi, highlighted) / 2);
}

void drawMarkerShape(QPainter& painter, const PositionMarkerStyle& style, QPoint at, int half) {
    const int x = at.x();
    const int y = at.y();
    // Pen and brush stay changed on the painter afterwards, so callers that go on to write a name
    // set their own pen.
    painter.setPen(QPen(colorOf(style.pointerColor), 1));
    painter.setBrush(style.filled ? QBrush(colorOf(style.pointerColor)) : Qt::NoBrush);
    // A stored shape that matches none of the cases draws nothing.
    switch (MarkerShape(style.shape)) {
    case MarkerShape::Circle:
        painter.drawEllipse(QRect(x - half, y - half, 2 * half, 2 * half));
        break;
    case MarkerShape::Triangle: {
        // Screen y grows downwards, so the apex is at y - half.
        const QPoint corners[] = {{x, y - half}, {x - half, y + half}, {x + half, y + half}};
        painter.drawPolygon(corners, 3);
        break;
    }
    case MarkerShape::Square:
        painter.drawRect(QRect(x - half, y - half, 2 * half, 2 * half));
        break;
    }
}

void drawPositionMarker(QPainter& painter, const PositionMarkerStyle& style, const QString& name,
                        QPoint at, MarkerLook look, int dpi) {
    // A highlight draws the symbol even when look.symbol is off.
    if (look.symbol || look.highlighted)
        drawMarkerSymbol(painter, style, at, look.highlighted, dpi);
    const int half = markerSymbolSize(style.pointerSize, dpi, look.highlighted) / 2;
    if (look.name && !look.highlighted && !name.isEmpty()) {
        const QFont qfont = markerNameFont(style);
        painter.setFont(qfont);
        painter.setPen(colorOf(style.fontColor));
        painter.setBrush(Qt::NoBrush);
        // Centred under the symbol, its top on the symbol's lower edge.
        const QFontMetrics metrics(qfont, painter.device());
        const int width = metrics.horizontalAdvance(name);
        painter.drawText(at.x() - width / 2, at.y() + half + metrics.ascent(), name);
    }
}

} // namespace m27
