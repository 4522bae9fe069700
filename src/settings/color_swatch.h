#pragma once

#include "core/stored_color.h"

#include <QImage>
#include <QSize>

// The small pictures beside each colour of the display-mode windows: an area
// colour fills its swatch, a line colour is a line across the map background.
namespace m27 {

inline constexpr QSize kSwatchSize{110, 17}; // [px]

// The whole swatch in `color`, with a one-pixel white outline.
QImage areaSwatch(StoredColor color, QSize size = kSwatchSize);

// The map background `background` with a two-pixel line of `color` from the
// left edge to the right edge at half the height.
QImage lineSwatch(StoredColor color, StoredColor background, QSize size = kSwatchSize);

} // namespace m27
