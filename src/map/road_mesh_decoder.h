#pragma once

#include "map/link_buffer.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <vector>

// A road shape file of one mesh and road group, decoded once into the links
// as the drawing walk reads them, so that a redraw touches no file.
namespace m27 {

struct LocalPoint {
    qint32 x = 0; // [mesh-local units]
    qint32 y = 0;
};

// One link as the walk sees it: the columns of its first line and the shape
// points 1 ... walked that the walk reads, line after line, from the lines
// that follow. The walk takes a further line whenever a point begins one,
// whatever that line holds, exactly as the file is read in order.
struct DecodedLink {
    FixedText<4> node1;
    FixedText<4> node2;
    FixedText<11> sectionNo;  // blanks around it removed; empty off the census
    qint8 roadKind = 0;       // column 29
    qint8 managementCode = 0; // column 30, as stored (before managementCodeOfMapCode)
    qint8 linkClass = 0;      // column 36, linkClass
    qint8 serviceCode = 0;    // column 37, serviceCode
    qint8 sectionCount = 0;   // column 204, sections sharing the link
    qint32 pointCount = 0;    // HKN_N: columns 39-42 when the line number is 1, else 0
    quint32 firstPoint = 0;   // index of point 1 in DecodedRoadMesh::points
    quint32 walked = 0;       // points present: 1 + those the walk could read
    // Bounding box of the walked points, for skipping links off the image.
    qint32 minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct DecodedRoadMesh {
    std::vector<DecodedLink> links;
    std::vector<LocalPoint> points;
    // Bounding box of every point (0 when there is none): a draw that finds
    // it wholly on the image skips the test of each link and segment.
    qint32 minX = 0, minY = 0, maxX = 0, maxY = 0;

    // Memory held [bytes], the cost in the mesh cache.
    std::size_t byteSize() const {
        return sizeof(DecodedRoadMesh) + links.capacity() * sizeof(DecodedLink) +
               points.capacity() * sizeof(LocalPoint);
    }
};

// Decodes unscrambled file text. Lines end with CR LF (a lone LF is
// accepted). A link whose points run past the end of the file keeps the
// points that were there.
DecodedRoadMesh decodeRoadMesh(const QByteArray& plain);

// The file name of a mesh and group: "<mesh>_<group>.txt".
QString roadShapeFileName(const QString& meshCode, int group);

} // namespace m27
