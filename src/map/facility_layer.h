#pragma once

#include "map/map_layers.h"

#include <QFont>
#include <QPoint>
#include <array>
#include <atomic>
#include <vector>

class QPainter;

namespace m27 {

class MapDataCache;

// Facilities of a mesh: their outlines ("DRM_45") filled in the SST colour,
// and their names ("DRM_44") in the font of their kind. A name is drawn
// while the switch of its kind is on; railway stations (kind 1) need the
// railway switch as well.
class FacilityLayer {
public:
    explicit FacilityLayer(MapDataCache& data);

    // The draw's stop flag (may be null): names stop at the next row once
    // it is set.
    void setCancelFlag(const std::atomic<bool>* stopRequested) { stopRequested_ = stopRequested; }
    // Takes the fonts of the draw that starts now.
    void beginDraw(const RenderSnapshot& snapshot);

    void drawFacilityShapes(QPainter& painter, const MeshLayerContext& mesh);
    void drawFacilityNames(QPainter& painter, const MeshLayerContext& mesh);

    // Whether names of a facility kind (1 to 9) are shown.
    static bool kindShown(const DisplaySettings& display, int kind);

private:
    MapDataCache& data_;
    const std::atomic<bool>* stopRequested_ = nullptr;
    std::array<QFont, 10> fonts_; // [1] ... [9]
    std::vector<QPoint> points_;  // [px]
};

} // namespace m27
