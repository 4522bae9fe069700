#pragma once

#include "map/polygon_rank_set.h"
#include "rank/class_grid_editor.h"
#include "rank/named_class_sets.h"
#include "rank/polygon_rank_table.h"

#include <QString>
#include <QStringList>
#include <vector>

// What the polygon rank window's class editor does, without the window:
// class sets named freely and kept in `TBPolygonRank`, each class with its
// fill, transparency, outline and outline width, the look of polygons
// outside every class, and the rank set each draw takes.
namespace m27 {

// The messages that keep a polygon class set from being saved: at most one
// of each kind (name, range, number, empty style, style out of range), in
// that order. Empty when it may be saved.
QStringList polygonRankErrors(const QString& name, const std::vector<PolygonRankRow>& rows);

class PolygonRankEditor : public ClassGridEditor, public NamedClassSets {
public:
    // The grid's columns.
    enum Column {
        NumberColumn = 0,
        LowerColumn = 1,
        UpperColumn = 2,
        FillColumn = 3,
        TransparencyColumn = 4,
        OutlineColumn = 5,
        OutlineWidthColumn = 6,
    };

    // `mostClasses` is the settings' MAX (at most kMostRankClasses).
    explicit PolygonRankEditor(int mostClasses = 10);

    // The grid: mostClasses rows, of which shownRows() are shown.
    const std::vector<PolygonRankRow>& rows() const { return rows_; }
    // The text of a bound, transparency or outline width cell.
    void setCell(int index, int column, const QString& text);
    // The colour of a fill or outline cell.
    void setColor(int index, int column, StoredColor color);
    StoredColor color(int index, int column) const;
    // Every class colour white, as each opening of the window starts.
    void whitenColors();
    // The shown rows as they would be saved.
    std::vector<PolygonRankRow> shownGridRows() const;

    // Polygons outside every class are drawn in othersColor when showOthers,
    // with this transparency.
    int othersTransparency() const { return othersTransparency_; }
    // The outside transparency typed: a text that is no number from 0 to
    // 100 makes it 0 and returns the message (the box then shows "0").
    QString setOthersTransparencyText(const QString& text);

    // The rank set of a draw: the classes of the rows counted. A row whose
    // bounds are not both numbers keeps the bounds it had in `previous`.
    PolygonRankSet rankSet(const PolygonRankSet& previous) const;

private:
    // A saved set replaces the grid; a name without one leaves the grid as
    // typed, since it may be the name to save it under.
    bool loadSavedClasses(const TableStore& store, const QString& name) override;
    bool hasSavedClasses(const TableStore& store, const QString& name) const override;
    QStringList saveErrors(const QString& name) const override;
    WriteResult writeShownClasses(TableStore& store, const QString& name) override;
    WriteResult deleteSavedClasses(TableStore& store, const QString& name) override;
    void emptyGrid() override;
    void emptyRows();

    std::vector<PolygonRankRow> rows_;
    int othersTransparency_ = 0;
};

} // namespace m27
