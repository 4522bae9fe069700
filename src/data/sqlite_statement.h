#pragma once

#include "data/table_row.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace m27 {

// One prepared SQL statement, finalized when it goes out of scope. Values are
// always bound, never written into the SQL text.
class SqliteStatement {
public:
    enum class Step { Row, Done, Error };

    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* handle) : handle_(handle) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Prepares one statement. SQL that holds more than one statement is
    // refused, so that text in it can never run a second command.
    static SqliteStatement prepare(sqlite3* db, const QString& sql, bool persistent,
                                   QString* error);

    bool isValid() const { return handle_ != nullptr; }
    sqlite3_stmt* handle() const { return handle_; }

    // Binds the values to the parameters 1, 2, ... in order. The count must
    // match the statement's.
    bool bindAll(const QVariantList& values, QString* error);
    bool bind(int parameter, const QVariant& value);
    int parameterCount() const;

    Step step();
    // Makes the statement ready to run again and drops its bound values.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The stored value: qint64, double, QString, QByteArray or an invalid
    // QVariant for an empty field.
    QVariant columnValue(int column) const;
    qint64 columnInt64(int column) const;
    // The integer the column stores, or nothing when it stores another type
    // (text, a real, a blob or nothing): the caller then reads columnValue.
    std::optional<qint64> storedInteger(int column) const;
    // The bytes of a column that stores text (UTF-8), valid until the next
    // step; nothing when it stores another type.
    std::optional<QByteArrayView> storedText(int column) const;

    // Reads the current result row. `firstColumn` skips leading columns (the
    // row id); `rowIdColumn` gives the row id's column or -1.
    TableRow row(const std::shared_ptr<const RowLayout>& layout, int firstColumn,
                 int rowIdColumn) const;
    // The layout of the result columns from `firstColumn` on.
    std::shared_ptr<const RowLayout> layout(int firstColumn) const;

    // The engine's text for the last failure on this statement's connection.
    QString errorMessage() const;

private:
    sqlite3_stmt* handle_ = nullptr;
};

} // namespace m27
