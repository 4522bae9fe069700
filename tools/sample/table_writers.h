#pragma once

#include "row_writer.h"

#include <map>
#include <memory>

// One row writer per table, made when first asked for.
namespace m27::sample {

class TableWriters {
public:
    explicit TableWriters(TableStore& store) : store_(store) {}

    RowWriter& operator[](const QString& table);
    // Flushes every writer; the first error, or empty.
    QString finish();

private:
    TableStore& store_;
    std::map<QString, std::unique_ptr<RowWriter>> writers_;
};

} // namespace m27::sample
