/*
 * Imports link values from comma-separated lines into TBLINKDat, keyed by mesh code and two nodes.
 * importValueFile drives the work and calls back here with a line's text, which is parsed, given
 * its key and checked against the road links in DRM_22.
 */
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
constexpr int kLastFieldIndex = 3; // fields 0 to 3

const QString kLinkCheck = QStringLiteral("リンク番号");

// The same order serves the road link lookup and the value's key. The nodes are not sorted, so
// 0012-0345 and 0345-0012 are different links.
QVariantList keyOf(const LinkDataLine& line) {
    return {line.meshCode, line.node1, line.node2};
}

} // namespace

LinkDataLine parseLinkDataLine(const QString& line) {
    // The fields are read by index without a size check, which relies on splitCsvLine returning at
    // least four. Padding makes node 12 and node 0012 the same key.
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
    // An unknown link does not end the checks, so one line can return errors for both its link and
    // its value.
    if (!store.find(kRoadLinkTable, keyOf(line)))
        reject(kLinkCheck, QStringLiteral("存在しないリンク番号が入力"));
    checkValueText(line.value, reject);
    return errors;
}

LinkDataImport importLinkData(TableStore& store, const QString& path,
                              const ImportProgress& progress) {
    return importValueFile(
        store, path, kLinkTable,
        [&store](int fileLine, const QString& text) {
            const LinkDataLine line = parseLinkDataLine(text);
            ValueFileLine read;
            read.lineNumber = fileLine;
            read.key = keyOf(line);
            // The named fields follow the order of keyOf.
            read.keyFields = {{QStringLiteral("M2_CODE"), line.meshCode},
                              {QStringLiteral("ND_1"), line.node1},
                              {QStringLiteral("ND_2"), line.node2}};
            read.value = {{kValueField, line.value}};
            read.errors = linkDataLineErrors(store, line, fileLine);
            return read;
        },
        progress);
}

bool hasLinkData(const TableStore& store) {
    return store.first(kLinkTable).has_value();
}

WriteResult deleteAllLinkData(TableStore& store) {
    return store.empty(kLinkTable);
}

} // namespace m27
