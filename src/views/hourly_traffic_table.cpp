/*
 * Builds the hourly table of one traffic-volume unit from its header rows and its count rows. The
 * headers are folded per part first; the count rows are then gathered by part, direction, hour and
 * vehicle column while the period sums grow, and only after that are the cells of the first part
 * formatted. An early return hands back the table as constructed, with dashes for totals. Cells
 * are kept as texts so that a missing count stays blank and is not shown as 0.
 */
#include "views/hourly_traffic_table.h"

#include "core/text_number.h"
#include "data/code_lookup.h"
#include "data/table_row.h"
#include "data/table_store.h"
#include "views/panel_number_format.h"

#include <QDate>

namespace m27 {

namespace {

constexpr int kParts = 2; // HK 1 and 2: the two parts of a count
constexpr int kHours = 24;
constexpr int kDaytime = 0;
constexpr int kNight = 1;
constexpr int kWholeDay = 2;
constexpr int kBoth = 2; // the direction that sums inbound and outbound
const char* const kVehicleFields[kHourlyVehicleColumns] = {"S_1", "S_2", "S_0"};
const QString kDash = QStringLiteral("-");

// The header values of one part: the first non-zero value of its rows wins.
struct PartHeader {
    int span = 0;     // `HF`: 1 twelve hours, 2 twenty-four hours
    int estimate = 0; // `KNSK`: 2 estimated
    int weather = 0;  // `WZ`
    int year = 0;
    int month = 0;
    int day = 0;
};

void keepFirst(int& kept, qint64 value) {
    if (kept == 0)
        kept = int(value);
}

QString hourLabel(int hour) {
    // The modulo wraps the last hour of the day: 7 gives 7‐8 and 23 gives 23‐0.
    return QStringLiteral("%1\u2010%2").arg(hour).arg((hour + 1) % kHours);
}

QString volumeText(qint64 value) {
    return formatGrouped(double(value), 0, 7);
}

} // namespace

HourlyTrafficTable::HourlyTrafficTable() {
    for (auto& row : totals)
        row.fill(kDash);
}

QString heiseiDateText(int year, int month, int day, const QLocale& locale) {
    if (year <= 0)
        return {};
    // The offset 1988 makes 1989 the first Heisei year, so 2015 becomes 27. A day below 1 is
    // handled before QDate is built, since QDate would reject it and the year and month would be
    // lost.
    if (day < 1)
        return QStringLiteral("平成%1年%2月").arg(year - 1988).arg(month);
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    return QStringLiteral("平成%1年%2月%3日(%4)")
        .arg(year - 1988)
        .arg(month)
        .arg(day)
        .arg(locale.dayName(date.dayOfWeek(), QLocale::ShortFormat));
}

HourlyTrafficTable hourlyTrafficTable(const TableStore& store, qint32 unitPrefix, qint32 unitNumber,
                                      const QLocale& locale) {
    HourlyTrafficTable table;
    const QVariantList unit{unitPrefix, unitNumber};
    // A unit that has header rows but no count rows ends here.
    if (!store.find(QStringLiteral("CMH27TRFDAT"), unit))
        return table;

    std::array<PartHeader, kParts> headers;
    store.walkEqual(QStringLiteral("CMH27TRFHED"), unit, {}, [&](const TableRow& row) {
        const qint64 part = row.integer(QStringLiteral("HK"));
        if (part < 1 || part > kParts)
            return true;
        PartHeader& h = headers[size_t(part - 1)];
        const QString date = row.text(QStringLiteral("YYMMDD"));
        // Each field is settled on its own, so the date and the weather of one part may come from
        // different rows. Zero counts as not yet set.
        keepFirst(h.span, row.integer(QStringLiteral("HF")));
        keepFirst(h.estimate, readInt(row.text(QStringLiteral("KNSK"))));
        keepFirst(h.weather, readInt(row.text(QStringLiteral("WZ"))));
        // Despite the field's name the year is read with four digits: 20150917 gives 2015, 9 and
        // 17.
        keepFirst(h.year, readInt(date.mid(0, 4)));
        keepFirst(h.month, readInt(date.mid(4, 2)));
        keepFirst(h.day, readInt(date.mid(6, 2)));
        return true;
    });
    // An estimated count is shown as a twelve-hour one.
    for (PartHeader& h : headers)
        if (h.estimate == 2)
            h.span = 1;

    // [part][direction][hour][vehicles]: the stored texts; the sum of both
    // directions as a number in text form.
    using HourTexts = std::array<std::array<QString, kHourlyVehicleColumns>, kHours>;
    std::array<std::array<HourTexts, kHourlyDirections>, kParts> cells;
    // [part][direction][period][vehicles]
    using PeriodTotals = std::array<std::array<qint64, kHourlyVehicleColumns>, kHourlyTotalRows>;
    // The braces are needed: these integers are added to, while the strings in cells start empty
    // by themselves.
    std::array<std::array<PeriodTotals, kHourlyDirections>, kParts> totals{};
    std::array<int, kParts> hour7Rows{};

    store.walkEqual(QStringLiteral("CMH27TRFDAT"), unit, {}, [&](const TableRow& row) {
        const qint64 part = row.integer(QStringLiteral("HK"));
        const qint64 direction = row.integer(QStringLiteral("UD"));
        qint64 hour = row.integer(QStringLiteral("HH"));
        // Hour 24 shares the slot of hour 0, which becomes the row 0‐1.
        if (hour == 24)
            hour = 0;
        // Only parts 1 and 2 and the two directions are stored; 99 marks a
        // row without an hour, and no other hour has a row to go to.
        if (part < 1 || part > kParts || direction < 1 || direction > 2 || hour < 0 ||
            hour >= kHours)
            return true;
        const size_t p = size_t(part - 1);
        const size_t d = size_t(direction - 1);
        const size_t h = size_t(hour);
        // A row of either direction counts, whether or not its vehicle fields are filled.
        if (hour == 7)
            ++hour7Rows[p];
        // Hours 7 to 18 are daytime; 19 to 23 and 0 to 6 are night.
        const size_t period = hour >= 7 && hour <= 18 ? kDaytime : kNight;
        for (size_t c = 0; c < size_t(kHourlyVehicleColumns); ++c) {
            const QString text = row.text(QString::fromLatin1(kVehicleFields[c]));
            cells[p][d][h][c] = text;
            const qint64 value = readInt(text);
            // An empty text does not touch the sum, so the cell for both directions is blank only
            // when neither direction has a count. With 120 inbound and 80 outbound it holds 120,
            // then 200.
            if (!text.isEmpty()) {
                QString& both = cells[p][kBoth][h][c];
                both = QString::number(readInt(both) + value);
            }
            totals[p][d][period][c] += value;
            totals[p][kBoth][period][c] += value;
            totals[p][d][kWholeDay][c] += value;
            totals[p][kBoth][kWholeDay][c] += value;
        }
        return true;
    });

    // Only the first part is shown, and only when it has the hour 7.
    if (hour7Rows[0] == 0)
        return table;
    const PartHeader& h = headers[0];
    table.shown = true;
    table.estimated = h.estimate == 2;
    table.dateText = heiseiDateText(h.year, h.month, h.day, locale);
    table.weatherText = codeName(store, kItemWeather, h.weather);

    // A span other than 24 hours shows the twelve daytime hours.
    const bool allDay = h.span == 2;
    const int rowCount = allDay ? kHours : 12;
    for (int b = 1; b <= rowCount; ++b) {
        HourlyTrafficRow row;
        // Rows start at hour 7 and wrap at midnight: b = 17 gives 23, b = 18 gives 0 and b = 24
        // gives 6.
        row.hour = b + 6 > 23 ? b - 18 : b + 6;
        row.label = hourLabel(row.hour);
        for (int d = 0; d < kHourlyDirections; ++d) {
            for (int c = 0; c < kHourlyVehicleColumns; ++c) {
                const QString& text = cells[0][size_t(d)][size_t(row.hour)][size_t(c)];
                // Skipping leaves the text empty and the count unset, which stays distinct from a
                // counted 0.
                if (text.isEmpty())
                    continue;
                const qint64 value = readInt(text);
                row.counts[size_t(HourlyTrafficTable::column(d, c))] = value;
                row.texts[size_t(HourlyTrafficTable::column(d, c))] = volumeText(value);
            }
        }
        table.rows.push_back(row);
    }

    for (int d = 0; d < kHourlyDirections; ++d) {
        for (int c = 0; c < kHourlyVehicleColumns; ++c) {
            // The hour-7 cell decides for its whole column: when it is empty the totals stay "-",
            // even if later hours have counts.
            if (cells[0][size_t(d)][7][size_t(c)].isEmpty())
                continue;
            const size_t column = size_t(HourlyTrafficTable::column(d, c));
            const auto& sums = totals[0][size_t(d)];
            table.totals[kDaytime][column] = volumeText(sums[kDaytime][size_t(c)]);
            if (allDay) {
                table.totals[kNight][column] = volumeText(sums[kNight][size_t(c)]);
                table.totals[kWholeDay][column] = volumeText(sums[kWholeDay][size_t(c)]);
            }
        }
    }
    return table;
}

} // namespace m27
