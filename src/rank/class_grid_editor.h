#pragma once

#include "core/stored_color.h"
#include "data/table_store.h"

#include <QString>

// What every class grid of the rank windows holds whatever its rows are: the
// most classes it may have, the number of classes as typed and the rows that
// number shows, and how what lies outside every class is drawn. The editors
// of the census-item, link-level and polygon classes build on it, and the
// rank windows work its count box and outside controls through it.
namespace m27 {

// What saving a class set came to.
struct RankSaveResult {
    bool saved = false;
    QString errorText;  // for a message box; empty when there were no errors
    QString statusText; // "データを保存しました。" or the write's failure
};

// The status text after writing a class set.
QString rankSavedStatusText(const WriteResult& written);

// The status text after choosing the classes of `name`, which were saved or
// not; empty for no name without classes.
QString rankChosenStatusText(const QString& name, bool saved);

class ClassGridEditor {
public:
    int mostClasses() const { return mostClasses_; }
    int shownRows() const { return shownRows_; }
    const QString& countText() const { return countText_; }

    // The number of classes typed. Returns the status text; a number above
    // mostClasses is put back to mostClasses (countText() changes).
    QString setCountText(const QString& text);

    bool showOthers = false;
    StoredColor othersColor = storedColor(192, 192, 192);

protected:
    // `mostClasses` is the settings' MAX (at most kMostRankClasses).
    explicit ClassGridEditor(int mostClasses);

    // After the rows were emptied: the rows the number typed shows.
    void showCountedRows();
    // After `count` saved classes were put into the rows: their number
    // becomes the number of classes.
    void showLoadedRows(int count);

private:
    int mostClasses_;
    int shownRows_ = 1;
    QString countText_ = QStringLiteral("1");
};

} // namespace m27
