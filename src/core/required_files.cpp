/*
 * Works out one list of four paths and runs both start-up passes over it, so the permission pass
 * and the existence pass agree on which files count. Each pass looks at the disk afresh. On a
 * problem it shows a single message and returns false; ending the program is left to the caller.
 */
#include "core/required_files.h"

#include "core/program_paths.h"
#include "core/user_message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace m27 {

QStringList requiredFiles(const QString& folder) {
    const QDir dir(folder);
    const QDir userFolder(dir.filePath(QLatin1String(kUserTableFolderName)));
    return {
        QDir::cleanPath(dir.filePath(QLatin1String(kExecutableFileName))),
        QDir::cleanPath(dir.filePath(settingsFileName(QLatin1String(kExecutableFileName)))),
        QDir::cleanPath(dir.filePath(parameterFileName(QLatin1String(kExecutableFileName)))),
        QDir::cleanPath(userFolder.filePath(QLatin1String(kUserDatabaseRequiredName))),
    };
}

bool makeRequiredFilesWritable(const QString& folder) {
    bool failed = false;
    for (const QString& path : requiredFiles(folder)) {
        const QFileInfo info(path);
        // Skipped without a message, because missingRequiredFiles lists such a file for
        // reportMissingFiles to show.
        if (!info.exists())
            continue;
        const QFileDevice::Permissions permissions = info.permissions();
        if (permissions & QFileDevice::WriteOwner)
            continue;
        // setPermissions replaces the whole set, so the flags read above are passed along with the
        // added one; passing WriteOwner alone would take away the owner's right to read.
        if (!QFile::setPermissions(path, permissions | QFileDevice::WriteOwner))
            failed = true;
    }
    if (!failed)
        return true;
    showUserMessage(
        MessageKind::Error,
        QStringLiteral("パラメータファイル、またはデータのプロパティを設定できませんでした。"
                       "\r\nPC内のアクセスが許可されているフォルダにコピーして使用してください。"
                       "\r\n\r\nプログラムを終了します。"));
    return false;
}

QStringList missingRequiredFiles(const QString& folder) {
    QStringList missing;
    for (const QString& path : requiredFiles(folder)) {
        if (!QFileInfo::exists(path))
            missing << path;
    }
    return missing;
}

bool reportMissingFiles(const QStringList& missing) {
    if (missing.isEmpty())
        return true;
    QString list;
    for (const QString& entry : missing)
        list += QDir::toNativeSeparators(entry) + QStringLiteral("\r\n");
    // Each entry already ends its own line, so the CR LF in front of the closing sentence leaves a
    // blank line after the list.
    showUserMessage(MessageKind::Error,
                    QStringLiteral("パラメータファイル、またはデータがありません。\r\n"
                                   "以下のファイルの有無を確認してください。\r\n\r\n") +
                        list + QStringLiteral("\r\nプログラムを終了します。"));
    return false;
}

bool checkRequiredFilesExist(const QString& folder) {
    return reportMissingFiles(missingRequiredFiles(folder));
}

} // namespace m27
