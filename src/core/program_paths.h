#pragma once

#include <QString>

// Where the program finds its own files. Everything is relative to the program
// folder, the folder of the executable: the settings file, the parameter file
// and the user table folder lie in it, and the default data folder lies beside
// it (<root>/Bin holds the program, <root>/H27Data the data). The settings and
// parameter files are named after the executable, so that a copy renamed to
// CENSUS reads CENSUS.ini and CENSUS_P1.dat and keeps its own settings.
namespace m27 {

// The name of the executable as delivered.
inline constexpr char kDefaultProgramName[] = "MIRELO27";
inline constexpr char kUserTableFolderName[] = "TBData";
inline constexpr char kDefaultDataFolderName[] = "H27Data";

// The program folder: the executable's folder unless a test or tool has set
// another one. No trailing separator.
QString programFolder();

// The name the program's files are named after: the executable's file name
// without its extension ("MIRELO27"), or the name set with the folder.
QString programName();

// Makes the program look for its files as an executable named `name` in
// `folder` would (tests, tools working on a delivered tree). An empty folder
// restores the executable's own folder and name.
void setProgramFolder(const QString& folder,
                      const QString& name = QLatin1String(kDefaultProgramName));

// The files of a program of that name: "<name>.ini" and "<name>_P1.dat".
QString settingsFileName(const QString& name = programName());
QString parameterFileName(const QString& name = programName());

// <program folder>/<program name>.ini
QString settingsFilePath();

// <program folder>/<program name>_P1.dat
QString parameterFilePath();

// <program folder>/TBData, without a trailing separator.
QString userTableFolder();

// The parent of the program folder with "H27Data" appended, without a trailing
// separator: a program in /opt/app/Bin uses /opt/app/H27Data.
QString defaultDataFolder();

} // namespace m27
