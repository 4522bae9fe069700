/*
 * Turns a double into fixed-decimal text by working on its decimal digits as a string. Both public
 * functions go through formatNumber and differ only in the grouping flag. It prints the absolute
 * value in exponent form, cuts and rounds the digit string by hand, then puts commas, point, sign
 * and padding back.
 */
#include "views/panel_number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace m27 {

namespace {

// Eighteen significant digits cover every double exactly enough to round on
// the decimal digits without the binary representation showing through
// (2.35 is 2.35000000000000009 and rounds up, as it reads).
constexpr int kSignificantDigits = 18;

QString formatNumber(double value, int decimals, int width, bool grouped) {
    // Infinity and NaN have no digits or exponent to take apart, so Qt's own text for them is
    // padded and returned.
    if (!std::isfinite(value))
        return QString::number(value).rightJustified(width, u' ');
    decimals = qMax(decimals, 0);

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    // buffer is "d.ddd...de[+-]xx": the first digit, the point, the rest.
    std::string digits(1, buffer[0]);
    const char* exponentMark = std::strchr(buffer, 'e');
    digits.append(static_cast<const char*>(buffer) + 2, exponentMark);
    int pointPos = std::atoi(exponentMark + 1) + 1; // digits before the point

    // Small values get leading zeros so that one digit stands before the point: 0.05 has exponent
    // -2 and pointPos -1, takes two zeros and becomes "005..." with pointPos 1.
    if (pointPos < 1) {
        digits.insert(0, size_t(1 - pointPos), '0');
        pointPos = 1;
    }
    const size_t keep = size_t(pointPos + decimals);
    if (digits.size() < keep) {
        digits.append(keep - digits.size(), '0');
    } else if (digits.size() > keep) {
        const bool roundUp = digits[keep] >= '5';
        digits.resize(keep);
        if (roundUp) {
            size_t i = keep;
            // The carry runs left through nines: 9.96 with one decimal keeps "99", which turns to
            // "00", gains a leading 1 and reads 10.0 because pointPos moves along.
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(0, 1, '1');
                ++pointPos;
            } else {
                ++digits[i - 1];
            }
        }
    }

    std::string integerPart = digits.substr(0, size_t(pointPos));
    const std::string fraction = digits.substr(size_t(pointPos));
    const size_t firstSignificant = integerPart.find_first_not_of('0');
    integerPart = firstSignificant == std::string::npos ? std::string("0")
                                                        : integerPart.substr(firstSignificant);
    if (grouped) {
        // Working from the right keeps the remaining positions valid: 1234567 gets commas at 4,
        // then at 1.
        for (int i = int(integerPart.size()) - 3; i > 0; i -= 3)
            integerPart.insert(size_t(i), 1, ',');
    }

    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    QString text = QString::fromLatin1(integerPart);
    if (!fraction.empty())
        text += u'.' + QString::fromLatin1(fraction);
    if (value < 0 && !zero)
        text.prepend(u'-');
    return text.rightJustified(width, u' ');
}

} // namespace

QString formatFixed(double value, int decimals, int width) {
    return formatNumber(value, decimals, width, false);
}

QString formatGrouped(double value, int decimals, int width) {
    return formatNumber(value, decimals, width, true);
}

} // namespace m27
