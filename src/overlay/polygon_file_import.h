#pragma once

#include "data/polygon_data.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Importing areas and lines from a GIS file: an ESRI shapefile (.shp with
// its .shx and, for names, its .dbf) read with shapelib, or a GeoJSON file or
// GeoPackage layer read through GDAL. Coordinates are geographic degrees in
// the Tokyo datum or the world geodetic system (a projected system declared
// by a .prj or the layer is first turned into degrees); they become mesh
// positions and are stored as new polygons after the largest stored `ID`,
// all records of a file or none.
//
// Every record is read and checked before anything is written. A file with
// a position off the meshes of Japan (latitude 20..46, longitude 122..154
// degrees after the datum conversion) is refused with a message naming the
// record: such positions have no mesh code and would never be drawn. A
// record without vertices (a null shape) is skipped without taking an ID;
// the names still pair with the records by their place in the file.
namespace m27 {

class DatumTable;

// One attribute field the names can come from.
struct PolygonFileField {
    QString name;
    // dBASE type: 'C' text, 'N' number, 'F' float, ... A GDAL layer's
    // fields are given as 'N' (integer), 'F' (real), 'D' (date) or 'C'.
    char type = 'C';
    int length = 0;
    int decimals = 0;
};

struct PolygonFile {
    QString path;
    // The layer read from a GDAL file (the first one of lines or areas);
    // empty for a shapefile.
    QString layerName;
    bool isPolygon = true; // areas (filled); false: lines
    // A shapefile without its .dbf has no fields: the caller asks whether to
    // go on with the shapes alone.
    bool hasAttributes = false;
    std::vector<PolygonFileField> fields;
    int recordCount = 0;
    // What the file declares of its coordinates (a .prj, a layer's CRS):
    // true for the world geodetic system, false for the Tokyo datum, empty
    // when it declares nothing (the user chooses).
    std::optional<bool> declaresWorldDatum;
};

// Whether the file is read as a shapefile (by its ".shp" extension, in any
// case) rather than through GDAL.
bool isShapefilePath(const QString& path);

// Opens a file for import and checks what the import needs. Refused files
// (unreadable, damaged, a shape type other than polyline or polygon) give
// empty and a Japanese message for the user in `error`.
std::optional<PolygonFile> openPolygonFile(const QString& path, QString* error);

struct PolygonFileImportOptions {
    int nameField = -1;      // index into PolygonFile::fields; -1 for no names
    bool worldDatum = false; // convert from the world geodetic system
    PolygonStyle style;      // every new polygon's style
};

// Called every 100 records with the number read so far; returning false
// stops the import (nothing is stored).
using PolygonImportProgress = std::function<bool(int records)>;

struct PolygonFileImportResult {
    bool ok = false;
    bool stopped = false;
    int imported = 0; // polygons stored
    QString error;    // a Japanese message when !ok and not stopped
};

PolygonFileImportResult importPolygonFile(TableStore& store, const PolygonFile& file,
                                          const PolygonFileImportOptions& options,
                                          const DatumTable& datum,
                                          const PolygonImportProgress& progress = {});

} // namespace m27
