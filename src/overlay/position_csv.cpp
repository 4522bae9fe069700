#include "overlay/position_csv.h"

#include "core/csv_split.h"
#include "core/datum_table.h"
#include "core/dms.h"
#include "core/mesh_code.h"
#include "core/text_number.h"
#include "export/cp932_export_file.h"

#include <cmath>

namespace m27 {

namespace {

constexpr int kLastCsvField = 254;  // a line is read up to its 255th field
constexpr int kNameOnlyColumns = 3; // latitude, longitude, name
constexpr int kStyledColumns = 11;  // and the eight style columns
constexpr int kExportProgressRows = 2000;

// Indexes of the fields of a line.
enum Field {
    Latitude = 0,
    Longitude,
    Name,
    // From here to Fill the indexes hold only for a file with style columns. Without them index 3
    // is already the first item column.
    FontSize,
    FontColor,
    FontName,
    FontStyle,
    PointerSize,
    PointerColor,
    Shape,
    Fill,
};

// Every check a line goes through, in order; each failure adds one row.
// Returns whether the line passed.
bool checkPositionLine(const QStringList& fields, int lineNumber, bool fileHasStyles,
                       ImportErrorList& list) {
    // The list still holds the rows of earlier lines, so only growth from this mark tells that the
    // present line failed.
    const std::size_t before = list.rows.size();
    const auto reject = [&](const char* message) {
        list.rows.push_back({fields[Latitude], fields[Longitude], fields[Name], lineNumber,
                             QString::fromUtf8(message)});
    };
    // A zero is looked for with the program's number reader, so a text that
    // is no number is also reported as 0 before it is reported as no number.
    if (readInt(fields[Latitude]) == 0)
        reject("緯度で0が入力");
    if (readInt(fields[Longitude]) == 0)
        reject("経度で0が入力");
    if (!readReal(fields[Latitude]) || !readReal(fields[Longitude]))
        reject("緯度、経度が整数または実数以外");
    if (fields[Name].isEmpty())
        reject("位置名が未入力");
    else if (fields[Name].size() > kMostPositionNameLength)
        reject("位置名は30Byte以内で入力");
    // Without style columns these indexes hold item values, which must not be judged as sizes or
    // shapes.
    if (fileHasStyles) {
        // The range is tested on the 64-bit value, before styleOfLine narrows it to int, so a huge
        // number is refused here and cannot wrap into the range.
        const auto outside = [&fields](Field field, int low, int high) {
            const qint64 value = readInt(fields[field]);
            return value < low || value > high;
        };
        if (outside(FontSize, 1, 99))
            reject("フォントサイズは1以上100未満で入力");
        if (outside(PointerSize, 1, 10))
            reject("ポインタサイズは1以上10以下で入力");
        if (outside(Shape, 0, 2))
            reject("ポインタ形状は0～2で入力");
        if (outside(Fill, 0, 1))
            reject("ポインタ塗り潰しは0～1で入力");
    }
    return list.rows.size() == before;
}

// Expects a line that passed checkPositionLine with styles on: sizes, shape and fill are then in
// range and their casts to int lose nothing.
PositionMarkerStyle styleOfLine(const QStringList& fields) {
    PositionMarkerStyle style;
    style.fontSize = int(readInt(fields[FontSize]));
    style.fontColor = StoredColor(readInt(fields[FontColor]));
    style.fontName = fields[FontName];
    style.fontStyle = zeroPadNumber(readInt(fields[FontStyle]), 4); // "101" is "0101"
    style.pointerSize = int(readInt(fields[PointerSize]));
    style.pointerColor = StoredColor(readInt(fields[PointerColor]));
    style.shape = int(readInt(fields[Shape]));
    style.filled = readInt(fields[Fill]) != 0;
    return style;
}

// The Tokyo-datum position of a line that passed the checks. The file's
// values count only to seven decimals, as an exported file holds them.
LatLon positionOfLine(const QStringList& fields, bool worldDatum, const DatumTable& datum) {
    // 35.68333333 becomes "035.6833333" here and is read back as 35.6833333 below. The datum step
    // in between works on these texts in place.
    QString latitude = formatPositionDegrees(readReal(fields[Latitude]).value_or(0));
    QString longitude = formatPositionDegrees(readReal(fields[Longitude]).value_or(0));
    // Outside every entry of the table the position stays as read.
    if (worldDatum)
        datum.jgdTextsToTokyo(latitude, longitude);
    return {readReal(latitude).value_or(0), readReal(longitude).value_or(0)};
}

} // namespace

QStringList positionCsvFixedHeadings() {
    return {QStringLiteral("緯度"),      QStringLiteral("経度"),         QStringLiteral("位置名"),
            QStringLiteral("ﾌｫﾝﾄｻｲｽﾞ"),  QStringLiteral("ﾌｫﾝﾄｶﾗｰ"),      QStringLiteral("ﾌｫﾝﾄ名"),
            QStringLiteral("ﾌｫﾝﾄｽﾀｲﾙ"),  QStringLiteral("ﾎﾟｲﾝﾀｻｲｽﾞ"),    QStringLiteral("ﾎﾟｲﾝﾀｶﾗｰ"),
            QStringLiteral("ﾎﾟｲﾝﾀ形状"), QStringLiteral("ﾎﾟｲﾝﾀ塗り潰し")};
}

// The sign is kept out of the zero padding and put in front at the end: -5.5 gives "-005.5000000",
// one character longer than 5.5 gives.
QString formatPositionDegrees(double degrees) {
    // Three integer digits, the point and seven decimals.
    const QString digits = zeroPadLeft(QString::number(std::fabs(degrees), 'f', 7), 11);
    // True when every character but the point is "0". -0.00000001 rounds to "000.0000000", 10
    // zeros in 11 characters, and so gets no minus sign.
    const bool zero = digits.count(QLatin1Char('0')) == digits.size() - 1;
    return degrees < 0 && !zero ? QLatin1Char('-') + digits : digits;
}

PositionMarkerKey meshPointOfLatLon(double latitude, double longitude) {
    const WorldPoint world = worldOfTokyoLatLon(latitude, longitude);
    const MeshLocalPoint point = meshLocalOfWorld(world.x, world.y);
    PositionMarkerKey key;
    key.meshCode = point.meshCode;
    key.x = point.x;
    key.y = point.y;
    return key;
}

PositionImportResult importPositionMarkers(TableStore& store, const QString& path,
                                           const PositionImportOptions& options,
                                           const DatumTable& datum,
                                           const PositionImportProgress& progress) {
    const int fixedColumns = options.fileHasStyles ? kStyledColumns : kNameOnlyColumns;
    QStringList itemNames;

    const auto importLine = [&](int lineNumber, const QString& line, ImportErrorList& list) {
        const QStringList fields = splitCsvLine(line, kLastCsvField);
        if (lineNumber == 1 && fields[Latitude] == QStringLiteral("緯度")) {
            for (int i = fixedColumns; i <= kLastCsvField && !fields[i].isEmpty(); ++i)
                itemNames << fields[i];
            return true;
        }
        if (!checkPositionLine(fields, lineNumber, options.fileHasStyles, list))
            return true;

        const LatLon position = positionOfLine(fields, options.worldDatum, datum);
        PositionMarker marker;
        marker.key = meshPointOfLatLon(position.latitude, position.longitude);
        marker.key.name = fields[Name];
        marker.style = options.fileHasStyles ? styleOfLine(fields) : options.style;
        // Only the values given are stored, numbered from 1 without gaps.
        for (int k = 0; k < itemNames.size(); ++k) {
            const QString& value = fields[fixedColumns + k];
            if (!value.isEmpty())
                marker.items.push_back({itemNames[k], value});
        }
        const bool exists = loadPositionMarker(store, marker.key).has_value();
        const bool stored = bool(savePositionMarker(store, marker.key, marker));
        ++(exists ? list.counts.updated : list.counts.added);
        return stored;
    };
    return importCsvLines(store, path, ImportErrorKind::PositionData, kPositionImportProgressLines,
                          progress, importLine);
}

QString positionImportSummary(const ImportCounts& counts) {
    return QStringLiteral("%1件中 %2件追加 %3件更新しました。")
        .arg(counts.lines)
        .arg(counts.added)
        .arg(counts.updated);
}

PositionExportResult exportPositionMarkers(const TableStore& store, const QString& path,
                                           const PositionExportProgress& progress) {
    PositionExportResult result;
    // Key order makes the file independent of the name order shown in the list window.
    const std::vector<PositionMarker> markers = positionMarkers(store, MarkerOrder::ByKey);
    result.total = int(markers.size());
    const QStringList itemNames = positionItemNames(store);
    const QLatin1Char separator(',');
    const QString lineEnd = QStringLiteral("\r\n");

    QString header;
    // The separator also follows the last heading; the import takes the empty field after it as
    // the end of the item names.
    for (const QString& heading : positionCsvFixedHeadings() + itemNames)
        header += heading + separator;
    Cp932ExportFile file(path);
    // From here on, writing turns false at the first failure, which ends the loop and leads to the
    // cancel below.
    bool writing = file.open() && file.write(header + lineEnd);
    for (const PositionMarker& listed : markers) {
        if (!writing)
            break;
        // The list holds no items; a marker removed meanwhile is skipped.
        const std::optional<PositionMarker> marker = loadPositionMarker(store, listed.key);
        // A skipped marker is not counted, so written can end below total.
        if (!marker)
            continue;
        // The key holds a point inside its mesh; adding the mesh origin gives the world units that
        // the conversion to degrees needs.
        qint64 originX = 0;
        qint64 originY = 0;
        meshOrigin(marker->key.meshCode, originX, originY);
        const LatLon position =
            tokyoLatLonOfWorld(double(originX + marker->key.x), double(originY + marker->key.y));
        const PositionMarkerStyle& s = marker->style;
        // The order must match the Field indexes and the fixed headings, or the import would read
        // values into the wrong columns.
        QStringList fields{formatPositionDegrees(position.latitude),
                           formatPositionDegrees(position.longitude),
                           marker->key.name,
                           QString::number(s.fontSize),
                           QString::number(s.fontColor),
                           s.fontName,
                           s.fontStyle,
                           QString::number(s.pointerSize),
                           QString::number(s.pointerColor),
                           QString::number(s.shape),
                           QString::number(s.filled ? 1 : 0)};
        // Each item name gets a field, empty when the marker has no such item, so that the values
        // stay under their headings.
        for (const QString& item : itemNames) {
            QString value; // a name given twice keeps its last value
            for (const PositionMarkerItem& row : marker->items) {
                if (row.name == item)
                    value = row.value;
            }
            fields << value;
        }
        QString line;
        for (const QString& field : fields)
            line += field + separator;
        writing = file.write(line + lineEnd);
        ++result.written;
        if (writing && progress && result.written % kExportProgressRows == 0 &&
            !progress(result.written, result.total)) {
            result.stopped = true;
            break;
        }
    }
    // The order of the tests matters: commit is reached only when nothing stopped or failed
    // before. A failed commit is cancelled like the rest.
    if (result.stopped || !writing || !file.commit()) {
        file.cancel();
        if (!result.stopped)
            result.failure = file.error();
    }
    return result;
}

} // namespace m27
