#pragma once

#include "data/table_store.h"
#include "rank/value_file_import.h"

#include <QString>
#include <vector>

// The polygon values of `TBPolygonDat`: one number per stored polygon,
// imported from a text file and deleted all at once.
//
// A polygon value file is code page 932 text whose first line is a header,
// skipped unread; then one polygon a line, fields split as every CSV import
// splits them: 1 the polygon's ID, 2 its value (an integer or a real number,
// stored as written). A line whose first field is "END" ends the file.
namespace m27 {

// The fields of one line.
struct PolygonValueLine {
    QString id;
    QString value;
    bool operator==(const PolygonValueLine&) const = default;
};

PolygonValueLine parsePolygonValueLine(const QString& line);

// Why a line is rejected: at most one complaint about the ID (empty, no
// integer, no such polygon in `TBPolygon`) and at most one about the value
// (empty, no number, too long). Empty when the line may be stored.
std::vector<ImportErrorRow> polygonValueLineErrors(const TableStore& store,
                                                   const PolygonValueLine& line, int lineNumber);

// Imports a polygon value file: each good line updates the polygon's value
// or adds one, each rejected line adds its errors to the report (list kind
// 5). Line numbers count from the line after the header. The import is one
// transaction: the good lines are stored together when the file has been
// read, and nothing is when it could not be read, a write failed or it was
// stopped.
ValueImport importPolygonValues(TableStore& store, const QString& path,
                                const ImportProgress& progress = {});

bool hasPolygonValues(const TableStore& store);
WriteResult deleteAllPolygonValues(TableStore& store);

} // namespace m27
