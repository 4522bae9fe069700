/*
 * Scatters a number of street quarters over one mesh and draws each as two sets of parallel lanes
 * at right angles, cut to a circle. Land use at the mesh centre sets how many quarters there are
 * and how large and dense they become. Each lane is clipped to the mesh less a margin, then bent
 * slightly and rounded to points. The random numbers depend on seed and mesh code alone, so a mesh
 * gets the same lanes whatever was built before it.
 */
#include "village_streets.h"

#include "sample_random.h"

#include <algorithm>
#include <cmath>

namespace m27::sample {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kInset = 60; // [world units] kept clear of the mesh edges

// The part of the segment a-b inside the rectangle (Liang and Barsky); false
// when none is.
bool clipSegment(DPoint& a, DPoint& b, double x0, double y0, double x1, double y1) {
    // The kept part runs from t0 to t1 along the segment; each of the four sides can only narrow
    // it.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is either wholly outside it or not limited by
        // it, and dividing by p would fail.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
    }
    // Touching the rectangle in a single point counts as outside, so a segment that passes has a
    // length above zero.
    if (t0 >= t1)
        return false;
    // b is also measured from the old a, which the next line overwrites.
    const DPoint a0 = a;
    a = {a0.x + t0 * dx, a0.y + t0 * dy};
    b = {a0.x + t1 * dx, a0.y + t1 * dy};
    return true;
}

} // namespace

std::vector<std::vector<IPoint>> villageStreets(const WorldModel& world, const Mesh& mesh) {
    std::vector<std::vector<IPoint>> streets;
    const double x0 = double(mesh.originX), y0 = double(mesh.originY);
    const double u = world.urbanity(x0 + 5000, y0 + 5000);
    const double flat = world.flatness(x0 + 5000, y0 + 5000);
    Random rnd = randomFor(world.seed(), 35, std::uint64_t(mesh.code));
    // Built-up meshes are quarter after quarter (a city centre is one street grid
    // already); the mountains have hamlets.
    const int count = int(std::lround((0.8 + 2.8 * flat) * (1 + 1.5 * u) * (1 - 0.5 * u * u) *
                                      rnd.uniform(0.6, 1.4)));
    for (int v = 0; v < count; ++v) {
        const DPoint c{x0 + rnd.uniform(500, 9500), y0 + rnd.uniform(500, 9500)};
        const double radius = rnd.uniform(300, 650) * (1 + 0.5 * u);
        const double spacing = rnd.uniform(110, 170) * (1.2 - 0.3 * u);
        const double angle = rnd.uniform(0, kPi / 2);
        if (!world.isLand(c.x, c.y))
            continue;
        for (int dir = 0; dir < 2; ++dir) {
            const double a = angle + dir * kPi / 2;
            const double ux = std::cos(a), uy = std::sin(a); // along the lane
            // Lanes on each side of the middle one: radius 400 and spacing 130 give 3, so up to 7
            // per direction.
            const int lanes = int(radius / spacing);
            for (int k = -lanes; k <= lanes; ++k) {
                const double off = k * spacing + rnd.uniform(-0.2, 0.2) * spacing;
                // Half the chord of the circle at this offset. The jitter can carry the outermost
                // lane past the circle, as with 390 + 26 against a radius of 400, and max() then
                // keeps the root from a negative value.
                const double half =
                    std::sqrt(std::max(0.0, radius * radius - off * off)) * rnd.uniform(0.7, 1.1);
                // Near the rim the chords become stubs shorter than the gap between lanes; they
                // are left out.
                if (half < spacing)
                    continue;
                DPoint p{c.x - uy * off - ux * half, c.y + ux * off - uy * half};
                DPoint q{c.x - uy * off + ux * half, c.y + ux * off + uy * half};
                if (!clipSegment(p, q, x0 + kInset, y0 + kInset, x0 + 10000 - kInset,
                                 y0 + 10000 - kInset))
                    continue;
                // A lane bends a little on its way.
                const double len = std::hypot(q.x - p.x, q.y - p.y);
                const int n = std::max(1, int(len / 180));
                const double bend = rnd.uniform(-0.04, 0.04) * len;
                std::vector<IPoint> lane;
                for (int i = 0; i <= n; ++i) {
                    const double t = double(i) / n;
                    // The sine is zero at both ends, so the bend moves only the points between
                    // them, sideways to the lane. A lane under 360 units has just its two ends and
                    // stays straight.
                    const double o = bend * std::sin(kPi * t);
                    lane.push_back(rounded({p.x + t * (q.x - p.x) - (q.y - p.y) / len * o,
                                            p.y + t * (q.y - p.y) + (q.x - p.x) / len * o}));
                }
                streets.push_back(std::move(lane));
            }
        }
    }
    return streets;
}

} // namespace m27::sample
