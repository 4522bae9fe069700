/*
 * Finds world positions for nodes, sections and whole routes by reading table rows. Single lookups
 * go through store.find and a shared helper that adds a mesh-local position to its mesh, with a
 * bad mesh code giving no point. The route box comes from one joined query whose rows are folded
 * into a running minimum and maximum. A section is looked for among the links first and in
 * SCTUNPOS only when it has no link row, so the order of the lookups decides which source is
 * reported.
 */
#include "data/section_location.h"

#include "core/mesh_code.h"
#include "data/table_store.h"

#include <algorithm>

namespace m27 {

namespace {

// The world point of a mesh-local position; false for a damaged mesh code.
bool worldPoint(const QString& meshCode, qint64 localX, qint64 localY, qint64& x, qint64& y) {
    // Both axes are computed before either output is written. sectionPlace passes its own fields
    // here and so keeps 0, 0 when the mesh code is bad.
    const std::optional<qint64> wx = worldXOfMeshPosition(meshCode, localX);
    const std::optional<qint64> wy = worldYOfMeshPosition(meshCode, localY);
    if (!wx || !wy)
        return false;
    x = *wx;
    y = *wy;
    return true;
}

} // namespace

std::optional<WorldPoint> nodeWorldPoint(const TableStore& store, const QString& meshCode,
                                         const QString& node) {
    const std::optional<TableRow> row = store.find(QStringLiteral("DRM_21"), {meshCode, node});
    WorldPoint point;
    // The missing row is tested first, because the same condition goes on to read fields through
    // it.
    if (!row || !worldPoint(meshCode, row->integer(QStringLiteral("ND_X")),
                            row->integer(QStringLiteral("ND_Y")), point.x, point.y))
        return std::nullopt;
    return point;
}

SectionPlace sectionPlace(const TableStore& store, const QString& sectionNo) {
    SectionPlace place;
    if (const std::optional<TableRow> link = store.find(QStringLiteral("SCTDRMTBL"), {sectionNo})) {
        // Set before the node is looked up: a link whose node or mesh can't be resolved is
        // returned as NodeMissing, without a point, and doesn't fall through to SCTUNPOS.
        place.source = SectionPlace::Source::NodeMissing;
        const QString mesh = link->text(QStringLiteral("M2_CODE"));
        if (const std::optional<WorldPoint> node =
                nodeWorldPoint(store, mesh, link->text(QStringLiteral("ND_1")))) {
            place.source = SectionPlace::Source::FirstLink;
            place.meshCode = mesh;
            place.x = node->x;
            place.y = node->y;
        }
        return place;
    }
    if (const std::optional<TableRow> unplaced =
            store.find(QStringLiteral("SCTUNPOS"), {sectionNo})) {
        const QString mesh = unplaced->text(QStringLiteral("M2_CODE"));
        if (worldPoint(mesh, unplaced->integer(QStringLiteral("SV_X")),
                       unplaced->integer(QStringLiteral("SV_Y")), place.x, place.y)) {
            place.source = SectionPlace::Source::Unplaced;
            place.meshCode = mesh;
        }
    }
    return place;
}

// Asks SCTUNPOS alone and doesn't check for links, unlike sectionPlace, which consults that table
// last.
bool isUnplacedSection(const TableStore& store, const QString& sectionNo) {
    return store.find(QStringLiteral("SCTUNPOS"), {sectionNo}).has_value();
}

std::optional<WorldBox> routeExtent(const TableStore& store, qint32 prefecture, qint32 roadKind,
                                    qint32 route) {
    // One statement over the route's sections, their links and both end
    // nodes of each link; every table is read through its key.
    static const QString sql = QStringLiteral(
        "SELECT L.M2_CODE, N.ND_X, N.ND_Y FROM CMH27SERCH S "
        "JOIN SCTDRMTBL L ON L.SCT_NO = S.SCT_NO "
        "JOIN DRM_21 N ON N.M2_CODE = L.M2_CODE AND (N.ND = L.ND_1 OR N.ND = L.ND_2) "
        "WHERE S.PREF = ? AND S.DR_CD = ? AND S.RSN_NO = ?");
    std::optional<WorldBox> box;
    // The origin of the mesh last seen is kept, so a run of rows from one mesh computes it once. A
    // mesh that turns up again later is just computed again.
    QString lastMesh;
    qint64 originX = 0;
    qint64 originY = 0;
    bool originOk = false;
    store.queryEach(TableDatabase::DataFolder, sql, {prefecture, roadKind, route},
                    [&](const TableRow& row) {
                        const QString mesh = row.text(0);
                        if (mesh != lastMesh) {
                            lastMesh = mesh;
                            // A failure is remembered as well, so further rows of a bad mesh are
                            // skipped without another test. An empty code in the first row equals
                            // the initial lastMesh and is skipped because originOk starts out
                            // false.
                            originOk = isValidMeshCode(mesh) && meshOrigin(mesh, originX, originY);
                        }
                        if (!originOk)
                            return true;
                        const qint64 x = originX + row.integer(1);
                        const qint64 y = originY + row.integer(2);
                        if (!box) {
                            // The first point makes a box without width: (5, 7) gives 5, 7, 5, 7,
                            // and a later (3, 9) widens it to 3, 7, 5, 9.
                            box = WorldBox{x, y, x, y};
                        } else {
                            box->minX = std::min(box->minX, x);
                            box->minY = std::min(box->minY, y);
                            box->maxX = std::max(box->maxX, x);
                            box->maxY = std::max(box->maxY, y);
                        }
                        return true;
                    });
    return box;
}

} // namespace m27
