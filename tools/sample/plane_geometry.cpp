/*
 * Clips, intersects, offsets and smooths lines and polygons held as vectors of double points.
 * Polygons are cut by one side of the rectangle after another, polylines segment by segment with
 * the visible parts stitched into pieces, and an outline around a line is made of two offset
 * copies. The functions share no state and return new vectors, leaving their input unchanged.
 */
#include "plane_geometry.h"

#include <algorithm>

namespace m27::sample {

// Counts the edges that a ray towards greater x crosses. Comparing both ends with the same strict
// test counts a shared vertex once and skips level edges, so the division never meets a zero
// height. A repeated closing point does no harm, and an empty polygon contains nothing.
bool insidePolygon(const std::vector<DPoint>& polygon, double x, double y) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const DPoint& a = polygon[i];
        const DPoint& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

namespace {

// Keeps the part of an outline on one side of a line. Starting with the last point as predecessor
// treats the closing edge first, so the input must be open. The cross function is called only when
// the two ends lie on different sides, which keeps the divisors in atX and atY from being zero.
template <typename Inside, typename Cross>
std::vector<DPoint> clipEdge(const std::vector<DPoint>& in, Inside inside, Cross cross) {
    std::vector<DPoint> out;
    if (in.empty())
        return out;
    DPoint prev = in.back();
    bool prevIn = inside(prev);
    for (const DPoint& cur : in) {
        const bool curIn = inside(cur);
        if (curIn) {
            if (!prevIn)
                out.push_back(cross(prev, cur));
            out.push_back(cur);
        } else if (prevIn) {
            out.push_back(cross(prev, cur));
        }
        prev = cur;
        prevIn = curIn;
    }
    return out;
}

DPoint atX(DPoint a, DPoint b, double x) {
    return {x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x)};
}
DPoint atY(DPoint a, DPoint b, double y) {
    return {a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), y};
}

} // namespace

std::vector<DPoint> clipPolygonToRect(const std::vector<DPoint>& polygon, double x0, double y0,
                                      double x1, double y1) {
    std::vector<DPoint> p = polygon;
    // The repeated closing point goes, as clipEdge closes the outline itself; the result is open
    // too.
    if (p.size() > 1 && p.front().x == p.back().x && p.front().y == p.back().y)
        p.pop_back();
    p = clipEdge(
        p, [x0](DPoint q) { return q.x >= x0; },
        [x0](DPoint a, DPoint b) { return atX(a, b, x0); });
    p = clipEdge(
        p, [x1](DPoint q) { return q.x <= x1; },
        [x1](DPoint a, DPoint b) { return atX(a, b, x1); });
    p = clipEdge(
        p, [y0](DPoint q) { return q.y >= y0; },
        [y0](DPoint a, DPoint b) { return atY(a, b, y0); });
    p = clipEdge(
        p, [y1](DPoint q) { return q.y <= y1; },
        [y1](DPoint a, DPoint b) { return atY(a, b, y1); });
    return p.size() >= 3 ? p : std::vector<DPoint>{};
}

std::vector<std::vector<DPoint>> clipPolylineToRect(const std::vector<DPoint>& line, double x0,
                                                    double y0, double x1, double y1) {
    std::vector<std::vector<DPoint>> pieces;
    std::vector<DPoint> cur;
    auto inside = [&](DPoint p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
    auto flush = [&] {
        if (cur.size() >= 2)
            pieces.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const DPoint a = line[i];
        const DPoint b = line[i + 1];
        // Liang and Barsky on one segment.
        double t0 = 0, t1 = 1;
        // The segment is a + t * (dx, dy), and each side of the rectangle narrows the range t0 to
        // t1. From x = -10 to 30 against a rectangle from 0 to 20 this leaves 0.25 to 0.75.
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            // A segment parallel to a side has no crossing with it and is either wholly on the
            // inner side or out of view.
            if (p[k] == 0) {
                if (q[k] < 0)
                    visible = false;
            } else {
                const double r = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, r);
                else
                    t1 = std::min(t1, r);
            }
        }
        if (!visible || t0 > t1) {
            flush();
            continue;
        }
        const DPoint s{a.x + t0 * dx, a.y + t0 * dy};
        const DPoint e{a.x + t1 * dx, a.y + t1 * dy};
        // A segment that enters from outside starts a new piece. Where the segment was not cut,
        // its own end point is used, so vertices keep their exact coordinates.
        if (cur.empty() || t0 > 0)
            flush(), cur.push_back(t0 > 0 ? s : a);
        cur.push_back(t1 < 1 ? e : b);
        if (t1 < 1 || !inside(b))
            flush();
    }
    flush();
    return pieces;
}

// Solves a + t * r = c + u * s with cross products. For (0,0)-(10,0) and (4,-2)-(4,6) it gives t =
// 0.4 and u = 0.25. Touching ends count as a crossing, and the outputs are left alone when the
// result is false.
bool segmentCrossing(DPoint a, DPoint b, DPoint c, DPoint d, double* t, double* u) {
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    if (den == 0)
        return false;
    const double qx = c.x - a.x, qy = c.y - a.y;
    const double tt = (qx * sy - qy * sx) / den;
    const double uu = (qx * ry - qy * rx) / den;
    if (tt < 0 || tt > 1 || uu < 0 || uu > 1)
        return false;
    *t = tt;
    *u = uu;
    return true;
}

namespace {

// Takes the direction from the previous to the next point, or along the single segment at an end.
// Coinciding neighbours give a zero normal, so that point is not moved.
DPoint normalAt(const std::vector<DPoint>& line, size_t i) {
    const DPoint& a = line[i == 0 ? 0 : i - 1];
    const DPoint& b = line[i + 1 < line.size() ? i + 1 : i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return {0, 0};
    return {-dy / len, dx / len};
}

} // namespace

// Returns as many points as it gets, in the same order, so that callers can keep values per
// vertex, as RoadNetwork::buildLines does with the metres.
std::vector<DPoint> offsetPolyline(const std::vector<DPoint>& line, double offset) {
    std::vector<DPoint> out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        const DPoint n = normalAt(line, i);
        out.push_back({line[i].x + n.x * offset, line[i].y + n.y * offset});
    }
    return out;
}

std::vector<DPoint> bufferPolyline(const std::vector<DPoint>& line, double halfWidth) {
    std::vector<DPoint> left = offsetPolyline(line, halfWidth);
    const std::vector<DPoint> right = offsetPolyline(line, -halfWidth);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        left.push_back(*it);
    if (!left.empty())
        left.push_back(left.front());
    return left;
}

std::vector<DPoint> smoothThrough(const std::vector<DPoint>& points, double step) {
    std::vector<DPoint> out;
    if (points.size() < 2)
        return points;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const DPoint p0 = points[i == 0 ? 0 : i - 1];
        const DPoint p1 = points[i];
        const DPoint p2 = points[i + 1];
        const DPoint p3 = points[i + 2 < points.size() ? i + 2 : i + 1];
        const double len = std::hypot(p2.x - p1.x, p2.y - p1.y);
        const int n = std::max(1, int(std::ceil(len / step)));
        // The end of a span is left to the next one, so no point comes twice, and the last is
        // added after the loop. Points 300 apart with a step of 120 give n = 3, at t = 0, 1/3 and
        // 2/3.
        for (int k = 0; k < n; ++k) {
            const double t = double(k) / n;
            const double t2 = t * t, t3 = t2 * t;
            auto cr = [&](double a, double b, double c, double d) {
                return 0.5 * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    out.push_back(points.back());
    return out;
}

} // namespace m27::sample
