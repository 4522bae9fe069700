#pragma once

#include "data/sqlite_database.h"
#include "data/table_row.h"
#include "data/table_schema.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace m27 {

// The database file of the data folder, holding every road-map and census
// table.
inline const QString kDataDatabaseFileName = QStringLiteral("H27Data.sqlite");
// The database file of the user table folder, holding the 13 user tables.
inline const QString kUserDatabaseFileName = QStringLiteral("TBData.sqlite");

// The table password of a deployment. The census tables were once opened with
// a fixed password registered at start; it now comes from the settings, with
// this value when the settings give none. The engine we use has no per-table
// password, so the store only keeps it in memory while the tables are open
// (see TableStore::setTablePassword); it is never written, logged or shown.
inline const QString kDefaultTablePassword = QString();

struct StoreOpenOptions {
    // Also expect and open the route-plate table (in-house route-table switch).
    bool withRouteTable = false;
    // Let every data-folder table be written. Only the sample generator and
    // the importer of delivered data ask for this; the viewer writes no
    // data-folder table but the unplaced-section table.
    bool writableDataFolder = false;
};

struct StoreOpenResult {
    bool ok = false; // both files open and every expected table present
    QString error;   // what failed, for the log; the engine's text is never shown
    // Expected tables that a file lacks: data-folder tables in the order they
    // are opened, then user tables in the order of the required-file check.
    QStringList missingTables;
    // Fields that an expected data-folder table lacks, as "TABLE.FIELD"
    // (checked when the data folder is opened for reading).
    QStringList missingFields;
    // Number fields of a data-folder table that hold text: declared as text,
    // or with text that is no number in the table's first rows.
    QStringList damagedFields;
};

struct WriteResult {
    bool ok = false;
    QString error;
    qint64 changes = 0;   // rows written by the last statement
    qint64 lastRowId = 0; // row id of the last row appended
    explicit operator bool() const { return ok; }
};

struct QueryResult {
    bool ok = false;
    QString error;
    std::vector<TableRow> rows;
    explicit operator bool() const { return ok; }
};

// Field values of a row to append or the fields to change in an edit, by
// field name.
using FieldValues = QVariantMap;

// Called for each row of a walk; returning false ends the walk.
using RowVisitor = std::function<bool(const TableRow& row)>;
using StatementVisitor = std::function<bool(const SqliteStatement& statement)>;

// The tables of the data folder and of the user table folder, over SQLite.
//
// Every read names the table and the index (empty for the primary index) and
// passes all or the leading fields of that index. Rows come back as values in
// index order; rows with equal index values come in key order, and rows with
// equal keys in the order they were stored. Nothing of an earlier read (no
// "current row") carries over to the next call.
//
// Every write is one transaction: a write that fails part-way leaves the
// table as it was. The data-folder tables refuse writes, except the
// unplaced-section table.
class TableStore {
public:
    TableStore() = default;
    ~TableStore();
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;

    static QString dataDatabasePath(const QString& dataFolder);
    static QString userDatabasePath(const QString& userFolder);

    // The table password of the deployment. SQLite offers no per-table
    // password and the files carry no encryption, so there is nothing to
    // unlock: the password is accepted so that the deployment setting keeps
    // its place, held in memory only while the store is open, and wiped on
    // close. Nothing is stored in the clear that was not before.
    void setTablePassword(const QString& password);
    bool hasTablePassword() const { return !password_.isEmpty(); }

    // Opens the data-folder database and the user database and checks that
    // each holds its expected tables. On any failure both are closed again and
    // the result says why.
    StoreOpenResult open(const QString& dataFolder, const QString& userFolder,
                         const StoreOpenOptions& options = {});
    void close();
    bool isOpen() const { return data_.isOpen() && user_.isOpen(); }

    // The last failure of a read (reads that fail return no row).
    QString lastError() const { return lastError_; }
    // What a failed write says: its own message, or the last error when it
    // carries none.
    QString errorOf(const WriteResult& written) const {
        return written.error.isEmpty() ? lastError_ : written.error;
    }

    // --- Reads -------------------------------------------------------------

    // The first row, in index order, whose leading index fields equal `key`.
    std::optional<TableRow> find(const QString& table, const QVariantList& key,
                                 const QString& index = {}) const;
    // The first row whose index value is not below `key` (compared field by
    // field, only as many fields as given).
    std::optional<TableRow> findNearest(const QString& table, const QVariantList& key,
                                        const QString& index = {}) const;
    // Every row from the nearest key on, in index order, until `visit`
    // returns false. An empty key starts at the first row.
    bool walkFrom(const QString& table, const QVariantList& key, const QString& index,
                  const RowVisitor& visit) const;
    // Every row whose leading index fields equal `key`, in index order.
    bool walkEqual(const QString& table, const QVariantList& key, const QString& index,
                   const RowVisitor& visit) const;
    std::vector<TableRow> rowsEqual(const QString& table, const QVariantList& key,
                                    const QString& index = {}) const;
    std::optional<TableRow> first(const QString& table, const QString& index = {}) const;
    std::optional<TableRow> last(const QString& table, const QString& index = {}) const;
    qint64 rowCount(const QString& table) const;
    // The fields the stored table has, in stored order: those of its
    // definition and, for a table that accepts further fields, whatever else
    // was delivered. Empty when the table cannot be read.
    QStringList columnNames(const QString& table) const;
    // The stored field of that name, compared without regard to case, as the
    // table spells it; empty when the table has no such field. Lets a name
    // from a user table go into a statement only once it is known.
    QString storedFieldName(const QString& table, const QString& fieldName) const;

    // --- Writes (user tables and the unplaced-section table) ----------------

    WriteResult append(const QString& table, const FieldValues& values);
    // Appends all rows or none.
    WriteResult appendRows(const QString& table, const std::vector<FieldValues>& rows);
    // Changes the fields given of a row as read (by its row id).
    WriteResult edit(const QString& table, qint64 rowId, const FieldValues& values);
    // Changes the fields given of every row whose leading key fields equal
    // `key`.
    WriteResult editEqual(const QString& table, const QVariantList& key, const FieldValues& values);
    WriteResult remove(const QString& table, qint64 rowId);
    // Deletes every row whose leading key fields equal `key`.
    WriteResult removeEqual(const QString& table, const QVariantList& key);
    // Deletes every row of the table.
    WriteResult empty(const QString& table);

    // Runs `work` (which makes further calls on this store) as one
    // transaction of the database: it stands only when `work` returns true
    // and each of its writes succeeded; otherwise every change is undone and
    // the error is the failed write's, or that `work` gave up without one.
    WriteResult transaction(TableDatabase database, const std::function<bool()>& work);

    // --- SQL --------------------------------------------------------------

    // One SQL statement with '?' placeholders and the values for them, in
    // order. Values are always bound; never build the text from user input.
    QueryResult query(TableDatabase database, const QString& sql,
                      const QVariantList& values = {}) const;
    bool queryEach(TableDatabase database, const QString& sql, const QVariantList& values,
                   const RowVisitor& visit) const;
    // The same for readers of many rows that take the columns as stored: the
    // visitor reads the current row from the statement (false stops), and
    // nothing is made for a row it does not make itself.
    bool queryEachStatement(TableDatabase database, const QString& sql, const QVariantList& values,
                            const StatementVisitor& visit) const;
    // A statement without results (DELETE ... WHERE ...), in a transaction.
    WriteResult execute(TableDatabase database, const QString& sql,
                        const QVariantList& values = {});

private:
    struct Order;
    SqliteDatabase& databaseOf(TableDatabase database) const;
    const TableDef* tableDef(const QString& table, QString* error) const;
    // The definition of a table that may be written, or null with the reason
    // (unknown table, or a data-folder table that is read-only).
    const TableDef* writableTable(const QString& table, QString* error) const;
    bool resolveOrder(const TableDef& def, const QString& index, int keyCount, Order* order,
                      QString* error) const;
    bool walk(const QString& table, const QVariantList& key, const QString& index, bool nearest,
              bool descending, int limit, const RowVisitor& visit) const;
    // Prepares and binds the statement and hands each result row to
    // `visitRow` (false stops); a failure is kept in lastError_.
    bool stepEach(SqliteDatabase& db, const QString& sql, const QVariantList& values,
                  const std::function<bool(SqliteDatabase::Lease&)>& visitRow) const;
    bool runSelect(SqliteDatabase& db, const QString& sql, const QVariantList& values,
                   bool tableRows, const RowVisitor& visit) const;
    WriteResult runWrite(SqliteDatabase& db, const QString& sql, const QVariantList& values);
    bool convertValues(const TableDef& def, const FieldValues& values, QStringList* fields,
                       QVariantList* bound, QString* error) const;
    // "field = ?" for the leading key fields, with the key values to bind.
    bool keyConditions(const TableDef& def, const QVariantList& key, QStringList* conditions,
                       QVariantList* bound, QString* error) const;
    // "field = ?" for each field to change, with the values to bind.
    bool fieldAssignments(const TableDef& def, const FieldValues& values, QStringList* assignments,
                          QVariantList* bound, QString* error) const;
    static QVariant storedKeyValue(const TableDef& def, const QString& fieldName,
                                   const QVariant& value);
    WriteResult fail(const QString& error);

    mutable SqliteDatabase data_;
    mutable SqliteDatabase user_;
    mutable QString lastError_;
    int failedWrites_ = 0; // lets a transaction see a failed write inside it
    QString password_;
};

// Converts a value to the form in which a field of that type is stored.
// Returns false when a text meant for a number field is no number.
bool toStoredValue(FieldType type, const QVariant& value, QVariant* stored);

} // namespace m27
