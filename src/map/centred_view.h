#pragma once

#include "map/mesh_ground_size.h"
#include "map/render_snapshot.h"

#include <QSize>
#include <QtGlobal>

namespace m27 {

// The snapshot of a view centred on a world point at a true scale, for the
// headless render and the benchmarks: the pixel size comes from the ground
// size of the mesh under the centre, as on the screen (updatePixelSize). Every
// road box is checked; labels and layers are the caller's to switch on.
RenderSnapshot centredSnapshot(qint64 centreX, qint64 centreY, qint64 scale, QSize imageSize,
                               int pixelsPerInch, const MeshGroundSizeLookup& groundSize);

// The same with the ground size of a world unit there, which a printed page
// of the view is laid out by.
struct CentredView {
    RenderSnapshot snapshot;
    double metresPerUnitX = 0; // [m per world unit]
    double metresPerUnitY = 0; // [m per world unit]
};
CentredView centredView(qint64 centreX, qint64 centreY, qint64 scale, QSize imageSize,
                        int pixelsPerInch, const MeshGroundSizeLookup& groundSize);

} // namespace m27
