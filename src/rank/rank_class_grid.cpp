/*
 * Shows the rows of a rank editor in a table and moves the cursor through them as the user types.
 * The dialog helpers work the other way: they take a colour from the user and write it into the
 * editor, not into the grid. After a helper returns true the caller therefore has to show the rows
 * again for the new colour to appear.
 */
#include "rank/rank_class_grid.h"

#include "map/draw_style.h"

#include <QColorDialog>
#include <QStatusBar>

namespace m27 {

namespace {

// The order fixes the column numbers used elsewhere: 1 and 2 are the bounds, and width and colour
// must stay at kWidthColumn and kColorColumn.
std::vector<ClassGridColumn> rankGridColumns() {
    using Kind = ClassGridColumn::Kind;
    return {{QStringLiteral("ﾗﾝｸ"), 30, Kind::Number},
            {QStringLiteral("範囲(以上)"), 80, Kind::Text, 10},
            {QStringLiteral("範囲(未満)"), 80, Kind::Text, 10},
            {QStringLiteral("線幅"), 34, Kind::Text, 2},
            {QStringLiteral("色"), 34, Kind::Color}};
}

} // namespace

RankClassGrid::RankClassGrid(int rowCount, QWidget* parent)
    : ClassGridTable(rowCount, rankGridColumns(), parent) {}

void RankClassGrid::showRows(const std::vector<RankGridRow>& rows, int shownCount) {
    beginFilling();
    // Stops at the shorter of the two, so surplus rows are dropped. Hidden rows are filled too and
    // hold their texts when they are shown later.
    for (int r = 0; r < int(rows.size()) && r < rowCount(); ++r) {
        const RankGridRow& row = rows[std::size_t(r)];
        setNumberCell(r);
        setTextCell(r, 1, row.lowerText);
        setTextCell(r, 2, row.upperText);
        setTextCell(r, kWidthColumn, row.widthText);
        setColorCell(r, kColorColumn, row.color);
        setRowHidden(r, r >= shownCount);
    }
    endFilling();
}

// From the width of a class to the lower bound of the next, filled with the
// upper bound above it; from a bound one cell to the right.
void RankClassGrid::advance() {
    const int row = currentRow();
    const int column = currentColumn();
    // With 0 to 10 in the first row, leaving its width puts 10 into the second row's lower bound,
    // replacing what was there. On the last shown row the cursor stays put.
    if (column == kWidthColumn && row + 1 < shownRows()) {
        const QString upper = cellText(row, 2);
        setCurrentCell(row + 1, 1);
        if (QTableWidgetItem* next = item(row + 1, 1))
            next->setText(upper);
    } else if (column >= 1 && column < kWidthColumn) {
        setCurrentCell(row, column + 1);
    }
}

std::optional<StoredColor> askRankColor(QWidget* parent, StoredColor color) {
    const QColor chosen =
        QColorDialog::getColor(colorOf(color), parent, QStringLiteral("色の設定"));
    if (!chosen.isValid())
        return std::nullopt;
    return storedColor(chosen.red(), chosen.green(), chosen.blue());
}

bool askClassColor(QWidget* parent, RankGridEditor& editor, int row) {
    // A row outside the editor counts as cancelled, before it is used as an index.
    if (row < 0 || row >= int(editor.rows().size()))
        return false;
    const std::optional<StoredColor> chosen =
        askRankColor(parent, editor.rows()[std::size_t(row)].color);
    if (chosen)
        editor.setColor(row, *chosen);
    return chosen.has_value();
}

bool askOthersColor(QWidget* parent, RankGridEditor& editor) {
    const std::optional<StoredColor> chosen = askRankColor(parent, editor.othersColor);
    if (chosen)
        editor.othersColor = *chosen;
    return chosen.has_value();
}

void showRankStatus(QStatusBar* bar, const QString& text) {
    if (text.isEmpty())
        bar->clearMessage();
    else
        bar->showMessage(text);
}

QPixmap rankSwatch(StoredColor color) {
    QPixmap pixmap(34, 16);
    pixmap.fill(colorOf(color));
    return pixmap;
}

} // namespace m27
