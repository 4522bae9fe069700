#pragma once

#include "map/base_layers.h"
#include "map/map_data_cache.h"
#include "map/map_renderer.h"
#include "map/polygon_layer.h"
#include "map/position_marker_layer.h"
#include "map/rank_legend_layer.h"
#include "map/road_layer.h"
#include "map/tile_fetcher.h"
#include "map/tile_layer.h"

#include <QString>
#include <atomic>
#include <memory>

namespace m27 {

class DatumTable;
class TableStore;
struct TileSettings;

// The map engine of one map surface, assembled in one place: the map data
// cache over the tables and the road shape folder, the renderer with every
// layer (web tiles, base map, roads), the tile fetcher that the settings file's
// [TILE] section describes, and the stop flag of its draws. The window, the
// headless tools and the tests build the map through it.
class MapEngine {
public:
    // `store` may be null (no tables: every mesh is sea); `datum` may be null
    // (no web tiles). Both must outlive the engine. The budgets are the data
    // cache's.
    MapEngine(const TableStore* store, const QString& drmFolder, const TileSettings& tiles,
              const DatumTable* datum = nullptr,
              std::size_t meshBudget = MapDataCache::kDefaultMeshBudget,
              std::size_t rowsBudget = MapDataCache::kDefaultRowsBudget);
    ~MapEngine();
    MapEngine(const MapEngine&) = delete;
    MapEngine& operator=(const MapEngine&) = delete;

    // The base map layers are in the renderer unless left out: a draw
    // without them keeps to the tiles, the open sea and the roads.
    void setBaseLayersUsed(bool used);
    bool baseLayersUsed() const { return baseLayersUsed_; }

    // renderer().drawMap with the engine's stop flag, which the draw starts
    // clear, unless the control names a flag of its own.
    RenderOutcome draw(const RenderSnapshot& snapshot, RenderFrame& frame,
                       RenderControl control = {});
    // The stop command: ends a running draw after the current mesh.
    void requestStop() { stopRequested_ = true; }
    const std::atomic<bool>& stopFlag() const { return stopRequested_; }

    MapDataCache& cache() { return *cache_; }
    MapRenderer& renderer() { return *renderer_; }
    RoadLayer& roads() { return *roads_; }
    BaseLayers& baseLayers() { return *baseLayers_; }
    TileFetcher& tileFetcher() { return *tileFetcher_; }
    TileLayer& tiles() { return *tiles_; }
    PositionMarkerLayer& markers() { return *markers_; }
    PolygonLayer& polygons() { return *polygons_; }

    // The [TILE] settings of an installed tree, from its Bin/MIRELO27.ini;
    // the defaults when the file or the section is missing.
    static TileSettings treeTileSettings(const QString& root);

private:
    void addLayers();

    std::unique_ptr<MapDataCache> cache_;
    std::unique_ptr<RoadLayer> roads_;
    std::unique_ptr<BaseLayers> baseLayers_;
    std::unique_ptr<TileFetcher> tileFetcher_;
    std::unique_ptr<TileLayer> tiles_;
    std::unique_ptr<RankLegendLayer> legend_;
    std::unique_ptr<PositionMarkerLayer> markers_;
    std::unique_ptr<PolygonLayer> polygons_;
    std::unique_ptr<PolygonNameLayer> polygonNames_;
    std::unique_ptr<MapRenderer> renderer_;
    std::atomic<bool> stopRequested_{false};
    bool baseLayersUsed_ = true;
};

} // namespace m27
