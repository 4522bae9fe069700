/*
 * Builds the refusal texts as plain strings for the caller; nothing is displayed or logged from
 * here.
 */
#include "overlay/polygon_file_messages.h"

#include <QFileInfo>

namespace m27 {

QString unreadableFileMessage(const QString& path) {
    return QStringLiteral("ファイル「%1」を読み込めません。").arg(QFileInfo(path).fileName());
}

QString wrongShapeTypeMessage() {
    return QStringLiteral(
        "シェープタイプが異なります。\r\nポリライン又はポリゴンデータのみ取込可能です。");
}

} // namespace m27
