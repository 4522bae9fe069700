/*
 * Turns text into integers and reals and pads text into fixed-width columns. The readers check the
 * form of the whole text first, so a partly numeric text yields no value instead of its leading
 * digits. readInt answers 0 for such text, while readStrictInt and readReal answer an empty
 * optional, which lets a caller tell a real 0 from bad input. Both integer readers share readHex
 * and readDecimalInt, and the padding functions that take numbers build on padLeft and
 * zeroPadLeft.
 */
#include "core/text_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace m27 {

namespace {

// ASCII digits only: QChar::isDigit would also accept full-width digits, which the arithmetic on
// u'0' cannot convert.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// "$" and hexadecimal digits. The value is a 32-bit pattern, so "$FFFFFFFF"
// reads as -1; more than 32 significant bits is no value.
std::optional<qint64> readHex(const QString& text) {
    // A lone "$" has no digits and is no value.
    if (text.size() < 2 || text.at(0) != u'$')
        return std::nullopt;
    quint64 value = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const int digit = hexValue(text.at(i));
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + quint64(digit);
        // Tested after every digit, so the 64-bit accumulator cannot overflow however long the
        // text is. Leading zeros are not counted: "$000000001" is still 1.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // Going through qint32 extends the sign: "$80000000" becomes -2147483648, while "$7FFFFFFF"
    // stays 2147483647.
    return qint64(qint32(quint32(value)));
}

// Decimal digits with an optional sign, exactly, without going through a
// double so that every 64-bit value keeps all its digits.
std::optional<qint64> readDecimalInt(const QString& text, qsizetype begin, qsizetype end) {
    // Reads the half-open range [begin, end); spaces inside it are rejected, so callers skip them
    // first.
    bool negative = false;
    if (begin < end && (text.at(begin) == u'+' || text.at(begin) == u'-')) {
        negative = text.at(begin) == u'-';
        ++begin;
    }
    if (begin == end)
        return std::nullopt;
    // Accumulate as a negative number: its range is one wider.
    qint64 value = 0;
    const qint64 lowest = std::numeric_limits<qint64>::min();
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text.at(i);
        if (!isDigit(c))
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // True when value * 10 - digit would fall below the lowest value; it is tested beforehand
        // because signed overflow is undefined. With value -922337203685477580, digit 8 gives
        // exactly -2^63 and passes, while digit 9 moves the truncated limit to -922337203685477579
        // and is refused.
        if (value < (lowest + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // 2^63 has no positive counterpart in 64 bits, so negating it would overflow;
        // "-9223372036854775808" is valid, the same digits without the minus are not.
        if (value == lowest)
            return std::nullopt;
        return -value;
    }
    return value;
}

} // namespace

qint64 readInt(const QString& text) {
    if (text.isEmpty())
        return 0;
    // Tested before spaces are skipped, so " $10" goes on to the decimal check, fails there and
    // gives 0.
    if (text.at(0) == u'$')
        return readHex(text).value_or(0);

    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;

    // Check the whole form before converting anything, so that "12,5" or
    // "1e3x" are rejected rather than read up to the first odd character.
    qsizetype i = begin;
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype mantissaDigits = 0;
    while (i < end && isDigit(text.at(i))) {
        ++i;
        ++mantissaDigits;
    }
    bool fractional = false;
    if (i < end && text.at(i) == u'.') {
        fractional = true;
        ++i;
        while (i < end && isDigit(text.at(i))) {
            ++i;
            ++mantissaDigits;
        }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (mantissaDigits == 0)
        return 0;
    if (i < end && (text.at(i) == u'E' || text.at(i) == u'e')) {
        fractional = true;
        ++i;
        if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < end && isDigit(text.at(i))) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return 0;
    }
    if (i != end)
        return 0;

    // Whole numbers bypass double, which is exact only up to 2^53. An exponent counts as
    // fractional even when the result is whole, so "1e3" takes the path below and gives 1000.
    if (!fractional)
        return readDecimalInt(text, begin, end).value_or(0);

    // The form is plain ASCII now; from_chars is independent of the process
    // locale, which may use another decimal separator.
    std::string ascii = text.mid(begin, end - begin).toStdString();
    // from_chars accepts a leading minus but no plus. front() is valid because at least one digit
    // was counted above.
    if (ascii.front() == '+')
        ascii.erase(0, 1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ptr != ascii.data() + ascii.size())
        return 0;
    if (ec == std::errc::result_out_of_range) {
        // Too small to matter truncates to 0 anyway; too large is no value.
        return 0;
    }
    if (ec != std::errc())
        return 0;
    const double truncated = std::trunc(value);
    // 2^63 is exactly representable; every double below it and at or above
    // -2^63 fits.
    if (!(truncated < 9223372036854775808.0 && truncated >= -9223372036854775808.0))
        return 0;
    return qint64(truncated);
}

std::optional<qint64> readStrictInt(const QString& text) {
    if (!text.isEmpty() && text.at(0) == u'$')
        return readHex(text);
    // Only leading spaces are skipped; a trailing space reaches readDecimalInt and makes the text
    // no integer.
    qsizetype begin = 0;
    while (begin < text.size() && text.at(begin) == u' ')
        ++begin;
    return readDecimalInt(text, begin, text.size());
}

std::optional<double> readReal(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    qsizetype i = begin;
    // Advances i past a run of digits and returns the run's length, so mantissa and exponent can
    // each be checked for having digits.
    auto digits = [&] {
        const qsizetype from = i;
        while (i < end && text.at(i) >= u'0' && text.at(i) <= u'9')
            ++i;
        return i - from;
    };
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype mantissaDigits = digits();
    if (i < end && text.at(i) == u'.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < end && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    bool ok = false;
    const double value = QStringView(text).mid(begin, end - begin).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "12.7" with width 4 becomes "0012". The zeros go in front of a minus sign too: "-5" becomes
// "00-5".
QString zeroPadNumberText(const QString& text, int width) {
    return zeroPadLeft(QString::number(readInt(text)), width);
}

QString formatNumberField(const QString& text, int width) {
    const int fieldWidth = qMax(width, 0);
    QString field;
    const std::optional<qint64> strict = readStrictInt(text);
    // The strict reading decides whether a value is shown, so "12.5" and "12 " both end as "0"
    // although readInt would accept them.
    if (strict && *strict != 0) {
        // all_of is true for an empty range, so the empty text takes this branch as well.
        field = QString::number(readInt(text));
    } else if (std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; })) {
        field = QString(qMin(fieldWidth, 20), u' ');
    } else {
        field = QStringLiteral("0");
    }
    // padLeft widens short fields and left() cuts long ones: with width 3, "7" becomes "  7" and
    // 12345 becomes "123". A negative width was raised to 0 and gives an empty field.
    return padLeft(field, fieldWidth).left(fieldWidth);
}

QString padLeft(const QString& text, int width) {
    // Also covers zero and negative widths, so the count of fill characters below is never
    // negative.
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u' ') + text;
}

QString padNumberLeft(qint64 value, int width) {
    return padLeft(QString::number(value), width);
}

QString zeroPadLeft(const QString& text, int width) {
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u'0') + text;
}

QString zeroPadNumber(qint64 value, int width) {
    return zeroPadLeft(QString::number(value), width);
}

QString padRight(const QString& text, int width) {
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), u' ');
}

QString textOrDefault(const QString& text, const QString& defaultText) {
    return text.isEmpty() ? defaultText : text;
}

} // namespace m27
