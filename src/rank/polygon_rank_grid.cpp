/*
 * Shows the editor's rows in a table and moves the cursor through the cells of a class. Data flows
 * from the editor to the cells in showRows, which addresses them by the editor's Column values.
 * advance works on the table alone, using the shown row count to know where the classes end.
 */
#include "rank/polygon_rank_grid.h"

namespace m27 {

namespace {

using Editor = PolygonRankEditor;

// The order has to match PolygonRankEditor::Column, since showRows and advance use those values as
// column indexes. Each kind also has to fit the setter showRows calls for that column.
std::vector<ClassGridColumn> polygonGridColumns() {
    using Kind = ClassGridColumn::Kind;
    return {{QStringLiteral("ﾗﾝｸ"), 30, Kind::Number},
            {QStringLiteral("範囲(以上)"), 80, Kind::Text, 10},
            {QStringLiteral("範囲(未満)"), 80, Kind::Text, 10},
            {QStringLiteral("色"), 34, Kind::Color},
            {QStringLiteral("透明度"), 50, Kind::Text, 3},
            {QStringLiteral("枠線色"), 50, Kind::Color},
            {QStringLiteral("枠線幅"), 50, Kind::Text, 2}};
}

} // namespace

PolygonRankGrid::PolygonRankGrid(int rowCount, QWidget* parent)
    : ClassGridTable(rowCount, polygonGridColumns(), parent) {}

void PolygonRankGrid::showRows(const PolygonRankEditor& editor) {
    const std::vector<PolygonRankRow>& rows = editor.rows();
    beginFilling();
    // Stops at the shorter of the two, as the table's row count is set separately from the
    // editor's.
    for (int r = 0; r < int(rows.size()) && r < rowCount(); ++r) {
        const PolygonRankRow& row = rows[std::size_t(r)];
        setNumberCell(r);
        setTextCell(r, Editor::LowerColumn, row.lowerText);
        setTextCell(r, Editor::UpperColumn, row.upperText);
        setColorCell(r, Editor::FillColumn, row.fill);
        setTextCell(r, Editor::TransparencyColumn, row.transparencyText);
        setColorCell(r, Editor::OutlineColumn, row.outline);
        setTextCell(r, Editor::OutlineWidthColumn, row.outlineWidthText);
        // Hidden rows are filled too. With 3 shown rows, rows 0 to 2 are visible and row 3 onwards
        // is hidden.
        setRowHidden(r, r >= editor.shownRows());
    }
    endFilling();
}

// From the upper bound to the transparency, the next class starting at that
// bound; from the transparency to the outline width; from the outline width
// to the next class; elsewhere one cell to the right. The cell reached is
// opened for typing.
void PolygonRankGrid::advance() {
    const int row = currentRow();
    const int column = currentColumn();
    // Qt reports -1 when there is no current cell.
    if (row < 0 || column < 0)
        return;
    // Rows count from 0, so with 3 shown rows row 2 is the last, even if the table holds more.
    const bool lastRow = row + 1 >= shownRows();
    int nextRow = row;
    int nextColumn = column;
    switch (column) {
    case Editor::UpperColumn:
        nextColumn = Editor::TransparencyColumn;
        // The upper bound replaces whatever lower bound the next row had; the last shown row has
        // no visible successor to fill.
        if (!lastRow) {
            if (QTableWidgetItem* next = item(row + 1, Editor::LowerColumn))
                next->setText(cellText(row, Editor::UpperColumn));
        }
        break;
    case Editor::TransparencyColumn:
        nextColumn = Editor::OutlineWidthColumn;
        break;
    case Editor::OutlineWidthColumn:
        // There is no further class to type, so the cursor stays where it is.
        if (lastRow)
            return;
        nextRow = row + 1;
        nextColumn = Editor::LowerColumn;
        break;
    default:
        // Reached from the number, lower bound and colour columns; the lower bound leads to the
        // upper one, for example.
        nextColumn = qMin(column + 1, columnCount() - 1);
        break;
    }
    setCurrentCell(nextRow, nextColumn);
    if (QTableWidgetItem* reached = item(nextRow, nextColumn);
        reached && (reached->flags() & Qt::ItemIsEditable))
        editItem(reached);
}

} // namespace m27
