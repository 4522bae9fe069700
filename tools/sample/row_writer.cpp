/*
 * Stores rows in one table through prepared inserts, each kept under its ordered list of field
 * indices so that rows of the same shape share a statement. Rows come in through add, which works
 * out that list for each row, or through a Columns object, which does so once and then binds by
 * position. Both ways end in run. The first failure stays in error_ and later rows are skipped, so
 * a caller can write many rows and then look at ok() once.
 */
#include "row_writer.h"

#include <sqlite3.h>

namespace m27::sample {

RowWriter::RowWriter(SqliteDatabase& db, const TableDef* def, QString table)
    : db_(db), def_(def), table_(std::move(table)) {
    // With an error set from the start, add returns early and Columns never gets a statement, so
    // the null def_ is not dereferenced.
    if (!def_)
        error_ = QStringLiteral("unknown table %1").arg(table_);
}

int RowWriter::statementFor(const std::vector<int>& fields) {
    // Order counts in the key: {0,2} and {2,0} get separate statements, because values are bound
    // by position.
    auto it = bySignature_.find(fields);
    if (it != bySignature_.end())
        return it->second;
    QStringList names, marks;
    for (int f : fields) {
        names << QLatin1Char('"') + def_->fields[size_t(f)].name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    // SQLite has no syntax for an empty column list, so a row without fields needs DEFAULT VALUES.
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(def_->name)
            : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                  .arg(def_->name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QString error;
    auto p = std::make_unique<Prepared>();
    p->statement = SqliteStatement::prepare(db_.handle(), sql, true, &error);
    if (!p->statement.isValid())
        fail(error);
    statements_.push_back(std::move(p));
    const int index = int(statements_.size()) - 1;
    bySignature_.emplace(fields, index);
    return index;
}

void RowWriter::fail(const QString& error) {
    // Keeps only the first message; later ones may just follow from it.
    if (error_.isEmpty())
        error_ = table_ + QStringLiteral(": ") + error;
}

void RowWriter::bindValue(Prepared& p, int column, int field, const QVariant& value) {
    QVariant stored;
    const FieldDef& def = def_->fields[size_t(field)];
    if (!toStoredValue(def.type, value, &stored)) {
        fail(QStringLiteral("%1 cannot hold the value \"%2\"").arg(def.name, value.toString()));
        return;
    }
    // Columns count from 0 here, but SQLite numbers its parameters from 1.
    if (!p.statement.bind(column + 1, stored))
        fail(p.statement.errorMessage());
}

void RowWriter::run(Prepared& p) {
    if (p.statement.isValid() && p.statement.step() == SqliteStatement::Step::Error)
        fail(p.statement.errorMessage());
    // SQLite refuses new bindings on a stepped statement until it is reset, so this must come
    // before the next row.
    p.statement.reset();
    ++count_;
}

void RowWriter::add(const FieldValues& row) {
    if (!ok())
        return;
    signature_.clear();
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        auto found = fieldIndexOf_.constFind(it.key());
        // Remembers each name's index, so the table definition is searched once per name.
        if (found == fieldIndexOf_.constEnd())
            found = fieldIndexOf_.insert(it.key(), def_->fieldIndex(it.key()));
        if (*found < 0) {
            fail(QStringLiteral("no field %1").arg(it.key()));
            return;
        }
        signature_.push_back(*found);
    }
    Prepared& p = *statements_[size_t(statementFor(signature_))];
    if (!p.statement.isValid())
        return;
    int column = 0;
    // The unchanged row is walked in the same order as above, so signature_[column] belongs to
    // this value.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it, ++column)
        bindValue(p, column, signature_[size_t(column)], it.value());
    run(p);
}

RowWriter::Columns::Columns(RowWriter& writer, std::initializer_list<const char*> fields)
    : writer_(writer) {
    if (!writer_.def_)
        return;
    for (const char* name : fields) {
        const int f = writer_.def_->fieldIndex(QLatin1String(name));
        if (f < 0)
            writer_.fail(QStringLiteral("no field %1").arg(QLatin1String(name)));
        fields_.push_back(f);
    }
    // After an unknown name statement_ stays -1, which keeps the -1 in fields_ from being used as
    // an index.
    if (writer_.ok())
        statement_ = writer_.statementFor(fields_);
}

RowWriter::Columns& RowWriter::Columns::integer(qint64 value) {
    if (statement_ < 0 || !writer_.ok())
        return *this;
    Prepared& p = *writer_.statements_[size_t(statement_)];
    const int field = fields_[size_t(next_)];
    // An integer field needs no conversion, so the QVariant is skipped.
    if (writer_.def_->fields[size_t(field)].type == FieldType::Integer)
        sqlite3_bind_int64(p.statement.handle(), next_ + 1, value);
    else
        writer_.bindValue(p, next_, field, QVariant(value));
    ++next_;
    return *this;
}

RowWriter::Columns& RowWriter::Columns::text(QByteArrayView utf8) {
    if (statement_ < 0 || !writer_.ok())
        return *this;
    Prepared& p = *writer_.statements_[size_t(statement_)];
    const int field = fields_[size_t(next_)];
    // A null data pointer stores NULL, while an empty view with a valid pointer stores empty text.
    if (utf8.data() == nullptr)
        sqlite3_bind_null(p.statement.handle(), next_ + 1);
    else if (writer_.def_->fields[size_t(field)].type == FieldType::Text)
        sqlite3_bind_text(p.statement.handle(), next_ + 1, utf8.data(), int(utf8.size()),
                          SQLITE_TRANSIENT);
    else
        writer_.bindValue(p, next_, field, QVariant(QString::fromUtf8(utf8)));
    ++next_;
    return *this;
}

RowWriter::Columns& RowWriter::Columns::text(const QString& value) {
    // Tested before converting, since QByteArray::constData() is not null even for a null string.
    if (value.isNull())
        return null();
    const QByteArray utf8 = value.toUtf8();
    return text(QByteArrayView(utf8.constData(), utf8.size()));
}

RowWriter::Columns& RowWriter::Columns::null() {
    if (statement_ >= 0 && writer_.ok())
        sqlite3_bind_null(writer_.statements_[size_t(statement_)]->statement.handle(), next_ + 1);
    ++next_;
    return *this;
}

void RowWriter::Columns::insert() {
    if (statement_ >= 0 && writer_.ok()) {
        // Two values for three fields fail here instead of storing a partial row.
        if (next_ != int(fields_.size()))
            writer_.fail(QStringLiteral("%1 values for %2 fields").arg(next_).arg(fields_.size()));
        else
            writer_.run(*writer_.statements_[size_t(statement_)]);
    }
    next_ = 0;
}

} // namespace m27::sample
