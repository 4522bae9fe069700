#pragma once

#include "core/stored_color.h"
#include "data/item_catalogue.h"
#include "map/link_buffer.h"
#include "map/map_data_cache.h"
#include "map/map_layer.h"
#include "map/render_snapshot.h"

#include <QFont>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QPainter;

namespace m27 {

class ItemValueReader;

// The class rules of the rank windows and the data-label values, which the
// road layer applies to each link it draws. An empty hook is not applied.
struct RoadLayerHooks {
    // applyRankClasses(section number; in/out colour, width [1/100 mm], draw
    // flag), called while the rank window's showMap is checked.
    std::function<void(const QString& sectionNo, StoredColor& color, int& width, bool& draw)>
        applyRankClasses;
    // applyLinkRankClasses(mesh, node 1, node 2; in/out draw flag, width,
    // colour), called while the link-rank window's showMap is checked.
    // Empty: the snapshot's link rank set over the link values of the cache.
    std::function<void(const QString& mesh, const QString& node1, const QString& node2, bool& draw,
                       int& width, StoredColor& color)>
        applyLinkRankClasses;
    // The text of a data label: (key, item, section kind) -> text and style.
    // Empty: the census value lookup of the item catalogue.
    std::function<QString(const QString& key, const QString& item, int kind, ValueStyle* style)>
        dataLabelValue;
};

// What one call of drawRoads works on.
struct RoadDrawContext {
    QString meshCode; // DrawMesh_Code
    int meshIndex = 0;
    LinkBuffer* linkBuffer = nullptr;
    int stopCheckInterval = 40; // stop-check interval [links]
    const std::atomic<bool>* stopRequested = nullptr;
};

// The road network of a mesh and, on it, the census sections of the kind
// shown: links in their class (or rank) colour, section ends, section
// numbers with traffic or data labels, route plates, kilometre posts and
// nodes. Every drawn segment goes into the link buffer.
//
// Road geometry comes from the road shape files through the map data cache,
// unscrambled in memory; the per-link table lookups are hash lookups in the
// rows the cache holds for the mesh.
//
// In the roads' pass the layer draws the groups whose view box is checked,
// group 5 first, and checks the stop flag every few dozen links (every few
// thousand above scale 1:20000).
class RoadLayer : public MapLayer {
public:
    explicit RoadLayer(MapDataCache& data);
    ~RoadLayer() override;

    // The rank rules and label values of the draws that follow.
    void setHooks(RoadLayerHooks hooks);

    LayerPass pass() const override { return LayerPass::Roads; }
    bool enabled(const RenderSnapshot& snapshot) const override { return snapshot.anyRoadGroup(); }
    // Takes the snapshot of the draw that starts now.
    void beginDraw(const RenderSnapshot& snapshot) override;
    // Every shown group of the mesh; stops at the first file that cannot be
    // read.
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

    // Draws the current mesh from the shape file of group group. A missing
    // file draws nothing. Returns false, with the reason, when the file
    // exists but cannot be read: that ends the draw.
    bool drawRoads(QPainter& painter, const RoadDrawContext& context, int group,
                   QString* error = nullptr);

    // Scale band of the view: tick half-length [px], tick width factor and
    // the route-plate spacing.
    struct ScaleBand {
        int tickHalfLength;     // [screen px] to each side of the point
        double tickWidthFactor; // the screen tick is 0.25 mm times this
        int plateSpacing;
        double printTickWidth; // [mm] of the printed tick
    };
    static ScaleBand scaleBand(qint64 scaleDenominator);

    // Label at an observation point (x, y) [px] with the row's number numberText.
    void drawSectionLabel(QPainter& painter, int x, int y, const QString& numberText,
                          StoredColor classColor);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace m27
