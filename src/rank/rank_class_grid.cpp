/*
 * Shows rank classes in a table and moves the cursor through it as they are typed. Rows are copied
 * in from the editor's texts, and colour choices go back to the editor through chooseClassColor,
 * after which the caller fills the grid again.
 */
#include "rank/rank_class_grid.h"

namespace m27 {

namespace {

// The order is fixed by the column numbers used elsewhere: 1 and 2 are the bounds, 3 is
// kWidthColumn and 4 is kColorColumn, and RankGridEditor::setCell counts the same way.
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
    for (int r = 0; r < int(rows.size()) && r < rowCount(); ++r) {
        const RankGridRow& row = rows[std::size_t(r)];
        setNumberCell(r);
        setTextCell(r, 1, row.lowerText);
        setTextCell(r, 2, row.upperText);
        setTextCell(r, kWidthColumn, row.widthText);
        setColorCell(r, kColorColumn, row.color);
        // Hidden rows are filled too. With shownCount 3, rows 0 to 2 are visible and row 3 onwards
        // is hidden with its texts in place.
        setRowHidden(r, r >= shownCount);
    }
    endFilling();
}

// From the width of a class to the lower bound of the next, filled with the
// upper bound above it; from a bound one cell to the right.
void RankClassGrid::advance() {
    const int row = currentRow();
    const int column = currentColumn();
    // With 3 rows shown, Enter on the width of row 0 goes to the lower bound of row 1; on the
    // width of row 2 neither branch applies and the cursor stays.
    if (column == kWidthColumn && row + 1 < shownRows()) {
        const QString upper = cellText(row, 2);
        setCurrentCell(row + 1, 1);
        // item() is null for a cell that was never given an item. A lower bound already in the
        // next row is overwritten.
        if (QTableWidgetItem* next = item(row + 1, 1))
            next->setText(upper);
    } else if (column >= 1 && column < kWidthColumn) {
        setCurrentCell(row, column + 1);
    }
}

// False means that the editor is unchanged, either because the row does not exist or because no
// colour was chosen, so the caller needs no refresh.
bool chooseClassColor(RankGridEditor& editor, int row, const ColorQuestion& askColor) {
    if (row < 0 || row >= int(editor.rows().size()))
        return false;
    const std::optional<StoredColor> chosen = askColor(editor.rows()[std::size_t(row)].color);
    if (chosen)
        editor.setColor(row, *chosen);
    return chosen.has_value();
}

} // namespace m27
