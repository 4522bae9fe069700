#pragma once

#include "export/import_error_list.h"

#include <QString>
#include <QStringList>
#include <functional>

// Polygon data as the program's own CSV file, in code page 932 with CR LF,
// every field followed by ",". Two sections, each closed by a line "END":
//
//   1. one line per polygon: ID, parts, name, "ポリゴン"/"ポリライン", label
//      font size, colour, face and style flags, fill colour, transparency,
//      outline style, colour and width, anchor mesh code, X and Y;
//   2. one line per vertex: ID, part, vertex number, latitude and longitude
//      in degrees of the Tokyo datum ("000.0000000").
//
// Export writes a header line at the top of each section.
namespace m27 {

class TableStore;

// The header texts of the two sections, in field order.
QStringList polygonCsvHeadings();
QStringList polygonVertexCsvHeadings();

// Called with the status text every 100 lines of an import and every 2000
// lines of an export; false stops the work (nothing is stored or written).
using PolygonCsvProgress = std::function<bool(const QString& status)>;

struct PolygonCsvImportResult {
    // Kind PolygonData: lines counts every line read, added and updated the
    // polygon lines stored, errors the lines rejected.
    ImportErrorList errors;
    int vertices = 0; // vertex lines stored
    bool stopped = false;
    QString failure; // the file could not be read or the tables written
    // Whether the tables changed.
    bool stored() const { return errors.counts.added + errors.counts.updated + vertices > 0; }
};

// Imports a polygon file. A polygon line replaces the stored polygon of its
// ID (or adds it); the vertex lines of an ID replace all its stored
// vertices. Lines that fail a check are listed with every reason and
// skipped. The import is one transaction: a stop or a failure leaves both
// tables as they were.
PolygonCsvImportResult importPolygonCsv(TableStore& store, const QString& path,
                                        const PolygonCsvProgress& progress = {});

struct PolygonCsvExportResult {
    int polygons = 0;
    int vertices = 0;
    bool stopped = false;
    QString failure; // empty on success; the file is then complete
    QString status;  // the last status text
};

// Writes every polygon in `ID` order, then every vertex in (`ID`, `PARTSID`,
// `No`) order.
PolygonCsvExportResult exportPolygonCsv(const TableStore& store, const QString& path,
                                        const PolygonCsvProgress& progress = {});

} // namespace m27
