/*
 * Turns the road links of a census section into polylines in world coordinates. Construction reads
 * the datum rows once into memory, and later calls query the links and look up their shape points.
 * ofTrafficUnit collects the section numbers of a unit and hands each to ofSection, which sends
 * node and shape positions through worldPoint. A link that yields no usable line is skipped
 * without ending the walk.
 */
#include "export/section_lines.h"

#include "core/dms.h"
#include "core/mesh_code.h"
#include "data/datum_rows.h"
#include "data/table_store.h"
#include "export/link_shapes.h"

namespace m27 {

// Only a reference to the store is kept, so the store must outlive this object. With an empty
// folder shapes_ stays null, which ofSection tests.
SectionLines::SectionLines(const TableStore& store, const QString& drmFolder) : store_(store) {
    if (!drmFolder.isEmpty())
        shapes_ = std::make_unique<LinkShapes>(drmFolder);
    QVector<DatumRow> rows;
    store.walkFrom(QStringLiteral("TBJGDM"), {}, {}, [&rows](const TableRow& row) {
        rows.push_back(datumRowOf(row));
        return true;
    });
    datum_.load(rows);
}

// Defined here because the header only forward-declares LinkShapes, and unique_ptr needs the
// complete type to delete it.
SectionLines::~SectionLines() = default;

std::optional<GeoPoint> SectionLines::worldPoint(const QString& meshCode, qint64 x,
                                                 qint64 y) const {
    qint64 originX = 0;
    qint64 originY = 0;
    if (!isValidMeshCode(meshCode) || !meshOrigin(meshCode, originX, originY))
        return std::nullopt;
    const LatLon tokyo = tokyoLatLonOfWorld(double(originX + x), double(originY + y));
    const std::optional<LatLon> world = datum_.tokyoToJgd(tokyo);
    if (!world)
        return std::nullopt;
    return GeoPoint{world->longitude, world->latitude};
}

GeoLines SectionLines::ofSection(const QString& sectionNo) const {
    // One statement for the section's links with both their nodes, in the
    // links' key order; a link whose node is missing drops out of the join.
    static const QString sql =
        QStringLiteral("SELECT L.M2_CODE, A.ND_X, A.ND_Y, B.ND_X, B.ND_Y, L.ND_1, L.ND_2 "
                       "FROM SCTDRMTBL L "
                       "JOIN DRM_21 A ON A.M2_CODE = L.M2_CODE AND A.ND = L.ND_1 "
                       "JOIN DRM_21 B ON B.M2_CODE = L.M2_CODE AND B.ND = L.ND_2 "
                       "WHERE L.SCT_NO = ? "
                       "ORDER BY L.SCT_NO10, L.SCT_NO01, L.UPDW, L.LINKJUN, L.rowid");
    GeoLines lines;
    store_.queryEach(TableDatabase::DataFolder, sql, {sectionNo}, [&](const TableRow& link) {
        const QString mesh = link.text(0);
        GeoLine line;
        if (shapes_) {
            for (const LocalPoint& p : shapes_->points(mesh, link.text(5), link.text(6))) {
                const std::optional<GeoPoint> point = worldPoint(mesh, p.x, p.y);
                // One point that cannot be converted discards the whole shape, so that no line
                // with a gap is drawn; the node pair below takes over.
                if (!point) {
                    line.clear();
                    break;
                }
                line.push_back(*point);
            }
        }
        if (line.size() < 2) {
            const std::optional<GeoPoint> start =
                worldPoint(mesh, link.integer(1), link.integer(2));
            const std::optional<GeoPoint> end = worldPoint(mesh, link.integer(3), link.integer(4));
            // Drops a lone shape point; without this it would be added as a one-point line when a
            // node cannot be converted.
            line.clear();
            if (start && end)
                line = {*start, *end};
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        return true;
    });
    return lines;
}

GeoLines SectionLines::ofTrafficUnit(qint32 unitPrefix, qint32 unitNumber) const {
    GeoLines lines;
    for (const TableRow& row :
         store_.rowsEqual(QStringLiteral("CMH27SERCH"), {unitPrefix, unitNumber},
                          QStringLiteral("IDX_TRFKKN"))) {
        const GeoLines section = ofSection(row.text(QStringLiteral("SCT_NO")));
        lines.insert(lines.end(), section.begin(), section.end());
    }
    return lines;
}

} // namespace m27
