#pragma once

#include <QString>
#include <functional>

// What a CSV export of user values reports, and how it reports its progress.
namespace m27 {

struct CsvExportResult {
    int written = 0;
    int total = 0; // rows the export walks
    bool stopped = false;
    QString failure; // empty on success; the file is then complete
};

// Called every so many rows with the rows written so far and all rows; false
// stops the export (no file is left behind).
using CsvExportProgress = std::function<bool(int written, int total)>;

} // namespace m27
