#pragma once

#include "row_writer.h"

#include <map>
#include <memory>

// One row writer per table of a database, made when first asked for.
namespace m27::sample {

class TableWriters {
public:
    explicit TableWriters(SqliteDatabase& db) : db_(db) {}

    RowWriter& operator[](const QString& table);
    // The first error of any writer, or empty.
    QString finish();

private:
    SqliteDatabase& db_;
    std::map<QString, std::unique_ptr<RowWriter>> writers_;
};

} // namespace m27::sample
