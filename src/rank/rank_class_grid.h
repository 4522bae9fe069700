#pragma once

#include "rank/class_grid_table.h"
#include "rank/rank_grid_editor.h"

#include <vector>

// The class grid of the rank windows: class number, lower and upper bound,
// width and colour, one row per class. Enter walks the cells as the user
// types one class after the other, starting each class at the upper bound of
// the one before; a click on a colour cell asks for that class's colour.
namespace m27 {

class RankClassGrid : public ClassGridTable {
    Q_OBJECT
public:
    static constexpr int kColorColumn = 4;
    static constexpr int kWidthColumn = 3;

    explicit RankClassGrid(int rowCount, QWidget* parent = nullptr);

    // Fills every row from `rows` and hides those from `shownCount` on.
    void showRows(const std::vector<RankGridRow>& rows, int shownCount);
    void showRows(const RankGridEditor& editor) { showRows(editor.rows(), editor.shownRows()); }

protected:
    void advance() override;
};

// A click on a class's colour cell: `askColor`, starting at the class's
// colour, and the class takes the colour chosen. True when one was.
bool chooseClassColor(RankGridEditor& editor, int row, const ColorQuestion& askColor);

} // namespace m27
