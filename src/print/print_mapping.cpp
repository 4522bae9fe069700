/*
 * Turns page size, resolution and map scale into printer pixels per world unit, then joins that
 * mapping to the view's origin as drawing geometry.
 */
#include "print/print_mapping.h"

#include "core/rounding.h"

#include <limits>

namespace m27 {

PrintMapping printMapping(QSize page, int ppi, qint64 scale, double metresPerUnitX,
                          double metresPerUnitY) {
    PrintMapping m;
    m.pageWidth = page.width();
    m.pageHeight = page.height();
    // Without a positive resolution and scale only the page size is filled in; the pixel sizes and
    // margin stay 0.
    if (ppi <= 0 || scale <= 0)
        return m;
    // At 600 ppi and 1:20000 this is 600 * 1000 / 25.4 / 20000, about 1.18 pixels per metre.
    const double pixelsPerGroundMetre = double(ppi) * 1000.0 / 25.4 / double(scale);
    m.pixelsPerUnitX = pixelsPerGroundMetre * metresPerUnitX;
    m.pixelsPerUnitY = pixelsPerGroundMetre * metresPerUnitY;
    m.margin = roundHalfAway(double(ppi) / 25.4 * 1.5);
    return m;
}

ViewGeometry pageGeometry(qint64 originX, qint64 originY, const PrintMapping& mapping) {
    // A larger page is refused before it gets here (the map's positions
    // would be measured from the wrong bottom edge).
    constexpr int kMost = std::numeric_limits<quint16>::max();
    ViewGeometry g;
    g.originX = originX;
    g.originY = originY;
    g.pixelsPerUnitX = mapping.pixelsPerUnitX;
    g.pixelsPerUnitY = mapping.pixelsPerUnitY;
    // Bounded before the cast, which would wrap 65536 to 0.
    g.imageWidth = quint16(qBound(0, mapping.pageWidth, kMost));
    g.imageHeight = quint16(qBound(0, mapping.pageHeight, kMost));
    return g;
}

} // namespace m27
