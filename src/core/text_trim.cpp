#include "core/text_trim.h"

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
    // Two passes, as the settings and tables have always been read: a control
    // character inside a run of full-width spaces stays.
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
