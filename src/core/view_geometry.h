#pragma once

#include "core/pixel_mapping.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>

namespace m27 {

// The part of the view state that maps world coordinates onto the map image
// of imageWidth x imageHeight pixels, by the rules of PixelMapping.
struct ViewGeometry {
    qint64 originX = 0;        // world X at the left edge of the image
    qint64 originY = 0;        // world Y at the bottom edge of the image
    double pixelsPerUnitX = 0; // [px per world unit]
    double pixelsPerUnitY = 0; // [px per world unit]
    quint16 imageWidth = 0;    // image width [px]
    quint16 imageHeight = 0;   // image height [px]

    PixelMapping mapping() const {
        return PixelMapping{originX,        originY,    pixelsPerUnitX,
                            pixelsPerUnitY, imageWidth, imageHeight};
    }

    // World X under screen x; 0 while pixelsPerUnitX is not above 0 (no view yet).
    qint64 screenToWorldX(double x) const { return mapping().worldX(x); }
    // World Y under screen y; 0 while pixelsPerUnitY is not above 0.
    qint64 screenToWorldY(double y) const { return mapping().worldY(y); }
    // Mesh code under a screen point: latitude code, longitude code, row and
    // column written as integers without padding.
    QString meshCodeAtScreen(double x, double y) const;

    qint32 worldToScreenX(qint64 worldX) const { return mapping().pixelX(worldX); }
    qint32 worldToScreenY(qint64 worldY) const { return mapping().pixelY(worldY); }
    QPoint worldToScreen(qint64 worldX, qint64 worldY) const {
        return mapping().pixel(worldX, worldY);
    }

    // True when the whole mesh lies inside the image. A code whose origin
    // cannot be read (meshOrigin false) is never in view.
    bool containsMesh(const QString& code) const;
};

} // namespace m27
