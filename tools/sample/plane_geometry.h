#pragma once

#include "core/rounding.h"

#include <QtGlobal>
#include <cmath>
#include <vector>

// Plane geometry on world coordinates: points, polygons, clipping to a mesh
// and crossings of segments.
namespace m27::sample {

struct IPoint {
    qint64 x = 0;
    qint64 y = 0;
    bool operator==(const IPoint&) const = default;
};

struct DPoint {
    double x = 0;
    double y = 0;
};

inline IPoint rounded(DPoint p) {
    return {roundHalfAway64(p.x), roundHalfAway64(p.y)};
}

// Even-odd rule.
bool insidePolygon(const std::vector<DPoint>& polygon, double x, double y);

// The part of a polygon inside an axis-parallel rectangle (Sutherland and
// Hodgman); empty when nothing is inside.
std::vector<DPoint> clipPolygonToRect(const std::vector<DPoint>& polygon, double x0, double y0,
                                      double x1, double y1);

// The pieces of a polyline inside an axis-parallel rectangle, each at least
// two points long; crossing points are computed from the segment alone.
std::vector<std::vector<DPoint>> clipPolylineToRect(const std::vector<DPoint>& line, double x0,
                                                    double y0, double x1, double y1);

// Where segments a-b and c-d cross: parameters along each, both in [0, 1];
// false when they do not cross or are parallel.
bool segmentCrossing(DPoint a, DPoint b, DPoint c, DPoint d, double* t, double* u);

// A closed outline around a centre line, `halfWidth` to each side.
std::vector<DPoint> bufferPolyline(const std::vector<DPoint>& line, double halfWidth);

// A line offset sideways by `offset` (positive to the left of its direction).
std::vector<DPoint> offsetPolyline(const std::vector<DPoint>& line, double offset);

// A smooth line through the points (Catmull-Rom), with points about `step`
// apart.
std::vector<DPoint> smoothThrough(const std::vector<DPoint>& points, double step);

} // namespace m27::sample
