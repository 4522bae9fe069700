#pragma once

#include "data/table_store.h"
#include "rank/class_grid_editor.h"

#include <QString>
#include <QStringList>
#include <functional>

// Class sets the user names freely and keeps under those names (link-level
// classes, polygon classes): the name typed, the names of the saved sets,
// the switch of their rank map, and what choosing, saving and clearing a
// name do. The editors of such sets derive from it beside the grid they edit
// and answer for the table their sets are kept in; the windows over them
// work the name list through it.
namespace m27 {

class NamedClassSets {
public:
    // Class-set names are typed up to this many characters.
    static constexpr int kNameLength = 40;

    const QString& name() const { return name_; }

    // The names of the saved class sets, sorted as the name list shows them.
    const QStringList& names() const { return names_; }
    // The list becomes `names`, each once.
    void setNames(const QStringList& names);
    // Adds the names not listed yet.
    void addNames(const QStringList& names);

    // The rank map may be switched on with or without saved classes.
    void setShowMap(bool on) { showMap_ = on; }
    bool showMap() const { return showMap_; }

    // A name typed or chosen: its saved classes replace the grid. Returns the
    // status text. A name without saved classes switches the rank map off.
    QString selectName(const TableStore& store, const QString& name);

    // Saving under the typed name: the error text when the shown classes have
    // errors (nothing saved); else, when the name has saved classes,
    // `overwrite()` is asked and false stops; else the classes are saved.
    // Unless there were errors the name joins names().
    RankSaveResult save(TableStore& store, const std::function<bool()>& overwrite);

    // Clearing empties the grid. When the name has saved classes,
    // `deleteSaved(question)` is asked whether to delete them as well; yes
    // deletes them, drops the name from names() and empties it. Returns
    // false only when the deletion failed.
    bool clear(TableStore& store, const std::function<bool(const QString& question)>& deleteSaved);

protected:
    NamedClassSets() = default;
    // Editors are kept and copied by value, never deleted through this base.
    ~NamedClassSets() = default;

private:
    // What the editor that derives answers for its table and its grid.
    // Puts the classes saved under `name` into the grid; false when there
    // are none (whether the grid is then emptied is the editor's choice).
    virtual bool loadSavedClasses(const TableStore& store, const QString& name) = 0;
    virtual bool hasSavedClasses(const TableStore& store, const QString& name) const = 0;
    // The messages that keep the shown classes from being saved as `name`.
    virtual QStringList saveErrors(const QString& name) const = 0;
    virtual WriteResult writeShownClasses(TableStore& store, const QString& name) = 0;
    virtual WriteResult deleteSavedClasses(TableStore& store, const QString& name) = 0;
    // Every row emptied; the number of classes stays.
    virtual void emptyGrid() = 0;

    QString name_;
    QStringList names_;
    bool showMap_ = false;
};

} // namespace m27
