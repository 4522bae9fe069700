#pragma once

#include "rank/class_grid_table.h"
#include "rank/polygon_rank_editor.h"

// The class grid of the polygon rank window: class number, lower and upper
// bound, fill colour, transparency, outline colour and outline width. Enter
// walks the cells a class is typed in, skipping the colours, and starts the
// next class at the upper bound of the one before.
namespace m27 {

class PolygonRankGrid : public ClassGridTable {
    Q_OBJECT
public:
    explicit PolygonRankGrid(int rowCount, QWidget* parent = nullptr);

    // Fills every row from the editor and hides those it does not show.
    void showRows(const PolygonRankEditor& editor);

protected:
    void advance() override;
};

} // namespace m27
