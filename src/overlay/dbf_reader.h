#pragma once

#include "overlay/polygon_file_import.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The attribute table (.dbf, dBASE) beside a shapefile, read with shapelib:
// its field descriptors and the texts of one field, record by record.
namespace m27 {

// How the table's texts are encoded. Code page 932 unless the table declares
// another through its .cpg file or its language driver byte.
enum class DbfEncoding { Cp932, Utf8, Latin1 };

// The encoding of a code page as shapelib reports it: the first line of the
// .cpg file ("UTF-8", "932", "SJIS", ...) or "LDID/<n>" for the header's
// language driver id. Unknown names, and the "ANSI" driver ids, mean the
// system code page 932.
DbfEncoding dbfEncodingOf(const QByteArray& codePage);

QString decodeDbfText(const QByteArray& bytes, DbfEncoding encoding);

// The field descriptors in file order; empty when the table cannot be opened.
std::optional<std::vector<PolygonFileField>> readDbfFields(const QString& dbfPath);

// One text per record of the field at `fieldIndex`, in record order, until a
// record cannot be read (deleted records included, so the n-th text stays
// with the n-th shape). Character fields keep their padding blanks as stored
// (a value is cut only at a zero byte, which some writers pad with); number
// fields ('N', 'F') give the number as written without its blanks; other
// types give empty texts. Empty for a negative or unknown field.
std::vector<QString> readDbfTexts(const QString& dbfPath, int fieldIndex);

} // namespace m27
