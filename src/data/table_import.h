#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// Loading a delivered data-folder table from a CSV file.
//
// The file form:
// - code page 932 text, lines ended by CR LF or LF; empty lines are skipped;
// - the first line is the header: the names of the table's fields (compared
//   without regard to case), each at most once, in any order; fields the
//   header leaves out stay empty. A table that accepts further fields (the
//   census table) takes any other name as well: the field is added to the
//   stored table and keeps the delivered values, whole and plain decimal
//   numbers as numbers, everything else as the text itself;
// - the header names every key field, and every row gives each of them a
//   value that is not blank;
// - every further line is one row with exactly as many fields as the header,
//   separated by ","; a field may be quoted with '"', a quote inside it
//   written twice (""); a quoted field does not run over a line end;
// - an empty field is an empty value; numbers may have spaces around them;
//   integer fields take decimal digits with an optional sign (or "$" and
//   hexadecimal digits), real fields a decimal number, Boolean fields 0, 1,
//   true or false, date-and-time fields "yyyy-MM-dd HH:mm:ss[.zzz]" or
//   "yyyy/MM/dd[ HH:mm:ss]", binary fields hexadecimal digits two per byte;
//   a text field with a fixed width holds at most that many characters.
//
// The delivered file is the whole table: the table is emptied and filled in
// one transaction, unless appending is asked for. Any bad line leaves the
// table as it was; every bad line is reported with its number.
namespace m27 {

class TableStore;

struct TableImportOptions {
    // Keep the rows the table holds and add those of the file.
    bool append = false;
    // Called every so many lines with the number of lines read; may be empty.
    std::function<void(qint64 lines)> progress;
};

struct TableImportResult {
    bool ok = false;
    qint64 rows = 0; // rows written; 0 when the import failed
    // What is wrong, in Japanese: one entry per bad line ("3行目: ..."), or
    // the one reason the file could not be read at all.
    QStringList errors;
    // Bad lines found beyond those listed: a file of random bytes would
    // otherwise list every one of its lines.
    qint64 unlistedErrors = 0;
};

// The most bad lines listed one by one.
inline constexpr int kImportListedErrors = 10000;

// Imports into a store opened with writable data-folder tables. Only
// data-folder tables are taken; a user table or an unknown name is refused.
TableImportResult importTableCsv(TableStore& store, const QString& tableName,
                                 const QString& csvPath, const TableImportOptions& options = {});

// Opens the database of the data folder for writing (creating it with every
// data-folder table when the folder holds none yet) and imports into it. A
// database made here is removed again when the import fails.
TableImportResult importTableIntoDataFolder(const QString& dataFolder, const QString& tableName,
                                            const QString& csvPath,
                                            const TableImportOptions& options = {});

} // namespace m27
