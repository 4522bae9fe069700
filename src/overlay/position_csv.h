#pragma once

#include "data/position_markers.h"
#include "export/csv_export_result.h"
#include "export/csv_line_import.h"
#include "export/import_error_list.h"

#include <QString>
#include <QStringList>

// Position markers as CSV, in code page 932 with CR LF, every field followed
// by ",". Columns, the header line giving their names:
//
//   1 "緯度"          latitude [deg], "000.0000000" on export
//   2 "経度"          longitude [deg]
//   3 "位置名"        name
//   4 "ﾌｫﾝﾄｻｲｽﾞ"      label font size [pt]
//   5 "ﾌｫﾝﾄｶﾗｰ"       label colour, stored colour in decimal
//   6 "ﾌｫﾝﾄ名"        label font face
//   7 "ﾌｫﾝﾄｽﾀｲﾙ"      "1"/"0" for bold, italic, underline, strike-out
//   8 "ﾎﾟｲﾝﾀｻｲｽﾞ"     symbol size, 1..10
//   9 "ﾎﾟｲﾝﾀｶﾗｰ"      symbol colour in decimal
//  10 "ﾎﾟｲﾝﾀ形状"     0 circle, 1 triangle, 2 square
//  11 "ﾎﾟｲﾝﾀ塗り潰し" 0 outline only, 1 filled
//  12 onward          one item name each; the marker's value of that item
//
// Export always writes the Tokyo datum and all eleven columns. An imported
// file may leave out columns 4 to 11, and then its items follow the name.
namespace m27 {

class DatumTable;
class TableStore;

// The texts of columns 1 to 11 of the header line.
QStringList positionCsvFixedHeadings();

// Degrees as the file writes them: at least three integer digits, seven
// decimals ("035.6833333").
QString formatPositionDegrees(double degrees);

// The mesh point of a Tokyo-datum position: world units rounded to the
// nearest with ties to even, then split into the second mesh and the point
// inside it. The name is left empty.
PositionMarkerKey meshPointOfLatLon(double latitude, double longitude);

struct PositionImportOptions {
    bool fileHasStyles = false; // columns 4 to 11 hold each line's style
    bool worldDatum = false;    // positions are in the world geodetic system
    PositionMarkerStyle style;  // for every line when the file has no styles
};

// Called every kPositionImportProgressLines lines with the lines read; false
// stops the import.
using PositionImportProgress = CsvImportProgress;
inline constexpr int kPositionImportProgressLines = 200;
// Its errors are of kind PositionData.
using PositionImportResult = CsvImportResult;

// Imports a position file. Line 1 is the header when its first field is
// "緯度": it names the item columns and is not imported; without it no items
// are read and line 1 is data. Lines that fail a check are listed with every
// reason and skipped; a marker whose key is taken already is replaced, style
// and items, and counted as updated. The import is one transaction: a stop or
// a failure leaves both tables as they were.
PositionImportResult importPositionMarkers(TableStore& store, const QString& path,
                                           const PositionImportOptions& options,
                                           const DatumTable& datum,
                                           const PositionImportProgress& progress = {});

// "%d件中 %d件追加 %d件更新しました。": the status after an import, and the
// message when no line was rejected.
QString positionImportSummary(const ImportCounts& counts);

// Its total is the markers in `TBProt`.
using PositionExportResult = CsvExportResult;

// Called every 2000 markers with the markers written and all markers; false
// stops the export (no file is left behind).
using PositionExportProgress = CsvExportProgress;

// Writes every marker in key order with the values of every item name in use.
PositionExportResult exportPositionMarkers(const TableStore& store, const QString& path,
                                           const PositionExportProgress& progress = {});

} // namespace m27
