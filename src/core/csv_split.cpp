/*
 * Walks the line once, toggling a quote flag and cutting a field at each comma outside quotes,
 * then pads to a fixed count.
 */
#include "core/csv_split.h"

#include "core/text_trim.h"

namespace m27 {

QStringList splitCsvLine(const QString& line, int lastIndex) {
    if (lastIndex < 0)
        return {};
    const qsizetype capacity = qsizetype(lastIndex) + 1;
    QStringList fields;
    fields.reserve(capacity);

    bool quoted = false;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i < line.size() && fields.size() < capacity; ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields.append(removeCommasAndQuotes(line.mid(fieldStart, i - fieldStart)));
            fieldStart = i + 1;
        }
    }
    // Still below capacity, the rest of the line is the last field: "a,b" with lastIndex 3 gives
    // a, b and two empty entries.
    if (fields.size() < capacity)
        fields.append(removeCommasAndQuotes(line.mid(fieldStart)));
    while (fields.size() < capacity)
        fields.append(QString());
    return fields;
}

} // namespace m27
