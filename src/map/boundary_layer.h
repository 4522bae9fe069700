#pragma once

#include "map/map_layer.h"

#include <QPoint>
#include <vector>

class QPainter;

namespace m27 {

class MapDataCache;

// Prefecture and municipal boundaries of a mesh ("DRM_42"). GK_CD 1 is a
// prefecture boundary, drawn 0.4 mm wide in the KBD1 colour; 2 and 3 are
// municipal boundaries, 0.2 mm in the KBD2 colour. A shape is drawn when its
// own switch is on, and a shape of any other kind only when both are.
class BoundaryLayer : public MapLayer {
public:
    explicit BoundaryLayer(MapDataCache& data);

    LayerPass pass() const override { return LayerPass::BackgroundShapes; }
    // On paper the boundaries go over the railways and facility shapes.
    int pageOrder() const override { return 1; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

    void drawBoundaries(QPainter& painter, const MeshLayerContext& mesh);

private:
    MapDataCache& data_;
    std::vector<QPoint> points_; // [px]
};

} // namespace m27
