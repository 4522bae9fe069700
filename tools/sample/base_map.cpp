/*
 * Builds the background rows of one map mesh at a time from the place catalogue, the world model
 * and the road network. The constructor turns catalogue coordinates into world positions and
 * shapes once; write() then clips or filters that stock for the mesh it is given. Shapes pass
 * through writeShape(), which makes them relative to the mesh and spreads them over rows, while
 * names are added directly as single rows. World, network and tables are held by reference and
 * must outlive the writer.
 */
#include "base_map.h"

#include "place_catalogue.h"
#include "sample_random.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <map>

namespace m27::sample {

namespace {

constexpr double kPi = 3.14159265358979323846;

bool inMesh(const Mesh& mesh, DPoint p) {
    // The east and north edges are excluded, so a name on the line between two meshes is not
    // written twice.
    return p.x >= mesh.originX && p.x < mesh.originX + 10000 && p.y >= mesh.originY &&
           p.y < mesh.originY + 10000;
}

// Text direction of a name along a line from a to b: 90 is upright text.
int degreeAlong(DPoint a, DPoint b) {
    // World units differ per axis on the ground, so x and y are scaled before the angle is taken.
    // The two ifs fold it into the range above -90 up to 90, which makes the result independent of
    // the order of a and b: due east is 0 and gives 90, due west is 180, folds to 0 and gives 90
    // too.
    double angle = std::atan2((b.y - a.y) * 0.925, (b.x - a.x) * 1.13) * 180.0 / kPi;
    if (angle > 90)
        angle -= 180;
    if (angle <= -90)
        angle += 180;
    return int(std::lround(90 - angle));
}

} // namespace

BaseMapWriter::BaseMapWriter(const WorldModel& world, const RoadNetwork& network,
                             TableWriters& tables)
    : world_(world), network_(network), tables_(tables) {
    // One entry is pushed per catalogue line, even if stations are not found, because writeNames()
    // uses the same index in railLines_ and railLines().
    for (const RailLine& line : railLines()) {
        std::vector<DPoint> pts;
        for (const char* name : line.stations) {
            if (const Station* s = stationOf(name))
                pts.push_back(WorldModel::worldOf(s->at.lat, s->at.lon));
        }
        railLines_.push_back(smoothThrough(pts, 100));
    }
    for (const WaterLine& river : rivers()) {
        std::vector<DPoint> pts;
        for (const GeoPoint& p : river.points)
            pts.push_back(WorldModel::worldOf(p.lat, p.lon));
        pts = smoothThrough(pts, 150);
        // A river with a width becomes an area, written as kind 1; one without stays a line,
        // written as kind 2.
        if (river.width > 0)
            riverAreas_.push_back(bufferPolyline(pts, river.width / 2));
        else
            riverLines_.push_back(pts);
    }
    for (const WaterLine& lake : lakes()) {
        std::vector<DPoint> pts;
        for (const GeoPoint& p : lake.points)
            pts.push_back(WorldModel::worldOf(p.lat, p.lon));
        lakes_.push_back(pts);
    }
    for (const Municipality& m : municipalities()) {
        QString text = QString::fromUtf8(m.name);
        const int city = text.indexOf(QStringLiteral("市"));
        // A ward is labelled without its city: with 市 at index 2 of a five-character name, the
        // last two characters remain. A name whose first 市 is its last character stays whole, as
        // the cut would leave nothing.
        if (m.cityCode != 0 && city > 0 && city + 1 < text.size())
            text = text.mid(city + 1);
        placeNames_.push_back({text, 12, 2, WorldModel::worldOf(m.centre.lat, m.centre.lon)});
    }
    for (const NamedPlace& p : placeNames())
        placeNames_.push_back(
            {QString::fromUtf8(p.name), 13, p.level, WorldModel::worldOf(p.at.lat, p.at.lon)});
    for (const NamedPlace& p : naturalNames()) {
        const QString text = QString::fromUtf8(p.name);
        // The last character picks the category, and 51 stays when none of the endings matches.
        int category = 51;
        if (text.endsWith(QStringLiteral("川")))
            category = 41;
        else if (text.endsWith(QStringLiteral("湖")))
            category = 42;
        else if (text.endsWith(QStringLiteral("湾")))
            category = 35;
        else if (text.endsWith(QStringLiteral("島")))
            category = 31;
        placeNames_.push_back({text, category, p.level, WorldModel::worldOf(p.at.lat, p.at.lon)});
    }
    for (const NamedPlace& p : portNames())
        placeNames_.push_back(
            {QString::fromUtf8(p.name), 72, p.level, WorldModel::worldOf(p.at.lat, p.at.lon)});
    for (const NamedPlace& p : landmarkNames())
        placeNames_.push_back(
            {QString::fromUtf8(p.name), 80, p.level, WorldModel::worldOf(p.at.lat, p.at.lon)});
    std::map<QString, int> stationKind;
    // emplace() keeps the first entry, so a station on several lines takes its kind from the line
    // listed first. A station on no line gets 0 from the [] lookup below.
    for (const RailLine& line : railLines())
        for (const char* s : line.stations)
            stationKind.emplace(QString::fromUtf8(s), line.stationKind);
    for (const Station& s : stations()) {
        const QString name = QString::fromUtf8(s.name);
        stations_.push_back({name + QStringLiteral("駅"), stationKind[name],
                             WorldModel::worldOf(s.at.lat, s.at.lon)});
    }
    for (const Facility& f : facilities())
        facilities_.push_back(
            {QString::fromUtf8(f.name), f.kind, WorldModel::worldOf(f.at.lat, f.at.lon), f.radius});
}

bool BaseMapWriter::write(const Mesh& mesh) {
    bool land = false;
    for (int i = 0; i < 10 && !land; ++i)
        for (int j = 0; j < 10 && !land; ++j)
            land = world_.isLand(mesh.originX + 500.0 + 1000 * i, mesh.originY + 500.0 + 1000 * j);
    if (!land)
        return false;
    writeWater(mesh);
    writeBoundaries(mesh);
    writeRailways(mesh);
    writeFacilities(mesh);
    writeNames(mesh);
    return true;
}

// Writes one line or ring, given in world coordinates, under one number. A kind below 0 leaves
// GK_CD out of the rows, and numberField names the column for the number, which differs between
// tables.
void BaseMapWriter::writeShape(const QString& table, const Mesh& mesh, int number,
                               const std::vector<DPoint>& points, int kind,
                               const char* numberField) {
    std::vector<IPoint> local;
    // Thins long shapes to at most 999 points by rounding the division up: 999 points keep step 1,
    // while 1000 give (1000 + 998) / 999 = 2 and leave 500.
    const size_t step = points.size() > 999 ? (points.size() + 998) / 999 : 1;
    for (size_t i = 0; i < points.size(); i += step) {
        // Callers pass points that already lie in the mesh; an unclipped shape would be flattened
        // against the mesh edge by this clamp.
        const IPoint p{std::clamp<qint64>(roundHalfAway64(points[i].x) - mesh.originX, 0, 10000),
                       std::clamp<qint64>(roundHalfAway64(points[i].y) - mesh.originY, 0, 10000)};
        if (local.empty() || !(local.back() == p))
            local.push_back(p);
    }
    // A shape that rounds to a single point gets no row, and the number its caller has counted up
    // for it stays unused.
    if (local.size() < 2)
        return;
    const int total = int(local.size());
    // HKN_N holds the point count of the whole shape, not of the row: 50 points give rows with 21,
    // 21 and 8 points, each with HKN_N 50. The fields set here hold no position within the shape,
    // so rows are added in point order.
    for (int r = 0; r * 21 < total; ++r) {
        FieldValues row{
            {"M2_CODE", mesh.text()}, {QString::fromLatin1(numberField), number}, {"HKN_N", total}};
        if (kind >= 0)
            row.insert(QStringLiteral("GK_CD"), kind);
        for (int s = 1; s <= 21 && r * 21 + s <= total; ++s) {
            const IPoint& p = local[size_t(r * 21 + s - 1)];
            row.insert(QStringLiteral("X%1").arg(s, 2, 10, QLatin1Char('0')), int(p.x));
            row.insert(QStringLiteral("Y%1").arg(s, 2, 10, QLatin1Char('0')), int(p.y));
        }
        tables_[table].add(std::move(row));
    }
}

// Areas and lines share one number sequence, and the same counter tells near the end whether the
// mesh got any water.
void BaseMapWriter::writeWater(const Mesh& mesh) {
    const double x0 = double(mesh.originX), y0 = double(mesh.originY);
    const double x1 = x0 + 10000, y1 = y0 + 10000;
    const QString table = QStringLiteral("DRM_41");
    int number = 0;
    const auto area = [&](const std::vector<DPoint>& polygon) {
        const std::vector<DPoint> clipped = clipPolygonToRect(polygon, x0, y0, x1, y1);
        if (!clipped.empty()) {
            std::vector<DPoint> closed = clipped;
            closed.push_back(clipped.front());
            writeShape(table, mesh, ++number, closed, 1, "R_NO");
        }
    };
    area(world_.bay());
    if (world_.size() == SampleSize::National) {
        // The open sea along the coast, in strips of a sixteenth of a mesh.
        constexpr int n = 16;
        // A cell of 625 units is sea when its centre is neither land nor in the bay, which is
        // drawn above. Sea cells side by side merge into one rectangle: with cells 3 to 5 at sea,
        // the run closes at i = 6 and spans 1875 to 3750.
        for (int j = 0; j < n; ++j) {
            int start = -1;
            // Runs one past the last cell, where sea is false, so that a run reaching the east
            // edge is closed too.
            for (int i = 0; i <= n; ++i) {
                const bool sea =
                    i < n && !world_.isLand(x0 + (i + 0.5) * 625, y0 + (j + 0.5) * 625) &&
                    !insidePolygon(world_.bay(), x0 + (i + 0.5) * 625, y0 + (j + 0.5) * 625);
                if (sea && start < 0)
                    start = i;
                if (!sea && start >= 0) {
                    area({{x0 + start * 625.0, y0 + j * 625.0},
                          {x0 + i * 625.0, y0 + j * 625.0},
                          {x0 + i * 625.0, y0 + (j + 1) * 625.0},
                          {x0 + start * 625.0, y0 + (j + 1) * 625.0}});
                    start = -1;
                }
            }
        }
    }
    for (const auto& river : riverAreas_)
        area(river);
    for (const auto& lake : lakes_)
        area(lake);
    for (const auto& river : riverLines_)
        for (const auto& piece : clipPolylineToRect(river, x0, y0, x1, y1))
            writeShape(table, mesh, ++number, piece, 2, "R_NO");
    if (number > 0)
        return;
    // A mesh without other water still has a stream or canal, so that the
    // map knows it holds land.
    Random rnd = randomFor(world_.seed(), 51, std::uint64_t(mesh.code));
    // An attempt fails when the walk starts off land or stops before a second point; after 50
    // failures the mesh stays without water. The generator is seeded with the mesh code, so the
    // stream does not depend on the meshes written before.
    for (int attempt = 0; attempt < 50 && number == 0; ++attempt) {
        double heading = rnd.uniform(0, 2 * kPi);
        DPoint p{x0 + rnd.uniform(500, 9500), y0 + rnd.uniform(500, 9500)};
        std::vector<DPoint> stream;
        const int steps = rnd.range(15, 45);
        // Each step is 80 units long and turns by at most 0.45 radians, so 15 points make a stream
        // of 14 * 80 = 1120 units. It ends early at the mesh edge or the shore.
        for (int i = 0; i < steps; ++i) {
            if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1 || !world_.isLand(p.x, p.y))
                break;
            stream.push_back(p);
            heading += rnd.uniform(-0.45, 0.45);
            p = {p.x + 80 * std::cos(heading), p.y + 80 * std::sin(heading)};
        }
        if (stream.size() >= 2)
            writeShape(table, mesh, ++number, stream, 2, "R_NO");
    }
}

// Samples the municipality on a 21 by 21 grid, puts a border point on each cell edge whose ends
// differ, links the points within a cell and chains the links into lines. Grid points are 500
// units apart, so a town that falls between them leaves no border.
void BaseMapWriter::writeBoundaries(const Mesh& mesh) {
    constexpr int g = 20;
    const double cell = 10000.0 / g;
    const double x0 = double(mesh.originX), y0 = double(mesh.originY);
    std::vector<int> town((g + 1) * (g + 1));
    for (int j = 0; j <= g; ++j)
        for (int i = 0; i <= g; ++i)
            town[size_t(j * (g + 1) + i)] = world_.municipalityAt(x0 + i * cell, y0 + j * cell);
    const auto& towns = municipalities();
    // The boundary point on an edge between two grid points of different
    // towns, found by halving; it depends on the edge alone, so the
    // neighbouring cell (and mesh) finds the same point.
    auto crossing = [&](DPoint a, DPoint b, int ta) {
        // Point a stays in town ta and b outside it. Twelve halvings shrink the 500-unit edge to
        // about 0.12 units before rounding.
        for (int k = 0; k < 12; ++k) {
            const DPoint m{0.5 * (a.x + b.x), 0.5 * (a.y + b.y)};
            if (world_.municipalityAt(m.x, m.y) == ta)
                a = m;
            else
                b = m;
        }
        return rounded({0.5 * (a.x + b.x), 0.5 * (a.y + b.y)});
    };
    struct Segment {
        IPoint a, b;
        int kind;
    };
    std::vector<Segment> segments;
    for (int j = 0; j < g; ++j) {
        for (int i = 0; i < g; ++i) {
            const int c[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            std::vector<std::pair<IPoint, int>> points; // crossing and the kind of border
            for (int e = 0; e < 4; ++e) {
                int ia = e, ib = (e + 1) % 4;
                // Always walk an edge from its south or west end.
                if (e >= 2)
                    std::swap(ia, ib);
                const int ta = town[size_t(c[ia][1] * (g + 1) + c[ia][0])];
                const int tb = town[size_t(c[ib][1] * (g + 1) + c[ib][0])];
                if (ta == tb)
                    continue;
                const DPoint a{x0 + c[ia][0] * cell, y0 + c[ia][1] * cell};
                const DPoint b{x0 + c[ib][0] * cell, y0 + c[ib][1] * cell};
                // The code without its last three digits is the prefecture: 13101 and 14109 give
                // 13 and 14, so kind 1, while 13101 and 13102 give kind 2.
                const int kind =
                    towns[size_t(ta)].code / 1000 != towns[size_t(tb)].code / 1000 ? 1 : 2;
                points.push_back({crossing(a, b, ta), kind});
            }
            // Going round the corners, the town changes either not at all or at least twice, so a
            // single crossing cannot occur. Two crossings mean two towns and one kind; with more,
            // each arm to the cell centre keeps its own kind.
            if (points.size() == 2) {
                segments.push_back({points[0].first, points[1].first,
                                    std::min(points[0].second, points[1].second)});
            } else if (points.size() > 2) {
                const IPoint centre = rounded({x0 + (i + 0.5) * cell, y0 + (j + 0.5) * cell});
                for (const auto& p : points)
                    segments.push_back({p.first, centre, p.second});
            }
        }
    }
    // Join the pieces into lines.
    std::map<std::pair<qint64, qint64>, std::vector<size_t>> at;
    // Segments are listed under both ends. Joining needs exactly equal coordinates, which is why
    // crossings have to come out the same in neighbouring cells.
    for (size_t s = 0; s < segments.size(); ++s) {
        at[{segments[s].a.x, segments[s].a.y}].push_back(s);
        at[{segments[s].b.x, segments[s].b.y}].push_back(s);
    }
    std::vector<char> used(segments.size(), 0);
    int number = 0;
    for (size_t s = 0; s < segments.size(); ++s) {
        if (used[s])
            continue;
        used[s] = 1;
        std::vector<IPoint> line{segments[s].a, segments[s].b};
        const int kind = segments[s].kind;
        // The line grows at its back while an unused segment of the same kind continues it, is
        // reversed and grows at the other end; the second reversal restores the direction. Where
        // several segments meet, the first unused one is taken. The used marks also stop the loop
        // on a closed border.
        for (int dir = 0; dir < 2; ++dir) {
            for (;;) {
                const IPoint end = line.back();
                size_t next = segments.size();
                for (size_t o : at[{end.x, end.y}])
                    if (!used[o] && segments[o].kind == kind) {
                        next = o;
                        break;
                    }
                if (next == segments.size())
                    break;
                used[next] = 1;
                line.push_back(segments[next].a == end ? segments[next].b : segments[next].a);
            }
            std::reverse(line.begin(), line.end());
        }
        std::vector<DPoint> pts;
        // A line is dropped when none of its points is on land; a single point ashore keeps it
        // whole.
        bool wet = true;
        for (const IPoint& p : line) {
            pts.push_back({double(p.x), double(p.y)});
            wet = wet && !world_.isLand(double(p.x), double(p.y));
        }
        if (!wet)
            writeShape(QStringLiteral("DRM_42"), mesh, ++number, pts, kind, "R_NO");
    }
}

void BaseMapWriter::writeRailways(const Mesh& mesh) {
    const double x0 = double(mesh.originX), y0 = double(mesh.originY);
    int number = 0;
    for (const auto& line : railLines_)
        for (const auto& piece : clipPolylineToRect(line, x0, y0, x0 + 10000, y0 + 10000))
            writeShape(QStringLiteral("DRM_43"), mesh, ++number, piece, -1, "R_NO");
}

void BaseMapWriter::writeFacilities(const Mesh& mesh) {
    const QString code = mesh.text();
    // The position is stored without a clamp, so callers check inMesh() first. The municipality
    // code is padded to five digits: 1101 becomes 01101.
    auto name = [&](const QString& text, int kind, DPoint p) {
        tables_[QStringLiteral("DRM_44")].add(
            {{"M2_CODE", code},
             {"SST_CD", kind},
             {"KNJ_SST", text},
             {"XZ", int(roundHalfAway64(p.x) - mesh.originX)},
             {"YZ", int(roundHalfAway64(p.y) - mesh.originY)},
             {"GYOUSEI", QStringLiteral("%1").arg(world_.municipalityCodeAt(p.x, p.y), 5, 10,
                                                  QLatin1Char('0'))}});
    };
    for (const FacilityName& s : stations_)
        if (inMesh(mesh, s.at))
            name(s.text, s.kind, s.at);
    int shape = 0;
    const double x0 = double(mesh.originX), y0 = double(mesh.originY);
    for (const FacilityName& f : facilities_) {
        const DPoint c = f.at;
        // The name goes to the mesh that holds the centre, but the outline is clipped into any
        // mesh it reaches, so a mesh can get an outline without a name.
        if (inMesh(mesh, c))
            name(f.text, f.kind, c);
        if (f.radius <= 0)
            continue;
        std::vector<DPoint> outline;
        // An ellipse with the full radius east to west and 0.8 of it north to south, converted
        // from metres to world units per axis: 100 m gives about 88.5 units in x and 86.5 in y.
        for (int k = 0; k < 24; ++k) {
            const double a = 2 * kPi * k / 24;
            outline.push_back(
                {c.x + f.radius / 1.13 * std::cos(a), c.y + f.radius * 0.8 / 0.925 * std::sin(a)});
        }
        const std::vector<DPoint> clipped =
            clipPolygonToRect(outline, x0, y0, x0 + 10000, y0 + 10000);
        if (clipped.empty())
            continue;
        std::vector<DPoint> closed = clipped;
        closed.push_back(clipped.front());
        writeShape(QStringLiteral("DRM_45"), mesh, ++shape, closed, -1, "SST_CODE");
    }
    // Service and parking areas on the expressways, half way between
    // interchanges.
    for (size_t r = 0; r < network_.routes().size(); ++r) {
        const Route& route = network_.routes()[r];
        if (route.roadKind != 1 || route.serviceCode != 1)
            continue;
        double prev = -1;
        QString prevLabel;
        for (const auto& [vertex, label] : route.labels) {
            const double m = route.metres[size_t(vertex)];
            // Needs a label on both sides, so nothing is placed before the first or after the
            // last. Labels at 2000, 10000 and 26000 give a PA at 6000 (gap 8000) and an SA at
            // 18000 (gap 16000), both named after the label before them.
            if (prev >= 0 && m - prev > 6000) {
                const DPoint p = network_.pointAt(int(r), 0.5 * (prev + m));
                if (inMesh(mesh, p)) {
                    QString base = prevLabel;
                    base.remove(QStringLiteral("IC")).remove(QStringLiteral("JCT"));
                    const bool service = m - prev > 15000;
                    name(base + (service ? QStringLiteral("SA") : QStringLiteral("PA")),
                         service ? 8 : 9, p);
                }
            }
            prev = m;
            prevLabel = label;
        }
    }
}

namespace {

// The search group of a name (`ITEM`), by its category: 1 municipalities,
// 2 places, 3 islands, rivers and mountains, 4 roads and interchanges,
// 5 railways and ports, 6 signs and landmarks.
int searchGroupOfCategory(int category) {
    if (category == 12)
        return 1;
    if (category == 13)
        return 2;
    if (category >= 31 && category <= 59)
        return 3;
    if (category >= 61 && category <= 69)
        return 4;
    if (category >= 71 && category <= 79)
        return 5;
    return 6;
}

} // namespace

void BaseMapWriter::writeNames(const Mesh& mesh) {
    const QString code = mesh.text();
    auto put = [&](const QString& text, int category, int level, DPoint p, int degree) {
        if (!inMesh(mesh, p))
            return;
        tables_[QStringLiteral("DRM_46")].add(
            {{"M2_CODE", code},
             {"CTG", category},
             {"Level", level},
             {"KNJ_NAME", text},
             {"DEGREE", degree},
             {"XZ", int(roundHalfAway64(p.x) - mesh.originX)},
             {"YZ", int(roundHalfAway64(p.y) - mesh.originY)},
             {"GYOUSEI", QStringLiteral("%1").arg(world_.municipalityCodeAt(p.x, p.y), 5, 10,
                                                  QLatin1Char('0'))},
             {"ITEM", searchGroupOfCategory(category)}});
    };
    for (const PlaceName& p : placeNames_)
        put(p.text, p.category, p.level, p.at, 90);
    // Street names along the routes, interchange and junction names.
    for (size_t r = 0; r < network_.routes().size(); ++r) {
        const Route& route = network_.routes()[r];
        if (!route.street.isEmpty() && route.serviceCode == 1) {
            // A route of 10000 m gets its street name at 1500 and 5500. The margins at both ends
            // also keep the two points 100 m either side, which give the text direction, on the
            // route.
            for (double m = 1500; m < route.length() - 500; m += 4000) {
                const DPoint a = network_.pointAt(int(r), m - 100);
                const DPoint b = network_.pointAt(int(r), m + 100);
                put(route.street, 61, 4, network_.pointAt(int(r), m), degreeAlong(a, b));
            }
        }
        if (route.divided) {
            for (const auto& [vertex, label] : route.labels) {
                const IPoint p = route.centre[size_t(vertex)];
                // put() tests the shifted position, so near a mesh edge the label can belong to
                // the neighbouring mesh.
                put(label, 62, 3, {double(p.x) + 150, double(p.y) + 150}, 90);
            }
        }
    }
    for (size_t l = 0; l < railLines_.size(); ++l) {
        const auto& line = railLines_[l];
        // Names the line near a quarter and three quarters of its points: index 25 and 75 of 100.
        // The test on i + 2 keeps line[i + 2] in range and skips lines with fewer than three
        // points.
        for (size_t i = line.size() / 4; i + 2 < line.size();
             i += std::max<size_t>(line.size() / 2, 1)) {
            put(QString::fromUtf8(railLines()[l].name), 71, 4, line[i],
                degreeAlong(line[i], line[i + 2]));
        }
    }
}

} // namespace m27::sample
