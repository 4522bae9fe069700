#pragma once

#include "data/position_markers.h"
#include "map/map_layer.h"

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>
#include <vector>

class QPainter;

namespace m27 {

class TableStore;

// The user's position markers over the roads: each marker of a mesh as its
// symbol and its name below it, by the display switches "位置ポインタ" and
// "位置名", and recorded in the draw's marker buffer for picking.
//
// The markers are read once and kept by mesh until forgetMarkers(): a redraw
// reads no table.
class PositionMarkerLayer : public MapLayer {
public:
    explicit PositionMarkerLayer(const TableStore* store) : store_(store) {}

    LayerPass pass() const override { return LayerPass::Overlays; }
    bool enabled(const RenderSnapshot& snapshot) const override {
        return snapshot.display.showPositionMarkers || snapshot.display.showPositionNames;
    }
    void beginDraw(const RenderSnapshot& snapshot) override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

    // The markers changed: the next draw reads them again.
    void forgetMarkers() { loaded_ = false; }

private:
    // A marker with its name laid out once: names are drawn as static text,
    // so a redraw of thousands of markers shapes no text.
    struct LoadedMarker {
        PositionMarker marker;
        QFont font;
        QStaticText label;
        int labelWidth = 0; // [px]
    };
    void prepareLabels(QPainter& painter);
    void drawPrintedMarker(QPainter& painter, const LoadedMarker& loaded, QPoint at,
                           const RenderSnapshot& snapshot);

    const TableStore* store_;
    bool loaded_ = false;
    int labelsDpi_ = 0; // the device resolution the labels were laid out for
    QHash<QString, std::vector<LoadedMarker>> byMesh_;
};

// How a marker is drawn: the symbol unless only names are shown, the name
// unless only symbols are shown. A highlighted marker (a pick) has its
// symbol at twice the size and no second name.
struct MarkerLook {
    bool symbol = true;
    bool name = true;
    bool highlighted = false;
};

// The symbol's size [px] for a pointer size at `dpi`: the symbol is
// pointerSize / 2 millimetres across, twice that when highlighted.
int markerSymbolSize(int pointerSize, int dpi, bool highlighted);

// Draws a marker's symbol centred on `at`.
void drawMarkerSymbol(QPainter& painter, const PositionMarkerStyle& style, QPoint at,
                      bool highlighted, int dpi);

// Draws a marker's symbol of half-size `half` [px] centred on `at`.
void drawMarkerShape(QPainter& painter, const PositionMarkerStyle& style, QPoint at, int half);

// The font of a marker's name.
QFont markerNameFont(const PositionMarkerStyle& style);

// Draws one marker centred on `at`.
void drawPositionMarker(QPainter& painter, const PositionMarkerStyle& style, const QString& name,
                        QPoint at, MarkerLook look, int dpi);

} // namespace m27
