#pragma once

#include "core/view_geometry.h"

#include <QPoint>
#include <QtGlobal>

namespace m27 {

// The image point of a mesh-local point (0 to 10000) of the mesh whose
// south-west corner lies at world (X0, Y0), rounding half away from zero.
inline QPoint meshPointToScreen(const ViewGeometry& g, qint64 X0, qint64 Y0, int x, int y) {
    return g.worldToScreen(X0 + x, Y0 + y);
}

} // namespace m27
