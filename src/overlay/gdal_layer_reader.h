#pragma once

#include "overlay/polygon_file_contents.h"
#include "overlay/polygon_file_import.h"

#include <QString>
#include <optional>

// A GeoJSON file, a GeoPackage or any other vector file GDAL opens: its first
// layer of lines or areas, read feature by feature.
namespace m27 {

// The first layer whose features are all lines or all areas, with its fields
// and declared datum; empty with a message for the user when the file holds
// no such layer.
std::optional<PolygonFile> openGdalLayerFile(const QString& path, QString* error);

// Every feature's shape (rings or line strings as parts; a feature without a
// geometry is a null shape) and the text of the field `nameField` (-1: none).
std::optional<PolygonFileContents> readGdalLayer(const PolygonFile& file, int nameField,
                                                 QString* error);

} // namespace m27
