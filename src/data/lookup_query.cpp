/*
 * Fetches a query's first row: the callback copies it and returns false to stop, and without rows
 * the result stays empty.
 */
#include "data/lookup_query.h"

#include "data/table_store.h"

namespace m27 {

std::optional<TableRow> queryFirstRow(const TableStore& store, TableDatabase database,
                                      const QString& sql, const QVariantList& values) {
    std::optional<TableRow> found;
    store.queryEach(database, sql, values, [&](const TableRow& row) {
        found = row;
        return false;
    });
    return found;
}

} // namespace m27
