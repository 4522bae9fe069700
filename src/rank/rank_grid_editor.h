#pragma once

#include "map/rank_set.h"
#include "rank/rank_grid.h"
#include "rank/rank_table.h"

#include <QString>
#include <vector>

// The class grid of a rank window as it is being edited, without the window:
// a fixed number of rows of which the first few are shown, the number of
// classes as typed, and how the map shows the classes. The census-item and
// the link-level editors build on it.
namespace m27 {

// What saving a class set came to.
struct RankSaveResult {
    bool saved = false;
    QString errorText;  // for a message box; empty when there were no errors
    QString statusText; // "データを保存しました。" or the write's failure
};

// The status text after writing a class set.
QString rankSavedStatusText(const WriteResult& written);

class RankGridEditor {
public:
    // `mostClasses` is the settings' MAX (at most kMostRankClasses).
    explicit RankGridEditor(int mostClasses = 10);

    int mostClasses() const { return mostClasses_; }

    // The grid: mostClasses rows, of which shownRows() are shown.
    const std::vector<RankGridRow>& rows() const { return rows_; }
    void setRow(int index, const RankGridRow& row);
    void setCell(int index, int column, const QString& text); // column 1 to 3
    void setColor(int index, StoredColor color);
    int shownRows() const { return shownRows_; }
    const QString& countText() const { return countText_; }

    // Every row emptied and white; the number of classes stays.
    void clearGrid();
    // The number of classes typed. Returns the status text; a number above
    // mostClasses is put back to mostClasses (countText() changes).
    QString setCountText(const QString& text);

    // The shown rows as they would be saved.
    std::vector<RankGridRow> shownGridRows() const;

    RankStyle style = RankStyle::Width;
    bool showOthers = false;
    StoredColor othersColor = storedColor(192, 192, 192);

protected:
    // Puts stored classes into the emptied grid, as many as it holds, and
    // makes their number the number of classes. Returns that number.
    int loadGridRows(const std::vector<StoredRankClass>& stored);
    // The rank set of a draw named `name`: the classes of the rows counted.
    // Rows being typed keep the bounds they had in `previous`.
    RankSet gridRankSet(const QString& name, const RankSet& previous) const;
    void emptyRows();

private:
    int mostClasses_;
    std::vector<RankGridRow> rows_;
    int shownRows_ = 1;
    QString countText_ = QStringLiteral("1");
};

} // namespace m27
