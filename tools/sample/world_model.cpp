/*
 * Answers what lies at a world point. The constructor converts the place lists to world
 * coordinates, sets up the centres of built-up land and then picks the meshes, which for the
 * national size already relies on the land test. After that the queries only read, except for the
 * municipality search, which caches candidate lists per cell under a lock. Flatness comes from
 * hashed lattice values and urbanity from the distance to the centres, so neither needs stored
 * grids.
 */
#include "world_model.h"

#include "place_catalogue.h"
#include "sample_geodesy.h"
#include "sample_random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace m27::sample {

namespace {

// World units are longer east-west than north-south; distances between
// places are measured in metres.
constexpr double kMetresX = 1.13;
constexpr double kMetresY = 0.925;

// The outline must have at least one point, since the box starts from the first.
template <typename Box> Box boxOf(const std::vector<DPoint>& outline) {
    Box b{outline.front().x, outline.front().y, outline.front().x, outline.front().y};
    for (const DPoint& p : outline) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

double distance(DPoint a, DPoint b) {
    return std::hypot((a.x - b.x) * kMetresX, (a.y - b.y) * kMetresY);
}

} // namespace

// Code 533946 splits into 53, 39, 4 and 6, which gives originX = 39 * 80000 + 60000 = 3180000 and
// originY = 53 * 80000 + 40000 = 4280000.
Mesh meshOfCode(int code) {
    Mesh m;
    m.code = code;
    const int lat = code / 10000;
    const int lon = (code / 100) % 100;
    const int row = (code / 10) % 10;
    const int col = code % 10;
    m.originX = qint64(lon) * 80000 + col * 10000;
    m.originY = qint64(lat) * 80000 + row * 10000;
    return m;
}

// The inverse of meshOfCode for a point within the mesh. Coordinates must not be negative, because
// integer division rounds towards zero and would pick the wrong mesh.
int meshCodeAt(qint64 x, qint64 y) {
    const qint64 lon = x / 80000, lat = y / 80000;
    const qint64 col = (x % 80000) / 10000, row = (y % 80000) / 10000;
    return int(lat * 10000 + lon * 100 + row * 10 + col);
}

DPoint WorldModel::worldOf(double lat, double lon) {
    const GeoPoint t = worldDatumToTokyo({lat, lon});
    return {worldXOfLon(t.lon), worldYOfLat(t.lat)};
}

// The outlines and their boxes have to be filled before the meshes are chosen, because the
// national choice calls isLand().
WorldModel::WorldModel(SampleSize size, std::uint64_t seed) : size_(size), seed_(seed) {
    for (const GeoPoint& p : tokyoBay())
        bay_.push_back(worldOf(p.lat, p.lon));
    for (const auto& outline : inlandWaters()) {
        std::vector<DPoint> w;
        for (const GeoPoint& p : outline)
            w.push_back(worldOf(p.lat, p.lon));
        waters_.push_back(w);
    }
    for (const auto& outline : islandOutlines()) {
        std::vector<DPoint> w;
        for (const GeoPoint& p : outline)
            w.push_back(worldOf(p.lat, p.lon));
        islands_.push_back(w);
    }
    for (const auto& w : waters_)
        waterBoxes_.push_back(boxOf<Box>(w));
    for (const auto& island : islands_)
        islandBoxes_.push_back(boxOf<Box>(island));
    // Kept in the order of municipalities(), so an index into one is valid for the other.
    for (const Municipality& m : municipalities())
        sites_.push_back(worldOf(m.centre.lat, m.centre.lon));

    // Centre scales are held in east-west units, about 885 to the kilometre, so 22 km become
    // roughly 19470.
    const double unitsPerKm = 1000.0 / kMetresX;
    auto centre = [&](double lat, double lon, double weight, double km) {
        centres_.push_back({worldOf(lat, lon), weight, km * unitsPerKm});
    };
    centre(35.681, 139.767, 1.0, 22);
    centre(35.690, 139.700, 0.8, 6);
    centre(35.466, 139.622, 0.85, 9);
    centre(35.531, 139.697, 0.7, 6);
    centre(35.906, 139.624, 0.7, 7);
    centre(35.859, 139.657, 0.5, 5);
    centre(35.702, 139.985, 0.55, 7);
    centre(35.656, 139.339, 0.55, 7);
    centre(35.698, 139.414, 0.5, 6);
    centre(35.542, 139.446, 0.5, 6);
    centre(35.907, 139.482, 0.45, 6);
    centre(35.787, 139.472, 0.45, 6);
    centre(35.862, 139.971, 0.45, 6);
    centre(35.784, 139.901, 0.5, 6);
    centre(35.439, 139.364, 0.4, 5);
    centre(35.576, 139.660, 0.6, 6);
    for (const Municipality& m : municipalities()) {
        if (m.code >= 11000 && m.code < 15000)
            continue; // the Tokyo area has its own centres above
        // A municipality with a city code counts as a large city, with a stronger centre that
        // reaches twice as far.
        const bool big = m.cityCode != 0;
        centre(m.centre.lat, m.centre.lon, big ? 0.9 : 0.5, big ? 12 : 6);
    }

    std::vector<int> codes;
    switch (size) {
    case SampleSize::Tiny:
        codes = {533935, 533936, 533945, 533946};
        break;
    case SampleSize::Region:
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                codes.push_back(533900 + row * 10 + col);
        break;
    case SampleSize::National:
        // These loops try 79872 codes, and only those where land is found become meshes.
        for (int lat = 30; lat <= 68; ++lat)
            for (int lon = 22; lon <= 53; ++lon)
                for (int row = 0; row < 8; ++row)
                    for (int col = 0; col < 8; ++col) {
                        const int code = lat * 10000 + lon * 100 + row * 10 + col;
                        const Mesh m = meshOfCode(code);
                        bool land = false;
                        // Tests 25 points, at 1000, 3000, 5000, 7000 and 9000 units along each
                        // axis, and stops at the first on land. A mesh whose land falls between
                        // all of them is left out.
                        for (int i = 0; i < 5 && !land; ++i)
                            for (int j = 0; j < 5 && !land; ++j)
                                land = isLand(m.originX + 1000 + 2000 * i,
                                              m.originY + 1000 + 2000 * j);
                        if (land)
                            codes.push_back(code);
                    }
        break;
    }
    // hasMesh() searches by halves and depends on this order.
    std::sort(codes.begin(), codes.end());
    // The limits start inverted so that the first mesh sets all four. The maxima take the far
    // edge, one mesh width beyond the origin.
    minX_ = minY_ = std::numeric_limits<qint64>::max();
    maxX_ = maxY_ = std::numeric_limits<qint64>::min();
    for (int code : codes) {
        const Mesh m = meshOfCode(code);
        meshes_.push_back(m);
        minX_ = std::min(minX_, m.originX);
        minY_ = std::min(minY_, m.originY);
        maxX_ = std::max(maxX_, m.originX + 10000);
        maxY_ = std::max(maxY_, m.originY + 10000);
    }
}

bool WorldModel::hasMesh(int code) const {
    // The comparison looks at the code only, so the code is wrapped in a Mesh just to have the
    // element type.
    return std::binary_search(meshes_.begin(), meshes_.end(), meshOfCode(code),
                              [](const Mesh& a, const Mesh& b) { return a.code < b.code; });
}

// Water is tested first and wins over an island outline around it. A point in no outline is sea.
// The boxes spare most of the costly polygon tests.
bool WorldModel::isLand(double x, double y) const {
    if (insidePolygon(bay_, x, y))
        return false;
    for (size_t i = 0; i < waters_.size(); ++i) {
        if (waterBoxes_[i].holds(x, y) && insidePolygon(waters_[i], x, y))
            return false;
    }
    for (size_t i = 0; i < islands_.size(); ++i) {
        if (islandBoxes_[i].holds(x, y) && insidePolygon(islands_[i], x, y))
            return true;
    }
    return false;
}

// Returns the sites that can be nearest to some point of the 40000-unit cell around the position,
// worked out once per cell. The reference outlives the lock because map entries do not move when
// others are added, and none is removed.
const std::vector<int>& WorldModel::candidatesNear(double x, double y) const {
    // floor, not a cast alone, keeps cells left of or below zero from merging with cell 0.
    const qint64 cx = qint64(std::floor(x / 40000.0));
    const qint64 cy = qint64(std::floor(y / 40000.0));
    std::lock_guard<std::mutex> lock(candidatesLock_);
    auto it = candidates_.find({cx, cy});
    if (it != candidates_.end())
        return it->second;
    // A site can be the nearest to some point of the cell only when its
    // distance to the cell is below the smallest farthest distance.
    const DPoint lo{cx * 40000.0, cy * 40000.0};
    const DPoint hi{lo.x + 40000.0, lo.y + 40000.0};
    double bound = std::numeric_limits<double>::max();
    for (const DPoint& s : sites_) {
        // The farthest point of a cell from a site is one of its corners, so each axis takes the
        // more distant side. If one site is at most 30 km from the whole cell, another that comes
        // no closer than 31 km can never win.
        const double fx = std::max(std::fabs(s.x - lo.x), std::fabs(s.x - hi.x));
        const double fy = std::max(std::fabs(s.y - lo.y), std::fabs(s.y - hi.y));
        bound = std::min(bound, std::hypot(fx * kMetresX, fy * kMetresY));
    }
    std::vector<int> list;
    for (size_t i = 0; i < sites_.size(); ++i) {
        const DPoint& s = sites_[i];
        // Zero when the site lies within the cell's span on this axis, otherwise the gap to the
        // nearer side.
        const double dx = std::max({lo.x - s.x, 0.0, s.x - hi.x});
        const double dy = std::max({lo.y - s.y, 0.0, s.y - hi.y});
        if (std::hypot(dx * kMetresX, dy * kMetresY) <= bound)
            list.push_back(int(i));
    }
    return candidates_.emplace(std::make_pair(cx, cy), std::move(list)).first->second;
}

int WorldModel::municipalityAt(double x, double y) const {
    int best = 0;
    double bestD = std::numeric_limits<double>::max();
    for (int i : candidatesNear(x, y)) {
        const double d = distance(sites_[size_t(i)], {x, y});
        // The list is in index order and the test is strict, so of two sites at equal distance the
        // lower index wins.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

int WorldModel::municipalityCodeAt(double x, double y) const {
    return municipalities()[size_t(municipalityAt(x, y))].code;
}

double WorldModel::flatness(double x, double y) const {
    constexpr double lattice = 32000; // [world units]
    const double gx = x / lattice, gy = y / lattice;
    const double fx = std::floor(gx), fy = std::floor(gy);
    // The top 53 bits of the hash, scaled to 0 up to but not including 1. The value depends on
    // seed and lattice point alone, so neighbouring squares agree on their shared corners and no
    // seam appears. The step through qint64 matters for negative indices, as a negative double
    // cannot be converted to an unsigned type directly.
    auto at = [&](double i, double j) {
        return double(hashOf(seed_, 15, std::uint64_t(qint64(i)), std::uint64_t(qint64(j))) >> 11) *
               (1.0 / 9007199254740992.0);
    };
    // Smoothstep between the lattice values.
    auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = ease(gx - fx), ty = ease(gy - fy);
    // Blends along x on the south and north sides first, then between the two along y.
    const double south = at(fx, fy) + (at(fx + 1, fy) - at(fx, fy)) * tx;
    const double north = at(fx, fy + 1) + (at(fx + 1, fy + 1) - at(fx, fy + 1)) * tx;
    return south + (north - south) * ty;
}

double WorldModel::urbanity(double x, double y) const {
    double u = 0.04;
    for (const Centre& c : centres_) {
        // North-south distance is converted to east-west units, the measure in which the scale is
        // held.
        const double d = std::hypot((x - c.at.x), (y - c.at.y) * kMetresY / kMetresX);
        // The strongest centre counts and they do not add up. At one scale length from a centre of
        // weight 1.0 the value is 0.37, and after about 3.2 lengths it sinks below the floor of
        // 0.04.
        u = std::max(u, c.weight * std::exp(-d / c.scale));
    }
    return std::min(1.0, u);
}

} // namespace m27::sample
