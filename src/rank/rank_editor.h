#pragma once

#include "map/rank_set.h"
#include "rank/rank_grid.h"

#include <QString>
#include <functional>
#include <vector>

// What the census-item rank window does, without the window: the class grid
// of the chosen item, loaded from and saved to `TBRank`, the switches of the
// rank map, the status texts and messages, and the rank set each draw takes.
namespace m27 {

class TableStore;

class RankEditor {
public:
    // `mostClasses` is the settings' MAX (at most kMostRankClasses).
    explicit RankEditor(int mostClasses = 10);

    int mostClasses() const { return mostClasses_; }
    const QString& item() const { return item_; }

    // The grid: mostClasses rows, of which shownRows() are shown.
    const std::vector<RankGridRow>& rows() const { return rows_; }
    void setRow(int index, const RankGridRow& row);
    void setCell(int index, int column, const QString& text); // column 1 to 3
    void setColor(int index, StoredColor color);
    int shownRows() const { return shownRows_; }
    const QString& countText() const { return countText_; }

    // Choosing an item: a cleared grid and the item's saved classes. Returns
    // the status text. Without saved classes the rank map is switched off.
    QString selectItem(const TableStore& store, const QString& item);
    // The classes delivered for the item, to be saved before they count.
    QString loadDefaults(const TableStore& store);
    // Every row emptied and white; the number of classes stays.
    void clearGrid();
    // The number of classes typed. Returns the status text; a number above
    // mostClasses is put back to mostClasses (countText() changes).
    QString setCountText(const QString& text);

    // Switching the rank map on needs saved classes of the item: otherwise
    // the map stays off and the returned message says why.
    QString setShowMap(const TableStore& store, bool on);
    bool showMap() const { return showMap_; }
    void setShowMapWithoutCheck(bool on) { showMap_ = on; }

    RankStyle style = RankStyle::Width;
    bool showOthers = false;
    StoredColor othersColor = storedColor(192, 192, 192);

    // Saving: the error text when the grid has errors (nothing saved); else,
    // when the item has saved classes, `overwrite()` is asked and false
    // stops; else the classes are saved.
    struct SaveResult {
        bool saved = false;
        QString errorText;  // for a message box; empty when there were no errors
        QString statusText; // "データを保存しました。" or the write's failure
    };
    SaveResult save(TableStore& store, const std::function<bool()>& overwrite);

    // The rank set of a draw: the classes of the rows shown, with the item's
    // census field. Rows being typed keep the bounds they had in `previous`.
    RankSet rankSet(const TableStore* store, const RankSet& previous) const;

    // The shown rows as they would be saved.
    std::vector<RankGridRow> shownGridRows() const;

private:
    void emptyRows();

    int mostClasses_;
    QString item_;
    std::vector<RankGridRow> rows_;
    int shownRows_ = 1;
    QString countText_ = QStringLiteral("1");
    bool showMap_ = false;
};

} // namespace m27
