#pragma once

#include <QString>

// The messages the shapefile reader and the GDAL reader give alike, so that
// the user reads the same words whichever file the polygons come from.
namespace m27 {

// "ファイル「…」を読み込めません。" with the file's name (not its folder).
QString unreadableFileMessage(const QString& path);

// A file of points or other shapes: only lines and areas are imported.
QString wrongShapeTypeMessage();

} // namespace m27
