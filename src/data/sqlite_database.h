#pragma once

#include "data/sqlite_statement.h"

#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace m27 {

// One database file, with a cache of prepared statements per SQL text: the
// map runs the same few lookups millions of times.
class SqliteDatabase {
public:
    enum class Access {
        ReadWrite, // an existing file, written where the write guard allows
        Create,    // the file is created when it does not exist
    };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens an existing file, or creates it with Access::Create. A file that is
    // no database, or whose pages are cut short, gives an error, not a crash.
    bool open(const QString& path, Access access, QString* error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }

    // Names of the tables the file holds.
    QSet<QString> tableNamesUpper(QString* error) const;

    // Lets statements write only to the tables named (upper case); every other
    // table, and every change of the schema, is refused when the statement is
    // prepared. Passing nothing lifts the guard.
    void setWritableTables(std::optional<QSet<QString>> tablesUpper);
    bool isWriteGuarded() const { return writable_.has_value(); }

    // A prepared statement lent from the cache; it goes back, reset, when the
    // lease ends. A statement still in use (a walk that looks up the same
    // shape of row inside its loop) is never lent twice: a new one is made.
    class Lease {
    public:
        Lease() = default;
        ~Lease();
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        bool isValid() const { return statement_ && statement_->isValid(); }
        SqliteStatement& statement() { return *statement_; }
        // Layout of the result columns from `firstColumn` on, made once per
        // cached statement.
        std::shared_ptr<const RowLayout> layout(int firstColumn);

    private:
        friend class SqliteDatabase;
        struct Entry {
            SqliteStatement statement;
            std::shared_ptr<const RowLayout> layout;
            int layoutFirstColumn = -1;
        };
        SqliteDatabase* owner_ = nullptr;
        quint64 generation_ = 0;
        QString sql_;
        std::unique_ptr<Entry> entry_;
        SqliteStatement* statement_ = nullptr;
        void release();
    };

    Lease prepare(const QString& sql, QString* error);

    // Runs SQL without results (schema statements, pragmas).
    bool exec(const QString& sql, QString* error);

    // Write guard text for the last refused statement, or empty.
    QString refusedWriteMessage() const { return refused_; }

    // Nested transactions: begin() ... commit() or rollback().
    bool begin(QString* error);
    bool commit(QString* error);
    void rollback();

    QString errorMessage() const;
    qint64 changes() const;
    qint64 lastInsertRowId() const;

private:
    static int authorize(void* self, int action, const char* a, const char* b, const char* c,
                         const char* d);
    void finalizeCache();

    sqlite3* db_ = nullptr;
    QString path_;
    quint64 generation_ = 1;
    std::unordered_map<QString, std::vector<std::unique_ptr<Lease::Entry>>> idle_;
    std::optional<QSet<QString>> writable_;
    QString refused_;
};

// Checks the first page of a database file: its signature, page size and the
// page count it records against the file's length. An empty file passes (it
// is an empty database).
bool checkDatabaseFileHeader(const QString& path, QString* error);

} // namespace m27
