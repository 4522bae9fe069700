/*
 * Keeps the chosen name, the sorted name list and the map switch in step while sets are chosen,
 * saved and cleared. The table and grid work goes through the virtual methods of the deriving
 * editor, and questions to the user go through callbacks. save() and clear() act on the name that
 * selectName() stored last.
 */
#include "rank/named_class_sets.h"

#include "rank/rank_grid.h"

#include <algorithm>

namespace m27 {

namespace {

// The order of the name list: by text, without regard to case.
void sortNames(QStringList& names) {
    // Names differing only in case compare equal here but count as different in addName(), so "A"
    // and "a" can both be listed; the stable sort keeps their order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

// Adds a name that is not empty and not listed yet, in that order.
void addName(QStringList& names, const QString& name) {
    if (name.isEmpty() || names.contains(name))
        return;
    names << name;
    sortNames(names);
}

} // namespace

void NamedClassSets::setNames(const QStringList& names) {
    names_ = names;
    names_.removeDuplicates();
    sortNames(names_);
}

void NamedClassSets::addNames(const QStringList& names) {
    for (const QString& name : names)
        addName(names_, name);
}

QString NamedClassSets::selectName(const TableStore& store, const QString& name) {
    // Stored even when nothing is saved under it, so that save() can create the set.
    name_ = name;
    const bool saved = loadSavedClasses(store, name);
    if (!saved)
        showMap_ = false;
    return rankChosenStatusText(name, saved);
}

RankSaveResult NamedClassSets::save(TableStore& store, const std::function<bool()>& overwrite) {
    RankSaveResult result;
    const QStringList errors = saveErrors(name_);
    if (!errors.isEmpty()) {
        result.errorText = rankSaveErrorText(errors);
        return result;
    }
    // Keeping the classes saved before still lists the name.
    if (!hasSavedClasses(store, name_) || (overwrite && overwrite())) {
        const WriteResult written = writeShownClasses(store, name_);
        result.saved = written.ok;
        result.statusText = rankSavedStatusText(written);
    }
    addName(names_, name_);
    return result;
}

bool NamedClassSets::clear(TableStore& store,
                           const std::function<bool(const QString& question)>& deleteSaved) {
    // Emptied before the question, whose text already says so; a "no" does not bring the classes
    // back.
    emptyGrid();
    if (!hasSavedClasses(store, name_))
        return true;
    const QString question = QStringLiteral("ランク設定をクリアしました。\r\n\r\n"
                                            "登録済みのランク［%1］を削除しますか？")
                                 .arg(name_);
    if (!(deleteSaved && deleteSaved(question)))
        return true;
    if (!deleteSavedClasses(store, name_))
        return false;
    names_.removeAll(name_);
    name_.clear();
    return true;
}

} // namespace m27
