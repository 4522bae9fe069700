#pragma once

#include "core/datum_table.h"
#include "export/geopackage_writer.h"

#include <QString>
#include <QtGlobal>

// The lines of census sections in the world geodetic system: each DRM link
// of a section from its start node to its end node, the node positions
// converted from the Tokyo datum through the datum table.
namespace m27 {

class TableStore;

class SectionLines {
public:
    explicit SectionLines(const TableStore& store);

    // The links of a basic section, one part each; links whose nodes are
    // unknown or outside the datum table are left out.
    GeoLines ofSection(const QString& sectionNo) const;
    // The links of every basic section of a traffic-volume unit.
    GeoLines ofTrafficUnit(qint32 unitPrefix, qint32 unitNumber) const;

private:
    // A node's mesh-local position in the world geodetic system.
    std::optional<GeoPoint> worldPoint(const QString& meshCode, qint64 x, qint64 y) const;

    const TableStore& store_;
    DatumTable datum_;
};

} // namespace m27
