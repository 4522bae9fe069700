#pragma once

#include "core/rounding.h"

#include <QPoint>
#include <QtGlobal>

namespace m27 {

// How world coordinates lie on a drawing surface of width x height pixels
// with y downward (the map image, or the printed map on a page). World Y runs
// northward, so the bottom-left pixel corner is at (originX, originY).
//
// Pixel to world rounds ties to the even integer, world to pixel rounds half
// away from zero (the pixel rule); the two are used as they always have been,
// so positions picked on screen match the stored data exactly.
struct PixelMapping {
    qint64 originX = 0;        // world X at the left edge
    qint64 originY = 0;        // world Y at the bottom edge
    double pixelsPerUnitX = 0; // [px per world unit]
    double pixelsPerUnitY = 0; // [px per world unit]
    int width = 0;             // [px]
    int height = 0;            // [px]

    // World X under pixel column x; 0 while pixelsPerUnitX is not above 0.
    qint64 worldX(double x) const {
        if (!(pixelsPerUnitX > 0))
            return 0;
        return roundHalfEven(double(originX) + x / pixelsPerUnitX);
    }
    // World Y under pixel row y; 0 while pixelsPerUnitY is not above 0.
    qint64 worldY(double y) const {
        if (!(pixelsPerUnitY > 0))
            return 0;
        return roundHalfEven(double(originY) + (double(height) - y) / pixelsPerUnitY);
    }

    qint32 pixelX(qint64 worldX) const {
        return roundHalfAway(double(worldX - originX) * pixelsPerUnitX);
    }
    qint32 pixelY(qint64 worldY) const {
        return roundHalfAway(double(height) - double(worldY - originY) * pixelsPerUnitY);
    }
    QPoint pixel(qint64 worldX, qint64 worldY) const {
        return QPoint(pixelX(worldX), pixelY(worldY));
    }
};

} // namespace m27
