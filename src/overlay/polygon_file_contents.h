#pragma once

#include "overlay/file_coordinate_system.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A polygon file as its readers hand it to the import: every record's shape
// in the file's own coordinates and the names of the chosen field.
namespace m27 {

// One record's shape. A null shape (a record without vertices) has no parts.
struct FileShape {
    // The index of each part's first vertex: the first is 0, each one larger
    // than the one before and smaller than the vertex count.
    std::vector<int> partStarts;
    std::vector<FilePoint> points;
};

struct PolygonFileContents {
    std::vector<FileShape> shapes; // in record order, null shapes included
    // The chosen field's text of each record in record order; it may be
    // shorter than the shapes (a record without a name has an empty one).
    std::vector<QString> names;
    QByteArray coordinateSystemWkt; // empty when the file declares none
};

} // namespace m27
