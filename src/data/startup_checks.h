#pragma once

#include "core/datum_table.h"
#include "core/program_paths.h"
#include "core/settings_io.h"
#include "data/table_store.h"

#include <QString>
#include <QStringList>
#include <memory>

// The checks that run while the main window is created: the required files
// are made writable and looked for, the user database is checked for its
// tables, and then every table of the data folder and of the user table
// folder is opened and the datum table is read.
namespace m27 {

// What start-up opened, owned by the main window for the whole run.
struct OpenedData {
    QString dataFolder;
    TableStore store; // the data-folder database and the user database
    DatumTable datum; // "TBJGDM", read once at start

    bool isOpen() const { return store.isOpen(); }
    void close() { store.close(); }
};

// The user tables that the user database lacks, in the order of the
// required-file check, each written as "<database path> : <table name>" so
// that they can stand in the missing-files message beside the missing files.
// Nothing when the database file is missing (that is a missing file) or is no
// database at all (opening the tables then fails).
QStringList missingUserTables(const QString& userFolder = userTableFolder());

// The required-file check with the user tables: one message lists every
// missing required file and then every missing user table, each followed by
// CR LF. Returns true when nothing is missing.
bool checkRequiredFilesAndTables(const QString& folder = programFolder());

// Opens the data-folder database of `dataFolder` and the user database of
// `userFolder` with every table they must hold (the route-plate table
// "CEN_RSN" only `withRouteTable`, the in-house route-table switch), and reads
// the datum table into `opened.datum`. A missing or empty folder, a missing
// table or a damaged file closes everything again and returns false; the
// engine's failure text goes to the log only. The table password is kept by
// the store while the tables are open.
bool openTables(const QString& dataFolder, bool withRouteTable, OpenedData& opened,
                const QString& userFolder = userTableFolder(),
                const QString& tablePassword = kDefaultTablePassword);

struct StartupResult {
    bool filesPresent = false;        // the required files are all there
    bool tablesOpen = false;          // every table is open
    std::unique_ptr<OpenedData> data; // set when tablesOpen
};

// The start-up sequence of the main window: the attribute clearing, then (if
// it passed) the file and table check, then (if that passed) openTables with the
// data folder `settings.start.dataFolder`, the route-plate table being wanted when
// `settings.start.openRouteTable` is 1. The file checks show their own messages; a
// failed openTables shows nothing (the main window shows its failure screen).
StartupResult runStartupChecks(const AppSettings& settings);

} // namespace m27
