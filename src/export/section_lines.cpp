#include "export/section_lines.h"

#include "core/dms.h"
#include "core/mesh_code.h"
#include "data/datum_rows.h"
#include "data/table_store.h"

namespace m27 {

SectionLines::SectionLines(const TableStore& store) : store_(store) {
    QVector<DatumRow> rows;
    store.walkFrom(QStringLiteral("TBJGDM"), {}, {}, [&rows](const TableRow& row) {
        rows.push_back(datumRowOf(row));
        return true;
    });
    datum_.load(rows);
}

std::optional<GeoPoint> SectionLines::nodePoint(const QString& meshCode,
                                                const QString& node) const {
    const std::optional<TableRow> row = store_.find(QStringLiteral("DRM_21"), {meshCode, node});
    qint64 originX = 0;
    qint64 originY = 0;
    if (!row || !isValidMeshCode(meshCode) || !meshOrigin(meshCode, originX, originY))
        return std::nullopt;
    const LatLon tokyo = tokyoLatLonOfWorld(double(originX + row->integer(QStringLiteral("ND_X"))),
                                            double(originY + row->integer(QStringLiteral("ND_Y"))));
    const std::optional<LatLon> world = datum_.tokyoToJgd(tokyo);
    if (!world)
        return std::nullopt;
    return GeoPoint{world->longitude, world->latitude};
}

GeoLines SectionLines::ofSection(const QString& sectionNo) const {
    GeoLines lines;
    for (const TableRow& link : store_.rowsEqual(QStringLiteral("SCTDRMTBL"), {sectionNo})) {
        const QString mesh = link.text(QStringLiteral("M2_CODE"));
        const std::optional<GeoPoint> start = nodePoint(mesh, link.text(QStringLiteral("ND_1")));
        const std::optional<GeoPoint> end = nodePoint(mesh, link.text(QStringLiteral("ND_2")));
        if (start && end)
            lines.push_back({*start, *end});
    }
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
