#include "map/base_layers.h"

#include "map/mesh_grid_layer.h"

namespace m27 {

BaseLayers::BaseLayers(MapDataCache& data)
    : water_(data), boundaries_(data), railways_(data), facilities_(data), placeNames_(data),
      intersections_(data) {}

void BaseLayers::setCancelFlag(const std::atomic<bool>* Draw_Can) {
    facilities_.setCancelFlag(Draw_Can);
    placeNames_.setCancelFlag(Draw_Can);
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
    hooks.DrawWater = [this](QPainter& p, const MeshLayerContext& m) { water_.DrawWater(p, m); };
    hooks.DrawBound = [this](QPainter& p, const MeshLayerContext& m) {
        boundaries_.DrawBound(p, m);
    };
    hooks.DrawRAIL = [this](QPainter& p, const MeshLayerContext& m) { railways_.DrawRAIL(p, m); };
    hooks.Draw_SST = [this](QPainter& p, const MeshLayerContext& m) { facilities_.Draw_SST(p, m); };
    hooks.Draw_SSTNAME = [this](QPainter& p, const MeshLayerContext& m) {
        facilities_.Draw_SSTNAME(p, m);
    };
    hooks.DrawOther = [this](QPainter& p, const MeshLayerContext& m) {
        placeNames_.DrawOther(p, m, 12, true);
    };
    hooks.Draw_KOUSATEN = [this](QPainter& p, const MeshLayerContext& m) {
        intersections_.Draw_KOUSATEN(p, m);
    };
    hooks.DrawMeshCode = [this](QPainter& p, const MeshLayerContext& m) {
        meshCodes_.DrawMeshCode(p, m);
    };
    hooks.meshGrid = &MeshGridLayer::DrawMesh;
}

} // namespace m27
