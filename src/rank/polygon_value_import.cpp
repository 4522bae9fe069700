#include "rank/polygon_value_import.h"

#include "core/csv_split.h"
#include "core/text_number.h"

#include <optional>

namespace m27 {

namespace {

const QString kValueTable = QStringLiteral("TBPolygonDat");
const QString kPolygonTable = QStringLiteral("TBPolygon");
const QString kEndMark = QStringLiteral("END");

constexpr int kLongestValue = 10;  // [bytes]; a number is ASCII, so characters
constexpr int kLastFieldIndex = 3; // a line is split into at most four fields

const QString kIdCheck = QStringLiteral("ID");
const QString kValueCheck = QStringLiteral("データ");

std::optional<qint64> polygonIdOf(const QString& text) {
    return readStrictInt(text.trimmed());
}

} // namespace

PolygonValueLine parsePolygonValueLine(const QString& line) {
    const QStringList fields = splitCsvLine(line, kLastFieldIndex);
    return {fields[0], fields[1]};
}

std::vector<ImportErrorRow> polygonValueLineErrors(const TableStore& store,
                                                   const PolygonValueLine& line, int lineNumber) {
    std::vector<ImportErrorRow> errors;
    // The list's mesh and link columns stay empty for polygons.
    auto reject = [&](const QString& check, const QString& message) {
        errors.push_back({QString(), QString(), check, lineNumber, message});
    };
    if (line.id.trimmed().isEmpty())
        reject(kIdCheck, QStringLiteral("IDが未入力"));
    else if (const std::optional<qint64> id = polygonIdOf(line.id); !id)
        reject(kIdCheck, QStringLiteral("データが整数以外"));
    else if (!store.find(kPolygonTable, {*id}))
        reject(kIdCheck, QStringLiteral("登録されていないポリゴンのIDが入力"));
    if (line.value.isEmpty())
        reject(kValueCheck, QStringLiteral("データが未入力"));
    else if (!readReal(line.value))
        reject(kValueCheck, QStringLiteral("データが整数または実数以外"));
    else if (line.value.size() > kLongestValue)
        reject(kValueCheck, QStringLiteral("データは10Byte以内で入力"));
    return errors;
}

ValueImport importPolygonValues(TableStore& store, const QString& path,
                                const ImportProgress& progress) {
    ValueImport result;
    ImportCounts& counts = result.report.counts;
    std::vector<ImportErrorRow>& errors = result.report.rows;
    if (progress && !progress(0)) {
        result.stopped = true;
        return result;
    }
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        const bool read = forEachCp932Line(path, [&](int fileLine, const QString& text) {
            if (fileLine == 1)
                return true; // the header
            const PolygonValueLine line = parsePolygonValueLine(text);
            // The end mark is no line of data: it is not counted.
            if (line.id == kEndMark)
                return false;
            const int lineNumber = fileLine - 1;
            counts.lines = lineNumber;
            std::vector<ImportErrorRow> lineErrors =
                polygonValueLineErrors(store, line, lineNumber);
            if (lineErrors.empty()) {
                const QVariantList key{*polygonIdOf(line.id)};
                const FieldValues value{{QStringLiteral("Dat"), line.value}};
                if (store.find(kValueTable, key)) {
                    result.writeFailed = !store.editEqual(kValueTable, key, value);
                    ++counts.updated;
                } else {
                    FieldValues row = value;
                    row.insert(QStringLiteral("ID"), key[0]);
                    result.writeFailed = !store.append(kValueTable, row);
                    ++counts.added;
                }
            }
            errors.insert(errors.end(), lineErrors.begin(), lineErrors.end());
            if (result.writeFailed)
                return false;
            if (progress && lineNumber % kImportProgressLines == 0 && !progress(lineNumber)) {
                result.stopped = true;
                return false;
            }
            return true;
        });
        result.readFailed = !read;
        return result.stored();
    });
    if (!written && result.stored())
        result.writeFailed = true;
    counts.errors = int(errors.size());
    return result;
}

bool hasPolygonValues(const TableStore& store) {
    return store.first(kValueTable).has_value();
}

WriteResult deleteAllPolygonValues(TableStore& store) {
    return store.empty(kValueTable);
}

} // namespace m27
