/*
 * Imports a keyed value file inside one transaction on the user folder. The caller's readLine
 * interprets and checks each line; the code here updates or adds the row, collects rejected lines
 * and reports progress. The flags in the result decide at the end whether the transaction is kept.
 */
#include "rank/value_file_import.h"

#include "core/text_number.h"

namespace m27 {

namespace {

constexpr int kLongestValue = 10; // [bytes]; a number is ASCII, so characters

} // namespace

ValueImport importValueFile(TableStore& store, const QString& path, const QString& table,
                            const std::function<ValueFileLine(int, const QString&)>& readLine,
                            const ImportProgress& progress) {
    ValueImport result;
    ImportCounts& counts = result.report.counts;
    std::vector<ImportErrorRow>& errors = result.report.rows;
    // Asked before the transaction opens, so a stop here touches no table. An empty progress
    // function is allowed.
    if (progress && !progress(0)) {
        result.stopped = true;
        return result;
    }
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        const bool read = forEachCp932Line(path, [&](int fileLine, const QString& text) {
            ValueFileLine line = readLine(fileLine, text);
            if (line.kind == ValueFileLine::Kind::End)
                return false;
            if (line.kind == ValueFileLine::Kind::Skipped)
                return true;
            counts.lines = line.lineNumber;
            if (line.errors.empty()) {
                if (store.find(table, line.key)) {
                    result.writeFailed = !store.editEqual(table, line.key, line.value);
                    ++counts.updated;
                } else {
                    // An updated row already has its key; an added one needs the key fields
                    // besides the value.
                    FieldValues row = line.value;
                    row.insert(line.keyFields);
                    result.writeFailed = !store.append(table, row);
                    ++counts.added;
                }
            }
            // A rejected line is listed and the import goes on.
            errors.insert(errors.end(), line.errors.begin(), line.errors.end());
            if (result.writeFailed)
                return false;
            if (progress && line.lineNumber % kImportProgressLines == 0 &&
                !progress(line.lineNumber)) {
                result.stopped = true;
                return false;
            }
            return true;
        });
        result.readFailed = !read;
        return result.stored();
    });
    // Covers a transaction that failed as a whole although every line went well.
    if (!written && result.stored())
        result.writeFailed = true;
    // Counts complaints, not lines: two on one line count as 2.
    counts.errors = int(errors.size());
    return result;
}

void checkValueText(const QString& value,
                    const std::function<void(const QString&, const QString&)>& reject) {
    // The length comes last, when the text is known to be a number: "1234567.89" has 10 characters
    // and fits, "12345.67890" has 11 and is rejected.
    const QString check = QStringLiteral("データ");
    if (value.isEmpty())
        reject(check, QStringLiteral("データが未入力"));
    else if (!readReal(value))
        reject(check, QStringLiteral("データが整数または実数以外"));
    else if (value.size() > kLongestValue)
        reject(check, QStringLiteral("データは10Byte以内で入力"));
}

} // namespace m27
