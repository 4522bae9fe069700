#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>

namespace m27 {

// The part of the view state that maps world coordinates onto the map image.
// The image is imageWidth x imageHeight pixels with y downward; world Y runs northward,
// so the bottom-left pixel corner is at (originX, originY).
//
// Screen to world rounds ties to the even integer, world to screen rounds
// half away from zero (the pixel rule); the two are used as they always have
// been, so positions picked on screen match the stored data exactly.
struct ViewGeometry {
    qint64 originX = 0;        // world X at the left edge of the image
    qint64 originY = 0;        // world Y at the bottom edge of the image
    double pixelsPerUnitX = 0; // [px per world unit]
    double pixelsPerUnitY = 0; // [px per world unit]
    quint16 imageWidth = 0;    // image width [px]
    quint16 imageHeight = 0;   // image height [px]

    // World X under screen x; 0 while pixelsPerUnitX is not above 0 (no view yet).
    qint64 screenToWorldX(double x) const;
    // World Y under screen y; 0 while pixelsPerUnitY is not above 0.
    qint64 screenToWorldY(double y) const;
    // Mesh code under a screen point: latitude code, longitude code, row and
    // column written as integers without padding.
    QString meshCodeAtScreen(double x, double y) const;

    qint32 worldToScreenX(qint64 worldX) const;
    qint32 worldToScreenY(qint64 worldY) const;
    QPoint worldToScreen(qint64 worldX, qint64 worldY) const {
        return QPoint(worldToScreenX(worldX), worldToScreenY(worldY));
    }

    // True when the whole mesh lies inside the image. A code whose origin
    // cannot be read (meshOrigin false) is never in view.
    bool containsMesh(const QString& code) const;
};

} // namespace m27
