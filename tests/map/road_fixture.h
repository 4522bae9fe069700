#pragma once

#include "core/road_shape_format.h"
#include "data/table_store.h"
#include "map/map_engine.h"
#include "map/render_snapshot.h"
#include "test_databases.h"

#include <QList>
#include <QString>
#include <memory>

// A hand-made data folder for the drawing tests: empty tables that each test
// fills with the rows it needs, and road shape files written from links.
namespace m27::test {

// Mesh 533946 and its world origin; the standard view shows exactly this
// mesh in a 500 x 500 image at 0.05 pixels per world unit.
inline const QString kMesh = QStringLiteral("533946");
inline constexpr qint64 kMeshWest = 39 * 80000 + 6 * 10000;
inline constexpr qint64 kMeshSouth = 53 * 80000 + 4 * 10000;
inline constexpr double kPixelSize = 0.05;

class RoadFixture {
public:
    RoadFixture();

    TableStore& store() { return store_; }
    QString drmFolder() const;

    // Writes the scrambled shape file of a mesh and group.
    void writeShapeFile(const QString& mesh, int group, const QList<RoadShapeLink>& links);
    // Marks a mesh as having base-map data (a DRM_41 row).
    void addLand(const QString& mesh);
    void add(const QString& table, const FieldValues& values);

private:
    TestDatabases databases_;
    TableStore store_;
};

// An engine over the fixture's tables and shape files that draws the roads
// alone: no base layers, no tile disk cache.
std::unique_ptr<MapEngine> roadEngine(RoadFixture& f);

// A link of the mesh with the given points (mesh-local).
RoadShapeLink shapeLink(const QString& node1, const QString& node2, const QString& sectionNo,
                        QList<QPoint> points, int roadKind = 3, int managementCode = 4);

// The view of kMesh: origin at its south-west corner, 500 x 500 pixels,
// every road box checked, nothing else shown.
RenderSnapshot meshSnapshot(int width = 500, int height = 500);

// Pixel of a mesh-local point of kMesh in meshSnapshot().
QPoint pixelOf(const RenderSnapshot& snapshot, int localX, int localY);

} // namespace m27::test
