/*
 * Opens the data-folder and user-folder SQLite files, checks them before use, and turns requests
 * by table, index and key into SQL. Keyed reads go through walk, which takes its order from
 * resolveOrder, then through runSelect and stepEach, where a visitor returning false ends the read
 * early. Writes by table name pass writableTable, have their values converted by toStoredValue,
 * and end in runWrite, which wraps each statement in begin and commit. Failed reads and writes
 * leave their cause in lastError_; failed writes also raise failedWrites_, by which transaction
 * notices a failure that its work ignored.
 */
#include "data/table_store.h"

#include <QDir>
#include <cmath>
#include <sqlite3.h>

namespace m27 {

namespace {

// Exempt from the read-only rule in two places that must agree: the set open gives to the data
// database, and the test in dataTableWritable.
const QString kUnplacedSectionTable = QStringLiteral("SCTUNPOS");

// Whether a declared column type gives the column text affinity, by the
// engine's rules: a type naming CHAR, CLOB or TEXT (and not INT) stores
// numbers as text.
bool declaresText(const char* declared) {
    // SQLite reports no declared type for a column created without one; such a column is judged by
    // its values alone.
    if (!declared)
        return false;
    // INT is tested first because it wins in the engine too: "VARCHAR(8)" counts as text,
    // "INTEGER" does not, and a type naming both INT and CHAR counts as a number.
    const QByteArray type = QByteArray(declared).toUpper();
    return !type.contains("INT") &&
           (type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"));
}

// The number fields of a delivered table that are no numbers: declared as
// text, or holding text that is no number in its first rows. The map would
// read each as 0 (every census road grey, every mesh a dot). As "TABLE.FIELD".
QStringList damagedNumberFields(SqliteDatabase& db, const TableDef& def) {
    QStringList names;
    for (const FieldDef& field : def.fields) {
        if (field.type == FieldType::Integer || field.type == FieldType::Real ||
            field.type == FieldType::Boolean)
            names << field.name;
    }
    // Without number fields the SELECT below would have an empty column list.
    if (names.isEmpty())
        return {};
    QStringList quoted;
    for (const QString& name : names)
        quoted << quotedIdentifier(name);
    QString error;
    // One statement serves both tests: its column declarations and its first 100 rows. open calls
    // this only after fieldsLacking has found every listed field, so the names can be selected.
    SqliteDatabase::Lease lease =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 LIMIT 100")
                       .arg(quoted.join(QStringLiteral(", ")), quotedIdentifier(def.name)),
                   &error);
    if (!lease.isValid())
        return {};
    SqliteStatement& statement = lease.statement();
    std::vector<bool> damaged(std::size_t(names.size()), false);
    // Declarations are known before the first step, so even a table without rows is judged by
    // them.
    for (int i = 0; i < int(names.size()); ++i)
        damaged[std::size_t(i)] = declaresText(sqlite3_column_decltype(statement.handle(), i));
    while (statement.step() == SqliteStatement::Step::Row) {
        for (int i = 0; i < int(names.size()); ++i) {
            // Text that is not blank marks the field. A column with number affinity has already
            // turned a text such as "12" into a number on storing, so text left there is no
            // number. Blank text passes as an empty field.
            const QVariant value = statement.columnValue(i);
            if (value.typeId() == QMetaType::QString && !value.toString().trimmed().isEmpty())
                damaged[std::size_t(i)] = true;
        }
    }
    QStringList result;
    for (int i = 0; i < int(names.size()); ++i) {
        if (damaged[std::size_t(i)])
            result << def.name + QLatin1Char('.') + names[i];
    }
    return result;
}

// The fields of the definition that the statement's result lacks, as
// "TABLE.FIELD".
QStringList fieldsLacking(const TableDef& def, const SqliteStatement& statement) {
    // Works from the column names of the prepared statement, so a table without rows is checked as
    // well. Both sides are upper-cased, as field names are compared without regard to case.
    QSet<QString> stored;
    for (int i = 0; i < statement.columnCount(); ++i)
        stored.insert(statement.columnName(i).toUpper());
    QStringList lacking;
    for (const FieldDef& field : def.fields) {
        if (!stored.contains(field.name.toUpper()))
            lacking << def.name + QLatin1Char('.') + field.name;
    }
    return lacking;
}

QString fieldList(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << quotedIdentifier(field);
    return quoted.join(QStringLiteral(", "));
}

// One mark for each value to bind: 3 gives "?, ?, ?". The count must equal the number of values
// passed to bindAll.
QString placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Bool is counted as a number, so true goes into an integer or real field as 1 instead of being
// parsed as text.
bool isNumberType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Told apart from the whole-number types because a floating value may have a fraction, which
// toStoredValue refuses for integer fields and shortens to 15 digits for text fields.
bool isFloatType(int typeId) {
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

} // namespace

// Brings a value into the form its column keeps: text, whole number, real or bytes, with
// date-times as text. True with an invalid QVariant means an empty field; false means the value
// does not fit the type, and *stored is then left untouched. Written values and key values both
// pass through here, so a key is compared in the form in which it was stored.
bool toStoredValue(FieldType type, const QVariant& value, QVariant* stored) {
    if (value.isNull() || !value.isValid()) {
        *stored = QVariant();
        return true;
    }
    const int typeId = value.typeId();
    switch (type) {
    case FieldType::Text:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 becomes "0.3", and 12.0
        // becomes "12".
        if (isFloatType(typeId))
            *stored = QString::number(value.toDouble(), 'g', 15);
        else if (typeId == QMetaType::Bool)
            *stored = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else if (typeId == QMetaType::QDateTime)
            *stored = storedDateTimeText(value.toDateTime());
        else if (typeId == QMetaType::QByteArray)
            *stored = QString::fromUtf8(value.toByteArray());
        else
            *stored = value.toString();
        return true;
    // Whole numbers and booleans share this path until the last step, where a boolean is reduced
    // to 0 or 1: 5 is kept as 5 in an integer field and as 1 in a boolean one.
    case FieldType::Integer:
    case FieldType::Boolean: {
        qint64 n = 0;
        if (isFloatType(typeId)) {
            // A fraction is refused, not rounded: 7.0 gives 7, 7.5 fails. Infinity equals its own
            // truncation, so it needs the isfinite test to be caught.
            const double d = value.toDouble();
            if (!std::isfinite(d) || d != std::trunc(d))
                return false;
            n = qint64(d);
        } else if (isNumberType(typeId)) {
            n = value.toLongLong();
        } else {
            // Blank text means an empty field, not 0. Other text must be a whole number
            // throughout, so "7" is taken and "7.0" is refused.
            const QString text = value.toString().trimmed();
            if (text.isEmpty()) {
                *stored = QVariant();
                return true;
            }
            bool ok = false;
            n = text.toLongLong(&ok);
            // The words count only for boolean fields; "true" for an integer field is refused.
            if (!ok && type == FieldType::Boolean) {
                if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                    n = 1;
                    ok = true;
                } else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                    n = 0;
                    ok = true;
                }
            }
            if (!ok)
                return false;
        }
        *stored = type == FieldType::Boolean ? QVariant(qint64(n != 0 ? 1 : 0)) : QVariant(n);
        return true;
    }
    case FieldType::Real: {
        if (isNumberType(typeId)) {
            *stored = value.toDouble();
            return true;
        }
        // The conversion does not follow the user's locale: "2.5" is taken, "2,5" is refused. As
        // with integers, blank text empties the field.
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            *stored = QVariant();
            return true;
        }
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            return false;
        *stored = d;
        return true;
    }
    case FieldType::DateTime: {
        QDateTime moment;
        if (typeId == QMetaType::QDateTime) {
            moment = value.toDateTime();
        } else if (typeId == QMetaType::QDate) {
            // A date without a time stands for the first moment of that day in local time.
            moment = value.toDate().startOfDay();
        } else {
            const QString text = value.toString().trimmed();
            if (text.isEmpty()) {
                *stored = QVariant();
                return true;
            }
            // Text is parsed and written out again below, so whatever form the parser accepts, the
            // column receives the one form that sorts in time order.
            moment = parseStoredDateTime(text);
        }
        if (!moment.isValid())
            return false;
        *stored = storedDateTimeText(moment);
        return true;
    }
    // Anything but a byte array is stored as the UTF-8 bytes of its text form.
    case FieldType::Blob:
        *stored = typeId == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
        return true;
    }
    // Each case above returns, so only a value outside the enumeration gets here.
    return false;
}

// How a read orders and selects the rows of one table.
struct TableStore::Order {
    QStringList keyFields;   // the fields the key values are compared with
    QStringList orderFields; // index fields, then key fields: the walk order
};

TableStore::~TableStore() {
    close();
}

QString TableStore::dataDatabasePath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(kDataDatabaseFileName);
}

QString TableStore::userDatabasePath(const QString& userFolder) {
    return QDir(userFolder).filePath(kUserDatabaseFileName);
}

// open begins with close, which clears the password, so one that is set before open does not
// outlast that call.
void TableStore::setTablePassword(const QString& password) {
    password_.fill(QChar(0));
    password_ = password;
}

// May be called on an open store, since it closes that first. It succeeds only if both files open,
// the user file passes its check, each expected table can be read and, unless the data folder is
// opened for writing, the data tables have their listed fields with numbers in the number fields.
StoreOpenResult TableStore::open(const QString& dataFolder, const QString& userFolder,
                                 const StoreOpenOptions& options) {
    close();
    StoreOpenResult result;
    // Each failure after the first close leaves through here, so a failed open leaves neither file
    // open. The returned result keeps the lists gathered so far. Messages that name user_.path()
    // are built before the call, while that file is still open.
    const auto failed = [&](const QString& error) {
        result.ok = false;
        result.error = error;
        data_.close();
        user_.close();
        return result;
    };

    QString error;
    if (!data_.open(dataDatabasePath(dataFolder), SqliteDatabase::Access::ReadWrite, &error))
        return failed(error);
    if (!user_.open(userDatabasePath(userFolder), SqliteDatabase::Access::ReadWrite, &error))
        return failed(error);

    // The user file is small: check it page by page. The data file may be
    // large; its first page and each table's first rows are checked below.
    const QueryResult check =
        query(TableDatabase::UserFolder, QStringLiteral("PRAGMA quick_check"));
    if (!check.ok)
        return failed(QStringLiteral("%1 is damaged: %2").arg(user_.path(), check.error));
    // quick_check answers a sound file with the single row "ok", otherwise with a row for each
    // problem found; the first of these goes into the message.
    if (check.rows.size() != 1 || check.rows.front().text(0) != QLatin1String("ok")) {
        return failed(
            QStringLiteral("%1 is damaged: %2")
                .arg(user_.path(), check.rows.empty() ? QString() : check.rows.front().text(0)));
    }
    // The map reads the data file heavily; a larger page cache pays off.
    data_.exec(QStringLiteral("PRAGMA cache_size = -65536"), nullptr);

    // The route table is demanded only when the option asks for it, so a data folder without it
    // still opens otherwise.
    QStringList expectedData = dataTableOpenOrder();
    expectedData << sectionEndTableNames();
    if (options.withRouteTable)
        expectedData << kRouteTableName;

    // Missing tables, missing fields and damaged fields are collected over all tables, so that one
    // attempt can report them together. False means only that the table list or a table could not
    // be read; after true the caller still has to look at the lists.
    const auto checkTables = [&](SqliteDatabase& db, const QStringList& expected) -> bool {
        QString listError;
        const QSet<QString> present = db.tableNamesUpper(&listError);
        // Without this test a failed listing would look like a database in which every table is
        // missing.
        if (!listError.isEmpty()) {
            error = listError;
            return false;
        }
        for (const QString& name : expected) {
            if (!present.contains(name.toUpper())) {
                result.missingTables << name;
                continue;
            }
            // Reading the first row finds a table whose pages are damaged.
            QString probeError;
            // Only an Error step counts as damage; a table without rows gives Done and passes.
            SqliteDatabase::Lease lease =
                db.prepare(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(quotedIdentifier(name)),
                           &probeError);
            if (!lease.isValid() || lease.statement().step() == SqliteStatement::Step::Error) {
                error =
                    QStringLiteral("table %1 cannot be read: %2")
                        .arg(name, lease.isValid() ? lease.statement().errorMessage() : probeError);
                return false;
            }
            // A delivered table has at least the fields read by name (the
            // census table may have more), and its number fields hold
            // numbers. The importer and the generator open the tables all
            // the same, so that a damaged table can be delivered again.
            if (&db == &data_ && !options.writableDataFolder) {
                // A name without a definition is skipped here, as there are no fields to compare
                // it with.
                if (const TableDef* def = findTable(name)) {
                    const QStringList lacking = fieldsLacking(*def, lease.statement());
                    result.missingFields << lacking;
                    // The lease holds no statement from here on, so the column names had to be
                    // read before it.
                    lease = {};
                    // The number check selects all number fields by name, which needs every one of
                    // them to be there.
                    if (lacking.isEmpty())
                        result.damagedFields << damagedNumberFields(db, *def);
                }
            }
        }
        return true;
    };
    // An unreadable data table ends the check at once; the user tables are then not looked at.
    if (!checkTables(data_, expectedData) || !checkTables(user_, userTableOrder()))
        return failed(error);
    // The error text names the first kind of trouble found, in the order tables, fields, damaged
    // numbers. The other lists can still be read from the result.
    if (!result.missingTables.isEmpty())
        return failed(QStringLiteral("tables missing: %1")
                          .arg(result.missingTables.join(QStringLiteral(", "))));
    if (!result.missingFields.isEmpty())
        return failed(QStringLiteral("fields missing: %1")
                          .arg(result.missingFields.join(QStringLiteral(", "))));
    if (!result.damagedFields.isEmpty())
        return failed(QStringLiteral("number fields holding text: %1")
                          .arg(result.damagedFields.join(QStringLiteral(", "))));

    // Comes last, once all checks have passed. From here writableTable refuses every data-folder
    // table but this one; with writableDataFolder no such limit is set.
    if (!options.writableDataFolder)
        data_.setWritableTables(QSet<QString>{kUnplacedSectionTable});
    result.ok = true;
    return result;
}

void TableStore::close() {
    data_.close();
    user_.close();
    // The password lives no longer than the open tables.
    password_.fill(QChar(0));
    password_.clear();
}

// Hands out a changeable database from a const method because reads, too, have to prepare and step
// statements.
SqliteDatabase& TableStore::databaseOf(TableDatabase database) const {
    return database == TableDatabase::DataFolder ? data_ : user_;
}

// Every access by table name starts here, so only defined tables are reached, and the SQL carries
// the name from the definition and not the caller's spelling. A null error pointer is accepted.
const TableDef* TableStore::tableDef(const QString& table, QString* error) const {
    const TableDef* def = findTable(table);
    if (!def && error)
        *error = QStringLiteral("unknown table %1").arg(table);
    return def;
}

// Works out which fields the key values are compared with and in which order the rows are walked.
// For an index (ROAD, KM) on a table keyed by (ID, KM), one key value gives the key field ROAD and
// the order ROAD, KM, ID.
bool TableStore::resolveOrder(const TableDef& def, const QString& index, int keyCount, Order* order,
                              QString* error) const {
    QStringList indexFields;
    // For a table without key fields this list is empty: such a table takes no key values on its
    // primary index and is walked by rowid alone.
    if (index.isEmpty()) {
        indexFields = def.keyFields;
    } else {
        const IndexDef* named = def.index(index);
        if (!named) {
            *error = QStringLiteral("table %1 has no index %2").arg(def.name, index);
            return false;
        }
        indexFields = named->fields;
    }
    // Fewer values than index fields are allowed and stand for the leading fields; more cannot be
    // matched to anything.
    if (keyCount > indexFields.size()) {
        *error = QStringLiteral("%1 key values given for an index of %2 fields on %3")
                     .arg(keyCount)
                     .arg(indexFields.size())
                     .arg(def.name);
        return false;
    }
    order->keyFields = indexFields.mid(0, keyCount);
    order->orderFields = indexFields;
    // The key fields break ties between equal index values. A key field that the index already
    // names is not repeated.
    for (const QString& key : def.keyFields) {
        if (!order->orderFields.contains(key, Qt::CaseInsensitive))
            order->orderFields << key;
    }
    return true;
}

// All keyed reads end here. An empty key selects the whole table, nearest starts at the key
// instead of matching it, and a limit of 0 means no limit. True says that the read ran, even if no
// row was found or the visitor stopped it; false leaves the cause in lastError_.
bool TableStore::walk(const QString& table, const QVariantList& key, const QString& index,
                      bool nearest, bool descending, int limit, const RowVisitor& visit) const {
    QString error;
    const TableDef* def = tableDef(table, &error);
    Order order;
    if (!def || !resolveOrder(*def, index, int(key.size()), &order, &error)) {
        lastError_ = error;
        return false;
    }

    // Converted as written values are, so that a QDateTime key, for instance, is compared as the
    // stored text.
    QVariantList bound;
    for (int i = 0; i < key.size(); ++i)
        bound << storedKeyValue(*def, order.keyFields[i], key[i]);

    QString sql = QStringLiteral("SELECT rowid, * FROM ") + quotedIdentifier(def->name);
    if (!key.isEmpty()) {
        // Several fields are compared as one row value, left to right: from key (5, 20) the walk
        // takes (5, 21) and (6, 1) but not (5, 19). Separate conditions on each field would lose
        // (6, 1), whose second value is below 20.
        if (nearest) {
            sql += key.size() == 1
                       ? QStringLiteral(" WHERE %1 >= ?")
                             .arg(quotedIdentifier(order.keyFields.front()))
                       : QStringLiteral(" WHERE (%1) >= (%2)")
                             .arg(fieldList(order.keyFields), placeholders(int(key.size())));
        } else {
            // In SQL an empty field equals nothing, not even another empty one, so rows with an
            // empty key field are not matched here.
            QStringList terms;
            for (const QString& field : order.keyFields)
                terms << quotedIdentifier(field) + QStringLiteral(" = ?");
            sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
        }
    }
    // The rowid comes last so that rows with equal values keep the order they were stored in.
    // Descending turns every term round, rowid included, which makes that walk the exact reverse:
    // of two tied rows with rowids 3 and 7, last returns 7.
    QStringList terms;
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    for (const QString& field : order.orderFields)
        terms << quotedIdentifier(field) + direction;
    terms << QStringLiteral("rowid") + direction;
    sql += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    // The true tells runSelect that column 0 is the rowid selected above and no field of the
    // table.
    return runSelect(databaseOf(def->database), sql, bound, true, visit);
}

// The loop under all reads that go row by row. A visitor returning false ends it as a success. On
// an error part-way, the rows before it have already been visited, so a caller that gathers rows
// must heed the result.
bool TableStore::stepEach(SqliteDatabase& db, const QString& sql, const QVariantList& values,
                          const std::function<bool(SqliteDatabase::Lease&)>& visitRow) const {
    QString error;
    SqliteDatabase::Lease lease = db.prepare(sql, &error);
    if (!lease.isValid() || !lease.statement().bindAll(values, &error)) {
        lastError_ = error;
        return false;
    }
    SqliteStatement& statement = lease.statement();
    for (;;) {
        const SqliteStatement::Step step = statement.step();
        if (step == SqliteStatement::Step::Done)
            return true;
        if (step == SqliteStatement::Step::Error) {
            lastError_ = statement.errorMessage();
            return false;
        }
        if (!visitRow(lease))
            return true;
    }
}

// Turns each step into a TableRow. For table reads column 0 supplies the row's identity and the
// fields start at column 1; for free queries the fields start at column 0 and there is no
// identity.
bool TableStore::runSelect(SqliteDatabase& db, const QString& sql, const QVariantList& values,
                           bool tableRows, const RowVisitor& visit) const {
    const int firstColumn = tableRows ? 1 : 0;
    std::shared_ptr<const RowLayout> layout;
    return stepEach(db, sql, values, [&](SqliteDatabase::Lease& lease) {
        // Built at the first row and shared by all later ones, so the field names are held once
        // for the whole read.
        if (!layout)
            layout = lease.layout(firstColumn);
        return visit(lease.statement().row(layout, firstColumn, tableRows ? 0 : -1));
    });
}

// Gives the first match in walk order when several rows share the key. No value means either no
// match or a failed read. These reads do not clear lastError_, so a text found there may stem from
// an earlier call.
std::optional<TableRow> TableStore::find(const QString& table, const QVariantList& key,
                                         const QString& index) const {
    std::optional<TableRow> found;
    walk(table, key, index, false, false, 1, [&](const TableRow& row) {
        found = row;
        return false;
    });
    return found;
}

// The row found need not have the key asked for: with keys 10, 20 and 30, asking for 15 gives 20,
// and asking for 31 gives nothing. Callers that need the exact key must compare it.
std::optional<TableRow> TableStore::findNearest(const QString& table, const QVariantList& key,
                                                const QString& index) const {
    std::optional<TableRow> found;
    walk(table, key, index, true, false, 1, [&](const TableRow& row) {
        found = row;
        return false;
    });
    return found;
}

// Does not stop where the key's own rows end but runs to the end of the table unless the visitor
// returns false.
bool TableStore::walkFrom(const QString& table, const QVariantList& key, const QString& index,
                          const RowVisitor& visit) const {
    return walk(table, key, index, true, false, 0, visit);
}

// With fewer values than the index has fields, this visits all rows that share those leading
// values, ordered by the remaining fields.
bool TableStore::walkEqual(const QString& table, const QVariantList& key, const QString& index,
                           const RowVisitor& visit) const {
    return walk(table, key, index, false, false, 0, visit);
}

// An empty result can mean no match or a failure; after an error part-way the rows read before it
// are still returned.
std::vector<TableRow> TableStore::rowsEqual(const QString& table, const QVariantList& key,
                                            const QString& index) const {
    std::vector<TableRow> rows;
    walk(table, key, index, false, false, 0, [&](const TableRow& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

std::optional<TableRow> TableStore::first(const QString& table, const QString& index) const {
    std::optional<TableRow> found;
    walk(table, {}, index, false, false, 1, [&](const TableRow& row) {
        found = row;
        return false;
    });
    return found;
}

// Walks backwards and stops after one row, so it needs no count and no pass over the table.
std::optional<TableRow> TableStore::last(const QString& table, const QString& index) const {
    std::optional<TableRow> found;
    walk(table, {}, index, false, true, 1, [&](const TableRow& row) {
        found = row;
        return false;
    });
    return found;
}

// 0 stands for an empty table and for a failed read alike; only the latter writes lastError_.
qint64 TableStore::rowCount(const QString& table) const {
    QString error;
    const TableDef* def = tableDef(table, &error);
    if (!def) {
        lastError_ = error;
        return 0;
    }
    qint64 count = 0;
    runSelect(databaseOf(def->database),
              QStringLiteral("SELECT COUNT(*) FROM ") + quotedIdentifier(def->name), {}, false,
              [&](const TableRow& row) {
                  count = row.integer(0);
                  return false;
              });
    return count;
}

// The names come from the prepared statement, without reading a row. They are those of the stored
// table, so they include fields that the definition does not list.
QStringList TableStore::columnNames(const QString& table) const {
    QString error;
    const TableDef* def = tableDef(table, &error);
    if (!def) {
        lastError_ = error;
        return {};
    }
    SqliteDatabase::Lease lease =
        databaseOf(def->database)
            .prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedIdentifier(def->name)),
                     &error);
    if (!lease.isValid()) {
        lastError_ = error;
        return {};
    }
    QStringList names;
    const int count = lease.statement().columnCount();
    for (int i = 0; i < count; ++i)
        names << lease.statement().columnName(i);
    return names;
}

// Searches the stored columns and not the definition, so the further fields of the census table
// are found too. The answer has the stored spelling; it is empty if there is no such column or the
// table cannot be read.
QString TableStore::storedFieldName(const QString& table, const QString& fieldName) const {
    const QString wanted = fieldName.trimmed();
    for (const QString& name : columnNames(table)) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

// Every failed write of this class has to leave through here. The counter is how transaction
// learns of it, so a write path that returned its own error without counting would let a
// surrounding transaction commit.
WriteResult TableStore::fail(const QString& error) {
    lastError_ = error;
    ++failedWrites_;
    WriteResult result;
    result.error = error;
    return result;
}

// Runs one changing statement in its own begin and commit. appendRows and transaction call it
// while their own begin on the same database is still open, so these pairs nest, and each begin
// here must be ended before returning, by commit or, on failure, by rollback.
WriteResult TableStore::runWrite(SqliteDatabase& db, const QString& sql,
                                 const QVariantList& values) {
    QString error;
    if (!db.begin(&error))
        return fail(error);
    WriteResult result;
    {
        // The block ends the lease before commit or rollback runs; SQLite can refuse a COMMIT
        // while a writing statement is unfinished.
        SqliteDatabase::Lease lease = db.prepare(sql, &error);
        if (lease.isValid() && lease.statement().bindAll(values, &error)) {
            if (lease.statement().step() == SqliteStatement::Step::Error)
                error = lease.statement().errorMessage();
            else
                result.ok = true;
        }
    }
    if (!result.ok) {
        db.rollback();
        return fail(error);
    }
    // Read straight after the statement, before anything else runs on this database. SQLite
    // remembers the last inserted rowid for the connection, so lastRowId tells something about
    // this write only if it was an INSERT.
    result.changes = db.changes();
    result.lastRowId = db.lastInsertRowId();
    if (!db.commit(&error)) {
        db.rollback();
        return fail(error);
    }
    return result;
}

QVariant TableStore::storedKeyValue(const TableDef& def, const QString& fieldName,
                                    const QVariant& value) {
    // A key value that does not fit the field's type is compared as given and
    // simply matches no row.
    const FieldDef* field = def.field(fieldName);
    QVariant stored;
    return field && toStoredValue(field->type, value, &stored) ? stored : value;
}

// Builds conditions on the leading fields of the primary key, with bound in the same order as the
// marks. An empty key is refused because editEqual and removeEqual would otherwise reach every
// row. On a two-field key, one value selects all rows that share the first field.
bool TableStore::keyConditions(const TableDef& def, const QVariantList& key,
                               QStringList* conditions, QVariantList* bound, QString* error) const {
    if (key.isEmpty() || key.size() > def.keyFields.size()) {
        *error = QStringLiteral("the key of %1 takes 1 to %2 values")
                     .arg(def.name)
                     .arg(def.keyFields.size());
        return false;
    }
    for (int i = 0; i < key.size(); ++i) {
        *conditions << quotedIdentifier(def.keyFields[i]) + QStringLiteral(" = ?");
        *bound << storedKeyValue(def, def.keyFields[i], key[i]);
    }
    return true;
}

bool TableStore::fieldAssignments(const TableDef& def, const FieldValues& values,
                                  QStringList* assignments, QVariantList* bound,
                                  QString* error) const {
    QStringList fields;
    if (!convertValues(def, values, &fields, bound, error))
        return false;
    // An UPDATE needs at least one assignment, so an empty set of values is an error here, while
    // appendRows accepts one.
    if (fields.isEmpty()) {
        *error = QStringLiteral("no field to change");
        return false;
    }
    for (const QString& field : fields)
        *assignments << quotedIdentifier(field) + QStringLiteral(" = ?");
    return true;
}

// Fills fields and bound in step, so that the n-th value belongs to the n-th name. The first
// unknown field or unfitting value stops it with the lists partly filled, and callers then discard
// them. Only fields of the definition are accepted, so further stored columns can be read but not
// written this way.
bool TableStore::convertValues(const TableDef& def, const FieldValues& values, QStringList* fields,
                               QVariantList* bound, QString* error) const {
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const FieldDef* field = def.field(it.key());
        if (!field) {
            *error = QStringLiteral("table %1 has no field %2").arg(def.name, it.key());
            return false;
        }
        QVariant stored;
        if (!toStoredValue(field->type, it.value(), &stored)) {
            *error = QStringLiteral("%1.%2 cannot hold the value \"%3\"")
                         .arg(def.name, field->name, it.value().toString());
            return false;
        }
        *fields << field->name;
        *bound << stored;
    }
    return true;
}

namespace {

// The unplaced-section table is the one data-folder table the viewer writes.
bool dataTableWritable(const TableDef& def, const SqliteDatabase& db) {
    // A data table passes if its database is not write-guarded, which is the case when open was
    // asked for a writable data folder.
    return def.database != TableDatabase::DataFolder || !db.isWriteGuarded() ||
           def.name.compare(kUnplacedSectionTable, Qt::CaseInsensitive) == 0;
}

} // namespace

// Looked up before any SQL is built, so a refused write starts no transaction. Unlike tableDef,
// this needs a valid error pointer.
const TableDef* TableStore::writableTable(const QString& table, QString* error) const {
    const TableDef* def = tableDef(table, error);
    if (def && !dataTableWritable(*def, databaseOf(def->database))) {
        *error = QStringLiteral("table %1 is read-only").arg(def->name);
        return nullptr;
    }
    return def;
}

WriteResult TableStore::append(const QString& table, const FieldValues& values) {
    return appendRows(table, {values});
}

// All rows go in or none: if the second of three fails, the first is taken back and the third is
// not tried. The result sums the changes and carries the rowid of the last row.
WriteResult TableStore::appendRows(const QString& table, const std::vector<FieldValues>& rows) {
    QString error;
    const TableDef* def = writableTable(table, &error);
    if (!def)
        return fail(error);
    SqliteDatabase& db = databaseOf(def->database);
    if (!db.begin(&error))
        return fail(error);
    WriteResult total;
    // Set beforehand so that an empty list of rows succeeds with no changes.
    total.ok = true;
    for (const FieldValues& values : rows) {
        QStringList fields;
        QVariantList bound;
        WriteResult one;
        if (!convertValues(*def, values, &fields, &bound, &error)) {
            one = fail(error);
        } else {
            // A row without values needs its own statement, because SQL allows no empty column
            // list; its fields take their defaults.
            const QString sql = fields.isEmpty()
                                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES")
                                          .arg(quotedIdentifier(def->name))
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quotedIdentifier(def->name), fieldList(fields),
                                               placeholders(int(fields.size())));
            one = runWrite(db, sql, bound);
        }
        // The failure was already counted by fail, here or inside runWrite, so the result is
        // passed on as it is.
        if (!one.ok) {
            db.rollback();
            return one;
        }
        total.changes += one.changes;
        total.lastRowId = one.lastRowId;
    }
    if (!db.commit(&error)) {
        db.rollback();
        return fail(error);
    }
    return total;
}

// Changes the one row whose rowId came with a TableRow. A row of a free query carries -1 and so
// does not name a stored row.
WriteResult TableStore::edit(const QString& table, qint64 rowId, const FieldValues& values) {
    QString error;
    const TableDef* def = writableTable(table, &error);
    QStringList assignments;
    QVariantList bound;
    if (!def || !fieldAssignments(*def, values, &assignments, &bound, &error))
        return fail(error);
    // Bound last because the WHERE mark follows those of the SET list.
    bound << rowId;
    WriteResult result =
        runWrite(databaseOf(def->database),
                 QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                     .arg(quotedIdentifier(def->name), assignments.join(QStringLiteral(", "))),
                 bound);
    // SQLite counts a matched row even if its values stay the same, so 0 means that the row is
    // gone. This counts as a failed write and makes a surrounding transaction roll back.
    if (result.ok && result.changes == 0)
        return fail(QStringLiteral("the row of %1 to change no longer exists").arg(def->name));
    return result;
}

WriteResult TableStore::editEqual(const QString& table, const QVariantList& key,
                                  const FieldValues& values) {
    QString error;
    const TableDef* def = writableTable(table, &error);
    QStringList conditions;
    QVariantList keyBound;
    QStringList assignments;
    QVariantList bound;
    // The key is checked before the values, and its values are bound last.
    if (!def || !keyConditions(*def, key, &conditions, &keyBound, &error) ||
        !fieldAssignments(*def, values, &assignments, &bound, &error))
        return fail(error);
    // Two changed fields and one key value, for example, give the marks SET, SET, WHERE, and so
    // the values must come in that order.
    bound << keyBound;
    // No matching row is a success with 0 changes here, unlike in edit.
    return runWrite(databaseOf(def->database),
                    QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                        .arg(quotedIdentifier(def->name), assignments.join(QStringLiteral(", ")),
                             conditions.join(QStringLiteral(" AND "))),
                    bound);
}

WriteResult TableStore::remove(const QString& table, qint64 rowId) {
    QString error;
    const TableDef* def = writableTable(table, &error);
    if (!def)
        return fail(error);
    // Deleting a row that is already gone succeeds with 0 changes.
    return runWrite(
        databaseOf(def->database),
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quotedIdentifier(def->name)), {rowId});
}

// Part of a key removes every row that shares those leading values.
WriteResult TableStore::removeEqual(const QString& table, const QVariantList& key) {
    QString error;
    const TableDef* def = writableTable(table, &error);
    QStringList conditions;
    QVariantList bound;
    if (!def || !keyConditions(*def, key, &conditions, &bound, &error))
        return fail(error);
    return runWrite(databaseOf(def->database),
                    QStringLiteral("DELETE FROM %1 WHERE %2")
                        .arg(quotedIdentifier(def->name), conditions.join(QStringLiteral(" AND "))),
                    bound);
}

// Clears all rows but keeps the table and its indexes. It is the one keyless delete, as
// removeEqual refuses an empty key.
WriteResult TableStore::empty(const QString& table) {
    QString error;
    const TableDef* def = writableTable(table, &error);
    if (!def)
        return fail(error);
    return runWrite(databaseOf(def->database),
                    QStringLiteral("DELETE FROM %1").arg(quotedIdentifier(def->name)), {});
}

// Groups the writes that work makes on one database. Writes to the other database are not covered
// by the rollback, yet a failure there abandons this transaction too, since the failure count is
// shared by the whole store.
WriteResult TableStore::transaction(TableDatabase database, const std::function<bool()>& work) {
    SqliteDatabase& db = databaseOf(database);
    QString error;
    if (!db.begin(&error))
        return fail(error);
    // Compared after work has run, so a failed write rolls everything back even if work ignored it
    // and returned true.
    const int failuresBefore = failedWrites_;
    const bool done = work();
    const bool writeFailed = failedWrites_ != failuresBefore;
    if (!done || writeFailed) {
        db.rollback();
        // Work that gave up after a failed write reports that write's cause,
        // not the giving up.
        return fail(writeFailed ? lastError_ : QStringLiteral("the transaction was abandoned"));
    }
    if (!db.commit(&error)) {
        db.rollback();
        return fail(error);
    }
    WriteResult result;
    result.ok = true;
    return result;
}

// Collects the whole result in memory; queryEach suits long results better. Rows read before an
// error stay in the result, so ok has to be tested first.
QueryResult TableStore::query(TableDatabase database, const QString& sql,
                              const QVariantList& values) const {
    QueryResult result;
    result.ok = runSelect(databaseOf(database), sql, values, false, [&](const TableRow& row) {
        result.rows.push_back(row);
        return true;
    });
    // Copied at once, because the next failing call replaces lastError_.
    if (!result.ok)
        result.error = lastError_;
    return result;
}

bool TableStore::queryEach(TableDatabase database, const QString& sql, const QVariantList& values,
                           const RowVisitor& visit) const {
    return runSelect(databaseOf(database), sql, values, false, visit);
}

// Passes the statement itself, without building a TableRow for each row. Its values belong to the
// current step only, so the visitor must take what it needs before returning.
bool TableStore::queryEachStatement(TableDatabase database, const QString& sql,
                                    const QVariantList& values,
                                    const StatementVisitor& visit) const {
    return stepEach(databaseOf(database), sql, values,
                    [&](SqliteDatabase::Lease& lease) { return visit(lease.statement()); });
}

// Binds the values as given, without toStoredValue; a date, for instance, must already be in its
// stored text form.
WriteResult TableStore::execute(TableDatabase database, const QString& sql,
                                const QVariantList& values) {
    return runWrite(databaseOf(database), sql, values);
}

} // namespace m27
