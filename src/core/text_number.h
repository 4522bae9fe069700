#pragma once

#include "core/rounding.h" // users of the number readers round with it

#include <QString>
#include <QtGlobal>
#include <optional>

// Reading numbers from text the way every input field, file and table text is
// read, and the fixed-width padding of list and file columns. Widths and
// lengths count UTF-16 code units; a width below the text's length never cuts
// it unless a function says so.
namespace m27 {

// Reads a number typed by the user or found in a file. The empty text gives 0;
// "$" followed by hexadecimal digits is a 32-bit value ("$FFFFFFFF" is -1);
// anything else is a decimal number with optional spaces around it, an
// optional sign, an optional decimal point and an optional exponent, truncated
// toward zero. Text that is no such number, a hexadecimal value wider than 32
// bits and a value outside the 64-bit range all give 0. The decimal separator
// is always "."; thousands separators are not accepted.
qint64 readInt(const QString& text);

// The strict integer form: optional leading spaces, an optional sign and
// decimal digits, or "$" and at most eight hexadecimal digits. Nothing else
// (no decimal point, no trailing characters). Empty when the text is not such
// an integer or does not fit in 64 bits.
std::optional<qint64> readStrictInt(const QString& text);

// A real number as a class bound or a value that is compared with bounds:
// optional blanks around it, an optional sign, decimal digits with an
// optional "." and an optional exponent ("1234 ", "-0.5", "1e3", ".5").
// Empty for anything else, for the empty text and for a value too large for
// a double.
std::optional<double> readReal(const QString& text);

// readInt(text) in decimal, with "0" in front up to `width` characters.
QString zeroPadNumberText(const QString& text, int width);

// Right-aligned numeric field of exactly `width` characters for the info
// panel: a non-zero integer shows its value, an empty or blank text shows
// blanks, and anything else (zero, decimals, words) shows "0". A value wider
// than the field keeps its first `width` characters.
QString formatNumberField(const QString& text, int width);

QString padLeft(const QString& text, int width);
QString padNumberLeft(qint64 value, int width);
QString zeroPadLeft(const QString& text, int width);
QString zeroPadNumber(qint64 value, int width);
QString padRight(const QString& text, int width);

// The text when it is not empty, else the default.
QString textOrDefault(const QString& text, const QString& defaultText);

} // namespace m27
