/*
 * Turns the result of a CSV import into the texts of its error list and reads the lines an import
 * works on. The kind of import selects headings, widths, hidden columns and file name, while the
 * cells of a row sit in the same six columns for each kind. importErrorCsvLines() builds on both
 * headings and cells, so these must keep the same column order.
 */
#include "export/import_error_list.h"

#include "core/cp932_codec.h"

#include <QFile>

namespace m27 {

QStringList importErrorHeadings(ImportErrorKind kind) {
    const QString no = QStringLiteral("No");
    const QString item = QStringLiteral("項目名");
    const QString line = QStringLiteral("行番号");
    const QString message = QStringLiteral("メッセージ");
    switch (kind) {
    case ImportErrorKind::SectionData:
        // The empty heading keeps the place of column 2, which this kind does not use, so the
        // later columns keep their numbers.
        return {no, QStringLiteral("基本区間番号"), QString(), item, line, message};
    case ImportErrorKind::PositionData:
        return {no, QStringLiteral("緯度"), QStringLiteral("経度"), item, line, message};
    case ImportErrorKind::PolygonData:
        return {no, QStringLiteral("ID"), QString(), item, line, message};
    case ImportErrorKind::LinkData:
        break;
    }
    return {no, QStringLiteral("２次ﾒｯｼｭ"), QStringLiteral("リンク"), item, line, message};
}

std::vector<int> importErrorColumnWidths(ImportErrorKind kind) {
    std::vector<int> widths{40, 80, 80, 200, 42, 210};
    if (kind == ImportErrorKind::SectionData)
        widths[1] = 100;
    return widths;
}

bool isImportErrorColumnHidden(ImportErrorKind kind, int column) {
    switch (kind) {
    case ImportErrorKind::SectionData:
        return column == 2;
    case ImportErrorKind::PositionData:
        return false;
    case ImportErrorKind::PolygonData:
        return column == 2;
    case ImportErrorKind::LinkData:
        break;
    }
    // Link data has both value columns hidden on screen, yet importErrorCsvLines() still writes
    // them.
    return column == 1 || column == 2;
}

QStringList importErrorCells(const ImportErrorRow& row, int index) {
    return {QString::number(index + 1),      row.first,  row.second, row.checkName,
            QString::number(row.lineNumber), row.message};
}

QString importErrorFileName(ImportErrorKind kind) {
    switch (kind) {
    case ImportErrorKind::SectionData:
        return QStringLiteral("区間単位データ取込エラーリスト.csv");
    case ImportErrorKind::PositionData:
        return QStringLiteral("位置データ取込エラーリスト.csv");
    case ImportErrorKind::PolygonData:
        return QStringLiteral("ポリゴンデータ取込エラーリスト.csv");
    case ImportErrorKind::LinkData:
        break;
    }
    return QStringLiteral("リンクデータ取込エラーリスト.csv");
}

QStringList importErrorCsvLines(const ImportErrorList& list) {
    // The section-data and polygon lists have no second value, so their files
    // leave the column out; the other lists keep even their hidden columns.
    const bool skipSecond =
        list.kind == ImportErrorKind::SectionData || list.kind == ImportErrorKind::PolygonData;
    // One function serves headings and rows, so both drop the same column. A polygon heading line
    // comes out as "No,ID,項目名,行番号,メッセージ," with the closing comma.
    const auto lineOf = [skipSecond](const QStringList& cells) {
        QString line;
        for (int column = 0; column < cells.size(); ++column) {
            if (skipSecond && column == 2)
                continue;
            line += cells[column] + QLatin1Char(',');
        }
        return line;
    };
    QStringList lines{lineOf(importErrorHeadings(list.kind))};
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        lines << lineOf(importErrorCells(list.rows[i], int(i)));
    return lines;
}

QString importStatusText(const ImportCounts& counts) {
    // Any error hides the added and updated counts: 10 lines with 2 errors give "10件中
    // 2件エラーがありました。".
    if (counts.errors > 0)
        return QStringLiteral("%1件中 %2件エラーがありました。")
            .arg(counts.lines)
            .arg(counts.errors);
    return QStringLiteral("%1件中 %2件追加 %3件更新しました。")
        .arg(counts.lines)
        .arg(counts.added)
        .arg(counts.updated);
}

QString importProgressText(int lines) {
    return QStringLiteral("%1 件処理済").arg(lines);
}

bool forEachCp932Line(const QString& path,
                      const std::function<bool(int lineNumber, const QString& line)>& visit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    int lineNumber = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        // A blank line still brings its line feed, so nothing read together with an error means a
        // failed read.
        if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
            return false;
        // The ending is cut before decoding, which cannot split a character: no second byte in
        // code page 932 equals CR or LF.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        // A stop asked for by the visitor counts as success; false is kept for files that fail.
        if (!visit(++lineNumber, cp932::decode(bytes)))
            return true;
    }
    return file.error() == QFileDevice::NoError;
}

} // namespace m27
