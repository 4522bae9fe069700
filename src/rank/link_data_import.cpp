#include "rank/link_data_import.h"

#include "core/csv_split.h"
#include "core/text_number.h"

namespace m27 {

namespace {

const QString kLinkTable = QStringLiteral("TBLINKDat");
const QString kRoadLinkTable = QStringLiteral("DRM_22");
const QString kValueField = QStringLiteral("LINK_Dat");

constexpr int kMeshCodeWidth = 6;  // [characters]
constexpr int kNodeWidth = 4;      // [characters]
constexpr int kLongestValue = 10;  // [bytes]; a number is ASCII, so characters
constexpr int kLastFieldIndex = 3; // fields 0 to 3

const QString kLinkCheck = QStringLiteral("リンク番号");
const QString kValueCheck = QStringLiteral("データ");

QVariantList keyOf(const LinkDataLine& line) {
    return {line.meshCode, line.node1, line.node2};
}

} // namespace

LinkDataLine parseLinkDataLine(const QString& line) {
    const QStringList fields = splitCsvLine(line, kLastFieldIndex);
    return {zeroPadLeft(fields[0], kMeshCodeWidth), zeroPadLeft(fields[1], kNodeWidth),
            zeroPadLeft(fields[2], kNodeWidth), fields[3]};
}

std::vector<ImportErrorRow> linkDataLineErrors(const TableStore& store, const LinkDataLine& line,
                                               int lineNumber) {
    std::vector<ImportErrorRow> errors;
    const QString link = QStringLiteral("%1-%2").arg(line.node1, line.node2);
    auto reject = [&](const QString& check, const QString& message) {
        errors.push_back({line.meshCode, link, check, lineNumber, message});
    };
    if (!store.find(kRoadLinkTable, keyOf(line)))
        reject(kLinkCheck, QStringLiteral("存在しないリンク番号が入力"));
    if (line.value.isEmpty())
        reject(kValueCheck, QStringLiteral("データが未入力"));
    else if (!readReal(line.value))
        reject(kValueCheck, QStringLiteral("データが整数または実数以外"));
    else if (line.value.size() > kLongestValue)
        reject(kValueCheck, QStringLiteral("データは10Byte以内で入力"));
    return errors;
}

LinkDataImport importLinkData(TableStore& store, const QString& path,
                              const ImportProgress& progress) {
    LinkDataImport result;
    ImportCounts& counts = result.report.counts;
    std::vector<ImportErrorRow>& errors = result.report.rows;
    if (progress && !progress(0)) {
        result.stopped = true;
        return result;
    }
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        const bool read = forEachCp932Line(path, [&](int lineNumber, const QString& text) {
            counts.lines = lineNumber;
            const LinkDataLine line = parseLinkDataLine(text);
            std::vector<ImportErrorRow> lineErrors = linkDataLineErrors(store, line, lineNumber);
            if (lineErrors.empty()) {
                const FieldValues value{{kValueField, line.value}};
                if (store.find(kLinkTable, keyOf(line))) {
                    result.writeFailed = !store.editEqual(kLinkTable, keyOf(line), value);
                    ++counts.updated;
                } else {
                    FieldValues row = value;
                    row.insert(QStringLiteral("M2_CODE"), line.meshCode);
                    row.insert(QStringLiteral("ND_1"), line.node1);
                    row.insert(QStringLiteral("ND_2"), line.node2);
                    result.writeFailed = !store.append(kLinkTable, row);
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

bool hasLinkData(const TableStore& store) {
    return store.first(kLinkTable).has_value();
}

WriteResult deleteAllLinkData(TableStore& store) {
    return store.empty(kLinkTable);
}

} // namespace m27
