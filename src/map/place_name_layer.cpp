/*
 * Draws the place names of one mesh at a time, filtered by kind and display level. beginDraw has
 * to run before the meshes of a draw, because the names are drawn with the fonts it stores, while
 * colours and switches come from each mesh's snapshot.
 */
#include "map/place_name_layer.h"

#include "map/draw_style.h"
#include "map/map_data_cache.h"
#include "map/mesh_point.h"
#include "map/name_placement.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace m27 {

PlaceNameLayer::PlaceNameLayer(MapDataCache& data) : data_(data) {}

void PlaceNameLayer::beginDraw(const RenderSnapshot& snapshot) {
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts_[i] = fontOf(snapshot.display.placeNameFonts[i]);
}

bool PlaceNameLayer::enabled(const RenderSnapshot& snapshot) const {
    const DisplaySettings& d = snapshot.display;
    if (!d.showPlaceNames)
        return false;
    return std::ranges::any_of(d.showPlaceNameKind, [](bool shown) { return shown; });
}

// Reports success in every case, also after a stop, and leaves the error text untouched.
bool PlaceNameLayer::drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString*) {
    drawPlaceNames(painter, mesh);
    return true;
}

int PlaceNameLayer::displayLevel(int placeNameLevel, qint64 scaleDenominator) {
    // A level of 1 to 5 wins over the scale; any other value falls through. The limits are
    // inclusive: with level 0, 50000 gives 4 and 50001 gives 3.
    if (placeNameLevel >= 1 && placeNameLevel <= 5)
        return placeNameLevel;
    if (scaleDenominator <= 25000)
        return 5;
    if (scaleDenominator <= 50000)
        return 4;
    if (scaleDenominator <= 100000)
        return 3;
    if (scaleDenominator <= 200000)
        return 2;
    return 1;
}

bool PlaceNameLayer::kindShown(const DisplaySettings& display, int kind) {
    // The range test comes first because kind - 1 is used as an index, here and for the fonts in
    // drawPlaceNames.
    if (kind < 1 || kind > kPlaceNameKinds || !display.showPlaceNameKind[std::size_t(kind - 1)])
        return false;
    return kind != 6 || display.showRailways;
}

void PlaceNameLayer::drawPlaceNames(QPainter& painter, const MeshLayerContext& mesh, int itemNumber,
                                    bool showMarks) {
    Q_UNUSED(itemNumber);
    Q_UNUSED(showMarks);
    if (mesh.meshIndex < 0)
        return;
    const DisplaySettings& d = mesh.snapshot.display;
    const int level = displayLevel(d.placeNameLevel, mesh.snapshot.scaleDenominator);
    const auto rows = data_.tableRows(mesh.meshIndex);
    // Must come before the loop, which dereferences placeNames.
    data_.loadPlaceNames(*rows, mesh.meshCode);
    const ViewGeometry& g = mesh.snapshot.geometry;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // No shown kind is 0, so the first name drawn sets font and pen; after that they change only
    // when the kind does.
    int fontKind = 0;
    for (const PlaceNameRow& row : *rows->placeNames) {
        if (mesh.stopRequested && mesh.stopRequested->load(std::memory_order_relaxed))
            break;
        if (!kindShown(d, row.kind) || row.level > level)
            continue;
        if (row.kind != fontKind) {
            fontKind = row.kind;
            painter.setFont(fonts_[std::size_t(fontKind - 1)]);
            painter.setPen(colorOf(d.placeNameFonts[std::size_t(fontKind - 1)].color));
        }
        const QPoint anchor = meshPointToScreen(g, mesh.westX, mesh.southY, row.x, row.y);
        // Taken after the font is set, since width and height must be those of this kind's font.
        const QFontMetrics metrics = painter.fontMetrics();
        const int w = metrics.horizontalAdvance(row.text);
        const int h = metrics.height();
        if (row.rotated) {
            // The turn is 90 minus the direction: direction 90 gives 0 and direction 30 gives 60.
            drawTurnedText(painter, rotatedNameOrigin(anchor.x(), anchor.y(), w, h, row.direction),
                           double(90 - row.direction), row.text);
        } else {
            const QPoint topLeft = nameBelowAnchor(anchor.x(), anchor.y(), w, h);
            drawTextTopLeft(painter, topLeft.x(), topLeft.y(), row.text);
        }
    }
    painter.restore();
}

} // namespace m27
