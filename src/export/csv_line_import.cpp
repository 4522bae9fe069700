/*
 * Runs a line-by-line import inside one store transaction, so an unreadable file, a stop or a
 * failed write undoes every line stored before it.
 */
#include "export/csv_line_import.h"

#include "data/table_store.h"

namespace m27 {

QString csvImportFailure(bool readable, bool stopped, const WriteResult& written,
                         const TableStore& store, const QString& path) {
    // An unreadable file fails the transaction too, so testing it later would report the store's
    // error instead.
    if (!readable)
        return QStringLiteral("ファイルを読み込めませんでした。\r\n") + path;
    if (!written && !stopped)
        return store.errorOf(written);
    return {};
}

CsvImportResult importCsvLines(TableStore& store, const QString& path, ImportErrorKind kind,
                               int progressLines, const CsvImportProgress& progress,
                               const CsvLineImport& importLine) {
    CsvImportResult result;
    ImportErrorList& list = result.errors;
    list.kind = kind;
    ImportCounts& counts = list.counts;

    bool readable = true;
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        bool storedAll = true;
        readable = forEachCp932Line(path, [&](int lineNumber, const QString& line) {
            ++counts.lines;
            if (progress && counts.lines % progressLines == 0 && !progress(counts.lines)) {
                result.stopped = true;
                return false;
            }
            storedAll = importLine(lineNumber, line, list);
            return storedAll;
        });
        // Ending the walk early is no read failure, so the other two flags are needed to force the
        // rollback.
        return readable && storedAll && !result.stopped;
    });
    counts.errors = int(list.rows.size());
    result.failure = csvImportFailure(readable, result.stopped, written, store, path);
    if (!written) {
        // Nothing was stored: the counts of stored lines would mislead.
        counts.added = counts.updated = 0;
    }
    return result;
}

} // namespace m27
