/*
 * Reads, changes and exports the records of one table, asking and informing the user along the
 * way. Registering and deleting both pad the typed section number first, so they address the same
 * key. Each change runs in the order check, ask, write, report, and returns true only once the
 * store has accepted it, which tells the caller to load its rows again. The CSV text is built
 * apart from the file, so it can be had without writing anything.
 */
#include "views/unplaced_positions.h"

#include "core/file_in_use.h"
#include "core/text_number.h"
#include "core/user_message.h"
#include "data/section_location.h"
#include "data/table_store.h"
#include "export/cp932_export_file.h"

namespace m27 {

namespace {

const QString kTable = QStringLiteral("SCTUNPOS");
const QString kSectionField = QStringLiteral("SCT_NO");
const QString kMeshField = QStringLiteral("M2_CODE");
const QString kXField = QStringLiteral("SV_X");
const QString kYField = QStringLiteral("SV_Y");

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

QString unplacedSectionNumber(const QString& typed) {
    // For example, "1234567" becomes "00001234567". Every lookup and write below uses this padded
    // form, because the unpadded text would miss the stored key.
    return zeroPadLeft(typed, kUnplacedSectionLength);
}

std::optional<std::vector<UnplacedPosition>> unplacedPositions(const TableStore& store) {
    std::vector<UnplacedPosition> positions;
    const bool read = store.walkFrom(kTable, {}, QString(), [&](const TableRow& row) {
        positions.push_back({row.text(kSectionField), row.text(kMeshField), row.integer(kXField),
                             row.integer(kYField)});
        // Returning true asks for the next record; false would end the walk early.
        return true;
    });
    // A failed walk discards the records gathered so far. An empty vector therefore means an empty
    // table, and nullopt means the read failed.
    if (!read)
        return std::nullopt;
    return positions;
}

QString unplacedCountText(qint64 count) {
    return QStringLiteral("登録数： %1 区間").arg(count);
}

std::optional<WorldPoint> unplacedWorldPoint(const UnplacedPosition& position) {
    return worldPointOfMeshLocal(position.meshCode, position.x, position.y);
}

bool registerUnplacedPosition(TableStore& store, const QString& typedSection,
                              const QString& meshCode, const QString& xText, const QString& yText) {
    const QString sectionNo = unplacedSectionNumber(typedSection);
    // An unknown number is turned away before the table of positions is consulted, so the
    // overwrite question comes up only for sections the census has.
    if (!store.find(QStringLiteral("CMH27SERCH"), {sectionNo})) {
        showUserMessage(MessageKind::Warning,
                        QStringLiteral("以下のエラーがあるため、登録できません。\r\n\r\n"
                                       "存在しない基本区間番号"));
        return false;
    }
    // The key is left out of these values. An edit finds its record by the key and changes just
    // these three fields; an append has to add the key itself.
    const FieldValues values{
        {kMeshField, meshCode}, {kXField, readInt(xText)}, {kYField, readInt(yText)}};
    WriteResult written;
    if (store.find(kTable, {sectionNo})) {
        if (!showUserMessage(MessageKind::Question,
                             QStringLiteral("登録済みの基本区間です。\r\n上書きしますか？")))
            return false;
        written = store.editEqual(kTable, {sectionNo}, values);
    } else {
        FieldValues record = values;
        record.insert(kSectionField, sectionNo);
        written = store.append(kTable, record);
    }
    if (!written) {
        showUserMessage(MessageKind::Error,
                        sectionNo + QStringLiteral(" を登録できませんでした。"));
        return false;
    }
    showUserMessage(MessageKind::Information, sectionNo + QStringLiteral(" を登録しました。"));
    return true;
}

bool deleteUnplacedPosition(TableStore& store, const QString& typedSection) {
    const QString sectionNo = unplacedSectionNumber(typedSection);
    // Looked up before the question, so the user is not asked to confirm the deletion of a record
    // that isn't there.
    if (!store.find(kTable, {sectionNo})) {
        showUserMessage(
            MessageKind::Warning,
            QStringLiteral("未登録の基本区間番号です。削除できません。\r\n\r\n基本区間番号：") +
                sectionNo);
        return false;
    }
    if (!showUserMessage(MessageKind::Question, QStringLiteral("基本区間番号：") + sectionNo +
                                                    QStringLiteral(" を削除します。\r\n\r\n"
                                                                   "よろしいですか？")))
        return false;
    if (!store.removeEqual(kTable, {sectionNo})) {
        showUserMessage(MessageKind::Error,
                        sectionNo + QStringLiteral(" を削除できませんでした。"));
        return false;
    }
    showUserMessage(MessageKind::Information, sectionNo + QStringLiteral(" を削除しました。"));
    return true;
}

bool deleteAllUnplacedPositions(TableStore& store) {
    if (!showUserMessage(MessageKind::Question,
                         QStringLiteral("全てのデータを削除します。\r\n\r\nよろしいですか？")))
        return false;
    // Both questions must be agreed to in turn; refusing either one returns before the store is
    // touched.
    if (!showUserMessage(MessageKind::Question, QStringLiteral("本当に削除してよろしいですか？")))
        return false;
    if (!store.empty(kTable)) {
        showUserMessage(MessageKind::Error, QStringLiteral("データを削除できませんでした。"));
        return false;
    }
    // The doubled particle is the stored message text.
    showUserMessage(MessageKind::Information, QStringLiteral("全てのデータをを削除しました。"));
    return true;
}

std::optional<QString> unplacedPositionsCsv(const TableStore& store) {
    QString text = QStringLiteral("基本区間番号,メッシュ,Ｘ座標,Ｙ座標") + kLineEnd;
    const bool read = store.walkFrom(kTable, {}, QString(), [&](const TableRow& row) {
        for (const QString& field : {kSectionField, kMeshField, kXField, kYField})
            text += row.text(field) + u',';
        // Each field brings its own comma, so the texts A, B, 120 and 80 give "A,B,120,80," and
        // then the line end.
        text += kLineEnd;
        return true;
    });
    if (!read)
        return std::nullopt;
    return text;
}

bool writeUnplacedPositionsFile(const TableStore& store, const QString& path) {
    if (!checkOutputNotInUse(path))
        return false;
    // The whole text is ready before the file is opened, so a table that cannot be read ends the
    // export without starting on the file.
    const std::optional<QString> text = unplacedPositionsCsv(store);
    if (!text) {
        showUserMessage(MessageKind::Error, kUnplacedReadFailure);
        return false;
    }
    Cp932ExportFile file(path);
    // The chain stops at the first step that fails: nothing is written after a failed open, and
    // nothing is committed after a failed write. One message then covers all three.
    if (!file.open() || !file.write(*text) || !file.commit()) {
        showUserMessage(MessageKind::Error, file.error());
        return false;
    }
    return true;
}

} // namespace m27
