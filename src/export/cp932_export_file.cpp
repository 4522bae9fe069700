/*
 * Encodes text to code page 932 and hands it to a QSaveFile; a failure text kept in error_ makes
 * write() and commit() refuse to go on, so an incomplete export does not replace the target.
 */
#include "export/cp932_export_file.h"

#include "core/cp932_codec.h"

#include <optional>

namespace m27 {

namespace {

QString writeFailure(const QString& path) {
    return QStringLiteral("ファイルを書き込めませんでした。\r\n") + path;
}

} // namespace

bool Cp932ExportFile::open() {
    if (file_.open(QIODevice::WriteOnly))
        return true;
    error_ = writeFailure(file_.fileName());
    return false;
}

bool Cp932ExportFile::write(const QString& text) {
    if (!error_.isEmpty())
        return false;
    QString unencodable;
    // A piece with a character the code page lacks is refused whole: none of its bytes reach the
    // file.
    const std::optional<QByteArray> bytes = cp932::encode(text, &unencodable);
    if (!bytes) {
        error_ = QStringLiteral("ファイルに書き込めない文字があります：") + unencodable +
                 QStringLiteral("\r\n") + file_.fileName();
        return false;
    }
    if (file_.write(*bytes) != bytes->size()) {
        error_ = writeFailure(file_.fileName());
        return false;
    }
    return true;
}

bool Cp932ExportFile::commit() {
    if (!error_.isEmpty())
        return false;
    if (file_.commit())
        return true;
    error_ = writeFailure(file_.fileName());
    return false;
}

} // namespace m27
