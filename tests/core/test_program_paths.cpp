#include "core/program_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

TEST(ProgramPaths, FilesLieInAndBesideTheProgramFolder) {
    m27::setProgramFolder("/opt/census/Bin/");
    EXPECT_EQ(m27::programFolder(), "/opt/census/Bin");
    EXPECT_EQ(m27::settingsFilePath(), "/opt/census/Bin/MIRELO27.ini");
    EXPECT_EQ(m27::parameterFilePath(), "/opt/census/Bin/MIRELO27_P1.dat");
    EXPECT_EQ(m27::userTableFolder(), "/opt/census/Bin/TBData");
    EXPECT_EQ(m27::defaultDataFolder(), "/opt/census/H27Data");

    m27::setProgramFolder(QString());
    const QString executableFolder = QDir::cleanPath(QCoreApplication::applicationDirPath());
    EXPECT_EQ(m27::programFolder(), executableFolder);
    EXPECT_EQ(m27::defaultDataFolder(), QDir::cleanPath(executableFolder + "/../H27Data"));
}
