#pragma once

#include "core/mesh_code.h"
#include "core/view_geometry.h"
#include "map/viewport.h"

#include <QSize>
#include <QString>
#include <QtMath>

// Views of a known place for the map and window tests. Header only: the
// programs that include it link the map library.
namespace m27::test {

// A view of `size` pixels on a screen of 96 pixels per inch at 1:`scale`,
// with the default ground size (no mesh table), its bottom-left corner at
// the world point `originX`, `originY`.
inline Viewport testViewAt(qint64 originX, qint64 originY, qint64 scale, QSize size) {
    Viewport v;
    v.setSurface(size, 96);
    v.setScale(scale);
    v.updatePixelSize();
    v.setOrigin(originX, originY);
    return v;
}

// The same view with the middle of mesh `meshCode` at the image centre.
inline Viewport testView(const QString& meshCode, qint64 scale, QSize size) {
    Viewport v = testViewAt(0, 0, scale, size);
    qint64 west = 0;
    qint64 south = 0;
    meshOrigin(meshCode, west, south);
    v.setOrigin(west + kMeshUnits / 2 - qRound64(size.width() / 2.0 / v.pixelsPerUnitX()),
                south + kMeshUnits / 2 - qRound64(size.height() / 2.0 / v.pixelsPerUnitY()));
    return v;
}

// A viewport showing what `geometry` shows.
inline Viewport viewportOf(const ViewGeometry& geometry) {
    Viewport v;
    v.setGeometry(geometry);
    return v;
}

// A 600 x 400 image at 1:20000 (zoom 15 of the web tiles) over western
// central Tokyo: its top-left pixel is at 35.699083 N 139.7 E, its
// bottom-right at 35.68 N 139.734963 E. It touches tiles x 29099-29102 and
// y 12901-12903; only (29100, 12902) and (29101, 12902) lie wholly inside it.
inline ViewGeometry tokyoView() {
    return testViewAt(3176000, 4281600, 20000, QSize(600, 400)).geometry();
}

} // namespace m27::test
