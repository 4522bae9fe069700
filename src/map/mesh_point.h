#pragma once

#include "core/view_geometry.h"

#include <QPoint>
#include <QtGlobal>

namespace m27 {

// The image point of a mesh-local point (0 to 10000) of the mesh whose
// south-west corner lies at world (westX, southY), rounding half away from zero.
inline QPoint meshPointToScreen(const ViewGeometry& g, qint64 westX, qint64 southY, int x, int y) {
    return g.worldToScreen(westX + x, southY + y);
}

} // namespace m27
