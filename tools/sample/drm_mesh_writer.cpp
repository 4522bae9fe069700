/*
 * Turns the generated roads of one mesh into database rows and into text files of road shapes. For
 * each mesh, write adds the nodes and their crossing names, then the links with their shape
 * points, route plates and kilometre posts, and last the shape files, of which there is one per
 * road group. Along the way it appends a record to the shared section links for every census
 * section a link carries, so those are complete only after the last mesh. Plate numbers and the
 * link count also run on from mesh to mesh.
 */
#include "drm_mesh_writer.h"

#include "core/road_file_cipher.h"
#include "core/road_shape_format.h"
#include "map/road_class.h"
#include "place_catalogue.h"
#include "sample_random.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace m27::sample {

namespace {

// Indexed by group - 1, so groupOfLink has to return 1 to 5; the buffers in writeShapeFiles rely
// on the same range.
const char* const kShapeTables[] = {"DRM_22A", "DRM_22B", "DRM_22C", "DRM_22D", "DRM_22E"};

// Builds numbered column names with two digits, such as X03 or NO10.
QString pointField(const char* axis, int n) {
    return QStringLiteral("%1%2").arg(QLatin1String(axis)).arg(n, 2, 10, QLatin1Char('0'));
}

// The first census section decides the group, and the link's own group counts only when it has
// none. Table rows and shape files both ask here, which keeps a link in the same group in both.
int groupOfLink(const MeshLink& link, const CensusSections& sections) {
    if (!link.sections.empty())
        return roadKindGroup(sections.sections()[size_t(link.sections.front())].roadKind);
    return link.group;
}

} // namespace

DrmMeshWriter::DrmMeshWriter(const WorldModel& world, const RoadNetwork& network,
                             const CensusSections& sections, TableWriters& tables,
                             QString shapeFolder, SectionLinks& sectionLinks)
    : world_(world), network_(network), sections_(sections), tables_(tables),
      shapeFolder_(std::move(shapeFolder)), sectionLinks_(sectionLinks) {
    // World positions are worked out once, as writeNodes searches all places for many nodes. The
    // entries point into the list from placeNames, which has to outlive this writer.
    for (const NamedPlace& p : placeNames())
        places_.push_back({&p, WorldModel::worldOf(p.at.lat, p.at.lon)});
}

// Returns false only when a shape file cannot be written; the mesh's table rows have been added
// and its links counted by then.
bool DrmMeshWriter::write(const Mesh& mesh, const MeshRoads& roads) {
    writeNodes(mesh, roads);
    for (const MeshLink& link : roads.links)
        writeLink(mesh, link);
    links_ += qint64(roads.links.size());
    return writeShapeFiles(mesh, roads);
}

void DrmMeshWriter::writeNodes(const Mesh& mesh, const MeshRoads& roads) {
    const QString code = mesh.text();
    for (const MeshNode& n : roads.nodes)
        tables_[QStringLiteral("DRM_21")].add(
            {{"M2_CODE", code}, {"ND", n.number}, {"ND_X", n.x}, {"ND_Y", n.y}});

    // Intersection names: the crossings the routes are known by, and some
    // further crossings of census routes named after the nearest district.
    std::vector<QString> names(roads.nodes.size());
    // Each label sits on a vertex of its route's centre line, so it is given to the closest node
    // on a route, less than 250 units away. If two labels reach the same node, the later one
    // replaces the earlier.
    for (int l : network_.linesInMesh(mesh.code)) {
        const RoadLine& line = network_.lines()[size_t(l)];
        if (line.route < 0 || line.gradeSeparated)
            continue;
        for (const auto& [vertex, label] : network_.routes()[size_t(line.route)].labels) {
            const IPoint p = network_.routes()[size_t(line.route)].centre[size_t(vertex)];
            const qint64 lx = p.x - mesh.originX, ly = p.y - mesh.originY;
            // Both edges count as inside, so a label exactly on a border is considered in the
            // meshes on either side.
            if (lx < 0 || lx > 10000 || ly < 0 || ly > 10000)
                continue;
            int best = -1;
            double bestD = 250;
            for (size_t i = 0; i < roads.nodes.size(); ++i) {
                const double d =
                    std::hypot(double(roads.nodes[i].x - lx), double(roads.nodes[i].y - ly));
                if (d < bestD && roads.nodes[i].onRoute) {
                    bestD = d;
                    best = int(i);
                }
            }
            if (best >= 0)
                names[size_t(best)] = label;
        }
    }
    for (size_t i = 0; i < roads.nodes.size(); ++i) {
        const MeshNode& n = roads.nodes[i];
        // The draw is keyed by seed, mesh code and node index, not taken from a running generator,
        // so a node's result does not hang on the order of the meshes. It does change if the nodes
        // are reordered.
        if (names[i].isEmpty() && n.onRoute && n.degree >= 3 &&
            randomFor(world_.seed(), 41, std::uint64_t(mesh.code), i).chance(0.35)) {
            const double x = double(mesh.originX + n.x), y = double(mesh.originY + n.y);
            const NamedPlace* nearest = nullptr;
            double bestD = 3500;
            for (const auto& [p, w] : places_) {
                // The factors turn world units into approximate metres, for example 111 km /
                // 120000 = 0.925 north-south, so the limit of 3500 is about 3.5 km. A node with no
                // place that near stays unnamed and gets no DRM_21C row.
                const double d = std::hypot((w.x - x) * 1.13, (w.y - y) * 0.925);
                if (d < bestD) {
                    bestD = d;
                    nearest = p;
                }
            }
            if (nearest) {
                const auto& suffixes = crossingSuffixes();
                const size_t s = size_t(hashOf(world_.seed(), 42, std::uint64_t(mesh.code), i) %
                                        suffixes.size());
                names[i] = QString::fromUtf8(nearest->name) + QString::fromUtf8(suffixes[s]);
            }
        }
        if (!names[i].isEmpty())
            tables_[QStringLiteral("DRM_21C")].add(
                {{"M2_CODE", mesh.text()}, {"ND", n.number}, {"NAME_KNJ", names[i]}});
    }
}

// Adds the DRM_22 row, then the shape rows, then whatever depends on census sections or the route.
// The first section in the link's list is the one named in the rows.
void DrmMeshWriter::writeLink(const Mesh& mesh, const MeshLink& link) {
    const QString code = mesh.text();
    const auto& all = sections_.sections();
    const QString primary =
        link.sections.empty() ? QString() : all[size_t(link.sections.front())].number;
    tables_[QStringLiteral("DRM_22")].add({{"M2_CODE", code},
                                           {"ND_1", link.node1},
                                           {"ND_2", link.node2},
                                           {"LINK_LEN", link.lengthMetres},
                                           {"LINK_CLASS", link.linkClass},
                                           {"LINK_TSUKO_CD", link.serviceCode},
                                           {"KISEI_CD", link.regulation},
                                           {"KISEI_JOKEN_CD", link.regulationCondition},
                                           {"MRSN_KNR_CD", link.drmManagement},
                                           {"MRSN_DR_CD", link.drmKind},
                                           {"MRSN_RSN_NO", link.routeNo},
                                           {"BORD", link.municipality}});

    const int group = groupOfLink(link, sections_);
    // A row holds 16 points, so 16 points need one row, 17 need two and 40 need three. A link
    // without points still gets one row.
    const int rows = std::max<int>(1, int((link.points.size() + 15) / 16));
    for (int r = 1; r <= rows; ++r) {
        // The link's attributes are repeated in every row, and HKN_N is the point count of the
        // whole link, not of the row.
        FieldValues row{
            {"M2_CODE", code},
            {"ND_1", link.node1},
            {"ND_2", link.node2},
            {"R_NO", r},
            {"SCT_NO", primary},
            {"MRSN_DR_CD", link.drmKind},
            {"MRSN_KNR_CD", link.drmManagement},
            {"RESERVE1", QStringLiteral("%1").arg(link.routeNo, 5, 10, QLatin1Char('0'))},
            {"LINK_CLASS", link.linkClass},
            {"LINK_TSUKO_CD", link.serviceCode},
            {"RESERVE2", QString::number(link.regulation)},
            {"HKN_N", int(link.points.size())}};
        for (int s = 1; s <= 16; ++s) {
            // Row 2 starts at point 16, counted from 0. The last row leaves its remaining columns
            // unset.
            const size_t k = size_t((r - 1) * 16 + s - 1);
            if (k >= link.points.size())
                break;
            row.insert(pointField("X", s), int(link.points[k].x));
            row.insert(pointField("Y", s), int(link.points[k].y));
        }
        tables_[QString::fromLatin1(kShapeTables[group - 1])].add(std::move(row));
    }

    if (!link.sections.empty()) {
        // With three or more points the middle vertex serves as label position. With two, index 1
        // would be the end node, so the midpoint is used instead.
        const IPoint mid = link.points[link.points.size() / 2];
        IPoint label = mid;
        if (link.points.size() == 2)
            label = {(link.points[0].x + link.points[1].x) / 2,
                     (link.points[0].y + link.points[1].y) / 2};
        // A link shared by several sections is recorded under each of them, with sharedBy telling
        // how many. The index is the section's position, so the list must already have an entry
        // for every section.
        for (int s : link.sections) {
            SectionLink rec;
            rec.section = s;
            rec.metresFrom = link.metresFrom;
            rec.metresTo = link.metresTo;
            rec.carriage = link.carriage;
            rec.meshCode = mesh.code;
            rec.node1 = link.node1;
            rec.node2 = link.node2;
            rec.first = link.points.front();
            rec.last = link.points.back();
            rec.middle = label;
            rec.lengthMetres = link.lengthMetres;
            rec.sharedBy = int(link.sections.size());
            sectionLinks_[size_t(s)].push_back(rec);
        }
        // Route plates of national roads, about one every two kilometres.
        if (link.drmKind == 3 && link.carriage != 2 &&
            std::floor(link.metresFrom / 2000) != std::floor(link.metresTo / 2000)) {
            // Plates are numbered per route from 1, in the order in which links are written.
            const int id = ++plateCount_[link.route];
            tables_[QStringLiteral("CEN_RSN")].add({{"M2_CODE", code},
                                                    {"ND_1", link.node1},
                                                    {"ND_2", link.node2},
                                                    {"SCT_NO", primary},
                                                    {"RSN_ID", id},
                                                    {"RSN_X", int(label.x)},
                                                    {"RSN_Y", int(label.y)}});
        }
    }
    if ((link.drmKind == 1 || link.drmKind == 3) && link.route >= 0 && link.carriage != 2)
        writePosts(mesh, link);
}

// Links may run against the route's distance, so the range is sorted here while the signed ends
// are kept for the fraction further down.
void DrmMeshWriter::writePosts(const Mesh& mesh, const MeshLink& link) {
    // Kilometre posts every kilometre of the route, placed along the link's
    // shape by distance.
    const double m0 = std::min(link.metresFrom, link.metresTo);
    const double m1 = std::max(link.metresFrom, link.metresTo);
    // Running length along the shape in world units. It is only used as a proportion, so it need
    // not agree with the route's metres.
    std::vector<double> cum{0};
    for (size_t i = 1; i < link.points.size(); ++i)
        cum.push_back(cum.back() + std::hypot(double(link.points[i].x - link.points[i - 1].x),
                                              double(link.points[i].y - link.points[i - 1].y)));
    // Stops before a division by zero below, and also guarantees at least two points.
    if (cum.back() <= 0 || m1 <= m0)
        return;
    FieldValues row{{"M2_CODE", mesh.text()}, {"ND_1", link.node1}, {"ND_2", link.node2}};
    int n = 0;
    // Posts lie strictly between the two ends, and one row has room for at most ten.
    for (double km = std::ceil(m0 / 1000.0); km * 1000.0 < m1 && n < 10; km += 1) {
        if (km * 1000.0 <= m0)
            continue;
        // The signs cancel on a reversed link: from 5200 to 3900, post 4 gives -1200 / -1300, or
        // 0.92 of the way along.
        double f = (km * 1000.0 - link.metresFrom) / (link.metresTo - link.metresFrom);
        const double target = f * cum.back();
        size_t i = 1;
        // Finds the segment holding the target and stops at the last one, so rounding cannot run
        // past the end. For lengths 0, 300, 700 and target 350, i is 2 and t is 50 / 400 = 0.125.
        while (i + 1 < cum.size() && cum[i] < target)
            ++i;
        const double seg = cum[i] - cum[i - 1];
        const double t = seg > 0 ? (target - cum[i - 1]) / seg : 0;
        const IPoint a = link.points[i - 1], b = link.points[i];
        ++n;
        row.insert(pointField("X", n), int(std::lround(a.x + t * double(b.x - a.x))));
        row.insert(pointField("Y", n), int(std::lround(a.y + t * double(b.y - a.y))));
        row.insert(pointField("NO", n), QStringLiteral("%1.0").arg(int(km)));
    }
    if (n == 0)
        return;
    row.insert(QStringLiteral("CHU_N"), n);
    tables_[QStringLiteral("DRM_53")].add(std::move(row));
}

bool DrmMeshWriter::writeShapeFiles(const Mesh& mesh, const MeshRoads& roads) {
    // One buffer per group, filled in link order, so the links are gone through only once.
    QByteArray text[5];
    const auto& all = sections_.sections();
    for (const MeshLink& link : roads.links) {
        RoadShapeLink shape;
        shape.meshCode = mesh.text();
        shape.node1 = link.node1;
        shape.node2 = link.node2;
        shape.sectionNo =
            link.sections.empty() ? QString() : all[size_t(link.sections.front())].number;
        shape.roadKind = link.drmKind;
        shape.managementCode = link.drmManagement;
        shape.routeNo = link.routeNo;
        shape.linkClass = link.linkClass;
        shape.serviceCode = link.serviceCode;
        shape.regulation = link.regulation;
        shape.sectionCount = int(link.sections.size());
        for (const IPoint& p : link.points)
            shape.points.append(QPoint(int(p.x), int(p.y)));
        QByteArray& out = text[groupOfLink(link, sections_) - 1];
        for (const QByteArray& line : formatRoadShapeLink(shape)) {
            out += line;
            out += "\r\n";
        }
    }
    // A group without links produces no file. Numbering starts at 1, as in 533945_2.txt.
    for (int g = 1; g <= 5; ++g) {
        if (text[g - 1].isEmpty())
            continue;
        // QSaveFile replaces the target only on commit, so a failed write leaves an existing file
        // as it was. Files of earlier groups stay written.
        QSaveFile file(
            QDir(shapeFolder_).filePath(QStringLiteral("%1_%2.txt").arg(mesh.text()).arg(g)));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(scrambleRoadFile(text[g - 1])) != text[g - 1].size() || !file.commit()) {
            error_ = QStringLiteral("cannot write %1").arg(file.fileName());
            return false;
        }
    }
    return true;
}

} // namespace m27::sample
