#pragma once

#include "map/polygon_rank_set.h"
#include "rank/polygon_rank_table.h"
#include "rank/rank_grid_editor.h"

#include <QString>
#include <QStringList>
#include <functional>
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

class PolygonRankEditor {
public:
    // Class-set names are typed up to this many characters.
    static constexpr int kNameLength = 40;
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

    int mostClasses() const { return mostClasses_; }

    // The grid: mostClasses rows, of which shownRows() are shown.
    const std::vector<PolygonRankRow>& rows() const { return rows_; }
    // The text of a bound, transparency or outline width cell.
    void setCell(int index, int column, const QString& text);
    // The colour of a fill or outline cell.
    void setColor(int index, int column, StoredColor color);
    StoredColor color(int index, int column) const;
    int shownRows() const { return shownRows_; }
    const QString& countText() const { return countText_; }
    // The number of classes typed; returns the status text.
    QString setCountText(const QString& text);
    // Every class colour white, as each opening of the window starts.
    void whitenColors();
    // The shown rows as they would be saved.
    std::vector<PolygonRankRow> shownGridRows() const;

    const QString& name() const { return name_; }
    // The names of the saved class sets, sorted as the name list shows them.
    const QStringList& names() const { return names_; }
    // Adds the names not listed yet.
    void addNames(const QStringList& names);

    // A name typed or chosen. A saved set replaces the grid; a name without
    // one leaves the grid as typed (it may be the name to save it under) and
    // switches the rank map off. Returns the status text.
    QString selectName(const TableStore& store, const QString& name);

    // The rank map may be switched on with or without saved classes.
    void setShowMap(bool on) { showMap_ = on; }
    bool showMap() const { return showMap_; }

    // Polygons outside every class: drawn in othersColor when showOthers.
    bool showOthers = false;
    StoredColor othersColor = storedColor(192, 192, 192);
    int othersTransparency() const { return othersTransparency_; }
    // The outside transparency typed: a text that is no number from 0 to
    // 100 makes it 0 and returns the message (the box then shows "0").
    QString setOthersTransparencyText(const QString& text);

    // Saving under the typed name: the error text when the grid has errors
    // (nothing saved); else, when the name has saved classes, `overwrite()`
    // is asked and false stops; else the classes are saved. Unless there
    // were errors the name joins names().
    RankSaveResult save(TableStore& store, const std::function<bool()>& overwrite);

    // Clearing empties the grid. When the name has saved classes,
    // `deleteSaved(question)` is asked whether to delete them as well; yes
    // deletes them, drops the name from names() and empties it. Returns
    // false only when the deletion failed.
    bool clear(TableStore& store, const std::function<bool(const QString& question)>& deleteSaved);

    // The rank set of a draw: the classes of the rows counted. A row whose
    // bounds are not both numbers keeps the bounds it had in `previous`.
    PolygonRankSet rankSet(const PolygonRankSet& previous) const;

private:
    void emptyRows();

    int mostClasses_;
    std::vector<PolygonRankRow> rows_;
    int shownRows_ = 1;
    QString countText_ = QStringLiteral("1");
    QString name_;
    QStringList names_;
    bool showMap_ = false;
    int othersTransparency_ = 0;
};

} // namespace m27
