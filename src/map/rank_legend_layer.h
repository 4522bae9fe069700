#pragma once

#include "map/map_layer.h"

#include <QRect>
#include <QStringList>

class QPainter;

namespace m27 {

// The legend of a rank map: the item's name over one row per class (a line
// in the class's colour or width, and its range) and, when sections outside
// the classes are drawn, a row for them. It stands in the corner the rank
// window chose. Like the mesh grid it is drawn over the finished image and
// not kept in savedImage, so that a drag pan does not carry it along.
class RankLegendLayer : public MapLayer {
public:
    LayerPass pass() const override { return LayerPass::Legend; }
    bool enabled(const RenderSnapshot& snapshot) const override { return shown(snapshot); }
    void drawImage(QPainter& painter, const ImageLayerContext& image) override {
        drawLegend(painter, image.snapshot);
    }

    static bool shown(const RenderSnapshot& snapshot) {
        return snapshot.rank.showMap && snapshot.legendCorner != LegendCorner::None;
    }
    // The legend of the snapshot's rank set; returns where it was drawn.
    static QRect drawLegend(QPainter& painter, const RenderSnapshot& snapshot);

    // The range texts of the rows, in row order ("100 以上 200 未満"; the last
    // row "ランク外" when sections outside the classes are drawn).
    static QStringList rowTexts(const RankSet& set);
};

} // namespace m27
