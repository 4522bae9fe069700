#pragma once

#include "core/view_geometry.h"

#include <QSize>
#include <QtGlobal>

namespace m27 {

// How the map lies on a printed page: true to the view's scale, the view's
// lower-left corner at the page's lower-left corner, as much of the map as
// the page holds.
struct PrintMapping {
    int pageWidth = 0;         // [printer px]
    int pageHeight = 0;        // [printer px]
    double pixelsPerUnitX = 0; // [printer px per world unit]
    double pixelsPerUnitY = 0; // [printer px per world unit]
    int margin = 0;            // [printer px] 1.5 mm, around the title and attribution lines
};

// The mapping of a page of `page` printer pixels at `ppi` pixels per inch
// for a view at 1:`scale` whose world unit measures `metresPerUnitX` by
// `metresPerUnitY` on the ground: ppi * 1000 / 25.4 / scale printer pixels
// per metre of ground, times the metres of a unit (not rounded).
PrintMapping printMapping(QSize page, int ppi, qint64 scale, double metresPerUnitX,
                          double metresPerUnitY);

// The page as a drawing surface: the view's origin, the mapping's pixel
// sizes and the page size (kept within the geometry's 65535 pixels).
ViewGeometry pageGeometry(qint64 originX, qint64 originY, const PrintMapping& mapping);

} // namespace m27
