/*
 * Runs one export from start to end: the header is built, the database is scanned for rows inside
 * the range, the section CSV builders turn each row into text, and an output writes that text as
 * CSV or as GeoPackage features. Write results are not tested one by one; after each row the scan
 * asks the output for its error text, and an empty text means carry on. The output is committed
 * when the scan ended without a stop or an error, and cancelled otherwise. The range check and its
 * message stand apart, for a caller to use beforehand.
 */
#include "export/section_export.h"

#include "core/parameter_file.h"
#include "core/text_number.h"
#include "data/table_store.h"
#include "export/cp932_export_file.h"
#include "export/geopackage_writer.h"
#include "export/section_lines.h"

#include <QFileInfo>

namespace m27 {

namespace {

// Builders get this separator and the GeoPackage branch splits their lines at it again, so joining
// and splitting must use the same text.
const QString kSeparator = QStringLiteral(",");
// Must equal the line end the builders write: lines are split at it, and its length is cut off
// before user items are appended.
const QString kLineEnd = QStringLiteral("\r\n");

// The conditions of the range on the section directory's fields, and their
// values.
const QString kRangeConditions = QStringLiteral(
    "S.PREF BETWEEN ? AND ? AND S.DR_CD BETWEEN ? AND ? AND S.RSN_NO BETWEEN ? AND ?");

// The values are bound by position, so their order must follow the question marks of
// kRangeConditions and of the history query: prefecture, road kind, route, each as first and last.
QVariantList rangeValues(const ExportRange& r) {
    return {r.firstPrefecture, r.lastPrefecture, r.firstRoadKind,
            r.lastRoadKind,    r.firstRoute,     r.lastRoute};
}

// Where the lines go: the CSV file, or a GeoPackage with a feature per line
// (the line's values split at the separator) and the section's or unit's
// geometry.
class ExportOutput {
public:
    ExportOutput(const TableStore& store, const QString& path, const QString& roadShapeFolder)
        : csv_(path) {
        if (isGeoPackagePath(path)) {
            path_ = path;
            // A set lines_ doubles as the mode flag: every method below takes the CSV branch while
            // it is null.
            lines_ = std::make_unique<SectionLines>(store, roadShapeFolder);
        }
    }
    bool open(const QString& header) {
        if (!lines_)
            return csv_.open() && csv_.write(header + kLineEnd);
        // The header's fields become the column names, so a line's values match them by position.
        if (geoPackage_.open(path_, header.split(kSeparator)))
            return true;
        error_ = geoPackage_.error();
        return false;
    }
    // `geometry` gives the lines' geometry; it is asked only for a GeoPackage.
    bool write(const QString& text, const std::function<GeoLines()>& geometry) {
        if (!lines_)
            return csv_.write(text);
        // After one failed feature nothing more is added, and commit() refuses too, so the first
        // error text is the one reported.
        if (!error_.isEmpty())
            return false;
        // Asked once per text, not per line: the five history lines of a section become five
        // features sharing one shape.
        const GeoLines shape = geometry();
        for (const QString& line : text.split(kLineEnd, Qt::SkipEmptyParts)) {
            if (!geoPackage_.add(line.split(kSeparator), shape)) {
                error_ = geoPackage_.error();
                return false;
            }
        }
        return true;
    }
    bool commit() {
        if (!lines_)
            return csv_.commit();
        if (!error_.isEmpty())
            return false;
        if (geoPackage_.commit())
            return true;
        error_ = geoPackage_.error();
        return false;
    }
    void cancel() {
        if (lines_)
            geoPackage_.cancel();
        else
            csv_.cancel();
    }
    const QString& error() const { return lines_ ? error_ : csv_.error(); }
    const SectionLines* sectionLines() const { return lines_.get(); }

private:
    Cp932ExportFile csv_;
    QString path_;
    std::unique_ptr<SectionLines> lines_;
    GeoPackageWriter geoPackage_;
    QString error_;
};

} // namespace

// Prefectures and road kinds are compared by list position, routes by number; equal bounds pass.
// Routes "5" to "0" give two messages, the reversed range and the zero; "0" to "5" gives the zero
// message alone.
QStringList exportRangeErrors(int firstPrefectureIndex, int lastPrefectureIndex,
                              int firstRoadKindIndex, int lastRoadKindIndex,
                              const QString& firstRouteText, const QString& lastRouteText) {
    QStringList errors;
    if (lastPrefectureIndex < firstPrefectureIndex)
        errors << QStringLiteral("都道府県の範囲指定が間違っています。");
    if (lastRoadKindIndex < firstRoadKindIndex)
        errors << QStringLiteral("道路種別の範囲指定が間違っています。");
    const qint64 firstRoute = readInt(firstRouteText);
    const qint64 lastRoute = readInt(lastRouteText);
    if (lastRoute < firstRoute)
        errors << QStringLiteral("路線番号の範囲指定が間違っています。");
    if (firstRoute == 0 || lastRoute == 0)
        errors << QStringLiteral("路線番号は整数および0以上を入力してください。");
    return errors;
}

QString exportRangeMessage(const QStringList& errors) {
    QString text = QStringLiteral(
        "以下のエラーにより実行できませんでした。\r\n修正後、再度実行してください。\r\n");
    // The opening text already ends with a line end, so the one put before the first error leaves
    // a blank line between them.
    for (const QString& error : errors)
        text += QStringLiteral("\r\n") + error;
    return text;
}

int exportProgressStep(SectionCsvLayout layout) {
    return layout == SectionCsvLayout::BasicSections ? 200 : 100;
}

ExportResult exportSections(const TableStore& store, const ParameterTable& parameters,
                            const ExportRange& range, const ExportOptions& options,
                            const QString& path, const ExportProgressReport& progress) {
    ExportResult result;
    ExportOutput file(store, path, options.roadShapeFolder);
    QString header = sectionCsvHeader(options.layout, parameters, kSeparator);
    // The user items option counts for layout 0 alone; a caller may leave it set for the others.
    const bool userItems = options.userItems && options.layout == SectionCsvLayout::BasicSections;
    QStringList items;
    if (userItems) {
        header += kSeparator + userItemHeader(store, kSeparator);
        // Read once before the scan, so every row's values are built from the same item list.
        items = userItemList(store);
    }
    if (!file.open(header)) {
        result.error = file.error();
        return result;
    }
    // Wraps the geometry lookup in a callable holding its own copy of the section number.
    // sectionLines() is null for CSV, which is harmless because write() calls it in GeoPackage
    // mode only.
    const auto ofSection = [&file](const QString& sectionNo) {
        return [&file, sectionNo] { return file.sectionLines()->ofSection(sectionNo); };
    };

    ExportProgress state;
    const int step = exportProgressStep(options.layout);
    // One row examined: false when the user stopped or the file failed.
    const auto examined = [&]() {
        ++state.examined;
        if (!file.error().isEmpty())
            return false;
        // With a step of 200 and 450 rows, reports come at 200 and 400; the last 50 rows bring
        // none, and a stop can be noticed only at a report.
        if (progress && state.examined % step == 0) {
            state.counters = result.counters;
            if (!progress(state)) {
                result.stopped = true;
                return false;
            }
        }
        return true;
    };

    switch (options.layout) {
    case SectionCsvLayout::BasicSections:
        // Counts the whole directory without the range, so examined can end well below total.
        state.total = store.rowCount(QStringLiteral("CMH27SERCH"));
        // The join leaves out directory sections that have no row in CMH27KAS; they count neither
        // as examined nor as written.
        store.queryEach(
            TableDatabase::DataFolder,
            QStringLiteral("SELECT K.* FROM CMH27SERCH S JOIN CMH27KAS K ON K.A01 = S.SCT_NO "
                           "WHERE %1 ORDER BY S.PREF, S.DR_CD, S.RSN_NO, S.SCT_NO")
                .arg(kRangeConditions),
            rangeValues(range), [&](const TableRow& row) {
                QString line = basicSectionCsvLine(parameters, row, kSeparator, result.counters);
                if (userItems) {
                    // The line arrives with its line end, so that is cut off, the user values are
                    // added and the line end is put back: "a,b" with values "x,y" becomes
                    // "a,b,x,y".
                    line.chop(kLineEnd.size());
                    line +=
                        kSeparator +
                        userItemValues(store, row.text(QStringLiteral("A01")), items, kSeparator) +
                        kLineEnd;
                }
                file.write(line, ofSection(row.text(QStringLiteral("A01"))));
                return examined();
            });
        break;
    case SectionCsvLayout::HourlyTraffic:
        // A unit is written once, as soon as one of its sections is inside.
        state.total = store.rowCount(QStringLiteral("CMH27SERCH"));
        // Grouping turns the sections that share C01 and C02 into one row, so here examined counts
        // units while total counts sections.
        store.queryEach(TableDatabase::DataFolder,
                        QStringLiteral("SELECT S.C01, S.C02 FROM CMH27SERCH S WHERE %1 "
                                       "GROUP BY S.C01, S.C02 ORDER BY S.C01, S.C02")
                            .arg(kRangeConditions),
                        rangeValues(range), [&](const TableRow& row) {
                            const QString lines = hourlyTrafficCsvLines(
                                store, qint32(row.integer(0)), qint32(row.integer(1)),
                                options.hours, kSeparator, result.counters);
                            const qint32 prefix = qint32(row.integer(0));
                            const qint32 number = qint32(row.integer(1));
                            // Units the builder leaves out write nothing but still count as
                            // examined, which keeps the progress moving.
                            if (!lines.isEmpty())
                                file.write(lines, [&file, prefix, number] {
                                    return file.sectionLines()->ofTrafficUnit(prefix, number);
                                });
                            return examined();
                        });
        break;
    case SectionCsvLayout::History:
        state.total = store.rowCount(QStringLiteral("CMH27KAS"));
        // This scan reads CMH27KAS without the directory: the prefecture is the number in the
        // first two characters of A01, so "01" matches 1.
        store.queryEach(
            TableDatabase::DataFolder,
            QStringLiteral("SELECT K.* FROM CMH27KAS K WHERE "
                           "CAST(substr(K.A01, 1, 2) AS INTEGER) BETWEEN ? AND ? "
                           "AND K.A06 BETWEEN ? AND ? AND K.A07 BETWEEN ? AND ? ORDER BY K.A01"),
            rangeValues(range), [&](const TableRow& row) {
                file.write(historyCsvLines(store, row, kSeparator, result.counters),
                           ofSection(row.text(QStringLiteral("A01"))));
                return examined();
            });
        break;
    }

    // A user stop leaves the error empty, so callers tell it from a failure by the stopped flag.
    if (result.stopped || !file.error().isEmpty()) {
        result.error = file.error();
        file.cancel();
        return result;
    }
    result.written = file.commit();
    result.error = file.error();
    return result;
}

} // namespace m27
