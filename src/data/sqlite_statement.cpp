/*
 * Wraps one SQLite prepared statement, from compiling its SQL through binding and stepping to
 * copying out rows. Preparing yields an empty object on failure, and most calls on such an object
 * answer with false, zero or an error. Values are bound before the first step, columns are read
 * while a step has just reported a row, and a reset makes the statement ready for other values.
 * The sole state is the SQLite handle, owned by one object at a time and finalized with it.
 */
#include "data/sqlite_statement.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>
#include <utility>

namespace m27 {

SqliteStatement::~SqliteStatement() {
    if (handle_)
        sqlite3_finalize(handle_);
}

// The source is left with a null handle, so its destructor finalizes nothing and the statement has
// a single owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalize the handle and then keep the dangling pointer.
    if (this != &other) {
        if (handle_)
            sqlite3_finalize(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

SqliteStatement SqliteStatement::prepare(sqlite3* db, const QString& sql, bool persistent,
                                         QString* error) {
    if (!db) {
        if (error)
            *error = QStringLiteral("the database is not open");
        return {};
    }
    // Kept in a named variable because `tail` points into these bytes and is still read after the
    // prepare call.
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* handle = nullptr;
    const char* tail = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for long, which
    // affects how it allocates memory for it.
    const int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &handle, &tail);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(handle);
        return {};
    }
    // SQLite reports success with a null handle for text that is empty or holds only blanks or
    // comments, so this case needs its own check.
    if (!handle) {
        if (error)
            *error = QStringLiteral("the SQL holds no statement");
        return {};
    }
    // Takes ownership before the tail is checked, so the early return below finalizes the handle.
    SqliteStatement statement(handle);
    // SQLite compiles just the first statement and leaves `tail` behind it. "SELECT 1; ;" passes,
    // while "SELECT 1; SELECT 2" is refused instead of silently dropping the second part. The loop
    // ends at the terminating zero of the byte array.
    if (tail) {
        // Only blanks and semicolons may follow the statement.
        for (const char* p = tail; *p; ++p) {
            if (*p != ' ' && *p != ';' && *p != '\t' && *p != '\r' && *p != '\n') {
                if (error)
                    *error = QStringLiteral("the SQL holds more than one statement");
                return {};
            }
        }
    }
    return statement;
}

int SqliteStatement::parameterCount() const {
    return handle_ ? sqlite3_bind_parameter_count(handle_) : 0;
}

bool SqliteStatement::bindAll(const QVariantList& values, QString* error) {
    if (!handle_)
        return false;
    // SQLite treats an unbound parameter as NULL, so a short list would run and give wrong results
    // without any error.
    if (values.size() != parameterCount()) {
        if (error) {
            *error = QStringLiteral("the statement takes %1 values, %2 were given")
                         .arg(parameterCount())
                         .arg(values.size());
        }
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0. After a failure the values before it
        // stay bound until a reset.
        if (!bind(i + 1, values[i])) {
            if (error)
                *error = errorMessage();
            return false;
        }
    }
    return true;
}

// Chooses the SQLite storage class from the variant's type: whole numbers and booleans as
// integers, floating point as real, byte arrays as blobs, and the rest as UTF-8 text. Binding
// fails on a statement that has been stepped and not reset.
bool SqliteStatement::bind(int parameter, const QVariant& value) {
    if (!handle_)
        return false;
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(handle_, parameter);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(handle_, parameter, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(handle_, parameter, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(handle_, parameter, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the local array is
            // gone before the statement is stepped. The text cases below depend on the same copy.
            rc = sqlite3_bind_blob64(handle_, parameter, bytes.constData(),
                                     sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray text = storedDateTimeText(value.toDateTime()).toUtf8();
            rc = sqlite3_bind_text64(handle_, parameter, text.constData(),
                                     sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        case QMetaType::QDate: {
            // ISO form, such as 2015-04-01, so stored dates sort as text in calendar order.
            const QByteArray text = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text64(handle_, parameter, text.constData(),
                                     sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(handle_, parameter, text.constData(),
                                     sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    return rc == SQLITE_OK;
}

SqliteStatement::Step SqliteStatement::step() {
    if (!handle_)
        return Step::Error;
    const int rc = sqlite3_step(handle_);
    if (rc == SQLITE_ROW)
        return Step::Row;
    if (rc == SQLITE_DONE)
        return Step::Done;
    return Step::Error;
}

void SqliteStatement::reset() {
    if (!handle_)
        return;
    // The result is ignored because it only repeats an error of the last step. A reset keeps the
    // bound values, so they are cleared separately.
    sqlite3_reset(handle_);
    sqlite3_clear_bindings(handle_);
}

int SqliteStatement::columnCount() const {
    return handle_ ? sqlite3_column_count(handle_) : 0;
}

QString SqliteStatement::columnName(int column) const {
    return handle_ ? QString::fromUtf8(sqlite3_column_name(handle_, column)) : QString();
}

// Follows the type of the stored value, not the declared column type, so one column may give
// different variant types from row to row. NULL gives an invalid variant.
QVariant SqliteStatement::columnValue(int column) const {
    switch (sqlite3_column_type(handle_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(handle_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(handle_, column));
    case SQLITE_TEXT:
        // The dereference relies on the case label: storedText() has a value for a text column.
        return QVariant(QString::fromUtf8(*storedText(column)));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(handle_, column));
        // Copies the blob, since SQLite's pointer is valid only until the next step, reset or
        // finalize.
        return QVariant(QByteArray(data, sqlite3_column_bytes(handle_, column)));
    }
    default:
        return {};
    }
}

// Lets SQLite convert: the text "12" reads as 12, and NULL or text that is no number as 0.
// storedInteger() tells these cases apart.
qint64 SqliteStatement::columnInt64(int column) const {
    return handle_ ? qint64(sqlite3_column_int64(handle_, column)) : 0;
}

std::optional<qint64> SqliteStatement::storedInteger(int column) const {
    if (!handle_ || sqlite3_column_type(handle_, column) != SQLITE_INTEGER)
        return std::nullopt;
    return qint64(sqlite3_column_int64(handle_, column));
}

// The view points into SQLite's own memory and ends with the next step, reset or finalize, so a
// caller that keeps the text must copy it.
std::optional<QByteArrayView> SqliteStatement::storedText(int column) const {
    if (!handle_ || sqlite3_column_type(handle_, column) != SQLITE_TEXT)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
    return QByteArrayView(text, sqlite3_column_bytes(handle_, column));
}

// With `firstColumn` 1 and `rowIdColumn` 0, a result of four columns gives three values and takes
// the row id from the first. `layout` has to be built from the same `firstColumn`, or names and
// values shift against each other. A negative `rowIdColumn` gives the row id -1.
TableRow SqliteStatement::row(const std::shared_ptr<const RowLayout>& layout, int firstColumn,
                              int rowIdColumn) const {
    const int count = columnCount();
    QVector<QVariant> values;
    values.reserve(count - firstColumn);
    for (int c = firstColumn; c < count; ++c)
        values.push_back(columnValue(c));
    return TableRow(layout, std::move(values), rowIdColumn >= 0 ? columnInt64(rowIdColumn) : -1);
}

std::shared_ptr<const RowLayout> SqliteStatement::layout(int firstColumn) const {
    QStringList names;
    for (int c = firstColumn; c < columnCount(); ++c)
        names << columnName(c);
    return std::make_shared<const RowLayout>(std::move(names));
}

QString SqliteStatement::errorMessage() const {
    if (!handle_)
        return QStringLiteral("no statement");
    // SQLite keeps the message per connection, so it must be read before another call on the same
    // database replaces it.
    return QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(handle_)));
}

} // namespace m27
