#pragma once

#include "map/map_layer.h"

class QPainter;

namespace m27 {

// The second-mesh grid over the whole image: one-pixel lines in the MESH
// colour on every mesh edge east and north of the view origin. It is drawn
// over the finished image and never kept in savedImage, so it is drawn again
// whenever savedImage is put back.
class MeshGridLayer : public MapLayer {
public:
    LayerPass pass() const override { return LayerPass::MeshGrid; }
    bool enabled(const RenderSnapshot& snapshot) const override {
        return snapshot.display.showOthers && snapshot.display.showMeshEdges;
    }
    void drawImage(QPainter& painter, const ImageLayerContext& image) override {
        drawMeshGrid(painter, image.snapshot);
    }

    static void drawMeshGrid(QPainter& painter, const RenderSnapshot& snapshot);
};

} // namespace m27
