/*
 * Builds the road graph of one mesh, a square 10000 units wide, from the road lines of the network
 * and from streets drawn by seeded random numbers. Both become pieces, which are runs of vertices
 * whose flagged vertices are nodes. Road pieces are clipped and given census nodes first, then
 * streets are added, then pieces that cross get a common node, and only then are nodes numbered
 * and the runs between them turned into links. Pieces connect only by having a node at the same
 * integer point, so every step that makes a point must round it the same way in both pieces and in
 * both neighbouring meshes.
 */
#include "mesh_roads.h"

#include "place_catalogue.h"
#include "sample_geodesy.h"
#include "sample_random.h"
#include "village_streets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace m27::sample {

namespace {

constexpr double kPi = 3.14159265358979323846;

// How many streets a mesh has and how its links are cut, by sample size.
struct StreetDensity {
    // Taken per edge, not per mesh. With the National values and no urbanity, flatness 0 gives 3.4
    // * 0.4 = 1.36, so 1 street, and flatness 1 gives 3.4 * 1.6 = 5.44, so 5 streets.
    double edgeStreets;  // streets across a mesh edge in the country ...
    double urbanStreets; // ... and more per unit of urbanity
    bool byFlatness;     // fewer streets in the mountains
    double backStreets;  // back streets of a mesh at urbanity 1
    bool villages;       // lanes of villages and town quarters
    bool sectionEnds;    // a node wherever a census section begins
    // Counts both end nodes of a link, so 30 allows 29 segments.
    int maxLinkPoints;   // a node after so many shape points; 0 for none
};

StreetDensity streetDensity(SampleSize size) {
    if (size == SampleSize::National) // as dense as a real delivery
        return {3.4, 28, true, 60, true, true, 30};
    return {1.5, 30, false, 60, false, false, 0};
}

// A vertex in world units. The metres run along the route and stay 0 for streets and for lines
// without them; they are interpolated wherever a vertex is inserted.
struct PieceVertex {
    IPoint p;
    double metres = 0;
    bool node = false;
};

// Holds at least two vertices once stored, with the first and last flagged as nodes. The link loop
// in buildMeshRoads relies on this to start at vertex 0 and to close the last link.
struct Piece {
    int line = -1; // -1: a street
    bool gradeSeparated = false;
    std::vector<PieceVertex> v;
};

// The parts of a road line inside the mesh. Each segment is cut where it
// crosses a mesh edge; the crossing point depends only on the segment, so
// the neighbouring mesh finds the same point.
void clipLine(const RoadLine& line, int index, const Mesh& mesh, std::vector<Piece>* pieces) {
    // One line can leave and re-enter the mesh, so it may yield several pieces. The flush below
    // clears only the vertices, and the line index and grade separation carry over to the next
    // piece.
    Piece cur;
    cur.line = index;
    cur.gradeSeparated = line.gradeSeparated;
    const bool hasMetres = !line.metres.empty();
    auto flush = [&] {
        // A single point left over where a line just touches the mesh makes no link and is
        // dropped.
        if (cur.v.size() >= 2) {
            cur.v.front().node = true;
            cur.v.back().node = true;
            pieces->push_back(cur);
        }
        cur.v.clear();
    };
    // Each part of a segment adds both its ends, so the point shared with the part before arrives
    // twice. It is merged, and a node flag on either copy survives.
    auto add = [&](const PieceVertex& pv) {
        if (!cur.v.empty() && cur.v.back().p == pv.p) {
            cur.v.back().node = cur.v.back().node || pv.node;
            return;
        }
        cur.v.push_back(pv);
    };
    const auto& pts = line.points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const IPoint a = pts[i], b = pts[i + 1];
        // Cut parameters with the edge they lie on: 0 none, 1 a west or east
        // edge (x exact), 2 a south or north edge (y exact).
        std::vector<std::pair<double, int>> ts{{0.0, 0}};
        auto crossings = [&](qint64 c0, qint64 c1, int axis) {
            const qint64 lo = std::min(c0, c1), hi = std::max(c0, c1);
            // Starts at the first multiple of 10000 above the lower end. From 9000 to 21000 it
            // cuts at 10000 and 20000, with t = 1000/12000 and 11000/12000. Equal coordinates
            // never enter the loop, so the division by c1 - c0 is not reached with zero.
            for (qint64 k = lo / 10000 + 1; k * 10000 <= hi; ++k) {
                const double t = double(k * 10000 - c0) / double(c1 - c0);
                if (t > 0 && t < 1)
                    ts.push_back({t, axis});
            }
        };
        crossings(a.x, b.x, 1);
        crossings(a.y, b.y, 2);
        ts.push_back({1.0, 0});
        std::sort(ts.begin(), ts.end());
        auto pointAt = [&](const std::pair<double, int>& cut) {
            const double t = cut.first;
            // The segment's own ends are returned untouched, so consecutive segments join in
            // exactly the same point.
            if (t == 0)
                return a;
            if (t == 1)
                return b;
            IPoint p = rounded({a.x + t * double(b.x - a.x), a.y + t * double(b.y - a.y)});
            // Puts the cut exactly on the mesh edge after the interpolation, so that the nodes of
            // both meshes have the same coordinate there.
            if (cut.second == 1)
                p.x = qint64(std::llround((a.x + t * double(b.x - a.x)) / 10000.0)) * 10000;
            if (cut.second == 2)
                p.y = qint64(std::llround((a.y + t * double(b.y - a.y)) / 10000.0)) * 10000;
            return p;
        };
        auto metresAt = [&](double t) {
            return hasMetres ? line.metres[i] + t * (line.metres[i + 1] - line.metres[i]) : 0.0;
        };
        for (size_t k = 0; k + 1 < ts.size(); ++k) {
            // A segment through a mesh corner crosses both axes at the same t, which leaves an
            // empty interval between the two cuts.
            if (ts[k + 1].first - ts[k].first <= 0)
                continue;
            // The middle of the part decides which mesh it belongs to, since its ends may lie on
            // an edge shared by two meshes.
            const double tm = 0.5 * (ts[k].first + ts[k + 1].first);
            const double mx = a.x + tm * double(b.x - a.x);
            const double my = a.y + tm * double(b.y - a.y);
            const int code = meshCodeAt(qint64(std::floor(mx)), qint64(std::floor(my)));
            if (code != mesh.code) {
                // Also ends the piece when the line left through a vertex lying exactly on the
                // edge, where no cut was made.
                flush();
                continue;
            }
            const bool firstOfLine = k == 0 && i == 0;
            // Forced nodes belong to the line's own points, so they count only at the ends of the
            // whole segment, not at cuts. The ends of the line are nodes in any case.
            add({pointAt(ts[k]), metresAt(ts[k].first),
                 (k == 0 && line.forcedNode[i] != 0) || firstOfLine});
            const bool lastOfLine = k + 2 == ts.size() && i + 2 == pts.size();
            add({pointAt(ts[k + 1]), metresAt(ts[k + 1].first),
                 (k + 2 == ts.size() && line.forcedNode[i + 1] != 0) || lastOfLine});
            if (k + 2 < ts.size())
                flush(); // left the mesh at an edge
        }
    }
    flush();
}

// Where the streets cross one mesh edge, drawn from the edge alone.
std::vector<qint64> edgeCrossings(const WorldModel& world, bool vertical, qint64 fixed, qint64 from,
                                  const StreetDensity& density) {
    // Urbanity and flatness are read at the middle of the edge and the generator is seeded from
    // the edge's position and direction. Nothing here may depend on the mesh, or streets would not
    // meet their continuation next door.
    const DPoint mid =
        vertical ? DPoint{double(fixed), from + 5000.0} : DPoint{from + 5000.0, double(fixed)};
    const double u = world.urbanity(mid.x, mid.y);
    const double country =
        density.edgeStreets * (density.byFlatness ? 0.4 + 1.2 * world.flatness(mid.x, mid.y) : 1);
    const int k = std::max(1, int(std::lround(country + u * density.urbanStreets)));
    Random rnd =
        randomFor(world.seed(), vertical ? 31 : 32, std::uint64_t(fixed), std::uint64_t(from));
    std::vector<qint64> out;
    // Divides the edge, less 300 units at each end, into k slots with one crossing in each. For k
    // = 2 the slots are 4700 long and the crossings fall in 1005 to 4295 and 5705 to 8995. The
    // list is therefore ascending, which the pairing in addStreets relies on.
    const double step = 9400.0 / k;
    for (int i = 0; i < k; ++i)
        out.push_back(from + 300 + qint64(step * i + rnd.uniform(0.15, 0.85) * step));
    return out;
}

// Samples a line from a to b in steps of 250 units or more (1000 units give 4 steps) and shifts
// each sample sideways by a sine wave that fades out at both ends. The points a and b must differ,
// because the shift divides by their distance.
std::vector<IPoint> streetShape(DPoint a, DPoint b, Random& rnd, double sway) {
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const int n = std::max(1, int(len / 250));
    const double ph = rnd.uniform(0, 2 * kPi), waves = rnd.uniform(0.5, 2.0);
    std::vector<IPoint> out;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const double off = sway * std::sin(kPi * t) * std::sin(2 * kPi * waves * t + ph);
        out.push_back(rounded({a.x + t * (b.x - a.x) - (b.y - a.y) / len * off,
                               a.y + t * (b.y - a.y) + (b.x - a.x) / len * off}));
    }
    // Sets the ends without the shift, so that a street starts and ends exactly on its edge
    // crossing.
    out.front() = rounded(a);
    out.back() = rounded(b);
    return out;
}

// Breaks the street at every vertex that is not on land, so one shape can give several pieces or
// none. Only vertices are tested, not the stretch between them.
void addStreet(const WorldModel& world, const std::vector<IPoint>& shape,
               std::vector<Piece>* pieces) {
    Piece cur;
    auto flush = [&] {
        if (cur.v.size() >= 2) {
            cur.v.front().node = true;
            cur.v.back().node = true;
            pieces->push_back(cur);
        }
        cur.v.clear();
    };
    for (const IPoint& p : shape) {
        if (!world.isLand(double(p.x), double(p.y))) {
            flush();
            continue;
        }
        if (cur.v.empty() || !(cur.v.back().p == p))
            cur.v.push_back({p, 0, false});
    }
    flush();
}

void addStreets(const WorldModel& world, const Mesh& mesh, const StreetDensity& density,
                std::vector<Piece>* pieces) {
    const qint64 x0 = mesh.originX, y0 = mesh.originY;
    const auto west = edgeCrossings(world, true, x0, y0, density);
    const auto east = edgeCrossings(world, true, x0 + 10000, y0, density);
    const auto south = edgeCrossings(world, false, y0, x0, density);
    const auto north = edgeCrossings(world, false, y0 + 10000, x0, density);
    // All streets of the mesh draw from this one generator in turn. An added, removed or reordered
    // draw changes every street after it.
    Random rnd = randomFor(world.seed(), 33, std::uint64_t(mesh.code));
    const double u = world.urbanity(x0 + 5000.0, y0 + 5000.0);
    const double sway = 40 + 160 * (1 - u);
    // Pairs the crossings of two opposite edges. The shorter list is spread evenly over the
    // longer: 4 against 7 takes indices 0, 2, 4 and 6. As the step is at least 1, no index is
    // taken twice. A single crossing takes the middle one, which also avoids dividing by zero.
    auto join = [&](const std::vector<qint64>& from, const std::vector<qint64>& to, bool across) {
        const bool fromLarger = from.size() >= to.size();
        const auto& big = fromLarger ? from : to;
        const auto& small = fromLarger ? to : from;
        std::set<size_t> used;
        for (size_t i = 0; i < small.size(); ++i) {
            const size_t j = small.size() == 1
                                 ? big.size() / 2
                                 : size_t(std::lround(double(i) * double(big.size() - 1) /
                                                      double(small.size() - 1)));
            used.insert(j);
            const qint64 s = fromLarger ? big[j] : small[i];
            const qint64 e = fromLarger ? small[i] : big[j];
            const DPoint a = across ? DPoint{double(x0), double(s)} : DPoint{double(s), double(y0)};
            const DPoint b = across ? DPoint{double(x0 + 10000), double(e)}
                                    : DPoint{double(e), double(y0 + 10000)};
            addStreet(world, streetShape(a, b, rnd, sway), pieces);
        }
        // Streets without a partner end inside the mesh.
        for (size_t j = 0; j < big.size(); ++j) {
            if (used.count(j))
                continue;
            const double len = rnd.uniform(1500, 4500);
            // Unpaired crossings are on the edge with the longer list, so the street starts there
            // and runs inwards.
            const bool fromStart = fromLarger;
            DPoint a, b;
            if (across) {
                a = {double(fromStart ? x0 : x0 + 10000), double(big[j])};
                b = {a.x + (fromStart ? len : -len), a.y + rnd.uniform(-300, 300)};
            } else {
                a = {double(big[j]), double(fromStart ? y0 : y0 + 10000)};
                b = {a.x + rnd.uniform(-300, 300), a.y + (fromStart ? len : -len)};
            }
            addStreet(world, streetShape(a, b, rnd, sway * 0.5), pieces);
        }
    };
    join(west, east, true);
    join(south, north, false);
    // Back streets of built-up areas.
    const int inner = int(std::lround(u * u * density.backStreets));
    // The count grows with the square of urbanity: 0.5 gives 15 of the 60 back streets.
    for (int i = 0; i < inner; ++i) {
        const DPoint a{x0 + rnd.uniform(400, 9600), y0 + rnd.uniform(400, 9600)};
        const double len = rnd.uniform(700, 2600);
        const bool eastWest = rnd.chance(0.5);
        DPoint b = eastWest ? DPoint{a.x + len, a.y + rnd.uniform(-200, 200)}
                            : DPoint{a.x + rnd.uniform(-200, 200), a.y + len};
        // Keeps the end 100 units off the mesh edge, where the neighbour would have no matching
        // node. As a lies at most 9600 units in, the street is still at least 300 long.
        b.x = std::clamp(b.x, double(x0 + 100), double(x0 + 9900));
        b.y = std::clamp(b.y, double(y0 + 100), double(y0 + 9900));
        addStreet(world, streetShape(a, b, rnd, 30), pieces);
    }
    if (density.villages) {
        for (const std::vector<IPoint>& lane : villageStreets(world, mesh))
            addStreet(world, lane, pieces);
    }
}

// A node where a census section of the route begins, so that every section
// has links of its own.
void addSectionEnds(const std::vector<double>& boundaries, Piece* piece) {
    // The boundaries must be in ascending order for the binary search below.
    if (boundaries.empty())
        return;
    std::vector<PieceVertex> out;
    for (size_t i = 0; i + 1 < piece->v.size(); ++i) {
        const PieceVertex& a = piece->v[i];
        const PieceVertex& b = piece->v[i + 1];
        out.push_back(a);
        const double lo = std::min(a.metres, b.metres), hi = std::max(a.metres, b.metres);
        auto it = std::upper_bound(boundaries.begin(), boundaries.end(), lo);
        std::vector<double> inside;
        for (; it != boundaries.end() && *it < hi; ++it)
            inside.push_back(*it);
        // Vertices must follow the direction of the piece, even where metres fall. From 500 down
        // to 200 with boundaries 300 and 400, the order becomes 400, 300 and the first t is
        // 100/300. Equal metres leave the list empty, so t never divides by zero.
        if (b.metres < a.metres)
            std::reverse(inside.begin(), inside.end());
        for (double m : inside) {
            const double t = (m - a.metres) / (b.metres - a.metres);
            const IPoint p =
                rounded({a.p.x + t * double(b.p.x - a.p.x), a.p.y + t * double(b.p.y - a.p.y)});
            // A boundary that rounds onto a neighbouring point would make a segment of no length.
            if (p == out.back().p || p == b.p)
                continue;
            out.push_back({p, m, true});
        }
    }
    out.push_back(piece->v.back());
    piece->v = std::move(out);
}

// A node after every so many shape points, so that no link is longer.
void limitLinkPoints(int maxPoints, Piece* piece) {
    // Counts the vertices since the last node, that node included. With a limit of 30, a run
    // starting at vertex 0 gets nodes at 29 and 58. The limit must be positive, which the caller
    // checks.
    int since = 0;
    for (size_t i = 0; i < piece->v.size(); ++i) {
        if (piece->v[i].node || since + 1 >= maxPoints) {
            piece->v[i].node = true;
            since = 0;
        }
        ++since;
    }
}

// A crossing to be added to a piece: the index of the segment's first vertex, the position along
// it from 0 to 1, and the rounded point.
struct Insertion {
    size_t segment;
    double t;
    IPoint p;
};

// Compares only segments that share a cell of a 16 by 16 grid, 625 units to a cell, instead of
// every pair. Grade-separated pieces stay out of the grid and so get no node where others pass
// over or under them.
void splitAtCrossings(std::vector<Piece>* pieces) {
    constexpr int kCells = 16;
    struct Seg {
        size_t piece;
        size_t i;
    };
    std::vector<std::vector<Seg>> buckets(kCells * kCells);
    qint64 ox = std::numeric_limits<qint64>::max(), oy = ox;
    for (const Piece& p : *pieces)
        for (const PieceVertex& v : p.v) {
            ox = std::min(ox, v.p.x);
            oy = std::min(oy, v.p.y);
        }
    ox = ox / 10000 * 10000;
    oy = oy / 10000 * 10000;
    const double cell = 10000.0 / kCells;
    auto cellOf = [&](double v, qint64 o) {
        // A point on the far edge, 10000 units from the origin, would give cell 16 and is kept in
        // cell 15.
        return std::clamp(int(std::floor((v - o) / cell)), 0, kCells - 1);
    };
    for (size_t pi = 0; pi < pieces->size(); ++pi) {
        const Piece& p = (*pieces)[pi];
        if (p.gradeSeparated)
            continue;
        for (size_t i = 0; i + 1 < p.v.size(); ++i) {
            const IPoint a = p.v[i].p, b = p.v[i + 1].p;
            // A segment goes into every cell its bounding box touches, so two that cross are sure
            // to meet in some cell.
            for (int cx = cellOf(double(std::min(a.x, b.x)), ox);
                 cx <= cellOf(double(std::max(a.x, b.x)), ox); ++cx)
                for (int cy = cellOf(double(std::min(a.y, b.y)), oy);
                     cy <= cellOf(double(std::max(a.y, b.y)), oy); ++cy)
                    buckets[size_t(cy * kCells + cx)].push_back({pi, i});
        }
    }
    // Collected first and applied after all pairs are tested, because the grid refers to vertices
    // by index and an insertion would shift them.
    std::vector<std::vector<Insertion>> inserts(pieces->size());
    for (int c = 0; c < kCells * kCells; ++c) {
        const auto& segs = buckets[size_t(c)];
        for (size_t s1 = 0; s1 < segs.size(); ++s1) {
            for (size_t s2 = s1 + 1; s2 < segs.size(); ++s2) {
                if (segs[s1].piece == segs[s2].piece)
                    continue;
                const Piece& pa = (*pieces)[segs[s1].piece];
                const Piece& pb = (*pieces)[segs[s2].piece];
                const IPoint a = pa.v[segs[s1].i].p, b = pa.v[segs[s1].i + 1].p;
                const IPoint cc = pb.v[segs[s2].i].p, d = pb.v[segs[s2].i + 1].p;
                double t, u;
                if (!segmentCrossing({double(a.x), double(a.y)}, {double(b.x), double(b.y)},
                                     {double(cc.x), double(cc.y)}, {double(d.x), double(d.y)}, &t,
                                     &u))
                    continue;
                const double x = a.x + t * double(b.x - a.x), y = a.y + t * double(b.y - a.y);
                // Two segments can share several cells. Only the cell that holds the crossing
                // records it, so it is recorded once.
                if (cellOf(x, ox) + cellOf(y, oy) * kCells != c)
                    continue;
                const IPoint p = rounded({x, y});
                // Both pieces receive the same rounded point, which is what later makes them share
                // a node.
                inserts[segs[s1].piece].push_back({segs[s1].i, t, p});
                inserts[segs[s2].piece].push_back({segs[s2].i, u, p});
            }
        }
    }
    for (size_t pi = 0; pi < pieces->size(); ++pi) {
        auto& ins = inserts[pi];
        if (ins.empty())
            continue;
        // Several crossings on one segment must be inserted in the order they are met along it.
        std::sort(ins.begin(), ins.end(), [](const Insertion& a, const Insertion& b) {
            return a.segment < b.segment || (a.segment == b.segment && a.t < b.t);
        });
        Piece& p = (*pieces)[pi];
        std::vector<PieceVertex> out;
        size_t k = 0;
        auto push = [&](const PieceVertex& v) {
            // A crossing that falls on an existing vertex adds no point but turns that vertex into
            // a node.
            if (!out.empty() && out.back().p == v.p) {
                out.back().node = out.back().node || v.node;
                return;
            }
            out.push_back(v);
        };
        for (size_t i = 0; i < p.v.size(); ++i) {
            push(p.v[i]);
            while (k < ins.size() && ins[k].segment == i) {
                const double m =
                    i + 1 < p.v.size()
                        ? p.v[i].metres + ins[k].t * (p.v[i + 1].metres - p.v[i].metres)
                        : p.v[i].metres;
                push({ins[k].p, m, true});
                ++k;
            }
        }
        p.v = std::move(out);
    }
}

} // namespace

MeshRoads buildMeshRoads(const WorldModel& world, const RoadNetwork& network,
                         const CensusSections& sections, const Mesh& mesh) {
    const StreetDensity density = streetDensity(world.size());
    std::vector<Piece> pieces;
    for (int l : network.linesInMesh(mesh.code)) {
        // Marks where this line's pieces begin, so that section ends are added to them alone and
        // not to those of earlier lines.
        const size_t first = pieces.size();
        const RoadLine& line = network.lines()[size_t(l)];
        clipLine(line, l, mesh, &pieces);
        if (density.sectionEnds && line.route >= 0 && !line.metres.empty())
            for (size_t k = first; k < pieces.size(); ++k)
                addSectionEnds(sections.boundaries(line.route), &pieces[k]);
    }
    addStreets(world, mesh, density, &pieces);
    // Needs the roads and the streets together, and comes before the point limit so that crossing
    // nodes already restart the count.
    splitAtCrossings(&pieces);
    if (density.maxLinkPoints > 0)
        for (Piece& p : pieces)
            limitLinkPoints(density.maxLinkPoints, &p);

    // Nodes numbered from south-west to north-east.
    std::map<std::pair<qint64, qint64>, int> nodeIndex; // (y, x) local
    // The map key is y before x, so its order gives the numbering. Pieces with a node at the same
    // point share one entry and are joined by it.
    for (const Piece& p : pieces)
        for (const PieceVertex& v : p.v)
            if (v.node)
                nodeIndex[{v.p.y - mesh.originY, v.p.x - mesh.originX}] = 0;
    MeshRoads out;
    int number = 0;
    for (auto& [key, idx] : nodeIndex) {
        // The index counts from 0 and selects the entry in out.nodes, while the printed number is
        // one higher: index 0 is node 0001.
        idx = number++;
        MeshNode n;
        n.number = QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
        n.x = int(key.second);
        n.y = int(key.first);
        out.nodes.push_back(n);
    }

    // One scale, taken at the middle latitude of the mesh, serves all its links.
    const double lat = latOfWorldY(mesh.originY + 5000.0);
    const double mx = metresPerUnitX(lat), my = metresPerUnitY(lat);
    // Node pairs already linked, in the direction of the link; the reverse pair counts as a
    // different one.
    std::set<std::pair<int, int>> keys;
    std::vector<int> found;
    Random rnd = randomFor(world.seed(), 34, std::uint64_t(mesh.code));
    for (const Piece& p : pieces) {
        const RoadLine* line = p.line >= 0 ? &network.lines()[size_t(p.line)] : nullptr;
        // One-way rules hold for a whole street within the mesh.
        const bool oneWay = !line && rnd.chance(0.08 * world.urbanity(mesh.originX + 5000.0,
                                                                      mesh.originY + 5000.0));
        size_t start = 0;
        for (size_t i = 1; i < p.v.size(); ++i) {
            if (!p.v[i].node)
                continue;
            const PieceVertex& a = p.v[start];
            const PieceVertex& b = p.v[i];
            const int n1 = nodeIndex.at({a.p.y - mesh.originY, a.p.x - mesh.originX});
            const int n2 = nodeIndex.at({b.p.y - mesh.originY, b.p.x - mesh.originX});
            const size_t from = start;
            // Must move on before the skip below, or the next link would also take in the points
            // of the skipped one.
            start = i;
            // Drops loops and a second link between the same nodes in the same direction. The
            // first one wins, and since road lines come before streets in the list, a road is kept
            // over a street. Dropped links do not count towards a node's degree.
            if (n1 == n2 || !keys.insert({n1, n2}).second)
                continue;
            MeshLink link;
            link.node1 = out.nodes[size_t(n1)].number;
            link.node2 = out.nodes[size_t(n2)].number;
            double length = 0;
            for (size_t k = from; k <= i; ++k) {
                link.points.push_back({p.v[k].p.x - mesh.originX, p.v[k].p.y - mesh.originY});
                if (k > from)
                    length += std::hypot(double(p.v[k].p.x - p.v[k - 1].p.x) * mx,
                                         double(p.v[k].p.y - p.v[k - 1].p.y) * my);
            }
            link.lengthMetres = std::max(1, int(std::lround(length)));
            // The middle vertex by count, not by length; for a link of two points it is the first.
            // Municipality and road management are both looked up here.
            const IPoint mid = p.v[(from + i) / 2].p;
            link.municipality = world.municipalityCodeAt(double(mid.x), double(mid.y));
            out.nodes[size_t(n1)].degree++;
            out.nodes[size_t(n2)].degree++;
            if (line) {
                link.line = p.line;
                link.route = line->route;
                link.carriage = line->carriage;
                link.metresFrom = a.metres;
                link.metresTo = b.metres;
                link.drmKind = line->drmKind;
                link.routeNo = line->routeNo;
                link.linkClass = line->linkClass;
                // Code 3 is passed on and every other value becomes 1.
                link.serviceCode = line->serviceCode == 3 ? 3 : 1;
                link.group = line->group;
                link.regulation = line->gradeSeparated ? 4 : 1;
                link.drmManagement = line->route >= 0
                                         ? drmManagementOf(network.managementAt(
                                               line->route, double(mid.x), double(mid.y)))
                                         : line->drmManagement;
                if (line->route >= 0 && line->serviceCode == 1) {
                    // Looked up at the middle of the link's metres, away from the section
                    // boundaries at its ends. Where density.sectionEnds is off, a link can span a
                    // boundary and takes what is found at its middle.
                    sections.sectionsAt(line->route, 0.5 * (a.metres + b.metres), &found);
                    for (int s : found) {
                        if (!sections.sections()[size_t(s)].unplaced)
                            link.sections.push_back(s);
                    }
                    out.nodes[size_t(n1)].onRoute = true;
                    out.nodes[size_t(n2)].onRoute = true;
                }
            } else {
                const Municipality* m = municipalityOf(link.municipality);
                // A link whose municipality is not found gets 7, like one without a city code.
                link.drmManagement = m && m->cityCode != 0 ? 6 : 7;
                link.regulation = oneWay ? 4 : 1;
                // The second draw happens only for one-way streets, so the number of draws depends
                // on the result of the first.
                link.regulationCondition = oneWay && rnd.chance(0.3) ? 2 : 0;
            }
            out.links.push_back(std::move(link));
        }
    }
    return out;
}

} // namespace m27::sample
