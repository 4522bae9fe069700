/*
 * Builds the layers of one map surface on a shared data cache and lists them in drawing order.
 */
#include "map/base_layers.h"

namespace m27 {

BaseLayers::BaseLayers(MapDataCache& data)
    : water_(data), boundaries_(data), railways_(data), facilityShapes_(data), facilityNames_(data),
      placeNames_(data), intersections_(data) {}

// The pointers lead into this object and must not outlive it.
std::vector<MapLayer*> BaseLayers::all() {
    return {&water_,      &boundaries_,    &railways_,  &facilityShapes_, &facilityNames_,
            &placeNames_, &intersections_, &meshCodes_, &meshGrid_};
}

} // namespace m27
