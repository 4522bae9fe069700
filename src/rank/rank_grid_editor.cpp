/*
 * Holds the typed rows behind a line rank grid and converts them from stored classes and into the
 * set for a draw. The row list has mostClasses() entries throughout, and the number of classes
 * decides how many of them count.
 */
#include "rank/rank_grid_editor.h"

namespace m27 {

RankGridEditor::RankGridEditor(int mostClasses) : ClassGridEditor(mostClasses) {
    emptyRows();
}

void RankGridEditor::emptyRows() {
    rows_.assign(std::size_t(mostClasses()), RankGridRow{});
}

void RankGridEditor::setRow(int index, const RankGridRow& row) {
    if (index >= 0 && index < int(rows_.size()))
        rows_[std::size_t(index)] = row;
}

// Column 0, the class number, and column 4, the colour, fall through to the default and change
// nothing; colours go through setColor.
void RankGridEditor::setCell(int index, int column, const QString& text) {
    if (index < 0 || index >= int(rows_.size()))
        return;
    RankGridRow& row = rows_[std::size_t(index)];
    switch (column) {
    case 1:
        row.lowerText = text;
        break;
    case 2:
        row.upperText = text;
        break;
    case 3:
        row.widthText = text;
        break;
    default:
        break;
    }
}

void RankGridEditor::setColor(int index, StoredColor color) {
    if (index >= 0 && index < int(rows_.size()))
        rows_[std::size_t(index)].color = color;
}

void RankGridEditor::clearGrid() {
    emptyRows();
    showCountedRows();
}

std::vector<RankGridRow> RankGridEditor::shownGridRows() const {
    // The bound keeps the end iterator inside the list whatever shownRows() says.
    return {rows_.begin(), rows_.begin() + qBound(0, shownRows(), int(rows_.size()))};
}

int RankGridEditor::loadGridRows(const std::vector<StoredRankClass>& stored) {
    emptyRows();
    const std::vector<RankGridRow> rows = gridRowsOf(stored);
    // Classes beyond the grid's size are dropped: of 12 stored classes a grid of 10 takes the
    // first 10, and 10 becomes the number of classes.
    const int n = qMin(int(rows.size()), mostClasses());
    for (int i = 0; i < n; ++i)
        rows_[std::size_t(i)] = rows[std::size_t(i)];
    showLoadedRows(n);
    return n;
}

RankSet RankGridEditor::gridRankSet(const QString& name, const RankSet& previous) const {
    RankSet set;
    set.item = name;
    set.style = style;
    // The typed number decides here, and text that is no number counts as 0 classes. A counted row
    // with bounds "1" and "" that had 10 to 20 in `previous` is drawn with 10 to 20.
    set.classes = rankClassesOf(rows_, rankCountOf(countText()), previous.classes);
    set.showOthers = showOthers;
    set.othersColor = othersColor;
    return set;
}

} // namespace m27
