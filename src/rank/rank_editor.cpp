#include "rank/rank_editor.h"

#include "data/item_catalogue.h"
#include "data/table_store.h"

namespace m27 {

RankEditor::RankEditor(int mostClasses) : mostClasses_(qBound(1, mostClasses, kMostRankClasses)) {
    emptyRows();
}

void RankEditor::emptyRows() {
    rows_.assign(std::size_t(mostClasses_), RankGridRow{});
}

void RankEditor::setRow(int index, const RankGridRow& row) {
    if (index >= 0 && index < int(rows_.size()))
        rows_[std::size_t(index)] = row;
}

void RankEditor::setCell(int index, int column, const QString& text) {
    if (index < 0 || index >= int(rows_.size()))
        return;
    RankGridRow& row = rows_[std::size_t(index)];
    switch (column) {
    case 1:
        row.lowerText = text;
        break;
    case 2:
        row.upperText = text;
        break;
    case 3:
        row.widthText = text;
        break;
    default:
        break;
    }
}

void RankEditor::setColor(int index, StoredColor color) {
    if (index >= 0 && index < int(rows_.size()))
        rows_[std::size_t(index)].color = color;
}

void RankEditor::clearGrid() {
    emptyRows();
    const int count = rankCountOf(countText_);
    shownRows_ = count == 0 ? 1 : qMin(count, mostClasses_);
}

QString RankEditor::selectItem(const TableStore& store, const QString& item) {
    item_ = item;
    clearGrid();
    const std::vector<StoredRankClass> stored = loadRankClasses(store, item, RankClassOrigin::User);
    if (stored.empty()) {
        showMap_ = false;
        return item.isEmpty() ? QString() : QStringLiteral("(%1)は未登録です。").arg(item);
    }
    const std::vector<RankGridRow> rows = gridRowsOf(stored);
    const int n = qMin(int(rows.size()), mostClasses_);
    for (int i = 0; i < n; ++i)
        rows_[std::size_t(i)] = rows[std::size_t(i)];
    countText_ = QString::number(n);
    shownRows_ = qMax(n, 1);
    return QStringLiteral("(%1)が表示されました。").arg(item);
}

QString RankEditor::loadDefaults(const TableStore& store) {
    emptyRows();
    const std::vector<RankGridRow> rows =
        gridRowsOf(loadRankClasses(store, item_, RankClassOrigin::Default));
    const int n = qMin(int(rows.size()), mostClasses_);
    for (int i = 0; i < n; ++i)
        rows_[std::size_t(i)] = rows[std::size_t(i)];
    countText_ = QString::number(n);
    shownRows_ = qMax(n, 1);
    if (n == 0)
        showMap_ = false;
    return QStringLiteral("(%1)を初期化しました。").arg(item_);
}

QString RankEditor::setCountText(const QString& text) {
    countText_ = text;
    const int count = rankCountOf(text);
    if (count == 0) {
        shownRows_ = 1;
        return {};
    }
    if (count > mostClasses_) {
        countText_ = QString::number(mostClasses_);
        shownRows_ = mostClasses_;
        return QStringLiteral("ランクは%1以内で設定して下さい。").arg(mostClasses_);
    }
    shownRows_ = count;
    return {};
}

QString RankEditor::setShowMap(const TableStore& store, bool on) {
    if (on && !hasRankClasses(store, item_, RankClassOrigin::User)) {
        showMap_ = false;
        return QStringLiteral("項目：%1 はランクが保存されていないため、\r\n"
                              "ランク表示することはできません。")
            .arg(item_);
    }
    showMap_ = on;
    return {};
}

std::vector<RankGridRow> RankEditor::shownGridRows() const {
    return {rows_.begin(), rows_.begin() + qBound(0, shownRows_, int(rows_.size()))};
}

RankEditor::SaveResult RankEditor::save(TableStore& store, const std::function<bool()>& overwrite) {
    SaveResult result;
    const std::vector<RankGridRow> rows = shownGridRows();
    const QStringList errors = rankGridErrors(countText_, rows);
    if (!errors.isEmpty()) {
        result.errorText = rankSaveErrorText(errors);
        return result;
    }
    if (hasRankClasses(store, item_, RankClassOrigin::User) && !(overwrite && overwrite()))
        return result;
    const WriteResult written =
        saveRankClasses(store, item_, RankClassOrigin::User, storedClassesOf(rows));
    result.saved = written.ok;
    result.statusText = written.ok ? QStringLiteral("データを保存しました。")
                                   : QStringLiteral("保存できませんでした。");
    return result;
}

RankSet RankEditor::rankSet(const TableStore* store, const RankSet& previous) const {
    RankSet set;
    set.item = item_;
    set.style = style;
    set.classes = rankClassesOf(rows_, rankCountOf(countText_), previous.classes);
    set.showOthers = showOthers;
    set.othersColor = othersColor;
    set.field = store ? catalogueItemField(*store, item_) : QString();
    return set;
}

} // namespace m27
