/*
 * Keeps the typed class count and the number of visible rows in step, and words the status texts.
 */
#include "rank/class_grid_editor.h"

#include "map/rank_set.h"
#include "rank/rank_grid.h"

namespace m27 {

QString rankSavedStatusText(const WriteResult& written) {
    return written.ok ? QStringLiteral("データを保存しました。")
                      : QStringLiteral("保存できませんでした。");
}

QString rankChosenStatusText(const QString& name, bool saved) {
    if (saved)
        return QStringLiteral("(%1)が表示されました。").arg(name);
    return name.isEmpty() ? QString() : QStringLiteral("(%1)は未登録です。").arg(name);
}

// A maximum of 0 or less becomes 1, so the limit passed to rankCountChange is at least one class.
ClassGridEditor::ClassGridEditor(int mostClasses)
    : mostClasses_(qBound(1, mostClasses, kMostRankClasses)) {}

QString ClassGridEditor::setCountText(const QString& text) {
    const RankCountChange change = rankCountChange(text, mostClasses_);
    countText_ = change.countText;
    shownRows_ = change.shownRows;
    return change.statusText;
}

// Recomputes the rows from the kept text, leaving that text as it is.
void ClassGridEditor::showCountedRows() {
    shownRows_ = rankCountChange(countText_, mostClasses_).shownRows;
}

void ClassGridEditor::showLoadedRows(int count) {
    countText_ = QString::number(count);
    // With a count of 0 the text reads "0" but one row stays visible.
    shownRows_ = qMax(count, 1);
}

} // namespace m27
