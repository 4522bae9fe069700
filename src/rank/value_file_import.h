#pragma once

#include "data/table_store.h"
#include "export/import_error_list.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

// The import of a user value file (link values, polygon values): code page
// 932 text, one keyed value a line, each line checked, the good ones written
// over the table's rows or added, the rejected ones listed.
namespace m27 {

// What an import of user values came to.
struct ValueImport {
    // The counts and the rejected lines, for the import error list.
    ImportErrorList report{ImportErrorKind::LinkData, {}, {}};
    // The file could not be read to its end, a write failed, or the import
    // was stopped: in each case nothing was stored.
    bool readFailed = false;
    bool writeFailed = false;
    bool stopped = false;

    bool stored() const { return !readFailed && !writeFailed && !stopped; }
};

// Called with the number of lines done, at 0 and every kImportProgressLines
// lines; returning false stops the import.
using ImportProgress = std::function<bool(int lines)>;

// One line of a value file as its format reads it.
struct ValueFileLine {
    enum class Kind {
        Value,   // a keyed value, stored unless rejected
        Skipped, // no data (a header)
        End,     // the end mark: nothing after it is read
    };
    Kind kind = Kind::Value;
    int lineNumber = 0;                 // the number in the error list and the progress
    QVariantList key;                   // the row's key in the value table
    FieldValues keyFields;              // the key's fields, for a row that is added
    FieldValues value;                  // the fields written
    std::vector<ImportErrorRow> errors; // not empty: the line is rejected
};

// Imports a value file into `table`: `readLine` reads each line of the file
// (numbered from 1); a good line's value is written over the row of its key
// or added with its key fields. The import is one transaction: the good
// lines are stored together when the file has been read, and nothing is when
// it could not be read, a write failed or it was stopped.
ValueImport
importValueFile(TableStore& store, const QString& path, const QString& table,
                const std::function<ValueFileLine(int fileLine, const QString& text)>& readLine,
                const ImportProgress& progress = {});

// The complaints about a value field, in the order checked (at most one):
// empty, not an integer or real number, longer than 10 bytes.
void checkValueText(
    const QString& value,
    const std::function<void(const QString& check, const QString& message)>& reject);

} // namespace m27
