/*
 * Moves the parameter table between its comma-separated file and memory, and derives the section
 * list's grid columns from it. Loading and saving mirror each other field by field, so a change to
 * the field order must be made in both rowFromLine and parameterLine. Storing column widths is a
 * full cycle of load, change and save, which makes the file, not the caller's table, the starting
 * point.
 */
#include "core/parameter_file.h"

#include "core/cp932_codec.h"
#include "core/csv_split.h"
#include "core/text_number.h"
#include "core/text_trim.h"
#include "core/user_message.h"

#include <QDir>
#include <limits>

namespace m27 {

namespace {

constexpr int kLastField = 13; // 14 fields per line
constexpr int kItemColumns = 20;
constexpr int kDefaultColumnWidth = 50; // [px] a width of 0 in the file
constexpr int kSectionNumberWidth = 86; // [px]

// The file's integers are Delphi Integers; values beyond 32 bits would
// otherwise wrap silently.
int toInt(const QString& text) {
    // A number beyond 32 bits becomes 0 instead of the nearest limit: 3000000000 reads as 0.
    const qint64 v = readInt(text);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return int(v);
}

ParameterRow rowFromLine(const QString& line) {
    // The fields are indexed up to f[13] without a check, so this relies on splitCsvLine returning
    // 14 entries even for a short or empty line.
    const QStringList f = splitCsvLine(line, kLastField);
    ParameterRow r;
    r.number = toInt(f[0]);
    r.headerDataFlag = toInt(f[1]);
    r.useFlag = toInt(f[2]);
    r.textKind = toInt(f[3]);
    r.fieldName = f[4];
    r.numberWidth = toInt(f[5]);
    r.itemName = f[6];
    r.shortName = f[7];
    r.italicRule = toInt(f[8]);
    r.sectionListChoosable = toInt(f[9]);
    r.sectionListColumn = toInt(f[10]);
    r.sectionListWidth = toInt(f[11]);
    r.multiSelectionChoosable = toInt(f[12]);
    r.multiSelectionColumn = toInt(f[13]);
    return r;
}

QString inUseMessage(const QString& path) {
    return QStringLiteral("パラメータファイルが使用中のため、設定を保存できませんでした。\r\n"
                          "ファイルを閉じてから再度設定してください。\r\n\r\nファイル名：") +
           QDir::toNativeSeparators(path);
}

} // namespace

ParameterLoadResult loadParameterFile(ParameterTable& table, const QString& path) {
    ParameterLoadResult result;
    const cp932::ReadResult file = cp932::readLines(path);
    if (!file.ok)
        return result;
    // Rows are collected in a separate table and moved over at the end, so the caller's table is
    // untouched when the file cannot be read.
    ParameterTable loaded;
    for (const QString& line : file.lines) {
        // Surplus lines are counted but do not make the load fail: 203 lines give 200 rows,
        // ignoredLines 3 and ok true.
        if (loaded.count() == ParameterTable::kCapacity) {
            ++result.ignoredLines;
            continue;
        }
        loaded.rows.push_back(rowFromLine(line));
    }
    table = std::move(loaded);
    result.ok = true;
    return result;
}

QString parameterLine(const ParameterRow& r) {
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,%14")
        .arg(r.number)
        .arg(r.headerDataFlag)
        .arg(r.useFlag)
        .arg(r.textKind)
        .arg(removeCommasAndQuotes(r.fieldName))
        .arg(r.numberWidth)
        .arg(removeCommasAndQuotes(r.itemName))
        .arg(removeCommasAndQuotes(r.shortName))
        .arg(r.italicRule)
        .arg(r.sectionListChoosable)
        .arg(r.sectionListColumn)
        .arg(r.sectionListWidth)
        .arg(r.multiSelectionChoosable)
        .arg(r.multiSelectionColumn);
}

bool saveParameterFile(const ParameterTable& table, const QString& path) {
    QStringList lines;
    lines.reserve(table.count());
    for (const ParameterRow& row : table.rows)
        lines << parameterLine(row);
    const cp932::WriteResult written = cp932::writeLines(path, lines);
    if (written.ok)
        return true;
    // A character without a code page 932 form is no matter of the file being
    // in use; say which one it is instead.
    if (!written.unencodable.isEmpty())
        showUserMessage(MessageKind::Error, written.error);
    else
        showUserMessage(MessageKind::Information, inUseMessage(path));
    return false;
}

QVector<SectionListColumn> sectionListColumns(const ParameterTable& table) {
    // Starts with all 21 columns in place, so rows can fill them in any order by number.
    QVector<SectionListColumn> grid(1 + kItemColumns,
                                    SectionListColumn{QString(), kDefaultColumnWidth});
    grid[0] = SectionListColumn{QStringLiteral("基本区間番号"), kSectionNumberWidth};
    int shown = 0;
    for (const ParameterRow& row : table.rows) {
        // Also keeps the index into the grid within 1 to 20.
        if (row.sectionListColumn <= 0 || row.sectionListColumn > kItemColumns)
            continue;
        ++shown;
        SectionListColumn& column = grid[row.sectionListColumn];
        column.header = row.shortName;
        column.width = row.sectionListWidth == 0 ? kDefaultColumnWidth : row.sectionListWidth;
    }
    // Rows set to columns 2, 1 and 25 give shown = 2, as 25 is skipped, and so a grid of three
    // columns: the section number and columns 1 and 2.
    grid.resize(1 + shown);
    return grid;
}

bool saveParameterColumnWidths(ParameterTable& table,
                               const QVector<std::pair<QString, int>>& columns,
                               const QString& path) {
    if (!loadParameterFile(table, path).ok)
        return false;
    // A header that matches no shortName is passed over without notice.
    for (const auto& [header, width] : columns) {
        for (ParameterRow& row : table.rows) {
            if (row.shortName == header) {
                row.sectionListWidth = width;
                break;
            }
        }
    }
    // If saving fails, the table in memory still holds the new widths.
    return saveParameterFile(table, path);
}

} // namespace m27
