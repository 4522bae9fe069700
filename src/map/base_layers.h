#pragma once

#include "map/boundary_layer.h"
#include "map/facility_layer.h"
#include "map/intersection_name_layer.h"
#include "map/map_layers.h"
#include "map/mesh_code_layer.h"
#include "map/place_name_layer.h"
#include "map/railway_layer.h"
#include "map/water_layer.h"

#include <atomic>

namespace m27 {

class MapDataCache;

// The base map layers of one map surface, plugged into the drawing cycle's
// hooks: water, boundaries, railways and facility shapes in pass 0,
// facility and place names in pass 1, intersection names after the roads,
// mesh codes in pass 3 and the mesh grid over the finished image. The
// drawing cycle decides, by the layer switches, which hooks it calls; each
// layer applies the finer switches of its kinds.
//
// The object must outlive the hooks it installs.
class BaseLayers {
public:
    explicit BaseLayers(MapDataCache& data);

    // The draw's stop flag (may be null), read by the name layers after each
    // row.
    void setCancelFlag(const std::atomic<bool>* stopRequested);

    // Sets the base-map hooks; a drawStarted hook already set still runs,
    // before the layers prepare their fonts and empty drawnNames.
    void install(MapLayerHooks& hooks);

    // Prepares every layer for the draw that starts now.
    void beginDraw(const RenderSnapshot& snapshot);

    WaterLayer& water() { return water_; }
    BoundaryLayer& boundaries() { return boundaries_; }
    RailwayLayer& railways() { return railways_; }
    FacilityLayer& facilities() { return facilities_; }
    PlaceNameLayer& placeNames() { return placeNames_; }
    IntersectionNameLayer& intersectionNames() { return intersections_; }
    MeshCodeLayer& meshCodes() { return meshCodes_; }

private:
    WaterLayer water_;
    BoundaryLayer boundaries_;
    RailwayLayer railways_;
    FacilityLayer facilities_;
    PlaceNameLayer placeNames_;
    IntersectionNameLayer intersections_;
    MeshCodeLayer meshCodes_;
};

} // namespace m27
