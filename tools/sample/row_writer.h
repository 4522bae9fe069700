#pragma once

#include "data/table_store.h"

#include <QString>
#include <vector>

// Appends the rows of one table through the store in batches, so that a
// large sample never holds a whole table in memory.
namespace m27::sample {

class RowWriter {
public:
    RowWriter(TableStore& store, QString table, int batch = 2000);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    void add(FieldValues row);
    // Writes what is buffered; false (with error()) when the store refused.
    bool flush();
    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    qint64 count() const { return count_; }

private:
    TableStore& store_;
    QString table_;
    int batch_;
    std::vector<FieldValues> rows_;
    QString error_;
    qint64 count_ = 0;
};

} // namespace m27::sample
