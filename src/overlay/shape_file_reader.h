#pragma once

#include "overlay/polygon_file_contents.h"
#include "overlay/polygon_file_import.h"

#include <QString>
#include <optional>

// An ESRI shapefile of polylines or polygons: the .shp with its .shx read
// with shapelib, the .dbf beside it for names and the .prj for the
// coordinate system.
namespace m27 {

// The shapefile's kind, record count, fields and declared datum; empty with
// a message for the user when the file is refused.
std::optional<PolygonFile> openShapeFile(const QString& path, QString* error);

// Every record's shape and the texts of the field `nameField` (-1: none).
// Empty with a message when a record is damaged.
std::optional<PolygonFileContents> readShapeFile(const PolygonFile& file, int nameField,
                                                 QString* error);

// The path with the extension of the shapefile's companion file in place of
// its own ("roads.shp" -> "roads.prj").
QString shapeCompanionPath(const QString& path, const QString& extension);

} // namespace m27
