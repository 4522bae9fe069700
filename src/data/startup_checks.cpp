/*
 * Runs the start-up sequence as a chain of gates: each stage starts only if the one before it
 * passed, and StartupResult records how far the chain got. The user database is first opened on
 * its own just to compare its table names with the expected list, and closed again before the
 * store opens anything. openTables then fills one OpenedData in a fixed order: store, table
 * password, datum rows. A failure at any of its steps goes through one local handler that undoes
 * what was opened.
 */
#include "data/startup_checks.h"

#include "core/required_files.h"
#include "data/datum_rows.h"
#include "data/sqlite_database.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace m27 {

namespace {

Q_LOGGING_CATEGORY(lcStartup, "m27.startup")

const QString kDatumTableName = QStringLiteral("TBJGDM");

} // namespace

QStringList missingUserTables(const QString& userFolder) {
    const QString path = TableStore::userDatabasePath(userFolder);
    if (!QFileInfo(path).isFile())
        return {};
    SqliteDatabase db;
    QString error;
    if (!db.open(path, SqliteDatabase::Access::ReadWrite, &error)) {
        qCWarning(lcStartup) << "user database cannot be read:" << error;
        return {};
    }
    const QSet<QString> present = db.tableNamesUpper(&error);
    db.close();
    // Without this test a failed listing would look like an empty database, and every user table
    // would be reported as missing.
    if (!error.isEmpty()) {
        qCWarning(lcStartup) << "user database cannot be read:" << error;
        return {};
    }
    QStringList missing;
    for (const QString& table : userTableOrder()) {
        // Both sides are in upper case, so a table whose stored name differs only in case counts
        // as present.
        if (!present.contains(table.toUpper()))
            missing << QDir::cleanPath(path) + QStringLiteral(" : ") + table;
    }
    return missing;
}

bool checkRequiredFilesAndTables(const QString& folder) {
    QStringList missing = missingRequiredFiles(folder);
    missing << missingUserTables(QDir(folder).filePath(QLatin1String(kUserTableFolderName)));
    return reportMissingFiles(missing);
}

bool openTables(const QString& dataFolder, bool withRouteTable, OpenedData& opened,
                const QString& userFolder, const QString& tablePassword) {
    opened.close();
    opened.datum = DatumTable();
    opened.dataFolder = dataFolder;
    // Returns false so that each failing step can log, undo and leave in one statement.
    // `opened.dataFolder` keeps the folder that was tried.
    const auto failed = [&](const QString& why) {
        qCWarning(lcStartup).noquote() << "the tables cannot be opened:" << why;
        opened.close();
        opened.datum = DatumTable();
        return false;
    };

    // An empty value would name the working folder, which is no data folder.
    if (dataFolder.isEmpty() || !QFileInfo(dataFolder).isDir())
        return failed(QStringLiteral("no data folder %1").arg(dataFolder));

    StoreOpenOptions options;
    options.withRouteTable = withRouteTable;
    const StoreOpenResult result = opened.store.open(dataFolder, userFolder, options);
    if (!result.ok)
        return failed(result.error);
    opened.store.setTablePassword(tablePassword);

    QVector<DatumRow> rows;
    const bool walked =
        opened.store.walkFrom(kDatumTableName, {}, QString(), [&rows](const TableRow& row) {
            rows.push_back(datumRowOf(row));
            return true;
        });
    if (!walked)
        return failed(opened.store.lastError());
    // Surplus rows are no failure: with 3 left out, the log gets a warning and the function still
    // returns true.
    const int leftOut = opened.datum.load(rows);
    if (leftOut > 0)
        qCWarning(lcStartup) << "datum table holds more meshes than kept;" << leftOut
                             << "rows left out";
    return true;
}

StartupResult runStartupChecks(const AppSettings& settings) {
    StartupResult result;
    if (!makeRequiredFilesWritable() || !checkRequiredFilesAndTables())
        return result;
    result.filesPresent = true;
    auto data = std::make_unique<OpenedData>();
    // Any value other than 1 leaves the route table out. On failure `data` is destroyed here and
    // `result.data` stays null, while `filesPresent` remains true.
    if (!openTables(settings.start.dataFolder, settings.start.openRouteTable == 1, *data))
        return result;
    result.tablesOpen = true;
    result.data = std::move(data);
    return result;
}

} // namespace m27
