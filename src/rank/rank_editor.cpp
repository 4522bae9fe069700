/*
 * Ties the class grid of one census item to its stored classes and decides whether the rank map
 * may be on. Choosing an item sets the name that the later loads, checks and saves use, so it
 * comes first.
 */
#include "rank/rank_editor.h"

#include "data/item_catalogue.h"
#include "data/table_store.h"

namespace m27 {

QString RankEditor::selectItem(const TableStore& store, const QString& item) {
    item_ = item;
    // Clearing keeps the number of classes, so an item without saved classes shows as many empty
    // rows as before.
    clearGrid();
    const std::vector<StoredRankClass> stored = loadRankClasses(store, item, RankClassOrigin::User);
    if (stored.empty()) {
        showMap_ = false;
        return rankChosenStatusText(item, false);
    }
    loadGridRows(stored);
    return rankChosenStatusText(item, true);
}

QString RankEditor::loadDefaults(const TableStore& store) {
    // loadGridRows empties the grid first, so an item without delivered classes ends with an empty
    // grid and the map off. Nothing is written to the store here.
    if (loadGridRows(loadRankClasses(store, item_, RankClassOrigin::Default)) == 0)
        showMap_ = false;
    return QStringLiteral("(%1)を初期化しました。").arg(item_);
}

QString RankEditor::setShowMap(const TableStore& store, bool on) {
    // Switching off skips this check and so succeeds without saved classes.
    if (on && !hasRankClasses(store, item_, RankClassOrigin::User)) {
        showMap_ = false;
        return QStringLiteral("項目：%1 はランクが保存されていないため、\r\n"
                              "ランク表示することはできません。")
            .arg(item_);
    }
    showMap_ = on;
    return {};
}

RankEditor::SaveResult RankEditor::save(TableStore& store, const std::function<bool()>& overwrite) {
    SaveResult result;
    // Just the shown rows are checked and saved; texts left in hidden rows neither raise errors
    // nor reach the store.
    const std::vector<RankGridRow> rows = shownGridRows();
    const QStringList errors = rankGridErrors(countText(), rows);
    if (!errors.isEmpty()) {
        result.errorText = rankSaveErrorText(errors);
        return result;
    }
    // A missing `overwrite` counts as a no. The result then has no error text, which tells a
    // declined save from a grid with errors.
    if (hasRankClasses(store, item_, RankClassOrigin::User) && !(overwrite && overwrite()))
        return result;
    const WriteResult written =
        saveRankClasses(store, item_, RankClassOrigin::User, storedClassesOf(rows));
    result.saved = written.ok;
    result.statusText = rankSavedStatusText(written);
    return result;
}

RankSet RankEditor::rankSet(const TableStore* store, const RankSet& previous) const {
    RankSet set = gridRankSet(item_, previous);
    set.field = store ? catalogueItemField(*store, item_) : QString();
    return set;
}

} // namespace m27
