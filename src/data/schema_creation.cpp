/*
 * Builds an empty database file by running, in one transaction, the create statements of the
 * tables assigned to the requested database, once the file is known to hold none.
 */
#include "data/schema_creation.h"

#include "data/sqlite_database.h"

namespace m27 {

bool createTableDatabase(const QString& path, TableDatabase database, QString* error) {
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::Access::Create, error))
        return false;
    QString listError;
    // An empty set could mean either no tables or a failed listing; listError tells the two apart
    // before anything is created.
    const QSet<QString> present = db.tableNamesUpper(&listError);
    if (!listError.isEmpty()) {
        if (error)
            *error = listError;
        return false;
    }
    if (!present.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 already holds tables").arg(path);
        return false;
    }
    if (!db.begin(error))
        return false;
    for (const TableDef& table : allTables()) {
        if (table.database != database)
            continue;
        for (const QString& statement : createStatements(table)) {
            if (!db.exec(statement, error)) {
                db.rollback();
                return false;
            }
        }
    }
    if (!db.commit(error)) {
        db.rollback();
        return false;
    }
    return true;
}

} // namespace m27
