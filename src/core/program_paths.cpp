#include "core/program_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace m27 {

namespace {
struct ProgramOverride {
    QString folder; // empty: the executable's own folder and name
    QString name;
};

ProgramOverride& programOverride() {
    static ProgramOverride place;
    return place;
}

QString inProgramFolder(const QString& name) {
    return QDir::cleanPath(programFolder() + QLatin1Char('/') + name);
}
} // namespace

QString programFolder() {
    const ProgramOverride& place = programOverride();
    if (!place.folder.isEmpty())
        return place.folder;
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QString programName() {
    const ProgramOverride& place = programOverride();
    if (!place.folder.isEmpty())
        return place.name;
    // Only the last extension goes, as on the system the files were first
    // named on: "census.v2.exe" reads "census.v2.ini".
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QString::fromLatin1(kDefaultProgramName) : name;
}

void setProgramFolder(const QString& folder, const QString& name) {
    ProgramOverride& place = programOverride();
    place.folder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    place.name = folder.isEmpty() ? QString() : name;
}

QString settingsFileName(const QString& name) {
    return name + QStringLiteral(".ini");
}

QString parameterFileName(const QString& name) {
    return name + QStringLiteral("_P1.dat");
}

QString settingsFilePath() {
    return inProgramFolder(settingsFileName());
}

QString parameterFilePath() {
    return inProgramFolder(parameterFileName());
}

QString userTableFolder() {
    return inProgramFolder(QLatin1String(kUserTableFolderName));
}

QString defaultDataFolder() {
    // The parent is taken textually, so the data folder need not exist yet and
    // a relative program folder stays relative.
    const QString parent = QFileInfo(programFolder()).path();
    return QDir::cleanPath(parent + QLatin1Char('/') + QLatin1String(kDefaultDataFolderName));
}

} // namespace m27
