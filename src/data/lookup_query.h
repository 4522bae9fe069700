#pragma once

#include "data/table_row.h"
#include "data/table_schema.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace m27 {

class TableStore;

// The first row of a fixed SELECT with bound values, or nothing (also when
// the statement fails: a lookup that cannot answer finds nothing). The store
// keeps the prepared statement per SQL text, so the lookups that run once per
// section of a draw pass the same text every time.
std::optional<TableRow> queryFirstRow(const TableStore& store, TableDatabase database,
                                      const QString& sql, const QVariantList& values = {});

} // namespace m27
