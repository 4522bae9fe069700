#pragma once

#include "export/import_error_list.h"

#include <QString>
#include <functional>

// The frame every CSV import of user values shares: the file's lines are
// read and stored as one transaction of the user tables, with the progress
// and the way out of a stop or a failure handled alike; what a line holds and
// how it is checked and stored is the caller's.
namespace m27 {

class TableStore;
struct WriteResult;

// Called every so many lines with the lines read; false stops the import.
using CsvImportProgress = std::function<bool(int lines)>;

struct CsvImportResult {
    ImportErrorList errors; // of the import's kind, with the counts
    bool stopped = false;   // stopped: nothing was stored
    QString failure;        // the file could not be read or the tables written: nothing stored
};

// Checks and stores one line (its number from 1, its text): a rejected line
// goes to `list.rows`, a stored one is counted as added or updated in
// `list.counts`. Returns false when a write failed, which ends the import.
using CsvLineImport =
    std::function<bool(int lineNumber, const QString& line, ImportErrorList& list)>;

// Reads the code page 932 file at `path` and hands every line to
// `importLine`, all in one transaction: a stop, an unreadable file or a
// failed write leaves the user tables as they were, and the counts of
// stored lines are then zero. Every line counts as read, a header line too.
// What a CSV import says once its transaction has ended: that the file at
// `path` could not be read, or else why the tables could not be written;
// empty when the import stood or was stopped.
QString csvImportFailure(bool readable, bool stopped, const WriteResult& written,
                         const TableStore& store, const QString& path);

CsvImportResult importCsvLines(TableStore& store, const QString& path, ImportErrorKind kind,
                               int progressLines, const CsvImportProgress& progress,
                               const CsvLineImport& importLine);

} // namespace m27
