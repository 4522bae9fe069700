#pragma once

#include "data/position_markers.h"
#include "map/map_layer.h"

#include <QHash>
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
    const TableStore* store_;
    bool loaded_ = false;
    QHash<QString, std::vector<PositionMarker>> byMesh_;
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

// Draws one marker centred on `at`.
void drawPositionMarker(QPainter& painter, const PositionMarkerStyle& style, const QString& name,
                        QPoint at, MarkerLook look, int dpi);

} // namespace m27
