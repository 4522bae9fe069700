#pragma once

#include <QString>

// Checks that guard every import and export against a file that another
// program (typically a spreadsheet) holds open. Each reports to the user and
// returns false; the caller then stops.
namespace m27 {

// Opens the input file for reading and closes it again. A file that cannot be
// opened, for whatever reason, is reported as in use.
bool checkInputNotInUse(const QString& fileName);

// Deletes the output file the export is about to write. When it is still
// there afterwards it is reported as in use. A file that does not exist
// passes.
bool checkOutputNotInUse(const QString& fileName);

} // namespace m27
