#pragma once

#include "core/stored_color.h"

#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

// The table every class grid of the rank windows is made of: a bold, centred
// class number in the first column, cells typed up to their column's length
// and colour cells that show their colour and ask for another when clicked.
// Enter commits the cell and moves on as the grid that derives decides.
namespace m27 {

// The colour dialog behind a colour cell, starting at `color`; empty when
// cancelled.
using ColorQuestion = std::function<std::optional<StoredColor>(StoredColor color)>;

struct ClassGridColumn {
    enum class Kind { Number, Text, Color };
    QString heading;
    int width = 0; // [px]
    Kind kind = Kind::Text;
    int maxLength = 0; // [characters] of a text cell; 0 for no limit
};

class ClassGridTable : public QTableWidget {
    Q_OBJECT
public:
    ClassGridTable(int rowCount, const std::vector<ClassGridColumn>& columns,
                   QWidget* parent = nullptr);

    // The rows Enter may move into.
    std::function<int()> shownRows;

signals:
    // The user changed the text of a text cell.
    void cellEdited(int row, int column, const QString& text);
    // A colour cell was clicked: the selection stays where it was.
    void colorCellClicked(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

    // Moves on from the current cell after Enter.
    virtual void advance() = 0;

    // Cells written while filling are not reported as edited.
    void beginFilling() { filling_ = true; }
    void endFilling() { filling_ = false; }
    void setNumberCell(int row);
    void setTextCell(int row, int column, const QString& text);
    void setColorCell(int row, int column, StoredColor color);
    QString cellText(int row, int column) const;

private:
    void moveOn();

    std::vector<ClassGridColumn> columns_;
    bool filling_ = false;
    // Moving on closes the editor left behind, which must not move on again.
    bool movingOn_ = false;
    // The current cell before the last click, to go back to after a click
    // on a colour.
    int rowBeforeClick_ = -1;
    int columnBeforeClick_ = -1;
};

} // namespace m27
