#include "overlay/dbf_reader.h"

#include "core/cp932_codec.h"
#include "overlay/shapelib_handles.h"

namespace m27 {

namespace {

QByteArray normalisedName(const QByteArray& name) {
    QByteArray n = name.trimmed().toUpper();
    n.replace('-', "").replace('_', "").replace(' ', "");
    return n;
}

} // namespace

DbfEncoding dbfEncodingOf(const QByteArray& codePage) {
    const QByteArray name = normalisedName(codePage);
    if (name == "UTF8" || name == "65001")
        return DbfEncoding::Utf8;
    // Western European: the .cpg names and the language driver ids of code
    // page 1252 and ISO 8859-1.
    for (const char* latin :
         {"1252", "CP1252", "WINDOWS1252", "ISO88591", "88591", "LATIN1", "LDID/3"}) {
        if (name == latin)
            return DbfEncoding::Latin1;
    }
    // "932", "SJIS", "LDID/19" (code page 932), "LDID/87" (the system's
    // ANSI code page) and everything unknown.
    return DbfEncoding::Cp932;
}

QString decodeDbfText(const QByteArray& bytes, DbfEncoding encoding) {
    switch (encoding) {
    case DbfEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case DbfEncoding::Latin1:
        return QString::fromLatin1(bytes);
    case DbfEncoding::Cp932:
        break;
    }
    return cp932::decode(bytes);
}

std::optional<std::vector<PolygonFileField>> readDbfFields(const QString& dbfPath) {
    const DbfFile dbf = openDbf(dbfPath);
    if (!dbf)
        return std::nullopt;
    const DbfEncoding encoding = dbfEncodingOf(DBFGetCodePage(dbf.get()));
    std::vector<PolygonFileField> fields;
    const int count = DBFGetFieldCount(dbf.get());
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf.get(), i, name, &width, &decimals);
        PolygonFileField field;
        field.name = decodeDbfText(QByteArray(name), encoding);
        field.type = DBFGetNativeFieldType(dbf.get(), i);
        field.length = width;
        field.decimals = decimals;
        fields.push_back(field);
    }
    return fields;
}

std::vector<QString> readDbfTexts(const QString& dbfPath, int fieldIndex) {
    std::vector<QString> texts;
    if (fieldIndex < 0)
        return texts;
    const DbfFile dbf = openDbf(dbfPath);
    if (!dbf || fieldIndex >= dbf->nFields)
        return texts;
    const int offset = dbf->panFieldOffset[fieldIndex];
    const int width = dbf->panFieldSize[fieldIndex];
    // A header whose record length is shorter than its fields: the field
    // would lie beyond the record.
    if (offset < 0 || width < 0 || offset + width > dbf->nRecordLength)
        return texts;
    const char type = dbf->pachFieldType[fieldIndex];
    const DbfEncoding encoding = dbfEncodingOf(DBFGetCodePage(dbf.get()));
    const int records = DBFGetRecordCount(dbf.get());
    texts.reserve(std::size_t(std::max(records, 0)));
    for (int r = 0; r < records; ++r) {
        // The whole record as stored: shapelib's own attribute readers strip
        // the padding blanks that the names keep.
        const char* record = DBFReadTuple(dbf.get(), r);
        if (!record)
            break; // the file ends before its declared records
        QByteArray bytes(record + offset, width);
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        if (type == 'C')
            texts.push_back(decodeDbfText(bytes, encoding));
        else if (type == 'N' || type == 'F')
            texts.push_back(QString::fromLatin1(bytes.trimmed()));
        else
            texts.emplace_back();
    }
    return texts;
}

} // namespace m27
