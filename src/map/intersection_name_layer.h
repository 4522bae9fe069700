#pragma once

#include "map/map_layer.h"

#include <QFont>
#include <QSet>
#include <QString>

class QPainter;

namespace m27 {

class MapDataCache;

// Intersection names ("DRM_21C") centred on their node ("DRM_21"), in the
// CRS font. A name is drawn once per draw, at the first node met in mesh
// order: the names drawn so far are kept in drawnNames, which every draw
// starts empty.
//
// The names go on the roads of their mesh: they are drawn in the road pass,
// which walks the meshes only while a road group is shown.
class IntersectionNameLayer : public MapLayer {
public:
    explicit IntersectionNameLayer(MapDataCache& data);

    LayerPass pass() const override { return LayerPass::Roads; }
    bool enabled(const RenderSnapshot& snapshot) const override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

    // Empties drawnNames and takes the font of the draw that starts now.
    void beginDraw(const RenderSnapshot& snapshot) override;

    void drawIntersectionNames(QPainter& painter, const MeshLayerContext& mesh);

    const QSet<QString>& drawnNames() const { return drawn_; }

private:
    MapDataCache& data_;
    QFont font_;
    QSet<QString> drawn_;
};

} // namespace m27
