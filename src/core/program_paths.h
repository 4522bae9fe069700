#pragma once

#include <QString>

// Where the program finds its own files. Everything is relative to the program
// folder, the folder of the executable: the settings file, the parameter file
// and the user table folder lie in it, and the default data folder lies beside
// it (<root>/Bin holds the program, <root>/H27Data the data).
namespace m27 {

inline constexpr char kSettingsFileName[] = "MIRELO27.ini";
inline constexpr char kParameterFileName[] = "MIRELO27_P1.dat";
inline constexpr char kUserTableFolderName[] = "TBData";
inline constexpr char kDefaultDataFolderName[] = "H27Data";

// The program folder: the executable's folder unless a test or tool has set
// another one. No trailing separator.
QString programFolder();

// Makes the program look for its files in another folder (tests, tools). An
// empty folder restores the executable's folder.
void setProgramFolder(const QString& folder);

// <program folder>/MIRELO27.ini
QString settingsFilePath();

// <program folder>/MIRELO27_P1.dat
QString parameterFilePath();

// <program folder>/TBData, without a trailing separator.
QString userTableFolder();

// The parent of the program folder with "H27Data" appended, without a trailing
// separator: a program in /opt/app/Bin uses /opt/app/H27Data.
QString defaultDataFolder();

} // namespace m27
