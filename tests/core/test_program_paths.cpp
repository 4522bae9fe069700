/*
 * Checks how the program's paths follow from one folder and one name: the settings and parameter
 * files take the name, the table folder has a fixed one, and the data folder lies beside the
 * program folder. Folder and name are state held behind setProgramFolder, so each test sets them
 * before it reads a path.
 */
#include "core/program_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ProgramPaths, FilesLieInAndBesideTheProgramFolder) {
    // The trailing slash must not show up in the results. The data folder replaces the last part:
    // /opt/census/Bin gives /opt/census/H27Data.
    m27::setProgramFolder("/opt/census/Bin/");
    EXPECT_EQ(m27::programFolder(), "/opt/census/Bin");
    EXPECT_EQ(m27::settingsFilePath(), "/opt/census/Bin/MIRELO27.ini");
    EXPECT_EQ(m27::parameterFilePath(), "/opt/census/Bin/MIRELO27_P1.dat");
    EXPECT_EQ(m27::userTableFolder(), "/opt/census/Bin/TBData");
    EXPECT_EQ(m27::defaultDataFolder(), "/opt/census/H27Data");

    // An empty folder ends the override, and the running executable's folder counts again.
    m27::setProgramFolder(QString());
    const QString executableFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    EXPECT_EQ(m27::programFolder(), executableFolder);
    EXPECT_EQ(m27::defaultDataFolder(), QDir::cleanPath(executableFolder + "/../H27Data"));
}

TEST(ProgramPaths, SettingsAndParameterFilesAreNamedAfterTheExecutable) {
    struct Case {
        const char* name;
        const char* settings;
        const char* parameters;
    } cases[] = {
        {"MIRELO27", "/t/Bin/MIRELO27.ini", "/t/Bin/MIRELO27_P1.dat"},
        {"CENSUS", "/t/Bin/CENSUS.ini", "/t/Bin/CENSUS_P1.dat"},
        {"census.v2", "/t/Bin/census.v2.ini", "/t/Bin/census.v2_P1.dat"},
    };
    for (const Case& c : cases) {
        m27::setProgramFolder("/t/Bin", c.name);
        EXPECT_EQ(m27::programName(), c.name);
        EXPECT_EQ(m27::settingsFilePath(), c.settings);
        EXPECT_EQ(m27::parameterFilePath(), c.parameters);
        EXPECT_EQ(m27::userTableFolder(), "/t/Bin/TBData");
    }
    // Unless told otherwise, the running executable's own name counts: the
    // test program's here, without the extension it may have.
    m27::setProgramFolder(QString());
    // completeBaseName cuts only at the last dot, so a dotted name such as census.v2 keeps its
    // first part, as in the cases above.
    const QFileInfo running(QCoreApplication::applicationFilePath());
    EXPECT_EQ(m27::programName(), running.completeBaseName());
    EXPECT_EQ(m27::settingsFilePath(),
              QDir::cleanPath(running.absolutePath() + "/" + running.completeBaseName() + ".ini"));
}
