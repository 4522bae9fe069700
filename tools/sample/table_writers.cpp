#include "table_writers.h"

namespace m27::sample {

RowWriter& TableWriters::operator[](const QString& table) {
    auto it = writers_.find(table);
    if (it == writers_.end())
        it = writers_.emplace(table, std::make_unique<RowWriter>(store_, table)).first;
    return *it->second;
}

QString TableWriters::finish() {
    QString error;
    for (auto& [name, writer] : writers_) {
        writer->flush();
        if (error.isEmpty() && !writer->ok())
            error = writer->error();
    }
    return error;
}

} // namespace m27::sample
