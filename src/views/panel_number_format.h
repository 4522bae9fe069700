#pragma once

#include <QString>

// Fixed-decimal number texts of the data panels. The census values come as
// binary reals (a length in tenths, an intersection density), and the panel
// shows them rounded the way the users' printed tables are: half away from
// zero on the decimal digits, so 2.25 shows as 2.3, not as the 2.2 of a
// round-half-even printf.
namespace m27 {

// The value with `decimals` digits after the point (none for 0), padded on the
// left with blanks to at least `width` characters ("%5.1f": 2.25 -> "  2.3").
// A value that rounds to zero loses its minus sign.
QString formatFixed(double value, int decimals, int width = 0);

// The same with "," between every three digits of the integer part ("%7.0n":
// 12345 -> " 12,345").
QString formatGrouped(double value, int decimals, int width = 0);

} // namespace m27
