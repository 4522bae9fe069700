#pragma once

#include "core/stored_color.h"
#include "map/rank_set.h"
#include "rank/rank_table.h"

#include <QString>
#include <QStringList>
#include <vector>

// The class grid of a rank window as texts: what the user typed, checked
// before it is saved and turned into the rank set of a draw.
namespace m27 {

// One row of the grid: the bounds and width as typed, and the colour.
struct RankGridRow {
    QString lowerText;
    QString upperText;
    QString widthText; // [pt]
    StoredColor color = storedColor(255, 255, 255);
    bool operator==(const RankGridRow&) const = default;
};

// The messages that keep the grid from being saved, each once, in the order
// first met; empty when it may be saved. `countText` is the number of
// classes as typed, `rows` the rows shown.
QStringList rankGridErrors(const QString& countText, const std::vector<RankGridRow>& rows);

// The row checks alone (bounds, order, width), added to `errors` after what
// it holds, each message once: for class sets whose number of classes is
// not checked.
void appendRankRowErrors(QStringList& errors, const std::vector<RankGridRow>& rows);

// The message box text for those errors.
QString rankSaveErrorText(const QStringList& errors);

// The number of classes as typed: 0 for no number.
int rankCountOf(const QString& countText);

// The number of classes typed into a rank window's box: what the box holds
// then (a number above mostClasses is put back to mostClasses), the rows the
// grid shows (one for no number) and the status text.
struct RankCountChange {
    QString countText;
    int shownRows = 1;
    QString statusText;
};
RankCountChange rankCountChange(const QString& text, int mostClasses);

// The classes of the first `count` rows for a draw. A row whose bounds are
// not both numbers keeps the bounds that row had in `previous` (0 when it had
// none), and a width that is no number keeps its width likewise: a draw never
// fails on what is being typed.
std::vector<RankClass> rankClassesOf(const std::vector<RankGridRow>& rows, int count,
                                     const std::vector<RankClass>& previous);

// Grid rows and stored classes, both ways (the class number is the row's).
std::vector<RankGridRow> gridRowsOf(const std::vector<StoredRankClass>& stored);
std::vector<StoredRankClass> storedClassesOf(const std::vector<RankGridRow>& rows);

} // namespace m27
