#pragma once

#include "core/stored_color.h"
#include "rank/class_grid_table.h"
#include "rank/rank_grid_editor.h"

#include <QPixmap>
#include <optional>
#include <vector>

class QStatusBar;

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

// The colour dialog of the rank windows, starting at `color`; empty when
// cancelled.
std::optional<StoredColor> askRankColor(QWidget* parent, StoredColor color);

// The colour dialog for a class of the editor's grid, or for what lies
// outside every class. True when a colour was chosen.
bool askClassColor(QWidget* parent, RankGridEditor& editor, int row);
bool askOthersColor(QWidget* parent, RankGridEditor& editor);

// A rank window's status text; the empty text clears the bar.
void showRankStatus(QStatusBar* bar, const QString& text);

// The swatch that shows the colour of links or sections outside every class.
QPixmap rankSwatch(StoredColor color);

} // namespace m27
