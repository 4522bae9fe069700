#pragma once

#include <QByteArray>
#include <QtGlobal>

// Reading fixed-size numbers out of a binary record, as the shapefile import
// does: the main file mixes big-endian header fields with little-endian
// coordinates.
namespace m27 {

// The four bytes at index..index+3 as a signed integer; with bigEndian the
// byte at index is the most significant, else the least. When the four bytes
// do not all lie inside the array (a truncated file), the result is 0 and
// nothing outside the array is read.
qint32 readInt32(const QByteArray& bytes, qsizetype index, bool bigEndian);

// The eight bytes at index..index+7 as an IEEE 754 double, byte order chosen
// the same way. Past the end of the array the result is 0.0.
double readDouble(const QByteArray& bytes, qsizetype index, bool bigEndian);

} // namespace m27
