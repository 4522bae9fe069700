#pragma once

#include "map/map_layer.h"

#include <QPoint>
#include <vector>

class QPainter;

namespace m27 {

class MapDataCache;

// Area and line water of a mesh ("DRM_41"): area water (GK_CD 1) as a
// filled outline in the WAT1 colour while WAT1 is on, every other shape as
// a 0.1 mm line in the WAT2 colour while WAT2 is on. The open sea of meshes
// without water rows is the drawing cycle's own fill.
class WaterLayer : public MapLayer {
public:
    explicit WaterLayer(MapDataCache& data);

    LayerPass pass() const override { return LayerPass::BackgroundShapes; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

    void drawWater(QPainter& painter, const MeshLayerContext& mesh);

private:
    MapDataCache& data_;
    std::vector<QPoint> points_; // [px], reused from shape to shape
};

} // namespace m27
