#pragma once

#include "core/datum_table.h"
#include "export/geopackage_writer.h"

#include <QString>
#include <QtGlobal>
#include <memory>

// The lines of census sections in the world geodetic system: each DRM link
// of a section with its shape points from the road shape files (from its
// start node to its end node where the files lack it), converted from the
// Tokyo datum through the datum table.
namespace m27 {

class LinkShapes;
class TableStore;

class SectionLines {
public:
    // `drmFolder` holds the road shape files; empty: links go node to node.
    explicit SectionLines(const TableStore& store, const QString& drmFolder = {});
    ~SectionLines();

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
    // Reading shapes keeps the files of recent meshes: a cache, not state.
    mutable std::unique_ptr<LinkShapes> shapes_;
};

} // namespace m27
