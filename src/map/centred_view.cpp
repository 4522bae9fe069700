#include "map/centred_view.h"

#include "core/text_number.h"
#include "map/viewport.h"

namespace m27 {

RenderSnapshot centredSnapshot(qint64 centreX, qint64 centreY, qint64 scale, QSize imageSize,
                               int pixelsPerInch, const MeshGroundSizeLookup& groundSize) {
    Viewport view;
    view.Scale = scale;
    view.setSurface(imageSize, pixelsPerInch);
    view.setGroundSizeLookup(groundSize);
    // The reference mesh is the one under the image centre: put the centre
    // there first, then fix the origin with the pixel size it gives.
    view.X_SET = view.Y_SET = 1;
    view.CRT_W = quint16(imageSize.width());
    view.CRT_H = quint16(imageSize.height());
    view.Origin_X = centreX - imageSize.width() / 2;
    view.Origin_Y = centreY - imageSize.height() / 2;
    view.CrtSize_Set();
    view.Origin_X = FUNC_ROUND(double(centreX) - double(view.CRT_W) / view.X_SET / 2);
    view.Origin_Y = FUNC_ROUND(double(centreY) - double(view.CRT_H) / view.Y_SET / 2);

    RenderSnapshot s;
    s.geometry = view.geometry();
    s.Scale = scale;
    s.CRT_P = view.CRT_P;
    s.windowSize = imageSize;
    return s;
}

} // namespace m27
