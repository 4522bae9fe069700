#pragma once

#include <QString>
#include <QStringList>

namespace m27 {

// Splits one CSV line into the fields 0..lastIndex, the way every import and
// the parameter file read their lines. The result always has lastIndex + 1
// entries (none when lastIndex is negative); callers index it from 0 to
// lastIndex, and entries after the last field of a short line are empty.
//
// Double quotes only switch the meaning of commas: a comma inside quotes does
// not end a field but is removed with the quotes, so a quoted "1,234" reads
// 1234. Spaces around fields are kept. Text after field lastIndex is ignored.
QStringList splitCsvLine(const QString& line, int lastIndex);

} // namespace m27
