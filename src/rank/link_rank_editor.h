#pragma once

#include "map/rank_set.h"
#include "rank/rank_grid_editor.h"

#include <QString>
#include <QStringList>
#include <functional>

// What the link-level rank window's class editor does, without the window:
// class sets named freely by the user, kept in `TBRank` with the link-level
// flag, the switches of the link rank map and the rank set each draw takes.
namespace m27 {

class TableStore;

class LinkRankEditor : public RankGridEditor {
public:
    // Class-set names are typed up to this many characters.
    static constexpr int kNameLength = 40;

    explicit LinkRankEditor(int mostClasses = 10) : RankGridEditor(mostClasses) {}

    const QString& name() const { return name_; }

    // The names of the saved class sets, sorted as the name list shows them.
    const QStringList& names() const { return names_; }
    void setNames(const QStringList& names);

    // A name typed or chosen: a cleared grid and the set's saved classes.
    // Returns the status text. A name without saved classes switches the
    // link rank map off.
    QString selectName(const TableStore& store, const QString& name);

    // The link rank map may be switched on with or without saved classes.
    void setShowMap(bool on) { showMap_ = on; }
    bool showMap() const { return showMap_; }

    // Saving under the typed name: the error text when the name is empty or
    // the grid has errors (nothing saved); else, when the name has saved
    // classes, `overwrite()` is asked and false stops; else the classes are
    // saved. Unless there were errors the name joins names().
    RankSaveResult save(TableStore& store, const std::function<bool()>& overwrite);

    // Clearing empties the grid. When the name has saved classes,
    // `deleteSaved(question)` is asked whether to delete them as well; yes
    // deletes them, drops the name from names() and empties it. Returns
    // false only when the deletion failed.
    bool clear(TableStore& store, const std::function<bool(const QString& question)>& deleteSaved);

    // The rank set of a draw: the classes of the rows counted. Rows being
    // typed keep the bounds they had in `previous`.
    RankSet rankSet(const RankSet& previous) const { return gridRankSet(name_, previous); }

private:
    QString name_;
    QStringList names_;
    bool showMap_ = false;
};

// The order of the name list: by text, without regard to case.
void sortRankNames(QStringList& names);
// Adds a name that is not empty and not listed yet, in that order.
void addRankName(QStringList& names, const QString& name);

} // namespace m27
