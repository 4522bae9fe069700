#pragma once

#include "census_sections.h"
#include "mesh_roads.h"
#include "place_catalogue.h"
#include "section_links.h"
#include "table_writers.h"

#include <QString>
#include <map>

// Writes the road tables of one mesh (nodes, links, link shapes, kilometre
// posts, route plates, intersection names) and its road shape files, and
// notes each census link for the census tables.
namespace m27::sample {

class DrmMeshWriter {
public:
    DrmMeshWriter(const WorldModel& world, const RoadNetwork& network,
                  const CensusSections& sections, TableWriters& tables, QString shapeFolder,
                  SectionLinks& sectionLinks);

    // False with error() when a shape file could not be written.
    bool write(const Mesh& mesh, const MeshRoads& roads);
    const QString& error() const { return error_; }
    qint64 linkCount() const { return links_; }

private:
    void writeNodes(const Mesh& mesh, const MeshRoads& roads);
    void writeLink(const Mesh& mesh, const MeshLink& link);
    void writePosts(const Mesh& mesh, const MeshLink& link);
    bool writeShapeFiles(const Mesh& mesh, const MeshRoads& roads);

    const WorldModel& world_;
    const RoadNetwork& network_;
    const CensusSections& sections_;
    TableWriters& tables_;
    QString shapeFolder_;
    SectionLinks& sectionLinks_;
    std::vector<std::pair<const NamedPlace*, DPoint>> places_; // districts, world positions
    std::map<int, int> plateCount_;                            // route plates per route so far
    QString error_;
    qint64 links_ = 0;
};

} // namespace m27::sample
