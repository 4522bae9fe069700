#pragma once

#include "map/map_layers.h"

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
class IntersectionNameLayer {
public:
    explicit IntersectionNameLayer(MapDataCache& data);

    // Empties drawnNames and takes the font of the draw that starts now.
    void beginDraw(const RenderSnapshot& snapshot);

    void drawIntersectionNames(QPainter& painter, const MeshLayerContext& mesh);

    const QSet<QString>& drawnNames() const { return drawn_; }

private:
    MapDataCache& data_;
    QFont font_;
    QSet<QString> drawn_;
};

} // namespace m27
