#pragma once

#include "core/rounding.h"

#include <QPoint>
#include <QtGlobal>
#include <cmath>
#include <utility>

// Pixel geometry of road segments: whether a segment meets the image, and
// the tick that marks a section end.
namespace m27 {

// Whether the segment (x1, y1)-(x2, y2) meets the rectangle, edges included.
// An end inside is enough; otherwise the segment must pass through: a
// slanted one crossing the bottom edge strictly between the rectangle's left
// and right and strictly between its own ends, or the left or right edge
// likewise; a vertical one running from above the top to below the bottom,
// a horizontal one from left of the left edge to right of the right edge.
inline bool segmentMeetsRect(int left, int top, int right, int bottom, int x1, int y1, int x2,
                             int y2) {
    if ((x1 >= left && x1 <= right && y1 >= top && y1 <= bottom) ||
        (x2 >= left && x2 <= right && y2 >= top && y2 <= bottom))
        return true;
    // Quick rejection: both ends on the same outer side.
    if ((x1 < left && x2 < left) || (x1 > right && x2 > right) || (y1 < top && y2 < top) ||
        (y1 > bottom && y2 > bottom))
        return false;
    if (x1 == x2)
        return x1 >= left && x1 <= right && qMin(y1, y2) < top && qMax(y1, y2) > bottom;
    if (y1 == y2)
        return y1 >= top && y1 <= bottom && qMin(x1, x2) < left && qMax(x1, x2) > right;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double m = double(y2 - y1) / double(x2 - x1);
    const double c = double(y1) - m * double(x1);
    const int xb = roundHalfAway((double(bottom) - c) / m);
    if (xb > x1 && xb < x2 && xb > left && xb < right)
        return true;
    const int yLow = qMin(y1, y2);
    const int yHigh = qMax(y1, y2);
    for (const int edge : {left, right}) {
        const int y = roundHalfAway(m * double(edge) + c);
        if (y > top && y < bottom && y > yLow && y < yHigh)
            return true;
    }
    return false;
}

// The tick through (x1, y1) at right angles to the segment towards (x2, y2),
// reaching `halfLength` pixels to each side.
inline std::pair<QPoint, QPoint> perpendicularTick(int x1, int y1, int x2, int y2,
                                                   double halfLength) {
    const double theta = std::atan2(double(y2 - y1), double(x2 - x1));
    const double a = halfLength;
    const double plus = theta + M_PI / 2;
    const double minus = theta - M_PI / 2;
    return {
        QPoint(x1 + roundHalfAway(a * std::cos(plus)), y1 + roundHalfAway(a * std::sin(plus))),
        QPoint(x1 + roundHalfAway(a * std::cos(minus)), y1 + roundHalfAway(a * std::sin(minus)))};
}

} // namespace m27
