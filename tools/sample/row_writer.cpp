#include "row_writer.h"

namespace m27::sample {

RowWriter::RowWriter(TableStore& store, QString table, int batch)
    : store_(store), table_(std::move(table)), batch_(batch) {}

RowWriter::~RowWriter() {
    flush();
}

void RowWriter::add(FieldValues row) {
    rows_.push_back(std::move(row));
    ++count_;
    if (int(rows_.size()) >= batch_)
        flush();
}

bool RowWriter::flush() {
    if (rows_.empty() || !error_.isEmpty()) {
        rows_.clear();
        return error_.isEmpty();
    }
    const WriteResult r = store_.appendRows(table_, rows_);
    rows_.clear();
    if (!r.ok)
        error_ = table_ + QStringLiteral(": ") + r.error;
    return r.ok;
}

} // namespace m27::sample
