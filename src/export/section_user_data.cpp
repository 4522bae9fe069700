/*
 * Keeps the table of user values and the table of their item names in step while values are saved,
 * deleted or imported, and writes the values out as CSV. Saves and deletes run in one transaction
 * on the user folder, whose body returns false at the first store call that fails. Values are
 * changed first and names follow: a name is listed after its value is stored, and dropped only
 * once no value carries it. Import passes a per-line handler to importCsvLines, while export walks
 * the value table into a file committed at the end.
 */
#include "export/section_user_data.h"

#include "core/csv_split.h"
#include "core/text_number.h"
#include "export/cp932_export_file.h"

#include <QSet>

namespace m27 {

namespace {

const QString kValueTable = QStringLiteral("TBKKNDat");
const QString kNameTable = QStringLiteral("TBKKNHed");
const QString kSectionTable = QStringLiteral("CMH27SERCH");
const QString kSectionField = QStringLiteral("SCT_NO");
const QString kItemField = QStringLiteral("ITEM_Name");
const QString kValueField = QStringLiteral("ITEM_Dat");

constexpr int kSectionNumberLength = 11;
constexpr int kExportProgressRows = 2000;

const QString kSaveRefused = QStringLiteral(
    "以下のエラーにより保存できませんでした。\r\n修正後、再度実行してください。\r\n");

// Adds the item name to `TBKKNHed` when it is not listed yet.
bool listItemName(TableStore& store, const QString& item) {
    // An already listed name counts as success, so false means only that the append failed.
    return store.find(kNameTable, {item}) || bool(store.append(kNameTable, {{kItemField, item}}));
}

// Drops the item name from `TBKKNHed` when no value has it any more.
bool unlistItemNameIfUnused(TableStore& store, const QString& item) {
    // Must run after the value rows are removed or rewritten, since a row still present keeps its
    // name listed. A name still in use is a success, not a failure.
    if (store.find(kValueTable, {item}, QStringLiteral("IDX_NAME")))
        return true;
    return bool(store.removeEqual(kNameTable, {item}));
}

} // namespace

std::vector<UserItemValue> sectionUserValues(const TableStore& store,
                                             const QString& sectionNumber) {
    std::vector<UserItemValue> values;
    // The section number alone is the leading part of the key (section, item), so this visits all
    // items of that section.
    store.walkEqual(kValueTable, {sectionNumber}, {}, [&values](const TableRow& row) {
        values.push_back({row.text(kItemField), row.text(kValueField)});
        return true;
    });
    return values;
}

UserDataChange saveSectionUserValues(TableStore& store, const QString& sectionNumber,
                                     const std::vector<UserItemValue>& rows,
                                     const QStringList& catalogueNames) {
    // One message per kind of fault, in this order.
    enum Fault { NoSection, CatalogueName, NameTwice, ValueWithoutName, NameWithoutValue, Faults };
    // Indexed by Fault, so the texts must stay in the order of the enum; Faults itself is the
    // count.
    const char* const messages[Faults] = {
        "基本区間番号が選択されていません。", "表示データと同じ項目名が入力されています。",
        "同じ項目名が入力されています。", "データが入力されていて項目名が未入力です。",
        "項目名が入力されていてデータが未入力です。"};
    bool found[Faults] = {};
    found[NoSection] = sectionNumber.isEmpty();
    QSet<QString> names;
    for (const UserItemValue& row : rows) {
        if (row.item.isEmpty()) {
            found[ValueWithoutName] |= !row.value.isEmpty();
            continue;
        }
        // The name is looked up before it is inserted below, so the first use of a name passes and
        // the second sets NameTwice.
        found[CatalogueName] |= catalogueNames.contains(row.item);
        found[NameTwice] |= names.contains(row.item);
        found[NameWithoutValue] |= row.value.isEmpty();
        names.insert(row.item);
    }
    QString errors;
    for (int fault = 0; fault < Faults; ++fault) {
        if (found[fault])
            errors += QStringLiteral("\r\n") + QString::fromUtf8(messages[fault]);
    }
    if (!errors.isEmpty())
        return {false, kSaveRefused + errors, {}};

    // The old names are read before the rows go, because afterwards nothing tells which names this
    // section had used.
    QStringList dropped;
    for (const UserItemValue& old : sectionUserValues(store, sectionNumber))
        dropped << old.item;
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        // The section is cleared and rewritten rather than compared row by row. If all typed rows
        // are blank, the save therefore just deletes the section's values.
        if (!store.removeEqual(kValueTable, {sectionNumber}))
            return false;
        for (const UserItemValue& row : rows) {
            if (row.item.isEmpty())
                continue;
            if (!store.append(kValueTable, {{kSectionField, sectionNumber},
                                            {kItemField, row.item},
                                            {kValueField, row.value}}) ||
                !listItemName(store, row.item))
                return false;
        }
        // Comes after the new rows are stored, so names kept by this save are still found in use.
        // With old items A and B and new rows A and C, A stays listed, C was added above, and B
        // goes unless another section has it.
        for (const QString& item : dropped) {
            if (!unlistItemNameIfUnused(store, item))
                return false;
        }
        return true;
    });
    // A store failure is reported in the status text with an empty error text; only refused input
    // fills the error text.
    if (!written)
        return {false, {}, store.errorOf(written)};
    return {true, {}, QStringLiteral("入力データを保存しました。")};
}

UserDataChange removeSectionUserValue(TableStore& store, const QString& sectionNumber,
                                      const QString& item) {
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        return store.removeEqual(kValueTable, {sectionNumber, item}) &&
               unlistItemNameIfUnused(store, item);
    });
    if (!written)
        return {false, {}, store.errorOf(written)};
    return {true, {}, QStringLiteral("入力データを削除しました。")};
}

UserDataChange removeAllSectionUserValues(TableStore& store) {
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        return store.empty(kValueTable) && store.empty(kNameTable);
    });
    if (!written)
        return {false, {}, store.errorOf(written)};
    return {true, {}, QStringLiteral("入力データを全て削除しました。")};
}

UserDataImportResult importSectionUserData(TableStore& store, const QString& path,
                                           const QStringList& catalogueNames,
                                           const UserDataImportProgress& progress) {
    const QSet<QString> catalogue(catalogueNames.begin(), catalogueNames.end());

    // Every line is checked by its section, its item name and its value; each
    // of the three may add an error, and any error rejects the line.
    const auto checkLine = [&](int lineNumber, const QStringList& fields, const QString& section,
                               ImportErrorList& list) {
        // Reports the fields as they stand in the file, with the section number unpadded, so the
        // user can find the line.
        const auto reject = [&](const QString& message) {
            list.rows.push_back({fields[0], {}, fields[1], lineNumber, message});
        };
        // Rows added since this point mean rejection. A line with all three fields empty adds
        // three rows with the same line number.
        const std::size_t before = list.rows.size();
        if (fields[0].isEmpty())
            reject(QStringLiteral("基本区間番号が未入力"));
        else if (!store.find(kSectionTable, {section}))
            reject(QStringLiteral("存在しない基本区間番号が入力"));
        if (fields[1].isEmpty())
            reject(QStringLiteral("項目名が未入力"));
        else if (catalogue.contains(fields[1]))
            reject(QStringLiteral("表示データと同じ項目名が入力"));
        else if (fields[1].size() > kMostUserItemNameLength)
            reject(QStringLiteral("項目名は40Byte以内で入力"));
        if (fields[2].isEmpty())
            reject(QStringLiteral("データが未入力"));
        else if (fields[2].size() > kMostUserItemValueLength)
            reject(QStringLiteral("データは10Byte以内で入力"));
        return list.rows.size() == before;
    };

    const auto importLine = [&](int lineNumber, const QString& line, ImportErrorList& list) {
        const QStringList fields = splitCsvLine(line, 2);
        // Only the first line can be a header, recognised by this exact text in its first field;
        // further down the same text is checked as data.
        if (lineNumber == 1 && fields[0] == QStringLiteral("基本区間番号"))
            return true;
        // Section numbers may lack their leading zeros: "123" becomes "00000000123" before the
        // lookup and the storing.
        const QString section = zeroPadLeft(fields[0], kSectionNumberLength);
        // A rejected line still returns true so that the import goes on; false is kept for a
        // failed store.
        if (!checkLine(lineNumber, fields, section, list))
            return true;
        const QString& item = fields[1];
        const FieldValues value{{kValueField, fields[2]}};
        bool stored = false;
        // A section and item given twice in one file is added by the first line and updated by the
        // second, so the last value stands. The update skips listItemName because a stored value
        // already has its name listed.
        if (store.find(kValueTable, {section, item})) {
            stored = bool(store.editEqual(kValueTable, {section, item}, value));
            ++list.counts.updated;
        } else {
            stored = store.append(kValueTable, {{kSectionField, section},
                                                {kItemField, item},
                                                {kValueField, fields[2]}}) &&
                     listItemName(store, item);
            ++list.counts.added;
        }
        return stored;
    };
    return importCsvLines(store, path, ImportErrorKind::SectionData, kImportProgressLines, progress,
                          importLine);
}

UserDataExportResult exportSectionUserData(const TableStore& store, const QString& item,
                                           const QString& path,
                                           const UserDataExportProgress& progress) {
    UserDataExportResult result;
    // Counts all rows even when one item is exported, so the rows written can end below the total.
    result.total = int(store.rowCount(kValueTable));
    Cp932ExportFile file(path);
    const QString lineEnd = QStringLiteral("\r\n");
    const QString separator = QStringLiteral(",");
    bool writing = file.open() && file.write(kUserDataExportHeader + lineEnd);
    const bool everyItem = item == kAllUserItems;
    int walked = 0;
    const bool read = writing && store.walkFrom(kValueTable, {}, {}, [&](const TableRow& row) {
        if (everyItem || row.text(kItemField) == item) {
            writing = file.write(row.text(kSectionField) + separator + row.text(kItemField) +
                                 separator + row.text(kValueField) + separator + lineEnd);
            ++result.written;
        }
        // Counts rows walked, not rows written, so a rare item still reports and can be stopped.
        // With 5000 rows the calls come at 2000 and 4000, however many matched.
        if (writing && progress && ++walked % kExportProgressRows == 0 &&
            !progress(result.written, result.total))
            result.stopped = true;
        return writing && !result.stopped;
    });
    // The commit is tried last, only after a complete walk without a stop or a write error;
    // otherwise the file is cancelled.
    if (result.stopped || !writing || !read || !file.commit()) {
        file.cancel();
        // A stop is no failure and leaves the text empty. Without an error from the file, the
        // reading of the table is what failed.
        if (!result.stopped)
            result.failure = file.error().isEmpty()
                                 ? QStringLiteral("データを読み込めませんでした。")
                                 : file.error();
    }
    return result;
}

} // namespace m27
