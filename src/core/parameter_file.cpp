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
    const qint64 v = FUNC_STR_INT(text);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return int(v);
}

TPARA rowFromLine(const QString& line) {
    const QStringList f = PROC_CSV_SPLIT(line, kLastField);
    TPARA r;
    r.No = toInt(f[0]);
    r.HEDDAT_FLG = toInt(f[1]);
    r.USE_FLG = toInt(f[2]);
    r.MOJI_FLG = toInt(f[3]);
    r.FieldName = f[4];
    r.LEN = toInt(f[5]);
    r.ItemName = f[6];
    r.ItemName_SHT = f[7];
    r.FS_FLG = toInt(f[8]);
    r.KKNList_USE_FLG = toInt(f[9]);
    r.KKNList_Set_No = toInt(f[10]);
    r.KKNList_ItemWidth = toInt(f[11]);
    r.KKNMLTI_USE_FLG = toInt(f[12]);
    r.KKNMLTI_Set_No = toInt(f[13]);
    return r;
}

QString inUseMessage(const QString& path) {
    return QStringLiteral("パラメータファイルが使用中のため、設定を保存できませんでした。\r\n"
                          "ファイルを閉じてから再度設定してください。\r\n\r\nファイル名：") +
           QDir::toNativeSeparators(path);
}

} // namespace

ParameterLoadResult PROC_PARA_LOAD(ParameterTable& table, const QString& path) {
    ParameterLoadResult result;
    const cp932::ReadResult file = cp932::readLines(path);
    if (!file.ok)
        return result;
    ParameterTable loaded;
    for (const QString& line : file.lines) {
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

QString parameterLine(const TPARA& r) {
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,%12,%13,%14")
        .arg(r.No)
        .arg(r.HEDDAT_FLG)
        .arg(r.USE_FLG)
        .arg(r.MOJI_FLG)
        .arg(FUNC_CSV_CLEAN(r.FieldName))
        .arg(r.LEN)
        .arg(FUNC_CSV_CLEAN(r.ItemName))
        .arg(FUNC_CSV_CLEAN(r.ItemName_SHT))
        .arg(r.FS_FLG)
        .arg(r.KKNList_USE_FLG)
        .arg(r.KKNList_Set_No)
        .arg(r.KKNList_ItemWidth)
        .arg(r.KKNMLTI_USE_FLG)
        .arg(r.KKNMLTI_Set_No);
}

bool PROC_PARA_SAVE(const ParameterTable& table, const QString& path) {
    QStringList lines;
    lines.reserve(table.count());
    for (const TPARA& row : table.rows)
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

QVector<SectionListColumn> PROC_KKNLIST_COL_SET(const ParameterTable& table) {
    QVector<SectionListColumn> grid(1 + kItemColumns,
                                    SectionListColumn{QString(), kDefaultColumnWidth});
    grid[0] = SectionListColumn{QStringLiteral("基本区間番号"), kSectionNumberWidth};
    int shown = 0;
    for (const TPARA& row : table.rows) {
        if (row.KKNList_Set_No <= 0 || row.KKNList_Set_No > kItemColumns)
            continue;
        ++shown;
        SectionListColumn& column = grid[row.KKNList_Set_No];
        column.header = row.ItemName_SHT;
        column.width = row.KKNList_ItemWidth == 0 ? kDefaultColumnWidth : row.KKNList_ItemWidth;
    }
    grid.resize(1 + shown);
    return grid;
}

bool saveParameterColumnWidths(ParameterTable& table,
                               const QVector<std::pair<QString, int>>& columns,
                               const QString& path) {
    if (!PROC_PARA_LOAD(table, path).ok)
        return false;
    for (const auto& [header, width] : columns) {
        for (TPARA& row : table.rows) {
            if (row.ItemName_SHT == header) {
                row.KKNList_ItemWidth = width;
                break;
            }
        }
    }
    return PROC_PARA_SAVE(table, path);
}

} // namespace m27
