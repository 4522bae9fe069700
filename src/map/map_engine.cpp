#include "map/map_engine.h"

#include "core/program_paths.h"
#include "core/tile_settings.h"

#include <QDir>

namespace m27 {

MapEngine::MapEngine(const TableStore* store, const QString& drmFolder, const TileSettings& tiles,
                     const DatumTable* datum, std::size_t meshBudget, std::size_t rowsBudget)
    : cache_(std::make_unique<MapDataCache>(store, drmFolder, meshBudget, rowsBudget)),
      roads_(std::make_unique<RoadLayer>(*cache_)),
      baseLayers_(std::make_unique<BaseLayers>(*cache_)),
      tileFetcher_(std::make_unique<TileFetcher>(tileFetcherOptions(tiles))),
      tiles_(std::make_unique<TileLayer>(*tileFetcher_, tiles.baseUrl)),
      legend_(std::make_unique<RankLegendLayer>()),
      renderer_(std::make_unique<MapRenderer>(*cache_)) {
    tiles_->setDatum(datum);
    markers_ = std::make_unique<PositionMarkerLayer>(store);
    polygons_ = std::make_unique<PolygonLayer>(store);
    polygonNames_ = std::make_unique<PolygonNameLayer>(*polygons_);
    addLayers();
}

MapEngine::~MapEngine() = default;

void MapEngine::addLayers() {
    renderer_->clearLayers();
    renderer_->addLayer(*tiles_);
    // The roads go before the intersection names of their pass.
    renderer_->addLayer(*roads_);
    if (baseLayersUsed_)
        for (MapLayer* layer : baseLayers_->all())
            renderer_->addLayer(*layer);
    // The user's areas go over the background shapes, under the names and
    // roads; their names and the markers over the roads and the base map.
    renderer_->addLayer(*polygons_);
    renderer_->addLayer(*polygonNames_);
    renderer_->addLayer(*markers_);
    // The legend of a rank map goes over everything, the mesh grid too.
    renderer_->addLayer(*legend_);
}

void MapEngine::setBaseLayersUsed(bool used) {
    baseLayersUsed_ = used;
    addLayers();
}

RenderOutcome MapEngine::draw(const RenderSnapshot& snapshot, RenderFrame& frame,
                              RenderControl control) {
    if (!control.stopRequested) {
        stopRequested_ = false;
        control.stopRequested = &stopRequested_;
    }
    return renderer_->drawMap(snapshot, frame, control);
}

TileSettings MapEngine::treeTileSettings(const QString& root) {
    return loadTileSettings(QDir(root).filePath(
        QStringLiteral("Bin/") + settingsFileName(QLatin1String(kDefaultProgramName))));
}

} // namespace m27
