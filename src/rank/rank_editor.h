#pragma once

#include "map/rank_set.h"
#include "rank/rank_grid_editor.h"

#include <QString>
#include <functional>
#include <vector>

// What the census-item rank window does, without the window: the class grid
// of the chosen item, loaded from and saved to `TBRank`, the switches of the
// rank map, the status texts and messages, and the rank set each draw takes.
namespace m27 {

class TableStore;

class RankEditor : public RankGridEditor {
public:
    // `mostClasses` is the settings' MAX (at most kMostRankClasses).
    explicit RankEditor(int mostClasses = 10) : RankGridEditor(mostClasses) {}

    const QString& item() const { return item_; }

    // Choosing an item: a cleared grid and the item's saved classes. Returns
    // the status text. Without saved classes the rank map is switched off.
    QString selectItem(const TableStore& store, const QString& item);
    // The classes delivered for the item, to be saved before they count.
    QString loadDefaults(const TableStore& store);

    // Switching the rank map on needs saved classes of the item: otherwise
    // the map stays off and the returned message says why.
    QString setShowMap(const TableStore& store, bool on);
    bool showMap() const { return showMap_; }
    void setShowMapWithoutCheck(bool on) { showMap_ = on; }

    // Saving: the error text when the grid has errors (nothing saved); else,
    // when the item has saved classes, `overwrite()` is asked and false
    // stops; else the classes are saved.
    using SaveResult = RankSaveResult;
    SaveResult save(TableStore& store, const std::function<bool()>& overwrite);

    // The rank set of a draw: the classes of the rows shown, with the item's
    // census field. Rows being typed keep the bounds they had in `previous`.
    RankSet rankSet(const TableStore* store, const RankSet& previous) const;

private:
    QString item_;
    bool showMap_ = false;
};

} // namespace m27
