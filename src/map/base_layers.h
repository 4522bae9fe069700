#pragma once

#include "map/boundary_layer.h"
#include "map/facility_layer.h"
#include "map/intersection_name_layer.h"
#include "map/map_layer.h"
#include "map/mesh_code_layer.h"
#include "map/mesh_grid_layer.h"
#include "map/place_name_layer.h"
#include "map/railway_layer.h"
#include "map/water_layer.h"

#include <vector>

namespace m27 {

class MapDataCache;

// The base map layers of one map surface: water, boundaries, railways and
// facility shapes in the background pass, facility and place names in the
// names pass, intersection names after the roads, mesh codes in the overlay
// pass and the mesh grid over the finished image. Each layer decides by its
// switches whether it draws, and applies the finer switches of its kinds.
class BaseLayers {
public:
    explicit BaseLayers(MapDataCache& data);

    // Every layer, in drawing order within each place. Intersection names
    // share the roads' pass and go after the roads.
    std::vector<MapLayer*> all();

    WaterLayer& water() { return water_; }
    BoundaryLayer& boundaries() { return boundaries_; }
    RailwayLayer& railways() { return railways_; }
    FacilityShapeLayer& facilityShapes() { return facilityShapes_; }
    FacilityNameLayer& facilityNames() { return facilityNames_; }
    PlaceNameLayer& placeNames() { return placeNames_; }
    IntersectionNameLayer& intersectionNames() { return intersections_; }
    MeshCodeLayer& meshCodes() { return meshCodes_; }
    MeshGridLayer& meshGrid() { return meshGrid_; }

private:
    WaterLayer water_;
    BoundaryLayer boundaries_;
    RailwayLayer railways_;
    FacilityShapeLayer facilityShapes_;
    FacilityNameLayer facilityNames_;
    PlaceNameLayer placeNames_;
    IntersectionNameLayer intersections_;
    MeshCodeLayer meshCodes_;
    MeshGridLayer meshGrid_;
};

} // namespace m27
