/*
 * Computes the view around a world point without a window, by taking a temporary Viewport through
 * its steps. Scale, surface and ground size lookup are set first, then a provisional geometry, the
 * pixel size and the final origin. centredSnapshot() is the same computation without the metres
 * per unit.
 */
#include "map/centred_view.h"

#include "core/rounding.h"
#include "map/viewport.h"

namespace m27 {

RenderSnapshot centredSnapshot(qint64 centreX, qint64 centreY, qint64 scale, QSize imageSize,
                               int pixelsPerInch, const MeshGroundSizeLookup& groundSize) {
    return centredView(centreX, centreY, scale, imageSize, pixelsPerInch, groundSize).snapshot;
}

CentredView centredView(qint64 centreX, qint64 centreY, qint64 scale, QSize imageSize,
                        int pixelsPerInch, const MeshGroundSizeLookup& groundSize) {
    Viewport view;
    view.setScale(scale);
    view.setSurface(imageSize, pixelsPerInch);
    view.setGroundSizeLookup(groundSize);
    // The reference mesh is the one under the image centre: put the centre
    // there first, then fix the origin with the pixel size it gives.
    ViewGeometry start;
    // At one pixel per unit, half the image counts the same in both: width 800 and centre 10000
    // give origin 9600.
    start.pixelsPerUnitX = start.pixelsPerUnitY = 1;
    start.imageWidth = quint16(imageSize.width());
    start.imageHeight = quint16(imageSize.height());
    start.originX = centreX - imageSize.width() / 2;
    start.originY = centreY - imageSize.height() / 2;
    view.setGeometry(start);
    view.updatePixelSize();
    // The half image is now converted to units: 800 pixels at 0.5 pixels per unit put the origin
    // 800 units before the centre.
    view.setOrigin(
        roundHalfAway(double(centreX) - double(view.imageWidth()) / view.pixelsPerUnitX() / 2),
        roundHalfAway(double(centreY) - double(view.imageHeight()) / view.pixelsPerUnitY() / 2));

    CentredView centred;
    RenderSnapshot& s = centred.snapshot;
    s.geometry = view.geometry();
    s.scaleDenominator = scale;
    s.dpi = view.dpi();
    s.windowSize = imageSize;
    centred.metresPerUnitX = view.metresPerUnitX();
    centred.metresPerUnitY = view.metresPerUnitY();
    return centred;
}

} // namespace m27
