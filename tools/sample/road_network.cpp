/*
 * Builds the road network once, in the constructor, and answers queries about it afterwards.
 * Waypoints from the catalogue, from pairs of towns and, for the national sample, from expressway
 * chains and planned village roads all pass through addRoute, which turns them into a centre line
 * of whole units with the metres along it. From the routes come the lines, one or two for each,
 * then ramps, crossings and an index by mesh. Routes and lines refer to each other by position in
 * their vectors, so entries are only ever appended.
 */
#include "road_network.h"

#include "map/road_class.h"
#include "national_routes.h"
#include "place_catalogue.h"
#include "route_catalogue.h"
#include "sample_geodesy.h"
#include "sample_random.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace m27::sample {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Drops the city from a ward name and then the ending: "横浜市鶴見区" gives "鶴見". A city sign in first
// place is part of the name, so "市川市" gives "市川". Names of two characters keep their ending, so
// "横浜市西区" gives "西区".
QString shortTownName(const char* name) {
    QString s = QString::fromUtf8(name);
    const int city = s.indexOf(QStringLiteral("市"));
    if (city > 0 && city + 1 < s.size() && s.endsWith(QStringLiteral("区")))
        s = s.mid(city + 1);
    if (s.size() > 2 && (s.endsWith(QStringLiteral("市")) || s.endsWith(QStringLiteral("区")) ||
                         s.endsWith(QStringLiteral("町")) || s.endsWith(QStringLiteral("村"))))
        s.chop(1);
    return s;
}

// Moves the digits to the full-width block, 246 becoming "２４６". The number must not be negative,
// as a minus sign would be shifted as well.
QString fullWidthNumber(int n) {
    QString s = QString::number(n);
    for (QChar& c : s)
        c = QChar(c.unicode() - '0' + 0xFF10);
    return s;
}

} // namespace

// Codes outside the six cases give 7, which is also the default of MeshLink.
int drmManagementOf(int censusManagement) {
    switch (censusManagement) {
    case 1:
        return 4;
    case 2:
        return 5;
    case 3:
        return 6;
    case 4:
        return 1;
    case 5:
        return 2;
    case 8:
        return 3;
    default:
        return 7;
    }
}

// The order of the steps matters. A route's index seeds its sway, so a route added earlier changes
// the shape of the swaying ones behind it. Ramps need the lines of all routes, and the mesh index
// comes last so that it covers the ramps too.
RoadNetwork::RoadNetwork(const WorldModel& world) : world_(world) {
    addListedRoutes();
    addTownRoutes();
    if (world.size() == SampleSize::National) {
        addNationalRoutes();
        addPlannedRoutes();
    }
    for (size_t r = 0; r < routes_.size(); ++r)
        buildLines(int(r));
    addRamps();
    findCrossings();
    indexMeshes();
}

// Smooths the waypoints, lets the line sway, rounds it, measures it and hangs the labels on its
// vertices. The waypoints must not be empty, while the labels may be fewer than the waypoints or
// missing. Returns the index of the new route.
int RoadNetwork::addRoute(Route route, const std::vector<DPoint>& waypoints,
                          const std::vector<QString>& labels, bool closed) {
    const int index = int(routes_.size());
    Random rnd = randomFor(world_.seed(), 11, std::uint64_t(index));
    std::vector<DPoint> smooth = smoothThrough(waypoints, 120);
    // A gentle sway so that no road runs as straight as a ruler.
    const double amp = !route.swaying ? 0 : route.divided ? 10 : 35;
    const double ph1 = rnd.uniform(0, 2 * kPi), ph2 = rnd.uniform(0, 2 * kPi);
    double s = 0;
    std::vector<DPoint> swayed;
    for (size_t i = 0; i < smooth.size(); ++i) {
        if (i > 0)
            s += std::hypot(smooth[i].x - smooth[i - 1].x, smooth[i].y - smooth[i - 1].y);
        const DPoint& a = smooth[i == 0 ? 0 : i - 1];
        const DPoint& b = smooth[i + 1 < smooth.size() ? i + 1 : i];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Two waves of different length, 2500 and 900 units, keep the sway from repeating visibly.
        // Together they shift a point by at most 1.5 times the amplitude: 15 units on a divided
        // road and 52.5 on others.
        const double off = amp * std::sin(2 * kPi * s / 2500 + ph1) +
                           0.5 * amp * std::sin(2 * kPi * s / 900 + ph2);
        // The ends stay in place, so that roads leaving the same town still meet in one point.
        const bool end = i == 0 || i + 1 == smooth.size();
        if (len == 0 || end)
            swayed.push_back(smooth[i]);
        else
            swayed.push_back(
                {smooth[i].x - (b.y - a.y) / len * off, smooth[i].y + (b.x - a.x) / len * off});
    }
    // Neighbouring points can round to the same unit; the repeats are dropped, since a segment
    // without length has no direction.
    for (const DPoint& p : swayed) {
        const IPoint q = rounded(p);
        if (route.centre.empty() || !(route.centre.back() == q))
            route.centre.push_back(q);
    }
    // buildLines and its offsets recognise a ring by equal first and last points, so the two are
    // made identical.
    if (closed && route.centre.size() > 2)
        route.centre.back() = route.centre.front();
    // The latitude of the first point gives the scale for the whole route. The metres run parallel
    // to the centre points and never decrease, which the binary search in pointAt relies on.
    const double lat = latOfWorldY(double(route.centre.front().y));
    const double mx = metresPerUnitX(lat), my = metresPerUnitY(lat);
    route.metres.assign(route.centre.size(), 0.0);
    for (size_t i = 1; i < route.centre.size(); ++i) {
        const double dx = double(route.centre[i].x - route.centre[i - 1].x) * mx;
        const double dy = double(route.centre[i].y - route.centre[i - 1].y) * my;
        route.metres[i] = route.metres[i - 1] + std::hypot(dx, dy);
    }
    for (size_t w = 0; w < waypoints.size() && w < labels.size(); ++w) {
        if (labels[w].isEmpty())
            continue;
        // Smoothing and the dropped repeats have changed the numbering, so the label goes to the
        // nearest vertex. On a tie the first one wins, which puts the label of a ring's start at
        // vertex 0. When two labels meet at one vertex, the later replaces the earlier.
        size_t best = 0;
        double bestD = 1e300;
        for (size_t i = 0; i < route.centre.size(); ++i) {
            const double d = std::hypot(double(route.centre[i].x) - waypoints[w].x,
                                        double(route.centre[i].y) - waypoints[w].y);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        route.labels[int(best)] = labels[w];
    }
    routes_.push_back(std::move(route));
    return index;
}

void RoadNetwork::addListedRoutes() {
    for (const RouteSpec& listed : tokyoAreaRoutes()) {
        Route r;
        r.roadKind = listed.roadKind;
        r.routeNo = listed.routeNo;
        r.management = listed.management;
        r.name = QString::fromUtf8(listed.name);
        r.street = listed.street ? QString::fromUtf8(listed.street) : QString();
        r.divided = listed.divided;
        r.serviceCode = listed.serviceCode;
        // Only census routes take part in findCrossings.
        r.census = listed.serviceCode < 3;
        std::vector<DPoint> pts;
        std::vector<QString> labels;
        for (const Waypoint& w : listed.points) {
            pts.push_back(WorldModel::worldOf(w.lat, w.lon));
            labels.push_back(w.label ? QString::fromUtf8(w.label) : QString());
        }
        // Compares the coordinates exactly, so a ring in the catalogue must repeat its first point
        // digit for digit.
        const bool closed = listed.points.front().lat == listed.points.back().lat &&
                            listed.points.front().lon == listed.points.back().lon;
        addRoute(std::move(r), pts, labels, closed);
    }
}

// Each town is paired with up to three of its nearest neighbours within 14 km. Pairs with water
// between them are dropped, and the others become a city, major local or prefectural road by
// chance.
void RoadNetwork::addTownRoutes() {
    // Local main roads join neighbouring towns, named after both ends as
    // prefectural roads are ("八王子日野線").
    const auto& towns = municipalities();
    std::vector<int> near;
    const double margin = 20000;
    for (size_t i = 0; i < towns.size(); ++i) {
        const DPoint p = WorldModel::worldOf(towns[i].centre.lat, towns[i].centre.lon);
        // Towns up to 20000 units outside the sample count as well, so that roads run on across
        // its edge. The code range is the one that addNationalRoutes leaves out, so no town is
        // joined by both.
        if (p.x >= world_.minX() - margin && p.x <= world_.maxX() + margin &&
            p.y >= world_.minY() - margin && p.y <= world_.maxY() + margin &&
            towns[i].code >= 11000 && towns[i].code < 20000)
            near.push_back(int(i));
    }
    // Storing the lower index first makes one pair of A-B and B-A, and the set gives the pairs a
    // fixed order on which the route numbers depend.
    std::set<std::pair<int, int>> pairs;
    for (int i : near) {
        const DPoint a =
            WorldModel::worldOf(towns[size_t(i)].centre.lat, towns[size_t(i)].centre.lon);
        std::vector<std::pair<double, int>> byDistance;
        for (int j : near) {
            if (j == i)
                continue;
            const DPoint b =
                WorldModel::worldOf(towns[size_t(j)].centre.lat, towns[size_t(j)].centre.lon);
            byDistance.push_back({std::hypot((a.x - b.x) * 1.13, (a.y - b.y) * 0.925), j});
        }
        std::sort(byDistance.begin(), byDistance.end());
        for (size_t k = 0; k < byDistance.size() && k < 3; ++k) {
            if (byDistance[k].first > 14000)
                break;
            pairs.insert({std::min(i, byDistance[k].second), std::max(i, byDistance[k].second)});
        }
    }
    int nextMajor = 10, nextPref = 101, nextCity = 1;
    for (const auto& [i, j] : pairs) {
        const Municipality& ta = towns[size_t(i)];
        const Municipality& tb = towns[size_t(j)];
        const DPoint a = WorldModel::worldOf(ta.centre.lat, ta.centre.lon);
        const DPoint b = WorldModel::worldOf(tb.centre.lat, tb.centre.lon);
        bool wet = false;
        // Tests seven points between the towns, at the eighths of the line, and not the town
        // centres themselves.
        for (int k = 1; k < 8 && !wet; ++k)
            wet = !world_.isLand(a.x + (b.x - a.x) * k / 8, a.y + (b.y - a.y) * k / 8);
        if (wet)
            continue;
        // Seeding by the two municipality codes keeps kind and bends of this road independent of
        // the other pairs. Numbers are handed out only after the water test, so dropped pairs use
        // up none.
        Random rnd = randomFor(world_.seed(), 12, std::uint64_t(ta.code), std::uint64_t(tb.code));
        Route r;
        const bool sameCity = ta.cityCode != 0 && ta.cityCode == tb.cityCode;
        if (sameCity) {
            r.roadKind = rnd.chance(0.4) ? 5 : 7;
            // Major city roads share their counter with the major local roads below, so no number
            // is given to both kinds here.
            r.routeNo = r.roadKind == 5 ? nextMajor++ : nextCity++;
        } else if (rnd.chance(0.35)) {
            r.roadKind = 4;
            r.routeNo = nextMajor++;
        } else {
            r.roadKind = 6;
            r.routeNo = nextPref++;
            // Leaves out 311 and 318. One step further is enough, as 312 and 319 are free to use.
            if (r.routeNo == 311 || r.routeNo == 318)
                r.routeNo = nextPref++;
        }
        r.name = shortTownName(ta.name) + shortTownName(tb.name) + QStringLiteral("線");
        std::vector<DPoint> pts{a};
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Three inner points at the quarters, moved sideways by up to 8 percent of the length. On
        // a road of 10000 units along x a shift of 500 puts the first at (2500, 500).
        for (int k = 1; k < 4; ++k) {
            const double off = rnd.uniform(-0.08, 0.08) * len;
            pts.push_back({a.x + (b.x - a.x) * k / 4 - (b.y - a.y) / len * off,
                           a.y + (b.y - a.y) * k / 4 + (b.x - a.x) / len * off});
        }
        pts.push_back(b);
        addRoute(std::move(r), pts, {}, false);
    }
}

// Joins the towns outside the code range of addTownRoutes by national roads, two nearest
// neighbours each and less than 150 km apart, and then lays the expressways through fixed chains
// of cities.
void RoadNetwork::addNationalRoutes() {
    const auto& towns = municipalities();
    std::vector<int> far;
    for (size_t i = 0; i < towns.size(); ++i) {
        if (towns[i].code < 11000 || towns[i].code >= 20000)
            far.push_back(int(i));
    }
    std::set<std::pair<int, int>> pairs;
    auto at = [&](int i) {
        return WorldModel::worldOf(towns[size_t(i)].centre.lat, towns[size_t(i)].centre.lon);
    };
    for (int i : far) {
        std::vector<std::pair<double, int>> byDistance;
        for (int j : far) {
            if (j != i) {
                const DPoint a = at(i), b = at(j);
                byDistance.push_back({std::hypot((a.x - b.x) * 1.13, (a.y - b.y) * 0.925), j});
            }
        }
        std::sort(byDistance.begin(), byDistance.end());
        for (size_t k = 0; k < byDistance.size() && k < 2; ++k) {
            if (byDistance[k].first < 150000)
                pairs.insert(
                    {std::min(i, byDistance[k].second), std::max(i, byDistance[k].second)});
        }
    }
    int number = 500;
    for (const auto& [i, j] : pairs) {
        Random rnd = randomFor(world_.seed(), 13, std::uint64_t(i), std::uint64_t(j));
        {
            // No road across the sea.
            const DPoint a = at(i), b = at(j);
            bool wet = false;
            // These roads are longer than the town roads, so 39 inner points are tested instead of
            // seven.
            for (int k = 1; k < 40 && !wet; ++k)
                wet = !world_.isLand(a.x + (b.x - a.x) * k / 40, a.y + (b.y - a.y) * k / 40);
            if (wet)
                continue;
        }
        Route r;
        r.roadKind = 3;
        r.routeNo = number++;
        r.management = 1;
        r.name = QStringLiteral("一般国道") + fullWidthNumber(r.routeNo) + QStringLiteral("号");
        const DPoint a = at(i), b = at(j);
        std::vector<DPoint> pts{a};
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        for (int k = 1; k < 6; ++k) {
            const double off = rnd.uniform(-0.05, 0.05) * len;
            pts.push_back({a.x + (b.x - a.x) * k / 6 - (b.y - a.y) / len * off,
                           a.y + (b.y - a.y) * k / 6 + (b.x - a.x) / len * off});
        }
        pts.push_back(b);
        addRoute(std::move(r), pts, {}, false);
    }
    // The trunk expressways along the islands.
    const std::vector<std::vector<int>> chains = {
        {2201, 3201, 4100, 7203, 9201},
        {22203, 22100, 22130, 23100, 26100, 27100, 28100, 28201, 33100, 34207, 34100, 35203, 35201},
        {40100, 40130, 40203, 43100, 46201},
        {15100, 15202, 10202},
        {1100, 1204},
        {37201, 38201, 39201},
    };
    // The chains are numbered in steps of ten, from 1200 for the first to 1250 for the sixth, so
    // their order decides the numbers.
    int expressway = 1200;
    for (const auto& chain : chains) {
        Route r;
        r.roadKind = 1;
        r.routeNo = expressway;
        expressway += 10;
        r.management = 4;
        r.divided = true;
        r.name =
            QStringLiteral("高速自動車国道") + QString::number(r.routeNo) + QStringLiteral("号線");
        std::vector<DPoint> pts;
        std::vector<QString> labels;
        // A code that the catalogue does not know is skipped, and the expressway then runs
        // straight from the city before it to the one after.
        for (int code : chain) {
            const Municipality* m = municipalityOf(code);
            if (!m)
                continue;
            // The expressway passes about two kilometres beside the town centre, where the surface
            // roads meet. The ending "IC" on the label is what addRamps looks for.
            pts.push_back(WorldModel::worldOf(m->centre.lat + 0.02, m->centre.lon + 0.02));
            labels.push_back(shortTownName(m->name) + QStringLiteral("IC"));
        }
        addRoute(std::move(r), pts, labels, false);
    }
}

void RoadNetwork::addPlannedRoutes() {
    const auto& towns = municipalities();
    // municipalityAt gives an index into the list of municipalities, unlike municipalityCodeAt,
    // which gives a code.
    auto nameAt = [&](DPoint p) {
        return shortTownName(towns[size_t(world_.municipalityAt(p.x, p.y))].name);
    };
    int nationalNo = 1000, localNo = 1000;
    for (const PlannedRoute& planned : planNationalRoutes(world_)) {
        Route r;
        r.roadKind = planned.roadKind;
        // Without sway the line passes through the planned villages to within rounding, so routes
        // that share a village meet there.
        r.swaying = false;
        if (r.roadKind == 3) {
            r.routeNo = nationalNo++;
            r.name = QStringLiteral("一般国道") + fullWidthNumber(r.routeNo) + QStringLiteral("号");
        } else {
            r.routeNo = localNo++;
            // A local road is named after its two ends, or as a ring road when both lie in the
            // same municipality.
            QString from = nameAt(planned.waypoints.front());
            QString to = nameAt(planned.waypoints.back());
            r.name =
                from == to ? from + QStringLiteral("環状線") : from + to + QStringLiteral("線");
        }
        addRoute(std::move(r), planned.waypoints, {}, false);
    }
}

// An undivided route gives one line, carriage 0, that copies the centre. A divided one gives two
// carriageways, 12 units to either side. The reference to the route stays good throughout, because
// only lines_ grows here.
void RoadNetwork::buildLines(int index) {
    Route& route = routes_[size_t(index)];
    auto base = [&](int carriage) {
        RoadLine line;
        line.route = index;
        line.carriage = carriage;
        line.gradeSeparated = route.divided;
        line.linkClass = route.divided ? 2 : 1;
        line.serviceCode = route.serviceCode;
        line.drmKind = route.roadKind;
        line.drmManagement = drmManagementOf(route.management);
        line.routeNo = route.routeNo;
        line.group = roadKindGroup(route.roadKind);
        return line;
    };
    if (!route.divided) {
        RoadLine line = base(0);
        line.points = route.centre;
        line.metres = route.metres;
        line.forcedNode.assign(line.points.size(), 0);
        route.lines.push_back(int(lines_.size()));
        lines_.push_back(std::move(line));
        return;
    }
    std::vector<DPoint> centre;
    for (const IPoint& p : route.centre)
        centre.push_back({double(p.x), double(p.y)});
    const bool closed = route.centre.size() > 2 && route.centre.front() == route.centre.back();
    for (int carriage = 1; carriage <= 2; ++carriage) {
        const std::vector<DPoint> off = offsetPolyline(centre, carriage == 1 ? 12.0 : -12.0);
        RoadLine line = base(carriage);
        // Repeated points are kept here, unlike in addRoute, so that vertex k of the offset line
        // still belongs to vertex k of the centre and can take over its metres.
        for (const DPoint& p : off)
            line.points.push_back(rounded(p));
        line.metres = route.metres;
        if (closed)
            line.points.back() = line.points.front();
        // The second carriageway runs against the centre line. Its metres are turned round with it
        // and fall from point to point, and centre vertex v is found at n - 1 - v.
        if (carriage == 2) {
            std::reverse(line.points.begin(), line.points.end());
            std::reverse(line.metres.begin(), line.metres.end());
        }
        line.forcedNode.assign(line.points.size(), 0);
        route.lines.push_back(int(lines_.size()));
        lines_.push_back(std::move(line));
    }
}

// Connects each interchange of a divided route to the nearest surface road by four ramps. An
// interchange without a surface road within 1500 units gets none.
void RoadNetwork::addRamps() {
    // Taken before the first ramp is added, so that the search below covers only the lines of
    // routes.
    const size_t lineCount = lines_.size();
    for (size_t r = 0; r < routes_.size(); ++r) {
        const Route& route = routes_[r];
        if (!route.divided || route.serviceCode != 1 || route.lines.size() != 2)
            continue;
        for (const auto& [vertex, label] : route.labels) {
            if (!label.endsWith(QStringLiteral("IC")))
                continue;
            const IPoint at = route.centre[size_t(vertex)];
            int bestLine = -1;
            size_t bestPoint = 0;
            double bestD = 1500;
            for (size_t l = 0; l < lineCount; ++l) {
                const RoadLine& line = lines_[l];
                if (line.gradeSeparated || line.route < 0 || line.serviceCode != 1)
                    continue;
                // The end points are left out, so a ramp meets the surface road at an inner
                // vertex.
                for (size_t k = 1; k + 1 < line.points.size(); ++k) {
                    const double d = std::hypot(double(line.points[k].x - at.x),
                                                double(line.points[k].y - at.y));
                    if (d < bestD) {
                        bestD = d;
                        bestLine = int(l);
                        bestPoint = k;
                    }
                }
            }
            if (bestLine < 0)
                continue;
            const int n = int(route.centre.size());
            // Keeps the joints off the ends of the carriageway. The route needs at least three
            // points, or the limits of the clamp would be the wrong way round.
            auto clampIndex = [n](int i) { return std::clamp(i, 1, n - 2); };
            const int down = route.lines[0], up = route.lines[1];
            struct End {
                int line;
                size_t point;
            };
            const End surface{bestLine, bestPoint};
            // An exit and an entry for each carriageway, the exit three vertices before the
            // interchange in the direction of travel and the entry three after. With n = 100 and
            // vertex 50 the first carriageway is left at 47 and joined at 53, the reversed one
            // left at 46 and joined at 52.
            const End ends[4][2] = {
                {{down, size_t(clampIndex(vertex - 3))}, surface},
                {surface, {down, size_t(clampIndex(vertex + 3))}},
                {{up, size_t(n - 1 - clampIndex(vertex + 3))}, surface},
                {surface, {up, size_t(n - 1 - clampIndex(vertex - 3))}},
            };
            for (const auto& ramp : ends) {
                // The points are copied, because adding the ramp to lines_ below can move the
                // lines in memory.
                const IPoint a = lines_[size_t(ramp[0].line)].points[ramp[0].point];
                const IPoint b = lines_[size_t(ramp[1].line)].points[ramp[1].point];
                // Joints in the same place leave nothing to draw, and the length would be zero in
                // the division below.
                if (a == b)
                    continue;
                lines_[size_t(ramp[0].line)].forcedNode[ramp[0].point] = 1;
                lines_[size_t(ramp[1].line)].forcedNode[ramp[1].point] = 1;
                const double len = std::hypot(double(b.x - a.x), double(b.y - a.y));
                // Bows the ramp out by a quarter of its length: from (0,0) to (400,0) it passes
                // (200,100).
                const DPoint mid{(a.x + b.x) / 2.0 - (b.y - a.y) / len * 0.25 * len,
                                 (a.y + b.y) / 2.0 + (b.x - a.x) / len * 0.25 * len};
                const std::vector<DPoint> shape = smoothThrough(
                    {{double(a.x), double(a.y)}, mid, {double(b.x), double(b.y)}}, 40);
                RoadLine line;
                line.gradeSeparated = true;
                line.linkClass = 5;
                line.drmKind = route.roadKind;
                line.drmManagement = drmManagementOf(route.management);
                line.routeNo = route.routeNo;
                line.group = roadKindGroup(route.roadKind);
                for (const DPoint& p : shape) {
                    const IPoint q = rounded(p);
                    if (line.points.empty() || !(line.points.back() == q))
                        line.points.push_back(q);
                }
                // The ramp has to end exactly on the vertices it joins, where the forced nodes
                // were set.
                line.points.front() = a;
                line.points.back() = b;
                line.forcedNode.assign(line.points.size(), 0);
                lines_.push_back(std::move(line));
            }
        }
    }
}

// Finds where the centre lines of different census routes cross. Segments are sorted into cells of
// 5000 units, so only segments that share a cell are compared with each other.
void RoadNetwork::findCrossings() {
    crossings_.assign(routes_.size(), {});
    struct Seg {
        int route;
        size_t i;
    };
    std::map<std::pair<qint64, qint64>, std::vector<Seg>> buckets;
    constexpr double cell = 5000;
    for (size_t r = 0; r < routes_.size(); ++r) {
        if (!routes_[r].census)
            continue;
        const auto& c = routes_[r].centre;
        for (size_t i = 0; i + 1 < c.size(); ++i) {
            // A segment is entered in all cells its bounding box touches, so two crossing segments
            // are sure to meet in the cell of the crossing.
            const qint64 x0 = qint64(std::floor(std::min(c[i].x, c[i + 1].x) / cell));
            const qint64 x1 = qint64(std::floor(std::max(c[i].x, c[i + 1].x) / cell));
            const qint64 y0 = qint64(std::floor(std::min(c[i].y, c[i + 1].y) / cell));
            const qint64 y1 = qint64(std::floor(std::max(c[i].y, c[i + 1].y) / cell));
            for (qint64 x = x0; x <= x1; ++x)
                for (qint64 y = y0; y <= y1; ++y)
                    buckets[{x, y}].push_back({int(r), i});
        }
    }
    for (const auto& [key, segs] : buckets) {
        for (size_t a = 0; a < segs.size(); ++a) {
            for (size_t b = a + 1; b < segs.size(); ++b) {
                if (segs[a].route == segs[b].route)
                    continue;
                const Route& ra = routes_[size_t(segs[a].route)];
                const Route& rb = routes_[size_t(segs[b].route)];
                const IPoint& p1 = ra.centre[segs[a].i];
                const IPoint& p2 = ra.centre[segs[a].i + 1];
                const IPoint& q1 = rb.centre[segs[b].i];
                const IPoint& q2 = rb.centre[segs[b].i + 1];
                double t, u;
                if (!segmentCrossing({double(p1.x), double(p1.y)}, {double(p2.x), double(p2.y)},
                                     {double(q1.x), double(q1.y)}, {double(q2.x), double(q2.y)}, &t,
                                     &u))
                    continue;
                const double x = p1.x + t * double(p2.x - p1.x);
                const double y = p1.y + t * double(p2.y - p1.y);
                // Two segments can share several cells, but the crossing counts only in the cell
                // that holds it. One at x = 7300 is taken in column 1 and passed over in column 0.
                if (qint64(std::floor(x / cell)) != key.first ||
                    qint64(std::floor(y / cell)) != key.second)
                    continue;
                const double ma =
                    ra.metres[segs[a].i] + t * (ra.metres[segs[a].i + 1] - ra.metres[segs[a].i]);
                const double mb =
                    rb.metres[segs[b].i] + u * (rb.metres[segs[b].i + 1] - rb.metres[segs[b].i]);
                // Stored with both routes, the metres along the route itself first and those along
                // the other one last.
                crossings_[size_t(segs[a].route)].push_back({ma, segs[b].route, mb});
                crossings_[size_t(segs[b].route)].push_back({mb, segs[a].route, ma});
            }
        }
    }
    for (auto& list : crossings_)
        std::sort(list.begin(), list.end(), [](const RouteCrossing& a, const RouteCrossing& b) {
            // Replaces the order of the cells by the order along the route; the other route's
            // index settles ties, so the result is the same on each run.
            return a.metres < b.metres || (a.metres == b.metres && a.other < b.other);
        });
}

// Files a line under the meshes touched by the bounding boxes of its segments, so a mesh may list
// a line that only passes close by. The set enters a line once per mesh, and the line numbers in a
// mesh rise.
void RoadNetwork::indexMeshes() {
    for (size_t l = 0; l < lines_.size(); ++l) {
        const auto& pts = lines_[l].points;
        std::set<int> meshes;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // Meshes are 10000 units wide, so a segment from x = 19950 to 20040 touches columns 1
            // and 2. The division equals a floor only for coordinates that are not negative.
            const qint64 x0 = std::min(pts[i].x, pts[i + 1].x) / 10000;
            const qint64 x1 = std::max(pts[i].x, pts[i + 1].x) / 10000;
            const qint64 y0 = std::min(pts[i].y, pts[i + 1].y) / 10000;
            const qint64 y1 = std::max(pts[i].y, pts[i + 1].y) / 10000;
            for (qint64 x = x0; x <= x1; ++x)
                for (qint64 y = y0; y <= y1; ++y) {
                    const int code = meshCodeAt(x * 10000, y * 10000);
                    if (world_.hasMesh(code))
                        meshes.insert(code);
                }
        }
        for (int code : meshes)
            byMesh_[code].push_back(int(l));
    }
}

// A mesh without roads gets a shared empty list, so the caller can use the reference without a
// test.
const std::vector<int>& RoadNetwork::linesInMesh(int meshCode) const {
    static const std::vector<int> none;
    auto it = byMesh_.find(meshCode);
    return it == byMesh_.end() ? none : it->second;
}

// Codes 1, 4, 5 and 8 hold for the whole route, and city roads, kinds 5 and 7, always give 3. For
// the others the place decides: 3 within a designated city and 2 elsewhere, so the manager can
// change along one route.
int RoadNetwork::managementAt(int route, double x, double y) const {
    const Route& r = routes_[size_t(route)];
    const int code = world_.municipalityCodeAt(x, y);
    const Municipality* m = municipalityOf(code);
    const bool inCity = m && m->cityCode != 0;
    if (r.management == 1 || r.management == 4 || r.management == 5 || r.management == 8)
        return r.management;
    if (r.roadKind == 5 || r.roadKind == 7)
        return 3;
    return inCity ? 3 : 2;
}

// Looks up the first vertex at or beyond the distance and interpolates from the one before it.
// With vertices at 0, 100 and 250 m, 160 m lies 0.4 of the way along the second segment. Distances
// before the start or past the end give the end points.
DPoint RoadNetwork::pointAt(int route, double metres) const {
    const Route& r = routes_[size_t(route)];
    auto it = std::lower_bound(r.metres.begin(), r.metres.end(), metres);
    if (it == r.metres.begin())
        return {double(r.centre.front().x), double(r.centre.front().y)};
    if (it == r.metres.end())
        return {double(r.centre.back().x), double(r.centre.back().y)};
    const size_t i = size_t(it - r.metres.begin());
    const double span = r.metres[i] - r.metres[i - 1];
    const double t = span > 0 ? (metres - r.metres[i - 1]) / span : 0;
    return {r.centre[i - 1].x + t * double(r.centre[i].x - r.centre[i - 1].x),
            r.centre[i - 1].y + t * double(r.centre[i].y - r.centre[i - 1].y)};
}

} // namespace m27::sample
