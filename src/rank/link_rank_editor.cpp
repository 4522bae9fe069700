/*
 * Loads, saves and deletes class sets that are named freely, and keeps the sorted list of their
 * names in step. selectName() stores the current name and fills the grid, and save() and clear()
 * then act on that name, so a name has to be selected before either is of use. Questions to the
 * user come in as callbacks, and an unset callback counts as a no.
 */
#include "rank/link_rank_editor.h"

#include "data/table_store.h"

#include <algorithm>

namespace m27 {

namespace {

const QString kNoName = QStringLiteral("ランク名が設定されていません。");

} // namespace

void sortRankNames(QStringList& names) {
    // Names that differ just in case compare equal, and the stable sort leaves them in the order
    // they came: "b", "B", "a" becomes "a", "b", "B".
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

void LinkRankEditor::setNames(const QStringList& names) {
    names_ = names;
    names_.removeDuplicates();
    sortRankNames(names_);
}

void addRankName(QStringList& names, const QString& name) {
    if (name.isEmpty() || names.contains(name))
        return;
    names << name;
    sortRankNames(names);
}

QString LinkRankEditor::selectName(const TableStore& store, const QString& name) {
    name_ = name;
    clearGrid();
    const std::vector<StoredRankClass> stored =
        loadRankClasses(store, name, RankClassOrigin::LinkLevel);
    if (stored.empty()) {
        // A registered name leaves the switch as it was; this branch alone turns it off.
        showMap_ = false;
        return name.isEmpty() ? QString() : QStringLiteral("(%1)は未登録です。").arg(name);
    }
    loadGridRows(stored);
    return QStringLiteral("(%1)が表示されました。").arg(name);
}

RankSaveResult LinkRankEditor::save(TableStore& store, const std::function<bool()>& overwrite) {
    RankSaveResult result;
    const std::vector<RankGridRow> rows = shownGridRows();
    // Any number of classes will do: the rows shown are the classes.
    QStringList errors;
    if (name_.isEmpty())
        errors << kNoName;
    appendRankRowErrors(errors, rows);
    if (!errors.isEmpty()) {
        result.errorText = rankSaveErrorText(errors);
        return result;
    }
    // The question is skipped when nothing would be replaced. After a no, both result texts stay
    // empty, which tells the caller that nothing was written and nothing was wrong.
    if (hasRankClasses(store, name_, RankClassOrigin::LinkLevel) && !(overwrite && overwrite())) {
        addRankName(names_, name_);
        return result;
    }
    const WriteResult written =
        saveRankClasses(store, name_, RankClassOrigin::LinkLevel, storedClassesOf(rows));
    result.saved = written.ok;
    result.statusText = rankSavedStatusText(written);
    addRankName(names_, name_);
    return result;
}

bool LinkRankEditor::clear(TableStore& store,
                           const std::function<bool(const QString& question)>& deleteSaved) {
    clearGrid();
    if (!hasRankClasses(store, name_, RankClassOrigin::LinkLevel))
        return true;
    const QString question = QStringLiteral("ランク設定をクリアしました。\r\n\r\n"
                                            "登録済みのランク［%1］を削除しますか？")
                                 .arg(name_);
    if (!(deleteSaved && deleteSaved(question)))
        return true;
    if (!saveRankClasses(store, name_, RankClassOrigin::LinkLevel, {}))
        return false;
    // Reached after a successful deletion, so a failed one keeps the name selected and listed. The
    // list entry goes first because name_ is still needed to find it.
    names_.removeAll(name_);
    name_.clear();
    return true;
}

} // namespace m27
