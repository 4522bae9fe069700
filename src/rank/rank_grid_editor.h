#pragma once

#include "map/rank_set.h"
#include "rank/class_grid_editor.h"
#include "rank/rank_grid.h"
#include "rank/rank_table.h"

#include <QString>
#include <vector>

// The class grid of a rank window that draws lines, as it is being edited,
// without the window: a fixed number of rows of which the first few are
// shown, and whether the classes are drawn by line width or by colour. The
// census-item and the link-level editors build on it.
namespace m27 {

class RankGridEditor : public ClassGridEditor {
public:
    // `mostClasses` is the settings' MAX (at most kMostRankClasses).
    explicit RankGridEditor(int mostClasses = 10);

    // The grid: mostClasses rows, of which shownRows() are shown.
    const std::vector<RankGridRow>& rows() const { return rows_; }
    void setRow(int index, const RankGridRow& row);
    void setCell(int index, int column, const QString& text); // column 1 to 3
    void setColor(int index, StoredColor color);

    // Every row emptied and white; the number of classes stays.
    void clearGrid();

    // The shown rows as they would be saved.
    std::vector<RankGridRow> shownGridRows() const;

    RankStyle style = RankStyle::Width;

protected:
    // Puts stored classes into the emptied grid, as many as it holds, and
    // makes their number the number of classes. Returns that number.
    int loadGridRows(const std::vector<StoredRankClass>& stored);
    // The rank set of a draw named `name`: the classes of the rows counted.
    // Rows being typed keep the bounds they had in `previous`.
    RankSet gridRankSet(const QString& name, const RankSet& previous) const;
    void emptyRows();

private:
    std::vector<RankGridRow> rows_;
};

} // namespace m27
