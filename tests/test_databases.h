#pragma once

#include "data/table_store.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Program trees with both databases for the tests that need tables.
namespace m27::test {

// Opens `store` on the databases of a program tree laid out as installed:
// <root>/H27Data and <root>/Bin/TBData.
StoreOpenResult openProgramTree(TableStore& store, const QString& root,
                                const StoreOpenOptions& options = {});

// A temporary program tree with both databases, each holding every table of
// its folder and no rows. A database that cannot be made is reported as a
// test failure; ok() then is false.
class TestDatabases {
public:
    TestDatabases();
    TestDatabases(const TestDatabases&) = delete;
    TestDatabases& operator=(const TestDatabases&) = delete;

    bool ok() const { return ok_; }
    // A path under the root of the tree.
    QString filePath(const QString& name) const;
    QString programFolder() const; // <root>/Bin
    QString dataFolder() const;    // <root>/H27Data
    QString userFolder() const;    // <root>/Bin/TBData
    QString dataDatabase() const;
    QString userDatabase() const;

    StoreOpenResult open(TableStore& store, const StoreOpenOptions& options = {}) const;
    // Every table writable, as the sample generator opens them.
    StoreOpenResult openWritable(TableStore& store, bool withRouteTable = false) const;

    // Runs `rows` on a writable store of its own, in one transaction per
    // file so that many small writes stay quick.
    void fill(const std::function<void(TableStore& writer)>& rows) const;

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

// Test databases filled once and a store kept open on them for reading: the
// shape of the fixtures that each test program builds once.
struct FilledDatabases {
    TestDatabases databases;
    TableStore store;
};
std::unique_ptr<FilledDatabases>
filledDatabases(const std::function<void(TableStore& writer)>& rows);

// Appends one row; a failure to write it is reported as a test failure and
// the test goes on.
void appendRow(TableStore& store, const QString& table, const FieldValues& values);

} // namespace m27::test
