#pragma once

#include "map/map_layer.h"

#include <QFont>
#include <QPoint>
#include <array>
#include <vector>

class QPainter;

namespace m27 {

class MapDataCache;

// Facility outlines of a mesh ("DRM_45"), filled in the SST colour.
class FacilityShapeLayer : public MapLayer {
public:
    explicit FacilityShapeLayer(MapDataCache& data);

    LayerPass pass() const override { return LayerPass::BackgroundShapes; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

    void drawFacilityShapes(QPainter& painter, const MeshLayerContext& mesh);

private:
    MapDataCache& data_;
    std::vector<QPoint> points_; // [px]
};

// Facility names of a mesh ("DRM_44") in the font of their kind. A name is
// drawn while the switch of its kind is on; railway stations (kind 1) need
// the railway switch as well. The names stop at the next row once the
// draw's stop flag is set.
class FacilityNameLayer : public MapLayer {
public:
    explicit FacilityNameLayer(MapDataCache& data);

    LayerPass pass() const override { return LayerPass::Names; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;
    // Takes the fonts of the draw that starts now.
    void beginDraw(const RenderSnapshot& snapshot) override;

    void drawFacilityNames(QPainter& painter, const MeshLayerContext& mesh);

    // Whether names of a facility kind (1 to 9) are shown.
    static bool kindShown(const DisplaySettings& display, int kind);

private:
    MapDataCache& data_;
    std::array<QFont, kFacilityKinds> fonts_; // by kind - 1
};

} // namespace m27
