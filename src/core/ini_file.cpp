/*
 * Holds a settings file as sections of lines, keeping the original text of each line beside the
 * key and value parsed from it. Loading goes through fromLines and saving through toLines, so
 * comments, blank lines and unknown entries come back out as they were read. The typed readers all
 * rest on value(), and the typed writers all end in writeString, the one place that changes lines.
 * Changes stay in memory until save is called.
 */
#include "core/ini_file.h"

#include <limits>
#include <utility>

namespace m27 {

namespace {

// Section and key names both match without regard to case.
bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Replaces every character that code page 932 lacks with "?", remembering the
// first one in `replaced`. Damaged bytes read as U+FFFD, so a line carried over
// from a damaged file needs this too.
QString encodableText(const QString& line, QString& replaced) {
    if (cp932::canEncode(line))
        return line;
    QString result;
    result.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        QString ch(line.at(i));
        // A surrogate pair is tested as one character, so it yields one "?" and is remembered
        // whole.
        if (line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate())
            ch += line.at(++i);
        if (cp932::canEncode(ch)) {
            result += ch;
        } else {
            if (replaced.isEmpty())
                replaced = ch;
            result += QLatin1Char('?');
        }
    }
    return result;
}

} // namespace

bool IniFile::load(const QString& path) {
    const cp932::ReadResult read = cp932::readLines(path);
    *this = read.ok ? fromLines(read.lines) : IniFile();
    // After a failed read the object is empty, whatever it held before, and each reader then
    // returns its default.
    return read.ok;
}

IniFile IniFile::fromLines(const QStringList& lines) {
    IniFile file;
    // Collects the lines that precede the first header. Its empty header text is the mark by which
    // toLines adds no line for it and findSection passes over it. It also ensures that last()
    // below has a section to return.
    file.sections_.append(Section{});
    for (const QString& text : lines) {
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // A "[" without a closing "]" does not open a section; the line is kept as an ordinary
            // one in the current section.
            if (close > 0) {
                file.sections_.append(Section{trimmed.mid(1, close - 1).trimmed(), text, {}});
                continue;
            }
        }
        Line line{text, {}, {}};
        if (!trimmed.startsWith(QLatin1Char(';'))) {
            const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
            // Splits at the first "=", so "A = b=c" has key "A" and value "b=c". A line that
            // starts with "=" gets no key and is carried along as text only.
            if (equals > 0) {
                line.key = trimmed.left(equals).trimmed();
                line.value = trimmed.mid(equals + 1).trimmed();
            }
        }
        file.sections_.last().lines.append(line);
    }
    return file;
}

QStringList IniFile::toLines() const {
    QStringList lines;
    for (const Section& section : sections_) {
        if (!section.header.isEmpty())
            lines.append(section.header);
        for (const Line& line : section.lines)
            lines.append(line.text);
    }
    return lines;
}

cp932::WriteResult IniFile::save(const QString& path) const {
    QStringList lines = toLines();
    QString replaced;
    // Works on the copy from toLines, so the values in memory keep the characters that the file
    // cannot hold.
    for (QString& line : lines)
        line = encodableText(line, replaced);
    cp932::WriteResult result = cp932::writeLines(path, lines);
    result.unencodable = replaced;
    return result;
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    // The first of several sections with the same name wins, for reading and writing alike;
    // findKey treats repeated keys the same way.
    for (const Section& section : sections_) {
        if (!section.header.isEmpty() && sameName(section.name, name))
            return &section;
    }
    return nullptr;
}

IniFile::Section* IniFile::findSection(const QString& name) {
    // std::as_const selects the const overload; without it this function would call itself
    // forever. Casting the const away is sound because this object is not const here. The pointer
    // leads into sections_, so appending a section may invalidate it.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniFile::Line* IniFile::findKey(const Section& section, const QString& key) {
    for (const Line& line : section.lines) {
        if (!line.key.isEmpty() && sameName(line.key, key))
            return &line;
    }
    return nullptr;
}

bool IniFile::hasSection(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return value(section, key).has_value();
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const Line* line = findKey(*found, key);
    if (!line)
        return std::nullopt;
    return line->value;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& defaultValue) const {
    // A key that is present with nothing after "=" returns the empty text, not the default.
    return value(section, key).value_or(defaultValue);
}

// Accepts an optional sign followed by decimal digits and nothing else: "12a", a lone "-" and an
// empty text all give no value.
std::optional<qint64> IniFile::parseInteger(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulated as a negative number so that the smallest value fits too.
    qint64 result = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Tests before multiplying, since signed overflow is undefined. With -922337203685477580
        // accumulated, a further 8 reaches exactly the lowest value and passes, while a 9 is
        // refused.
        if (result < (lowest + digit) / 10)
            return std::nullopt;
        result = result * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart in qint64, so it is valid only with a minus
        // sign.
        if (result == lowest)
            return std::nullopt;
        result = -result;
    }
    return result;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    // Read in 64 bits first, so that a number too large for int is noticed and replaced by the
    // default instead of being cut down.
    const qint64 number = readInteger64(section, key, defaultValue);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return defaultValue;
    return int(number);
}

qint64 IniFile::readInteger64(const QString& section, const QString& key,
                              qint64 defaultValue) const {
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    const std::optional<qint64> number = parseInteger(*text);
    // Any nonzero number counts as true; text that is not a number, such as "true", gives the
    // default.
    return number ? *number != 0 : defaultValue;
}

StoredColor IniFile::readColor(const QString& section, const QString& key,
                               StoredColor defaultValue) const {
    const qint64 number = readInteger64(section, key, defaultValue);
    if (number < 0 || number > kMaxStoredColor)
        return defaultValue;
    return StoredColor(number);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // A line break in a value would open a new line in the file.
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // fromLines trims values too, so the value in memory equals what a reload would give.
    oneLine = oneLine.trimmed();

    Section* found = findSection(section);
    if (!found) {
        sections_.append(Section{section, QLatin1Char('[') + section + QLatin1Char(']'), {}});
        // Taken only after the append, which may move the sections in memory.
        found = &sections_.last();
    }
    for (Line& line : found->lines) {
        if (!line.key.isEmpty() && sameName(line.key, key)) {
            // The key keeps the spelling the file gave it.
            line.value = oneLine;
            // The line is rebuilt, so spaces around "=" in the file disappear once its key is
            // written.
            line.text = line.key + QLatin1Char('=') + oneLine;
            return;
        }
    }
    // After the section's last non-blank line, so that blank lines that
    // separate it from the next section stay where they are.
    qsizetype at = found->lines.size();
    // With the lines "A=1", "" and "", the new key goes in at index 1. A section holding only
    // blank lines gets it at index 0.
    while (at > 0 && found->lines.at(at - 1).text.trimmed().isEmpty())
        --at;
    found->lines.insert(at, Line{key + QLatin1Char('=') + oneLine, key, oneLine});
}

void IniFile::writeInteger(const QString& section, const QString& key, qint64 value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeColor(const QString& section, const QString& key, StoredColor value) {
    writeInteger(section, key, value);
}

} // namespace m27
