#pragma once

#include "data/sqlite_database.h"
#include "data/table_schema.h"
#include "data/table_store.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

// Appends the rows of one table straight through prepared statements: one
// statement per set of fields, prepared once and run for every row that
// names the same fields. Values are stored as the table store stores them
// (a number for a text field becomes its text, and so on).
namespace m27::sample {

class RowWriter {
public:
    RowWriter(SqliteDatabase& db, const TableDef* def, QString table);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // A row by field name; the fields may differ from row to row.
    void add(const FieldValues& row);

    // The quick way for the large tables: the fields named once, then every
    // row gives its values in that order.
    class Columns {
    public:
        Columns(RowWriter& writer, std::initializer_list<const char*> fields);
        Columns& integer(qint64 value);
        Columns& text(QByteArrayView utf8); // ASCII or UTF-8
        Columns& text(const QString& value);
        Columns& null();
        // Stores the row of the values given since the last insert.
        void insert();

    private:
        RowWriter& writer_;
        int statement_ = -1;
        std::vector<int> fields_; // field index per column
        int next_ = 0;
    };

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    qint64 count() const { return count_; }

private:
    struct Prepared {
        SqliteStatement statement;
    };
    int statementFor(const std::vector<int>& fields);
    void bindValue(Prepared& p, int column, int field, const QVariant& value);
    void run(Prepared& p);
    void fail(const QString& error);

    SqliteDatabase& db_;
    const TableDef* def_;
    QString table_;
    std::vector<std::unique_ptr<Prepared>> statements_;
    std::map<std::vector<int>, int> bySignature_;
    QHash<QString, int> fieldIndexOf_;
    std::vector<int> signature_; // scratch
    QString error_;
    qint64 count_ = 0;
};

} // namespace m27::sample
