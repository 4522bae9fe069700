#pragma once

#include "map/render_snapshot.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>

class QPainter;

namespace m27 {

class LinkBuffer;
class MarkerBuffer;

// Where a layer draws in the drawing cycle. The four mesh passes walk every
// mesh of the view in turn (rows south to north, columns west to east); the
// other places draw once on the whole image.
enum class LayerPass {
    Tiles,            // the whole image, before the first mesh pass
    BackgroundShapes, // mesh pass 0: water, boundaries, railways, facility shapes
    Polygons,         // the whole image, after pass 0
    Names,            // mesh pass 1: facility and place names
    Roads,            // mesh pass 2: roads and sections, then what goes on them
    Overlays,         // mesh pass 3: user overlays and mesh codes
    MeshGrid,         // over the finished image, after savedImage is taken
    Legend,           // the same, after the mesh grid
};

// The mesh pass of a place, 0 to 3, or -1 for a whole-image place.
constexpr int meshPassOf(LayerPass pass) {
    switch (pass) {
    case LayerPass::BackgroundShapes:
        return 0;
    case LayerPass::Names:
        return 1;
    case LayerPass::Roads:
        return 2;
    case LayerPass::Overlays:
        return 3;
    default:
        return -1;
    }
}

// The mesh being drawn, with its world origin, and what the draw shares
// with every layer of a mesh pass.
struct MeshLayerContext {
    const RenderSnapshot& snapshot;
    QString meshCode;
    int meshIndex = -1;                               // -1 for a code outside the mesh grid
    qint64 westX = 0;                                 // world X of the mesh's west edge
    qint64 southY = 0;                                // world Y of the mesh's south edge
    LinkBuffer* linkBuffer = nullptr;                 // the draw's segment records
    const std::atomic<bool>* stopRequested = nullptr; // the draw's stop flag (may be null)
    MarkerBuffer* markerBuffer = nullptr;             // the draw's drawn markers (may be null)
};

// What a whole-image layer gets.
struct ImageLayerContext {
    const RenderSnapshot& snapshot;
    const std::atomic<bool>* stopRequested = nullptr; // may be null
    std::function<void(const QString& line)> log;     // debug memo lines (may be empty)
    // After a part of the image is drawn (a web tile that arrived): lets the
    // caller show the image as drawn so far. May be empty.
    std::function<void()> partDrawn;
};

// One layer of the map. The renderer asks every layer it holds, at the
// start of each draw, whether it is enabled for the snapshot, and calls the
// enabled layers at their place: a mesh-pass layer for each mesh the pass
// draws, a whole-image layer once. A mesh pass walks the meshes only while
// one of its layers is enabled. Layers of one place draw in the order they
// were added to the renderer.
class MapLayer {
public:
    virtual ~MapLayer() = default;

    virtual LayerPass pass() const = 0;
    // The layer's own switches of the display settings and view boxes.
    virtual bool enabled(const RenderSnapshot& snapshot) const = 0;

    // Where the layer goes among the layers of its place on a printed page:
    // lower first, ties in the order they were added.
    virtual int pageOrder() const { return 0; }

    // Called for every layer, enabled or not, when a draw starts, before
    // anything is drawn (fonts of the snapshot, per-draw lists).
    virtual void beginDraw(const RenderSnapshot& snapshot) { Q_UNUSED(snapshot); }

    // A mesh-pass layer draws one mesh. Returns false, with the reason, when
    // the draw must end after this mesh (a road shape file that cannot be
    // read).
    virtual bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) {
        Q_UNUSED(painter);
        Q_UNUSED(mesh);
        Q_UNUSED(error);
        return true;
    }

    // A whole-image layer draws over the image.
    virtual void drawImage(QPainter& painter, const ImageLayerContext& image) {
        Q_UNUSED(painter);
        Q_UNUSED(image);
    }
};

} // namespace m27
