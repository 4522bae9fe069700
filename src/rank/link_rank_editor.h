#pragma once

#include "map/rank_set.h"
#include "rank/named_class_sets.h"
#include "rank/rank_grid_editor.h"

#include <QString>
#include <QStringList>

// What the link-level rank window's class editor does, without the window:
// class sets named freely by the user, kept in `TBRank` with the link-level
// flag, the switches of the link rank map and the rank set each draw takes.
namespace m27 {

class TableStore;

class LinkRankEditor : public RankGridEditor, public NamedClassSets {
public:
    explicit LinkRankEditor(int mostClasses = 10) : RankGridEditor(mostClasses) {}

    // The rank set of a draw: the classes of the rows counted. Rows being
    // typed keep the bounds they had in `previous`.
    RankSet rankSet(const RankSet& previous) const { return gridRankSet(name(), previous); }

private:
    // A name without saved classes starts from an empty grid as well.
    bool loadSavedClasses(const TableStore& store, const QString& name) override;
    bool hasSavedClasses(const TableStore& store, const QString& name) const override;
    // Any number of classes will do: the rows shown are the classes.
    QStringList saveErrors(const QString& name) const override;
    WriteResult writeShownClasses(TableStore& store, const QString& name) override;
    WriteResult deleteSavedClasses(TableStore& store, const QString& name) override;
    void emptyGrid() override { clearGrid(); }
};

} // namespace m27
