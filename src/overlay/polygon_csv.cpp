/*
 * Moves the polygon and vertex tables to and from a text file of two sections. Import reads line
 * by line inside one transaction: a line is split, checked field by field, turned into a record or
 * vertex and stored, while the section number and the sets of IDs and vertices already met decide
 * how the next line is handled. Export writes the polygons, then the vertices, and commits the
 * file only after the last END. Both directions rely on one field order, held by the check tables,
 * the enums, the headings and the export's field lists, so a field must be added to all of them
 * together.
 */
#include "overlay/polygon_csv.h"

#include "core/csv_split.h"
#include "core/dms.h"
#include "core/mesh_code.h"
#include "core/text_number.h"
#include "data/polygon_data.h"
#include "export/cp932_export_file.h"
#include "export/csv_line_import.h"
#include "overlay/position_csv.h"

#include <limits>
#include <set>
#include <tuple>

namespace m27 {

namespace {

constexpr int kLastCsvField = 300; // a line is read up to its 301st field
constexpr int kPolygonImportProgressLines = 100;
constexpr int kPolygonExportProgressLines = 2000;

const QString kEnd = QStringLiteral("END");
const QString kPolygonWord = QStringLiteral("ポリゴン");
const QString kPolylineWord = QStringLiteral("ポリライン");
const QString kPolygonTable = QStringLiteral("TBPolygon");
const QString kVertexTable = QStringLiteral("TBPolygonPoints");

// What a field must hold.
enum class FieldRule { Free, Required, Integer, Real };

// `least` and `most` are consulted only for Integer fields. Their defaults are the limits of int
// because the checked values are narrowed to int afterwards.
struct FieldCheck {
    const char* name; // in the check messages
    FieldRule rule;
    // The values an integer field may take: a value outside would break
    // what reads it later (drawing, the locate, the stored widths).
    qint64 least = std::numeric_limits<int>::min();
    qint64 most = std::numeric_limits<int>::max();
};

constexpr qint64 kMostInt = std::numeric_limits<int>::max();

// Section 1, one polygon per line.
const FieldCheck kPolygonChecks[] = {
    {"ID", FieldRule::Integer, 1, kMostInt},
    {"パーツ数", FieldRule::Integer, 0, kMostInt},
    {"名称", FieldRule::Free},
    {"形状", FieldRule::Required},
    {"ﾌｫﾝﾄｻｲｽﾞ", FieldRule::Integer, 1, 99},
    {"ﾌｫﾝﾄｶﾗｰ", FieldRule::Integer, 0, kMaxStoredColor},
    {"ﾌｫﾝﾄ名", FieldRule::Required},
    {"ﾌｫﾝﾄｽﾀｲﾙ", FieldRule::Integer, 0, 1111},
    {"ﾎﾟﾘｺﾞﾝｶﾗｰ", FieldRule::Integer, 0, kMaxStoredColor},
    {"透明度", FieldRule::Integer, 0, 100},
    {"枠線ｽﾀｲﾙ", FieldRule::Integer, 0, 1},
    {"枠線ｶﾗｰ", FieldRule::Integer, 0, kMaxStoredColor},
    {"枠線ｻｲｽﾞ", FieldRule::Integer, 1, kMostPolygonOutlineWidth},
    {"M2_CODE", FieldRule::Integer, 0, 999999},
    {"SV_X", FieldRule::Integer, 0, kMeshUnits},
    {"SV_Y", FieldRule::Integer, 0, kMeshUnits},
};

// Section 2, one vertex per line.
const FieldCheck kVertexChecks[] = {
    {"ID", FieldRule::Integer, 1, kMostInt},
    {"ﾊﾟｰﾂID", FieldRule::Integer, 1, kMostInt},
    {"ﾎﾟｲﾝﾄNo", FieldRule::Integer, 1, kMostInt},
    {"緯度", FieldRule::Real},
    {"経度", FieldRule::Real},
};

// The enumerators index the fields of a line, so their order must be that of the rows in
// kPolygonChecks: Shape is 3 and the fourth row is "形状".
enum PolygonField {
    Id = 0,
    Parts,
    Name,
    Shape,
    FontSize,
    FontColor,
    FontName,
    FontStyle,
    FillColor,
    Transparency,
    OutlineStyle,
    OutlineColor,
    OutlineWidth,
    AnchorMesh,
    AnchorX,
    AnchorY,
};

// Indexes for section 2, in the order of kVertexChecks.
enum VertexField { VertexId = 0, Part, Number, Latitude, Longitude };

// Every check of a line, field by field; each failure adds one row. Returns
// whether the line passed.
template <std::size_t N>
bool checkLine(const QStringList& fields, int lineNumber, const FieldCheck (&checks)[N],
               ImportErrorList& list) {
    // The list already holds the rows of earlier lines, so the line is judged by whether the list
    // grows, not by whether it is empty.
    const std::size_t before = list.rows.size();
    for (std::size_t i = 0; i < N; ++i) {
        const FieldCheck& check = checks[i];
        // `fields` must hold at least N entries; the count is not tested here.
        const QString& text = fields[int(i)];
        const QString name = QString::fromUtf8(check.name);
        const auto reject = [&](const char* what) {
            list.rows.push_back(
                {fields[0], QString(), name, lineNumber, name + QString::fromUtf8(what)});
        };
        if (check.rule == FieldRule::Free)
            continue;
        // An empty field is reported once and left, so that it is not listed as a non-integer as
        // well.
        if (text.isEmpty()) {
            reject("が未入力");
            continue;
        }
        if (check.rule == FieldRule::Integer) {
            // The limits are compared as qint64, before any narrowing to int. A transparency of
            // "101" reads as an integer but exceeds 100, so it adds the one row "透明度が範囲外".
            const std::optional<qint64> value = readStrictInt(text);
            if (!value)
                reject("が整数以外");
            else if (*value < check.least || *value > check.most)
                reject("が範囲外");
        } else if (check.rule == FieldRule::Real && !readReal(text)) {
            // Only the form of a real is judged here; vertexPointOfLine decides later whether the
            // position is usable.
            reject("が整数または実数以外");
        }
    }
    return list.rows.size() == before;
}

// Expects a line that has passed checkLine with kPolygonChecks: the values are narrowed to int
// here without another range test.
PolygonRecord polygonOfLine(const QStringList& f) {
    const auto number = [&f](PolygonField field) { return int(readInt(f[field])); };
    PolygonRecord r;
    r.id = number(Id);
    r.partCount = number(Parts);
    r.name = f[Name];
    r.isPolygon = f[Shape] == kPolygonWord; // anything else is a line
    PolygonStyle& s = r.style;
    s.fontSize = number(FontSize);
    s.fontColor = number(FontColor);
    s.fontName = f[FontName];
    s.fontStyle = zeroPadNumber(readInt(f[FontStyle]), 4); // "101" is "0101"
    s.fillColor = number(FillColor);
    s.transparency = number(Transparency);
    s.outlineStyle = number(OutlineStyle);
    s.outlineColor = number(OutlineColor);
    s.outlineWidth = number(OutlineWidth);
    // The code as a number of six digits, as the tables hold it.
    r.anchor = {zeroPadNumber(readInt(f[AnchorMesh]), 6), number(AnchorX), number(AnchorY)};
    return r;
}

// The mesh point of a vertex line's position, or empty when it lies outside
// the mesh grid. The file's values count only to seven decimals, as an
// exported file holds them; they are in the Tokyo datum already.
std::optional<MeshLocalPoint> vertexPointOfLine(const QStringList& f) {
    // Formatting the number and reading it back is what cuts it to seven decimals. A value that
    // cannot be read becomes -1, which is below both lower limits and so is refused by the range
    // test.
    const double latitude =
        readReal(formatPositionDegrees(readReal(f[Latitude]).value_or(-1))).value_or(-1);
    const double longitude =
        readReal(formatPositionDegrees(readReal(f[Longitude]).value_or(-1))).value_or(-1);
    // Far outside the grid the world units would not fit an integer.
    if (latitude < 0 || latitude > 90 || longitude < 100 || longitude > 180)
        return std::nullopt;
    // The test above is only a coarse guard. Latitude 10, longitude 150 passes it, and the mesh
    // code worked out here then decides whether the point is kept.
    const WorldPoint world = worldOfTokyoLatLon(latitude, longitude);
    MeshLocalPoint point = meshLocalOfWorld(world.x, world.y);
    if (!isValidMeshCode(point.meshCode))
        return std::nullopt;
    return point;
}

bool isHeaderWord(const QString& field) {
    // Each section's header begins with "ID" or "ﾎﾟﾘｺﾞﾝID" (the export
    // writes "ﾎﾟﾘｺﾞﾝID" above the polygons and "ID" above the vertices).
    return field == QStringLiteral("ID") || field == QStringLiteral("ﾎﾟﾘｺﾞﾝID");
}

// A text field as the file can hold it: the line reader splits at every
// comma, treats double quotes as its own and ends the line at a line break,
// so those become their full-width forms and blanks.
QString fileText(QString text) {
    // The change is one way, as the import does not turn these characters back: a name "A,B" is
    // written, and later imported, as "A，B". A CR LF pair becomes two blanks.
    text.replace(QLatin1Char(','), QStringLiteral("，"));
    text.replace(QLatin1Char('"'), QStringLiteral("＂"));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The last field gets its comma too: "1" and "2" give "1,2," and the line break. Nothing is quoted
// or escaped, so free text has to go through fileText first.
QString csvLine(const QStringList& fields) {
    QString line;
    for (const QString& field : fields)
        line += field + QLatin1Char(',');
    return line + QStringLiteral("\r\n");
}

} // namespace

// The order is that of PolygonField. The first text must remain one that isHeaderWord accepts, or
// the import would check the header as a polygon line and list its fields as errors.
QStringList polygonCsvHeadings() {
    return {QStringLiteral("ﾎﾟﾘｺﾞﾝID"), QStringLiteral("パーツ数"), QStringLiteral("名称"),
            QStringLiteral("形状"),     QStringLiteral("ﾌｫﾝﾄｻｲｽﾞ"), QStringLiteral("ﾌｫﾝﾄｶﾗｰ"),
            QStringLiteral("ﾌｫﾝﾄ名"),   QStringLiteral("ﾌｫﾝﾄｽﾀｲﾙ"), QStringLiteral("ﾎﾟﾘｺﾞﾝｶﾗｰ"),
            QStringLiteral("透明度"),   QStringLiteral("枠線ｽﾀｲﾙ"), QStringLiteral("枠線ｶﾗｰ"),
            QStringLiteral("枠線ｻｲｽﾞ"), QStringLiteral("M2_CODE"),  QStringLiteral("SV_X"),
            QStringLiteral("SV_Y")};
}

QStringList polygonVertexCsvHeadings() {
    return {QStringLiteral("ID"), QStringLiteral("ﾊﾟｰﾂID"), QStringLiteral("ﾎﾟｲﾝﾄNo"),
            QStringLiteral("緯度"), QStringLiteral("経度")};
}

PolygonCsvImportResult importPolygonCsv(TableStore& store, const QString& path,
                                        const PolygonCsvProgress& progress) {
    PolygonCsvImportResult result;
    ImportErrorList& list = result.errors;
    list.kind = ImportErrorKind::PolygonData;
    ImportCounts& counts = list.counts;

    // Declared outside the transaction because the failure text is chosen after it ends, from
    // whether the file could be read as well as from the write result.
    bool readable = true;
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        int section = 1;
        int sectionLine = 0;
        bool storedAll = true;
        // The IDs whose stored vertices the file has replaced, and the
        // vertices it has given: a vertex given twice keeps its last line.
        std::set<int> replacedIds;
        std::set<std::tuple<int, int, int>> givenVertices;
        // Returns whether to go on. Without a progress function the import cannot be stopped;
        // sectionLine starts again at 0 after the first END, and so does the number shown.
        const auto report = [&](const char* format) {
            if (!progress || sectionLine % kPolygonImportProgressLines != 0)
                return true;
            if (progress(QString::fromUtf8(format).arg(sectionLine)))
                return true;
            result.stopped = true;
            return false;
        };
        readable = forEachCp932Line(path, [&](int lineNumber, const QString& line) {
            ++counts.lines;
            ++sectionLine;
            const QStringList fields = splitCsvLine(line, kLastCsvField);
            if (fields[0] == kEnd) {
                if (section == 2)
                    return false; // what follows the vertices is not read
                section = 2;
                sectionLine = 0;
                return true;
            }
            if (line.trimmed().isEmpty())
                return true;
            // The header is optional, but it is recognised only on the very first line of a
            // section. Blank lines have already been counted, so a header below one has
            // sectionLine 2 and is checked as data.
            if (sectionLine == 1 && isHeaderWord(fields[0]))
                return true;
            if (section == 1) {
                // A rejected line leaves storedAll true, so reading goes on; only a failed write
                // or a stop ends it early.
                if (checkLine(fields, lineNumber, kPolygonChecks, list)) {
                    const PolygonRecord record = polygonOfLine(fields);
                    // Asked before the row is written, since afterwards the ID would be found
                    // either way and the line could not be counted as added.
                    const bool exists = store.find(kPolygonTable, {record.id}).has_value();
                    storedAll = putPolygonRow(store, record);
                    ++(exists ? counts.updated : counts.added);
                }
                return storedAll && report("ポリゴンデータ：%1 件登録。");
            }
            if (checkLine(fields, lineNumber, kVertexChecks, list)) {
                const std::optional<MeshLocalPoint> point = vertexPointOfLine(fields);
                // Latitude and longitude are judged as a pair, so a position off the grid gives
                // one row naming both.
                if (!point) {
                    const QString name = QStringLiteral("緯度、経度");
                    list.rows.push_back({fields[0], QString(), name, lineNumber,
                                         name + QStringLiteral("が範囲外")});
                    return report("ポリゴン座標データ：%1 件登録。");
                }
                const PolygonVertexRow vertex{int(readInt(fields[VertexId])),
                                              int(readInt(fields[Part])),
                                              int(readInt(fields[Number])), *point};
                // Kept per ID, not only for the last one: a file whose
                // vertices of one ID are not together must not remove those
                // it gave earlier.
                if (replacedIds.insert(vertex.id).second)
                    storedAll = removePolygonVertices(store, vertex.id);
                // For the lines (5,1,1), (5,1,2), (5,1,1) the first clears ID 5, the second is
                // just appended, and the third removes the first one's row before its own is
                // appended. Two rows remain, while result.vertices counts three lines.
                if (storedAll &&
                    !givenVertices.insert({vertex.id, vertex.part, vertex.number}).second)
                    storedAll = bool(
                        store.removeEqual(kVertexTable, {vertex.id, vertex.part, vertex.number}));
                storedAll = storedAll && appendPolygonVertex(store, vertex);
                ++result.vertices;
            }
            return storedAll && report("ポリゴン座標データ：%1 件登録。");
        });
        // Rejected lines play no part here: the good lines of a file with errors are still
        // committed.
        return readable && storedAll && !result.stopped;
    });
    // One per listed row, so a line with two bad fields counts twice.
    counts.errors = int(list.rows.size());
    result.failure = csvImportFailure(readable, result.stopped, written, store, path);
    if (!written) {
        // Nothing was stored: the counts of stored lines would mislead.
        counts.added = counts.updated = 0;
        result.vertices = 0;
    }
    return result;
}

PolygonCsvExportResult exportPolygonCsv(const TableStore& store, const QString& path,
                                        const PolygonCsvProgress& progress) {
    PolygonCsvExportResult result;
    const std::vector<PolygonRecord> polygons = polygonRecords(store);
    const int polygonTotal = int(polygons.size());
    const int vertexTotal = int(polygonVertexCount(store));
    // With mayStop false the answer of the progress function is ignored; this is for the closing
    // text of each section. Once set, `stopped` stays set and every later call returns false.
    const auto say = [&](const QString& status, bool mayStop) {
        result.status = status;
        if (progress && !progress(status) && mayStop)
            result.stopped = true;
        return !result.stopped;
    };
    const QString polygonsDone = QStringLiteral("ﾎﾟﾘｺﾞﾝﾃﾞｰﾀ出力：%1 / %2 処理済");
    const QString verticesDone = QStringLiteral("ﾎﾟﾘｺﾞﾝ座標ﾃﾞｰﾀ出力：%1 / %2 処理済");

    Cp932ExportFile file(path);
    bool writing = file.open() && say(polygonsDone.arg(0).arg(polygonTotal), true) &&
                   file.write(csvLine(polygonCsvHeadings()));
    for (const PolygonRecord& r : polygons) {
        if (!writing)
            break;
        const PolygonStyle& s = r.style;
        // The order must match PolygonField. The font style goes out as its stored text; the
        // import reads it as a number and pads it to four digits again.
        writing = file.write(
            csvLine({QString::number(r.id), QString::number(r.partCount), fileText(r.name),
                     r.isPolygon ? kPolygonWord : kPolylineWord, QString::number(s.fontSize),
                     QString::number(s.fontColor), fileText(s.fontName), s.fontStyle,
                     QString::number(s.fillColor), QString::number(s.transparency),
                     QString::number(s.outlineStyle), QString::number(s.outlineColor),
                     QString::number(s.outlineWidth), r.anchor.meshCode,
                     QString::number(r.anchor.x), QString::number(r.anchor.y)}));
        ++result.polygons;
        if (writing && result.polygons % kPolygonExportProgressLines == 0)
            writing = say(polygonsDone.arg(result.polygons).arg(polygonTotal), true);
    }
    writing = writing && file.write(kEnd + QStringLiteral("\r\n")) &&
              say(QStringLiteral("ﾎﾟﾘｺﾞﾝﾃﾞｰﾀ出力：%1 / %2 出力しました。")
                      .arg(result.polygons)
                      .arg(polygonTotal),
                  false) &&
              say(verticesDone.arg(0).arg(vertexTotal), true) &&
              file.write(csvLine(polygonVertexCsvHeadings()));
    // `writing` is also changed inside the callback, so both it and `read` are tested before the
    // final END is written.
    const bool read =
        writing && forEachPolygonVertex(store, [&](const PolygonVertexRow& v) {
            qint64 originX = 0;
            qint64 originY = 0;
            // A stored point is relative to its mesh, so the mesh origin is added first: origin
            // 1000000 and x 250 give world x 1000250. This reverses the steps of
            // vertexPointOfLine.
            meshOrigin(v.point.meshCode, originX, originY);
            const LatLon position =
                tokyoLatLonOfWorld(double(originX + v.point.x), double(originY + v.point.y));
            writing = file.write(
                csvLine({QString::number(v.id), QString::number(v.part), QString::number(v.number),
                         formatPositionDegrees(position.latitude),
                         formatPositionDegrees(position.longitude)}));
            ++result.vertices;
            if (writing && result.vertices % kPolygonExportProgressLines == 0)
                writing = say(verticesDone.arg(result.vertices).arg(vertexTotal), true);
            return writing;
        });
    writing = writing && read && file.write(kEnd + QStringLiteral("\r\n"));
    // The order matters: commit is reached only when nothing was stopped and every write
    // succeeded, and a failed commit is cancelled like the rest.
    if (result.stopped || !writing || !file.commit()) {
        file.cancel();
        // A stop leaves `failure` empty. When the file reports no error, the store's last error is
        // given, as reading the vertices may be what failed.
        if (!result.stopped)
            result.failure = file.error().isEmpty() ? store.lastError() : file.error();
        return result;
    }
    // Sent after the commit, so this text means the file is complete.
    say(QStringLiteral("ﾎﾟﾘｺﾞﾝ座標ﾃﾞｰﾀ出力：%1 / %2 出力しました。")
            .arg(result.vertices)
            .arg(vertexTotal),
        false);
    return result;
}

} // namespace m27
