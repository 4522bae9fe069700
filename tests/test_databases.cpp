/*
 * Makes temporary program trees with a data and a user database and opens stores on them. The
 * constructor creates the folders and the empty databases, fill() adds rows through a writable
 * store of its own, and filledDatabases() does both and then opens another store for reading. The
 * same two folder helpers serve creating and opening, so both use one layout. Failures are
 * reported with ADD_FAILURE, which lets the test run on.
 */
#include "test_databases.h"

#include "data/schema_creation.h"

#include <QDir>
#include <gtest/gtest.h>

namespace m27::test {

namespace {

QString dataFolderOf(const QString& root) {
    return QDir(root).filePath(QStringLiteral("H27Data"));
}

QString userFolderOf(const QString& root) {
    return QDir(root).filePath(QStringLiteral("Bin/TBData"));
}

} // namespace

StoreOpenResult openProgramTree(TableStore& store, const QString& root,
                                const StoreOpenOptions& options) {
    return store.open(dataFolderOf(root), userFolderOf(root), options);
}

TestDatabases::TestDatabases() {
    if (!dir_.isValid()) {
        ADD_FAILURE() << "no temporary folder: " << dir_.errorString().toStdString();
        // ok_ stays false on this early return, which is how a caller learns that the databases
        // were not made.
        return;
    }
    if (!QDir().mkpath(dataFolder()) || !QDir().mkpath(userFolder())) {
        ADD_FAILURE() << "cannot make the folders under " << dir_.path().toStdString();
        return;
    }
    QString error;
    // && stops at the first failure, so `error` tells of the database that could not be made.
    ok_ = createTableDatabase(dataDatabase(), TableDatabase::DataFolder, &error) &&
          createTableDatabase(userDatabase(), TableDatabase::UserFolder, &error);
    if (!ok_)
        ADD_FAILURE() << error.toStdString();
}

QString TestDatabases::filePath(const QString& name) const {
    return dir_.filePath(name);
}

QString TestDatabases::programFolder() const {
    return filePath(QStringLiteral("Bin"));
}

QString TestDatabases::dataFolder() const {
    return dataFolderOf(dir_.path());
}

QString TestDatabases::userFolder() const {
    return userFolderOf(dir_.path());
}

QString TestDatabases::dataDatabase() const {
    return TableStore::dataDatabasePath(dataFolder());
}

QString TestDatabases::userDatabase() const {
    return TableStore::userDatabasePath(userFolder());
}

StoreOpenResult TestDatabases::open(TableStore& store, const StoreOpenOptions& options) const {
    return openProgramTree(store, dir_.path(), options);
}

StoreOpenResult TestDatabases::openWritable(TableStore& store, bool withRouteTable) const {
    StoreOpenOptions options;
    options.writableDataFolder = true;
    options.withRouteTable = withRouteTable;
    return open(store, options);
}

void TestDatabases::fill(const std::function<void(TableStore& writer)>& rows) const {
    TableStore writer;
    const StoreOpenResult opened = openWritable(writer);
    if (!opened.ok) {
        ADD_FAILURE() << opened.error.toStdString();
        return;
    }
    // One transaction for each database, the user one inside the data one. The inner result
    // becomes the answer of the outer callback, so a failed user transaction is passed on as false
    // instead of being lost.
    const WriteResult written = writer.transaction(TableDatabase::DataFolder, [&] {
        return writer
            .transaction(TableDatabase::UserFolder,
                         [&] {
                             rows(writer);
                             return true;
                         })
            .ok;
    });
    if (!written.ok)
        ADD_FAILURE() << "the rows were not kept: " << written.error.toStdString();
}

std::unique_ptr<FilledDatabases>
filledDatabases(const std::function<void(TableStore& writer)>& rows) {
    // Members are destroyed in reverse order, so the store goes before the temporary folder that
    // holds its files.
    auto filled = std::make_unique<FilledDatabases>();
    filled->databases.fill(rows);
    // The writer was local to fill() and is gone by now, so this store is opened on the finished
    // rows.
    const StoreOpenResult opened = filled->databases.open(filled->store);
    if (!opened.ok)
        ADD_FAILURE() << opened.error.toStdString();
    return filled;
}

void appendRow(TableStore& store, const QString& table, const FieldValues& values) {
    const WriteResult result = store.append(table, values);
    if (!result.ok)
        ADD_FAILURE() << table.toStdString() << ": " << result.error.toStdString();
}

} // namespace m27::test
