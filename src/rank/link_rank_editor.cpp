/*
 * Moves classes between the grid and the table store, passing the same LinkLevel origin in every
 * call so that loading, checking, saving and deleting address the same set under a name.
 */
#include "rank/link_rank_editor.h"

#include "data/table_store.h"

namespace m27 {

namespace {

const QString kNoName = QStringLiteral("ランク名が設定されていません。");

} // namespace

bool LinkRankEditor::loadSavedClasses(const TableStore& store, const QString& name) {
    // Cleared before the lookup, so a name without saved classes returns false with the old rows
    // already gone.
    clearGrid();
    const std::vector<StoredRankClass> stored =
        loadRankClasses(store, name, RankClassOrigin::LinkLevel);
    if (stored.empty())
        return false;
    loadGridRows(stored);
    return true;
}

bool LinkRankEditor::hasSavedClasses(const TableStore& store, const QString& name) const {
    return hasRankClasses(store, name, RankClassOrigin::LinkLevel);
}

QStringList LinkRankEditor::saveErrors(const QString& name) const {
    QStringList errors;
    if (name.isEmpty())
        errors << kNoName;
    // Rows are checked even when the name is missing, so both complaints arrive together.
    appendRankRowErrors(errors, shownGridRows());
    return errors;
}

// Writes the rows saveErrors examines, without checking them again.
WriteResult LinkRankEditor::writeShownClasses(TableStore& store, const QString& name) {
    return saveRankClasses(store, name, RankClassOrigin::LinkLevel,
                           storedClassesOf(shownGridRows()));
}

WriteResult LinkRankEditor::deleteSavedClasses(TableStore& store, const QString& name) {
    return saveRankClasses(store, name, RankClassOrigin::LinkLevel, {});
}

} // namespace m27
