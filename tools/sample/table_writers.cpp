/*
 * Keeps the row writer made at a table's first use for later calls; finish() checks them in name
 * order and returns the first error.
 */
#include "table_writers.h"

namespace m27::sample {

RowWriter& TableWriters::operator[](const QString& table) {
    auto it = writers_.find(table);
    if (it == writers_.end())
        it = writers_.emplace(table, std::make_unique<RowWriter>(db_, findTable(table), table))
                 .first;
    return *it->second;
}

QString TableWriters::finish() {
    for (auto& [name, writer] : writers_) {
        if (!writer->ok())
            return writer->error();
    }
    return {};
}

} // namespace m27::sample
