#pragma once

#include "core/program_paths.h"

#include <QString>
#include <QStringList>

// The files the program cannot start without, all in the program folder: the
// executable, the settings file, the parameter file and the user database of
// the user table folder. Start-up makes them writable and checks that they
// are there before it opens any table.
namespace m27 {

// The executable as the check looks for it: a fixed name, whatever the
// running program's file is called. The check also looks for the settings and
// parameter files under this name, while a renamed program reads and writes
// its own (see program_paths.h).
inline constexpr const char* kExecutableFileName = kDefaultProgramName;
// The user database inside the user table folder, holding the 13 user tables.
inline constexpr char kUserDatabaseRequiredName[] = "TBData.sqlite";

// Full paths, in the order they are checked: "MIRELO27", "MIRELO27.ini",
// "MIRELO27_P1.dat", "TBData/TBData.sqlite", each in `folder`.
QStringList requiredFiles(const QString& folder = programFolder());

// Makes every required file that exists writable for its owner, leaving its
// other permissions as they are (a program folder copied from read-only media
// then starts normally). When a file cannot be made writable the others are
// still tried, then "パラメータファイル、またはデータのプロパティを…" is shown and
// the result is false. A missing file is no failure here.
bool makeRequiredFilesWritable(const QString& folder = programFolder());

// The required files that do not exist, in list order.
QStringList missingRequiredFiles(const QString& folder = programFolder());

// Shows "パラメータファイル、またはデータがありません。…" listing each entry
// followed by CR LF, and returns false; with nothing missing shows nothing and
// returns true.
bool reportMissingFiles(const QStringList& missing);

// Checks that every required file exists (see reportMissingFiles).
bool checkRequiredFilesExist(const QString& folder = programFolder());

} // namespace m27
