/*
 * Builds a table with one column per census, starting from a FY2015 row and walking back in time.
 * FY2015 and FY2010 share fillCensus(); the three older columns come from a single table, where
 * each row found supplies the key of the next older one. A missing older row ends the walk, and
 * cells that were not filled keep the constructor's dash.
 */
#include "views/census_history_table.h"

#include "core/text_number.h"
#include "data/item_catalogue.h"
#include "data/table_row.h"
#include "data/table_store.h"
#include "views/panel_number_format.h"

namespace m27 {

namespace {

const QString kDash = QStringLiteral("-");

QString orDash(const QString& text) {
    return text.isEmpty() ? kDash : text;
}

QString volumeText(qint64 value) {
    return formatGrouped(double(value), 0, 7);
}

// Rule 1 covers the volumes and the congestion degree, rules 3 to 6 the four speeds.
bool estimated(int rule, const TableRow& censusRow) {
    return estimateStyle(rule, censusRow) == ValueStyle::Italic;
}

// FY2015 and FY2010 read the same fields, from `CMH27KAS` and `CMH22KAS`;
// only FY2015 knows its estimates (`styled`).
void fillCensus(CensusHistoryTable& table, int census, const TableRow& row, bool styled) {
    // A dash is never italic, even where the rule reports an estimate.
    auto set = [&](HistoryRow r, const QString& text, bool italic) {
        table.cell(r, census) = {text, styled && italic && text != kDash};
    };
    const bool volumeEstimated = estimated(1, row);
    // The total decides for all three volumes: when it is empty, they keep their dashes and the
    // chart gets no value rather than a zero.
    if (!row.text(QStringLiteral("C_A3_11")).isEmpty()) {
        const qint64 all = readInt(row.text(QStringLiteral("C_A3_11")));
        set(HistoryRow::SmallVehicles, volumeText(readInt(row.text(QStringLiteral("C_A3_07")))),
            volumeEstimated);
        set(HistoryRow::LargeVehicles, volumeText(readInt(row.text(QStringLiteral("C_A3_10")))),
            volumeEstimated);
        set(HistoryRow::AllVehicles, volumeText(all), volumeEstimated);
        table.daytimeVolumes[size_t(census)] = all;
    }
    set(HistoryRow::DayNightRatio, orDash(row.text(QStringLiteral("E11"))), false);
    set(HistoryRow::CongestionDegree, orDash(row.text(QStringLiteral("E10"))), volumeEstimated);
    const struct {
        HistoryRow row;
        const char* field;
        int rule;
    } speeds[] = {{HistoryRow::PeakSpeedUp, "D06_1_1", 3},
                  {HistoryRow::PeakSpeedDown, "D06_1_2", 4},
                  {HistoryRow::OffPeakSpeedUp, "D06_2_1", 5},
                  {HistoryRow::OffPeakSpeedDown, "D06_2_2", 6}};
    for (const auto& speed : speeds)
        set(speed.row, orDash(row.text(QString::fromLatin1(speed.field))),
            estimated(speed.rule, row));
}

} // namespace

CensusHistoryTable::CensusHistoryTable() {
    // Some cells are never filled later, such as the area code of FY2015 or the up and down speeds
    // of FY1997, so the dash must be set here.
    for (auto& row : cells)
        for (DetailValue& value : row)
            value.text = kDash;
}

CensusHistoryTable censusHistoryTable(const TableStore& store, const TableRow& censusRow) {
    CensusHistoryTable table;
    table.cell(HistoryRow::SectionNumber, 0).text = censusRow.text(QStringLiteral("A01"));
    fillCensus(table, 0, censusRow, true);

    // The older censuses are found by the survey unit of the FY2010 section.
    QString chainFirst;
    QString chainSecond;
    const QString previousSection = censusRow.text(QStringLiteral("A01_H22"));
    if (const std::optional<TableRow> previous =
            store.find(QStringLiteral("CMH22KAS"), {previousSection})) {
        table.cell(HistoryRow::SectionNumber, 1).text = previousSection;
        fillCensus(table, 1, *previous, false);
        // These two keys lead to the FY2005 row; without a FY2010 row they stay empty.
        chainFirst = zeroPadLeft(previous->text(QStringLiteral("A39_1")), 5);
        chainSecond = padLeft(previous->text(QStringLiteral("A39_3")), 5);
    }

    const char* const olderYears[] = {"H17", "H11", "H09"};
    for (int i = 0; i < 3; ++i) {
        // Columns 0 and 1 are FY2015 and FY2010, so i = 0 (H17) fills column 2 and i = 2 (H09)
        // fills column 4.
        const int census = i + 2;
        const std::optional<TableRow> row =
            store.find(QStringLiteral("TBKEINEN"),
                       {QString::fromLatin1(olderYears[i]), chainFirst, chainSecond});
        // The key of the next older census is in this row, so the chain cannot go on without it.
        if (!row)
            break;
        table.cell(HistoryRow::AreaCode, census).text = chainFirst;
        table.cell(HistoryRow::UnitNumber, census).text = chainSecond;
        if (!row->text(QStringLiteral("B_A08")).isEmpty()) {
            const qint64 all = readInt(row->text(QStringLiteral("B_A08")));
            // Small and large vehicles are each the sum of two fields: 1200 and 300 give 1500. The
            // total is read from its own field, not added up.
            table.cell(HistoryRow::SmallVehicles, census).text =
                volumeText(readInt(row->text(QStringLiteral("B_A04"))) +
                           readInt(row->text(QStringLiteral("B_A06"))));
            table.cell(HistoryRow::LargeVehicles, census).text =
                volumeText(readInt(row->text(QStringLiteral("B_A05"))) +
                           readInt(row->text(QStringLiteral("B_A07"))));
            table.cell(HistoryRow::AllVehicles, census).text = volumeText(all);
            table.daytimeVolumes[size_t(census)] = all;
        }
        table.cell(HistoryRow::DayNightRatio, census).text =
            orDash(row->text(QStringLiteral("DA03")));
        table.cell(HistoryRow::CongestionDegree, census).text =
            orDash(row->text(QStringLiteral("D09")));
        table.cell(HistoryRow::OlderPeakSpeed, census).text =
            orDash(row->text(QStringLiteral("D05_1")));
        // Replaced only after the cells above have taken the keys this row was found by; the new
        // pair belongs to the next older census.
        chainFirst = row->text(QStringLiteral("A39_1")).left(5);
        chainSecond = row->text(QStringLiteral("A39_3")).left(5);
    }
    return table;
}

} // namespace m27
