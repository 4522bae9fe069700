#include "map/base_layers.h"

#include "map/mesh_grid_layer.h"

namespace m27 {

BaseLayers::BaseLayers(MapDataCache& data)
    : water_(data), boundaries_(data), railways_(data), facilities_(data), placeNames_(data),
      intersections_(data) {}

void BaseLayers::setCancelFlag(const std::atomic<bool>* stopRequested) {
    facilities_.setCancelFlag(stopRequested);
    placeNames_.setCancelFlag(stopRequested);
}

void BaseLayers::beginDraw(const RenderSnapshot& snapshot) {
    facilities_.beginDraw(snapshot);
    placeNames_.beginDraw(snapshot);
    intersections_.beginDraw(snapshot);
}

void BaseLayers::install(MapLayerHooks& hooks) {
    auto started = std::move(hooks.drawStarted);
    hooks.drawStarted = [this, started](const RenderSnapshot& snapshot) {
        if (started)
            started(snapshot);
        beginDraw(snapshot);
    };
    hooks.drawWater = [this](QPainter& p, const MeshLayerContext& m) { water_.drawWater(p, m); };
    hooks.drawBoundaries = [this](QPainter& p, const MeshLayerContext& m) {
        boundaries_.drawBoundaries(p, m);
    };
    hooks.drawRailways = [this](QPainter& p, const MeshLayerContext& m) {
        railways_.drawRailways(p, m);
    };
    hooks.drawFacilityShapes = [this](QPainter& p, const MeshLayerContext& m) {
        facilities_.drawFacilityShapes(p, m);
    };
    hooks.drawFacilityNames = [this](QPainter& p, const MeshLayerContext& m) {
        facilities_.drawFacilityNames(p, m);
    };
    hooks.drawPlaceNames = [this](QPainter& p, const MeshLayerContext& m) {
        placeNames_.drawPlaceNames(p, m, 12, true);
    };
    hooks.drawIntersectionNames = [this](QPainter& p, const MeshLayerContext& m) {
        intersections_.drawIntersectionNames(p, m);
    };
    hooks.drawMeshCodes = [this](QPainter& p, const MeshLayerContext& m) {
        meshCodes_.drawMeshCodes(p, m);
    };
    hooks.meshGrid = &MeshGridLayer::drawMeshGrid;
}

} // namespace m27
