#pragma once

#include "map/map_layer.h"

#include <QPoint>
#include <vector>

class QPainter;

namespace m27 {

class MapDataCache;

// Railways of a mesh ("DRM_43"): dotted lines 0.2 mm wide in the RAIL colour.
class RailwayLayer : public MapLayer {
public:
    explicit RailwayLayer(MapDataCache& data);

    LayerPass pass() const override { return LayerPass::BackgroundShapes; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

    void drawRailways(QPainter& painter, const MeshLayerContext& mesh);

private:
    MapDataCache& data_;
    std::vector<QPoint> points_; // [px]
};

} // namespace m27
