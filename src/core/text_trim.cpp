#include "core/text_trim.h"

#include <algorithm>

namespace m27 {

namespace {

constexpr char16_t kFullWidthSpace = u'\u3000';

QString trimWhere(const QString& text, bool (*drop)(QChar)) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text.at(begin)))
        ++begin;
    while (end > begin && drop(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isControlOrSpace(QChar c) {
    return c.unicode() <= u' ';
}

bool isAnySpace(QChar c) {
    return c == u' ' || c == kFullWidthSpace;
}

} // namespace

QString trimText(const QString& text) {
    // A text of nothing but blanks is empty, whatever the order of its
    // characters: the two passes below would keep a control character that
    // full-width spaces enclose ("\u3000\t\u3000").
    if (std::all_of(text.begin(), text.end(),
                    [](QChar c) { return isControlOrSpace(c) || c == kFullWidthSpace; }))
        return QString();
    // Otherwise two passes, as the settings and tables have always been read.
    return trimWhere(trimWhere(text, isControlOrSpace), isAnySpace);
}

QString removeFullWidthSpaces(const QString& text) {
    QString result = text;
    result.remove(QChar(kFullWidthSpace));
    return result;
}

QString removeCommasAndQuotes(const QString& text) {
    QString result = text;
    result.remove(u',');
    result.remove(u'"');
    return result;
}

} // namespace m27
