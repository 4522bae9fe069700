/*
 * Plans the roads of the national sample in three passes. Village sites are drawn on a jittered
 * grid over the land, neighbouring sites are joined by edges, and the edges are strung into long
 * chains that become routes with a bend between their sites. Sites and edges are passed on as
 * plain indexes into their vectors, so the order in which they are produced decides both the
 * chains and the random draws. An edge is marked as used once a chain takes it, so it belongs to
 * exactly one route.
 */
#include "national_routes.h"

#include "place_catalogue.h"
#include "sample_random.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace m27::sample {

namespace {

constexpr double kCell = 5200;     // [world units] one village per cell in the country
constexpr double kReach = 12500;   // [world units] farthest neighbours joined by a road
constexpr double kMetresX = 1.13;  // world units are longer east-west ...
constexpr double kMetresY = 0.925; // ... than north-south

// Uses one pair of scale factors for all latitudes, so the result is an approximation that serves
// to compare distances.
double metresBetween(DPoint a, DPoint b) {
    return std::hypot((a.x - b.x) * kMetresX, (a.y - b.y) * kMetresY);
}

std::vector<DPoint> placeVillages(const WorldModel& world) {
    std::vector<DPoint> sites;
    // Floor and ceil widen the range to whole cells. With minX 12000 and maxX 30000 the columns
    // run from 2 to 5, that is from 10400 to 31200.
    const qint64 x0 = qint64(std::floor(double(world.minX()) / kCell));
    const qint64 x1 = qint64(std::ceil(double(world.maxX()) / kCell));
    const qint64 y0 = qint64(std::floor(double(world.minY()) / kCell));
    const qint64 y1 = qint64(std::ceil(double(world.maxY()) / kCell));
    for (qint64 cy = y0; cy < y1; ++cy) {
        for (qint64 cx = x0; cx < x1; ++cx) {
            const double ox = double(cx) * kCell, oy = double(cy) * kCell;
            // The mesh under the cell centre decides for the whole cell, so a cell that only
            // touches the sample with a corner stays empty.
            if (!world.hasMesh(meshCodeAt(qint64(ox + kCell / 2), qint64(oy + kCell / 2))))
                continue;
            // Built-up land has towns on a finer grid.
            const double u = world.urbanity(ox + kCell / 2, oy + kCell / 2);
            const int split = u > 0.3 ? 2 : 1;
            const double step = kCell / split;
            for (int j = 0; j < split; ++j) {
                for (int i = 0; i < split; ++i) {
                    // One generator per sub-cell, so a site does not depend on what its neighbours
                    // drew. Doubling the cell number keeps the keys apart: cell 3 uses 6 and 7
                    // when split, and cell 4 starts at 8.
                    Random rnd = randomFor(world.seed(), 91, std::uint64_t(cx * 2 + i),
                                           std::uint64_t(cy * 2 + j));
                    if (!rnd.chance(0.88))
                        continue;
                    // The margin of 0.15 on both sides keeps sites of adjoining sub-cells at least
                    // 0.3 steps apart, 1560 units on the coarse grid and 780 on the fine one.
                    const DPoint p{ox + step * (i + rnd.uniform(0.15, 0.85)),
                                   oy + step * (j + rnd.uniform(0.15, 0.85))};
                    // Away from the shore.
                    const double around[5][2] = {{0, 0}, {700, 0}, {-700, 0}, {0, 700}, {0, -700}};
                    bool dry = true;
                    for (int k = 0; k < 5 && dry; ++k)
                        dry = world.isLand(p.x + around[k][0], p.y + around[k][1]);
                    if (dry)
                        sites.push_back(p);
                }
            }
        }
    }
    return sites;
}

// Samples the straight line about every 600 units, leaving out the ends because the sites were
// tested when placed. A line of 6200 units gives n = 10 and nine samples; the minimum of 2 makes
// sure that the midpoint is tested.
bool dryBetween(const WorldModel& world, DPoint a, DPoint b) {
    const int n = std::max(2, int(std::hypot(b.x - a.x, b.y - a.y) / 600));
    for (int k = 1; k < n; ++k) {
        if (!world.isLand(a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n))
            return false;
    }
    return true;
}

// Roads between neighbours that no third village lies closer to both
// (the relative neighbourhood), so that roads seldom run side by side.
std::vector<std::pair<int, int>> joinNeighbours(const WorldModel& world,
                                                const std::vector<DPoint>& sites) {
    // Buckets are as wide as the reach, so the three by three block around a site holds every site
    // that can be joined to it.
    std::map<std::pair<qint64, qint64>, std::vector<int>> buckets;
    auto key = [](DPoint p) {
        return std::make_pair(qint64(std::floor(p.x / kReach)), qint64(std::floor(p.y / kReach)));
    };
    for (size_t i = 0; i < sites.size(); ++i)
        buckets[key(sites[i])].push_back(int(i));
    std::vector<std::pair<int, int>> edges;
    std::vector<int> near;
    for (size_t a = 0; a < sites.size(); ++a) {
        near.clear();
        const auto [kx, ky] = key(sites[a]);
        for (qint64 dx = -1; dx <= 1; ++dx)
            for (qint64 dy = -1; dy <= 1; ++dy) {
                auto it = buckets.find({kx + dx, ky + dy});
                if (it == buckets.end())
                    continue;
                for (int b : it->second)
                    if (b != int(a) && std::hypot(sites[size_t(b)].x - sites[a].x,
                                                  sites[size_t(b)].y - sites[a].y) < kReach)
                        near.push_back(b);
            }
        // Bucket order is replaced by index order. The edges therefore come out sorted by their
        // two ends, which matters because planNationalRoutes seeds a route by its edge number.
        std::sort(near.begin(), near.end());
        for (int b : near) {
            // A pair is handled once, from its lower index.
            if (b <= int(a))
                continue;
            const double ab = metresBetween(sites[a], sites[size_t(b)]);
            bool blocked = false;
            // A site c blocks a-b only when it is nearer to both ends than they are to each other.
            // With a-b at 10 km, c at 8 km from both blocks the edge, while c at 8 km and 11 km
            // does not.
            for (int c : near) {
                if (c != b && std::max(metresBetween(sites[a], sites[size_t(c)]),
                                       metresBetween(sites[size_t(b)], sites[size_t(c)])) < ab) {
                    blocked = true;
                    break;
                }
            }
            if (!blocked && dryBetween(world, sites[a], sites[size_t(b)]))
                edges.push_back({int(a), b});
        }
    }
    return edges;
}

} // namespace

std::vector<PlannedRoute> planNationalRoutes(const WorldModel& world) {
    const std::vector<DPoint> sites = placeVillages(world);
    const std::vector<std::pair<int, int>> edges = joinNeighbours(world, sites);
    std::vector<std::vector<int>> edgesAt(sites.size());
    for (size_t e = 0; e < edges.size(); ++e) {
        edgesAt[size_t(edges[e].first)].push_back(int(e));
        edgesAt[size_t(edges[e].second)].push_back(int(e));
    }
    std::vector<char> used(edges.size(), 0);
    auto otherEnd = [&](int e, int site) {
        return edges[size_t(e)].first == site ? edges[size_t(e)].second : edges[size_t(e)].first;
    };
    // The road that goes on most nearly straight through a village.
    auto straightOn = [&](int from, int at) {
        const DPoint a = sites[size_t(from)], b = sites[size_t(at)];
        const double heading = std::atan2(b.y - a.y, b.x - a.x);
        int best = -1;
        double bestTurn = 0.8; // [rad]
        // The edge the chain arrived on is already used, so the search cannot turn back. The
        // result is -1 when no free edge turns by less than 0.8 rad, about 46 degrees.
        for (int e : edgesAt[size_t(at)]) {
            if (used[size_t(e)])
                continue;
            const DPoint c = sites[size_t(otherEnd(e, at))];
            double turn = std::fabs(std::atan2(c.y - b.y, c.x - b.x) - heading);
            // Brings the difference of two headings back to at most half a turn: 3.0 and -3.0
            // differ by 6.0, which is really a turn of 0.28.
            if (turn > 3.14159265358979)
                turn = 2 * 3.14159265358979 - turn;
            if (turn < bestTurn) {
                bestTurn = turn;
                best = e;
            }
        }
        return best;
    };
    std::vector<PlannedRoute> routes;
    for (size_t e = 0; e < edges.size(); ++e) {
        if (used[e])
            continue;
        used[e] = 1;
        std::vector<int> chain{edges[e].first, edges[e].second};
        // The chain grows at its back, is reversed, grows at the other end and is reversed again,
        // which restores the direction of the first edge. The limit of 40 sites holds for both
        // passes together.
        for (int dir = 0; dir < 2; ++dir) {
            while (chain.size() < 40) {
                const int next = straightOn(chain[chain.size() - 2], chain.back());
                if (next < 0)
                    break;
                used[size_t(next)] = 1;
                // Only edges are marked as used, so a route may come through the same village
                // twice.
                chain.push_back(otherEnd(next, chain.back()));
            }
            std::reverse(chain.begin(), chain.end());
        }
        Random rnd = randomFor(world.seed(), 92, e);
        PlannedRoute r;
        const DPoint mid = sites[size_t(chain[chain.size() / 2])];
        const Municipality* m = municipalityOf(world.municipalityCodeAt(mid.x, mid.y));
        // The middle site stands for the whole route. Outside a designated city, or when the draw
        // fails, chains of six or more sites become national roads more often than short ones.
        if (m && m->cityCode != 0 && rnd.chance(0.5))
            r.roadKind = 5;
        else
            r.roadKind = rnd.chance(chain.size() >= 6 ? 0.5 : 0.3) ? 3 : 4;
        for (size_t k = 0; k < chain.size(); ++k) {
            const DPoint a = sites[size_t(chain[k])];
            r.waypoints.push_back(a);
            if (k + 1 == chain.size())
                break;
            // A bend half way, the road keeping to the land.
            const DPoint b = sites[size_t(chain[k + 1])];
            const double off = rnd.uniform(-0.12, 0.12);
            // Shifts the midpoint at right angles to the leg by up to 12 percent of its length. A
            // leg of 10000 units along x with off = 0.1 bends at (5000, 1000).
            const DPoint bend{(a.x + b.x) / 2 - (b.y - a.y) * off,
                              (a.y + b.y) / 2 + (b.x - a.x) * off};
            // Only the straight leg was tested for water, so a bend that falls into the sea is
            // dropped and the leg stays direct.
            if (world.isLand(bend.x, bend.y))
                r.waypoints.push_back(bend);
        }
        routes.push_back(std::move(r));
    }
    return routes;
}

} // namespace m27::sample
