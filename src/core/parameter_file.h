#pragma once

#include "core/program_paths.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

// The parameter file "MIRELO27_P1.dat" lists the census items the program
// knows: which field of the section table holds each item, how it is shown and
// whether it is a column of the section list or of the multiple-selection
// list. One line per item, 14 comma-separated fields, code page 932, CR LF.
namespace m27 {

// One item of the parameter file, fields in file order.
struct ParameterRow {
    int number = 0; // the row's number; other windows find the row again by it
    int headerDataFlag = 0;
    int useFlag = 0;
    int textKind = 0;    // 1: text item, 0: number item
    QString fieldName;   // field of the census section table "CMH27KAS"
    int numberWidth = 0; // [characters] width a number item is padded to
    QString itemName;
    QString shortName;  // column header in the section and multiple-selection lists
    int italicRule = 0; // which estimate rule shows the value in italics (0: none)
    int sectionListChoosable = 0;
    int sectionListColumn = 0; // column in the section list, 1 upward; 0: not shown
    int sectionListWidth = 0;  // [px] that column's width; 0 means 50
    int multiSelectionChoosable = 0;
    int multiSelectionColumn = 0; // position in the multiple-selection list; 0: not shown

    bool operator==(const ParameterRow&) const = default;
};

// The parameter table: the rows of the file in file order. Row number n (1
// upward) is rows[n - 1].
struct ParameterTable {
    static constexpr int kCapacity = 200;

    QVector<ParameterRow> rows;

    int count() const { return int(rows.size()); }
    ParameterRow& row(int number) { return rows[number - 1]; }
    const ParameterRow& row(int number) const { return rows[number - 1]; }

    bool operator==(const ParameterTable&) const = default;
};

struct ParameterLoadResult {
    bool ok = false;      // the file could be read; otherwise the table is unchanged
    int ignoredLines = 0; // lines after the 200th, which the table has no room for
};

// Reads the file into the table, replacing what it held. Each line gives one
// row; fields beyond the 14th are dropped, missing ones are empty, and an
// integer field that is empty or no number reads 0. An empty line (also one
// after the last row) gives a row of zeros and empty texts. Only the first
// 200 lines are kept; the number of further lines is returned so that the
// caller can tell the file is too long.
ParameterLoadResult loadParameterFile(ParameterTable& table,
                                      const QString& path = parameterFilePath());

// One line of the file. Texts are written without quotes, so commas and double
// quotes are removed from them: written as they stand they would shift every
// later field of the line when it is read again.
QString parameterLine(const ParameterRow& row);

// Writes the table back, one line per row. The file is replaced only when the
// whole new file has been written, so a failed save never loses the old file.
// A file that cannot be replaced (held by another program, or no file at all)
// shows "パラメータファイルが使用中のため…" with its full path and changes nothing.
// Returns whether the file was written.
bool saveParameterFile(const ParameterTable& table, const QString& path = parameterFilePath());

// One column of the section list grid.
struct SectionListColumn {
    QString header;
    int width = 0; // [px]
};

// The section list grid's columns as laid out from the table. Column 0 is the
// section number column "基本区間番号" (86 px); each row with a
// sectionListColumn above 0 heads column sectionListColumn with its shortName,
// sectionListWidth wide (50 when 0). The grid has 1 + the number of such rows
// columns. The grid has room for 20 item columns: a row whose set number is
// above 20 is left out and not counted, and a column that no row claims (set
// numbers with a gap) stays without a header, 50 px wide.
QVector<SectionListColumn> sectionListColumns(const ParameterTable& table);

// What closing the main window does with the file: reads it again (dropping
// choices applied but not saved), stores each column's current width into the
// first row whose shortName equals the column's header, and saves the file.
// `columns` are the section list's item columns (1 to the last) as (header,
// width [px]). When the file cannot be read nothing is saved. The table holds
// what was read, with the widths, afterwards.
bool saveParameterColumnWidths(ParameterTable& table,
                               const QVector<std::pair<QString, int>>& columns,
                               const QString& path = parameterFilePath());

} // namespace m27
