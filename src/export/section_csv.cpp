/*
 * Builds the lines of three CSV layouts, basic sections, hourly traffic and history, and the
 * columns of user items, from rows of the table store. A caller picks a layout for its file name
 * and header, then asks for the lines section by section; the CsvCounters passed along gather the
 * sections and lines written. Headers and user item columns come without a line end, whereas
 * section lines carry theirs. The hourly and history columns are fixed in the code on both sides,
 * so a change to a header needs the same change in its lines.
 */
#include "export/section_csv.h"

#include "core/text_number.h"
#include "data/table_row.h"
#include "data/table_store.h"

#include <array>

namespace m27 {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kDash = QStringLiteral("-");

constexpr int kDirections = 3; // inbound, outbound, both
constexpr int kHours = 24;
constexpr int kPeriods = 3; // daytime, night, whole day
constexpr int kVehicleColumns = 3;
// In header order: small vehicles, large vehicles, then their total.
const char* const kVehicleFields[kVehicleColumns] = {"S_1", "S_2", "S_0"};

// "7‐8": the dash is U+2010.
QString hourLabel(int hour) {
    return QStringLiteral("%1\u2010%2").arg(hour).arg((hour + 1) % 24);
}

const QString kPeriodLabels[kPeriods] = {QStringLiteral("昼間計"), QStringLiteral("夜間計"),
                                         QStringLiteral("日　計")};

// A total stays empty until a value is added to it.
struct Total {
    // Tells a sum of zero from no data: add(0) makes text() give "0", while a total never added to
    // gives an empty cell.
    bool set = false;
    qint64 value = 0;
    void add(qint64 v) {
        set = true;
        value += v;
    }
    QString text() const { return set ? QString::number(value) : QString(); }
};

// The header texts of one direction's rows of `CMH27TRFHED`.
struct DirectionHeader {
    int rows = 0;
    QString observation;     // HF
    QString estimate;        // KNSK
    QString individual;      // KOBETSU
    QString observedSection; // KNSKKKN
    QString weather;         // WZ
    QString year;
    QString month;
    QString day;
};

QString orDash(const QString& text) {
    return text.isEmpty() ? kDash : text;
}

// The nine census values of a history line from a row of `CMH27KAS` or
// `CMH22KAS`.
QStringList censusValues(const TableRow& row) {
    // This order follows the history header from its fifth column on, not the field names, so E11
    // (day-night ratio) stands before E10 (congestion).
    QStringList values;
    for (const char* field : {"C_A3_07", "C_A3_10", "C_A3_11", "E11", "E10", "D06_1_1", "D06_1_2",
                              "D06_2_1", "D06_2_2"})
        values << orDash(row.text(QString::fromLatin1(field)));
    return values;
}

QStringList dashes(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << kDash;
    return list;
}

} // namespace

QString sectionCsvFileName(SectionCsvLayout layout) {
    switch (layout) {
    case SectionCsvLayout::BasicSections:
        return QStringLiteral("交通調査基本区間データ.csv");
    case SectionCsvLayout::HourlyTraffic:
        return QStringLiteral("時間帯別交通量データ.csv");
    case SectionCsvLayout::History:
        return QStringLiteral("経年データ.csv");
    }
    return {};
}

// The basic layout takes its names from the parameter table; the other two are fixed, with 22
// columns for hourly traffic and 14 for history.
QString sectionCsvHeader(SectionCsvLayout layout, const ParameterTable& parameters,
                         const QString& separator) {
    QStringList names;
    switch (layout) {
    case SectionCsvLayout::BasicSections:
        for (const ParameterRow& row : parameters.rows)
            names << row.itemName;
        break;
    case SectionCsvLayout::HourlyTraffic:
        names << QStringLiteral("都道府県指定市コード") << QStringLiteral("交通量調査単位区間番号")
              << QStringLiteral("道路種別") << QStringLiteral("路線番号")
              << QStringLiteral("12・24時間観測の別")
              << QStringLiteral("平成27年度調査交通量観測・非観測の別")
              << QStringLiteral("個別調査観測値活用の別")
              << QStringLiteral("観測地点交通調査基本区間番号") << QStringLiteral("観測日／年")
              << QStringLiteral("観測日／月") << QStringLiteral("観測日／日")
              << QStringLiteral("天候") << QStringLiteral("時間帯");
        for (const char* direction : {"上り", "下り", "上下計"})
            for (const char* vehicles : {"小型車(台)", "大型車(台)", "合計(台)"})
                names << QStringLiteral("%1時間交通量／%2／%3")
                             .arg(separator, QString::fromUtf8(direction),
                                  QString::fromUtf8(vehicles));
        // The separator is part of each of these names, as the layout has
        // always had it, so they are joined without one.
        return names.mid(0, 13).join(separator) + names.mid(13).join(QString());
    case SectionCsvLayout::History:
        names << QStringLiteral("年度") << QStringLiteral("交通調査基本区間番号")
              << QStringLiteral("過年度都道府県支庁指定市コード")
              << QStringLiteral("過年度調査単位区間番号")
              << QStringLiteral("平日昼間12時間交通量／小型車(台)")
              << QStringLiteral("平日昼間12時間交通量／大型車(台)")
              << QStringLiteral("平日昼間12時間交通量／合計(台)") << QStringLiteral("平日昼夜率")
              << QStringLiteral("平日混雑度") << QStringLiteral("平日混雑時／上り／旅行速度(km/h)")
              << QStringLiteral("平日混雑時／下り／旅行速度(km/h)")
              << QStringLiteral("平日非混雑時／上り／旅行速度(km/h)")
              << QStringLiteral("平日非混雑時／下り／旅行速度(km/h)")
              << QStringLiteral("過年度平日混雑時旅行速度(km/h)");
        break;
    }
    return names.join(separator);
}

// The caller must pass the parameter table used for the header: both walk its rows in order, so
// names and values stay in step.
QString basicSectionCsvLine(const ParameterTable& parameters, const TableRow& censusRow,
                            const QString& separator, CsvCounters& counters) {
    QStringList values;
    for (const ParameterRow& row : parameters.rows)
        values << censusRow.text(row.fieldName);
    ++counters.sections;
    ++counters.lines;
    return values.join(separator) + kLineEnd;
}

// Gathers header and hourly rows first, since the totals and the both-directions cells need the
// data complete before a line can be written. Returns an empty text and leaves the counters alone
// when the unit has no header row, no row of direction 1 or 2, or fails the choice of hours.
QString hourlyTrafficCsvLines(const TableStore& store, qint32 unitPrefix, qint32 unitNumber,
                              HoursChoice hours, const QString& separator, CsvCounters& counters) {
    const QString headerTable = QStringLiteral("CMH27TRFHED");
    const QString dataTable = QStringLiteral("CMH27TRFDAT");
    const std::optional<TableRow> first = store.find(headerTable, {unitPrefix, unitNumber, 1});
    if (!first)
        return {};
    const qint64 roadKind = first->integer(QStringLiteral("DR_CD"));
    const qint64 routeNumber = first->integer(QStringLiteral("RSN_NO"));

    std::array<DirectionHeader, 2> headers;
    // Index 2 of the first dimension holds both directions together; 0 and 1 are UD minus one.
    // Cells keep text, so an hour without data stays blank.
    std::array<std::array<std::array<QString, kVehicleColumns>, kHours>, kDirections> cells;
    std::array<std::array<std::array<Total, kVehicleColumns>, kPeriods>, kDirections> totals;
    store.walkEqual(headerTable, {unitPrefix, unitNumber, 1}, {}, [&](const TableRow& head) {
        const qint64 direction = head.integer(QStringLiteral("UD"));
        if (direction == 1 || direction == 2) {
            DirectionHeader& h = headers[std::size_t(direction - 1)];
            ++h.rows;
            const QString date = head.text(QStringLiteral("YYMMDD"));
            h.observation = head.text(QStringLiteral("HF"));
            h.estimate = head.text(QStringLiteral("KNSK"));
            h.individual = head.text(QStringLiteral("KOBETSU"));
            h.observedSection = head.text(QStringLiteral("KNSKKKN"));
            h.weather = head.text(QStringLiteral("WZ"));
            h.year = date.mid(0, 4);
            h.month = date.mid(4, 2);
            h.day = date.mid(6, 2);
        }
        if (direction < 1 || direction > 2)
            return true;
        const std::size_t d = std::size_t(direction - 1);
        store.walkEqual(
            dataTable, {unitPrefix, unitNumber, 1, direction}, {}, [&](const TableRow& row) {
                qint64 hour = row.integer(QStringLiteral("HH"));
                if (hour == 24)
                    hour = 0;
                if (hour < 0 || hour >= kHours)
                    return true; // 99 and above mark no hour
                // Rows go by their starting hour: 7 to 18 covers 7:00 to 19:00, twelve hours of
                // daytime.
                const std::size_t period = hour >= 7 && hour <= 18 ? 0 : 1;
                for (int c = 0; c < kVehicleColumns; ++c) {
                    const QString text = row.text(QString::fromLatin1(kVehicleFields[c]));
                    cells[d][std::size_t(hour)][std::size_t(c)] = text;
                    if (text.isEmpty())
                        continue;
                    const qint64 v = readInt(text);
                    QString& both = cells[2][std::size_t(hour)][std::size_t(c)];
                    // Inbound 120 and outbound 95 give 215; with a value for one direction alone,
                    // that value is the sum.
                    both = QString::number(readInt(both) + v);
                    // Each count goes into four totals: its own direction and both together, each
                    // for its period and for the whole day.
                    totals[d][period][std::size_t(c)].add(v);
                    totals[2][period][std::size_t(c)].add(v);
                    totals[d][2][std::size_t(c)].add(v);
                    totals[2][2][std::size_t(c)].add(v);
                }
                return true;
            });
        return true;
    });

    if (headers[0].rows == 0 && headers[1].rows == 0)
        return {};
    // The lines carry one set of header values: those of direction 2, or those of direction 1 when
    // KNSK of direction 2 is empty, as it is without a row.
    DirectionHeader h = headers[1].estimate.isEmpty() ? headers[0] : headers[1];
    // A seven-character date such as "2015100" leaves "0" as its day, which is written as blank.
    if (h.day == QLatin1String("0"))
        h.day.clear();
    // Observation "2" marks 24 hours; a unit with another value has no full day and is left out.
    if (hours == HoursChoice::AllDayOnly && h.observation != QLatin1String("2"))
        return {};

    // These twelve values and the hour label fill the first 13 header columns, so the order must
    // match sectionCsvHeader().
    const QString prefix = QStringList{QString::number(unitPrefix),
                                       QString::number(unitNumber),
                                       QString::number(roadKind),
                                       QString::number(routeNumber),
                                       h.observation,
                                       h.estimate,
                                       h.individual,
                                       h.observedSection,
                                       h.year,
                                       h.month,
                                       h.day,
                                       h.weather}
                               .join(separator);
    // The observation value counts blocks of twelve hours; one that reads as 0 is taken as a
    // single block, so daytime is still written.
    qint64 span = readInt(h.observation);
    if (span == 0)
        span = 1;
    QString text;
    int lines = 0;
    for (qint64 j = 1; j <= span * 12; ++j) {
        // The day starts at 7: j = 1 gives hour 7, j = 12 gives 18, and j = 18 gives 24, which
        // wraps to 0.
        int hour = int(j + 6);
        if (hour > 23)
            hour -= 24;
        if (hours == HoursChoice::DaytimeOnly && !(hour >= 7 && hour <= 18))
            continue;
        if (hour < 0 || hour >= kHours)
            continue; // an observation span above 2 holds no further hours
        text += prefix + separator + hourLabel(hour);
        for (int d = 0; d < kDirections; ++d)
            for (int c = 0; c < kVehicleColumns; ++c)
                text += separator + cells[std::size_t(d)][std::size_t(hour)][std::size_t(c)];
        text += kLineEnd;
        ++lines;
    }
    for (int k = 0; k < kPeriods; ++k) {
        // The night and whole-day totals need 24 observed hours. A 12-hour unit thus has 12 + 1 =
        // 13 lines, a 24-hour unit 24 + 3 = 27, or 13 when daytime alone is asked for.
        if (k > 0 && !(span == 2 && hours != HoursChoice::DaytimeOnly))
            break;
        text += prefix + separator + kPeriodLabels[k];
        for (int d = 0; d < kDirections; ++d)
            for (int c = 0; c < kVehicleColumns; ++c)
                text += separator + totals[std::size_t(d)][std::size_t(k)][std::size_t(c)].text();
        text += kLineEnd;
        ++lines;
    }
    if (lines > 0) {
        ++counters.sections;
        counters.lines += lines;
    }
    return text;
}

// Writes one line per census from the newest back, each with 14 columns; a census without a row
// gets dashes, so the number of lines stays fixed. Each older row is looked up by codes taken from
// a newer one.
QString historyCsvLines(const TableStore& store, const TableRow& censusRow,
                        const QString& separator, CsvCounters& counters) {
    QString text;
    auto line = [&](const QStringList& columns) { text += columns.join(separator) + kLineEnd; };

    line(QStringList{QStringLiteral("平成27年度"), censusRow.text(QStringLiteral("A01")), kDash,
                     kDash} +
         censusValues(censusRow) + QStringList{kDash});

    QString chainFirst;
    QString chainSecond;
    const QString previousSection = censusRow.text(QStringLiteral("A01_H22"));
    const std::optional<TableRow> previous =
        store.find(QStringLiteral("CMH22KAS"), {previousSection});
    if (previous) {
        line(QStringList{QStringLiteral("平成22年度"), previousSection, kDash, kDash} +
             censusValues(*previous) + QStringList{kDash});
        // These two codes are the key into TBKEINEN for the next census back; both are cut to five
        // characters.
        chainFirst = zeroPadLeft(previous->text(QStringLiteral("A39_1")), 5).left(5);
        chainSecond = padLeft(previous->text(QStringLiteral("A39_3")), 5).left(5);
    } else {
        line(QStringList{QStringLiteral("平成22年度")} + dashes(13));
    }

    const struct {
        const char16_t* label;
        const char* year;
    } older[] = {{u"平成17年度", "H17"}, {u"平成11年度", "H11"}, {u"平成９年度", "H09"}};
    for (const auto& census : older) {
        const QString label = QString::fromUtf16(census.label);
        const std::optional<TableRow> row =
            store.find(QStringLiteral("TBKEINEN"),
                       {QString::fromLatin1(census.year), chainFirst, chainSecond});
        // The codes stay as they are after a miss, so the next census is looked up with the same
        // pair.
        if (!row) {
            line(QStringList{label} + dashes(13));
            continue;
        }
        QStringList columns{label, kDash, chainFirst, chainSecond};
        // The total decides for all three counts: when it is blank, dashes stand for small and
        // large vehicles too. Otherwise each of those two adds a pair of fields, so 30 and 70 give
        // 100.
        if (!row->text(QStringLiteral("B_A08")).isEmpty()) {
            columns << QString::number(readInt(row->text(QStringLiteral("B_A04"))) +
                                       readInt(row->text(QStringLiteral("B_A06"))))
                    << QString::number(readInt(row->text(QStringLiteral("B_A05"))) +
                                       readInt(row->text(QStringLiteral("B_A07"))))
                    << QString::number(readInt(row->text(QStringLiteral("B_A08"))));
        } else {
            columns << kDash << kDash << kDash;
        }
        // The four dashes fill the speed columns split by direction; the single speed D05_1 goes
        // into the last column.
        columns << orDash(row->text(QStringLiteral("DA03")))
                << orDash(row->text(QStringLiteral("D09"))) << dashes(4)
                << orDash(row->text(QStringLiteral("D05_1")));
        line(columns);
        // Changed only after the line is built, because its columns show the codes this row was
        // found by.
        chainFirst = row->text(QStringLiteral("A39_1")).left(5);
        chainSecond = row->text(QStringLiteral("A39_3")).left(5);
    }
    ++counters.sections;
    // One line each for 2015, 2010 and the three older censuses.
    counters.lines += 5;
    return text;
}

// The order of the walk fixes the columns; userItemValues() has to be given this same list to
// match userItemHeader().
QStringList userItemList(const TableStore& store) {
    QStringList items;
    store.walkFrom(QStringLiteral("TBKKNHed"), {}, {}, [&items](const TableRow& row) {
        items << row.text(QStringLiteral("ITEM_Name"));
        return true;
    });
    return items;
}

QString userItemHeader(const TableStore& store, const QString& separator) {
    return userItemList(store).join(separator);
}

QString userItemValues(const TableStore& store, const QString& sectionNumber,
                       const QStringList& items, const QString& separator) {
    QStringList values;
    for (const QString& item : items) {
        const std::optional<TableRow> row =
            store.find(QStringLiteral("TBKKNDat"), {sectionNumber, item});
        // An item the section has no value for still takes its column, as an empty text, so later
        // items do not shift.
        values << (row ? row->text(QStringLiteral("ITEM_Dat")) : QString());
    }
    return values.join(separator);
}

} // namespace m27
