/*
 * Turns the lines of a polygon value file into checked table rows, and also answers whether such
 * values exist and empties their table. importValueFile drives the import and calls the lambda for
 * a line; the lambda classifies it as header, end mark or data, and for data returns either errors
 * or the key and value to store. The store is consulted during the checks, so the polygons must be
 * registered before their values are imported.
 */
#include "rank/polygon_value_import.h"

#include "core/csv_split.h"
#include "core/text_number.h"

#include <optional>

namespace m27 {

namespace {

const QString kValueTable = QStringLiteral("TBPolygonDat");
const QString kPolygonTable = QStringLiteral("TBPolygon");
const QString kEndMark = QStringLiteral("END");

constexpr int kLastFieldIndex = 3; // a line is split into at most four fields

const QString kIdCheck = QStringLiteral("ID");

std::optional<qint64> polygonIdOf(const QString& text) {
    return readStrictInt(text.trimmed());
}

} // namespace

PolygonValueLine parsePolygonValueLine(const QString& line) {
    const QStringList fields = splitCsvLine(line, kLastFieldIndex);
    // Both fields are read by index without a count check, so the split must yield at least two
    // even for a short line.
    return {fields[0], fields[1]};
}

std::vector<ImportErrorRow> polygonValueLineErrors(const TableStore& store,
                                                   const PolygonValueLine& line, int lineNumber) {
    std::vector<ImportErrorRow> errors;
    // The list's mesh and link columns stay empty for polygons.
    auto reject = [&](const QString& check, const QString& message) {
        errors.push_back({QString(), QString(), check, lineNumber, message});
    };
    // The order matters: the lookup dereferences the id, which only the preceding branch has
    // proved to be an integer.
    if (line.id.trimmed().isEmpty())
        reject(kIdCheck, QStringLiteral("IDが未入力"));
    else if (const std::optional<qint64> id = polygonIdOf(line.id); !id)
        reject(kIdCheck, QStringLiteral("データが整数以外"));
    else if (!store.find(kPolygonTable, {*id}))
        reject(kIdCheck, QStringLiteral("登録されていないポリゴンのIDが入力"));
    checkValueText(line.value, reject);
    return errors;
}

ValueImport importPolygonValues(TableStore& store, const QString& path,
                                const ImportProgress& progress) {
    return importValueFile(
        store, path, kValueTable,
        [&store](int fileLine, const QString& text) {
            ValueFileLine read;
            if (fileLine == 1) {
                read.kind = ValueFileLine::Kind::Skipped; // the header
                return read;
            }
            const PolygonValueLine line = parsePolygonValueLine(text);
            // The end mark is no line of data: it is not counted.
            if (line.id == kEndMark) {
                read.kind = ValueFileLine::Kind::End;
                return read;
            }
            read.lineNumber = fileLine - 1;
            read.errors = polygonValueLineErrors(store, line, read.lineNumber);
            if (read.errors.empty()) {
                // An empty error list proves that the ID parsed, which makes this dereference
                // valid.
                read.key = {*polygonIdOf(line.id)};
                read.keyFields = {{QStringLiteral("ID"), read.key[0]}};
                read.value = {{QStringLiteral("Dat"), line.value}};
            }
            return read;
        },
        progress);
}

bool hasPolygonValues(const TableStore& store) {
    return store.first(kValueTable).has_value();
}

WriteResult deleteAllPolygonValues(TableStore& store) {
    return store.empty(kValueTable);
}

} // namespace m27
