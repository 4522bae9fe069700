#include "core/file_in_use.h"

#include "core/user_message.h"

#include <QFile>
#include <QFileInfo>

namespace m27 {

bool checkInputNotInUse(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("選択ファイルが使用中です。\r\nファイルを閉じてから再度"
                                       "実行してください。\r\n\r\nファイル名：") +
                            fileName);
        return false;
    }
    file.close();
    return true;
}

bool checkOutputNotInUse(const QString& fileName) {
    QFile::remove(fileName);
    // exists() on QFileInfo also sees a dangling link or a folder of that
    // name, both of which would stop the export from writing.
    const QFileInfo info(fileName);
    if (info.exists() || info.isSymLink()) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("指定ファイルが使用中です。\r\nファイルを閉じてから再度"
                                       "実行してください。\r\n\r\nファイル名：") +
                            fileName);
        return false;
    }
    return true;
}

} // namespace m27
