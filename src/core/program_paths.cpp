#include "core/program_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace m27 {

namespace {
QString& overriddenFolder() {
    static QString folder;
    return folder;
}

QString inProgramFolder(const char* name) {
    return QDir::cleanPath(programFolder() + QLatin1Char('/') + QLatin1String(name));
}
} // namespace

QString programFolder() {
    const QString& folder = overriddenFolder();
    if (!folder.isEmpty())
        return folder;
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString& folder) {
    overriddenFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString settingsFilePath() {
    return inProgramFolder(kSettingsFileName);
}

QString parameterFilePath() {
    return inProgramFolder(kParameterFileName);
}

QString userTableFolder() {
    return inProgramFolder(kUserTableFolderName);
}

QString defaultDataFolder() {
    // The parent is taken textually, so the data folder need not exist yet and
    // a relative program folder stays relative.
    const QString parent = QFileInfo(programFolder()).path();
    return QDir::cleanPath(parent + QLatin1Char('/') + QLatin1String(kDefaultDataFolderName));
}

} // namespace m27
