/*
 * Edits which items a list shows and in what order, on two in-memory lists that leave the table
 * alone until apply(). Call fill() first: it splits the choosable rows into available and chosen
 * entries, each remembering its row's index. The editing steps then move entries between or within
 * the lists and keep both selections at a valid index or -1. apply() writes the chosen order back
 * as column numbers, so it needs a table with the same rows in the same order as fill() saw.
 */
#include "views/item_choice_editor.h"

#include "core/parameter_file.h"

#include <algorithm>

namespace m27 {

namespace {

int choosableOf(const ParameterRow& row, ItemChoiceTarget target) {
    return target == ItemChoiceTarget::SectionList ? row.sectionListChoosable
                                                   : row.multiSelectionChoosable;
}

int& columnOf(ParameterRow& row, ItemChoiceTarget target) {
    return target == ItemChoiceTarget::SectionList ? row.sectionListColumn
                                                   : row.multiSelectionColumn;
}

int columnOf(const ParameterRow& row, ItemChoiceTarget target) {
    return target == ItemChoiceTarget::SectionList ? row.sectionListColumn
                                                   : row.multiSelectionColumn;
}

// The entry that a list selects after losing the one at `removed`.
int followingIndex(int removed, int remaining) {
    // Removing index 2 of three entries leaves two and gives min(2, 1) = 1, the new last entry.
    // Removing index 0 gives 0, the entry that moved up.
    if (remaining == 0)
        return -1;
    return std::min(removed, remaining - 1);
}

} // namespace

QString tooManyItemsMessage(int maxItems) {
    return QStringLiteral("%1項目まで選択可能です。").arg(maxItems);
}

QString chosenItemsCaption(int maxItems) {
    return QStringLiteral("表示項目（最大%1項目）").arg(maxItems);
}

ItemChoiceEditor::ItemChoiceEditor(ItemChoiceTarget target, int maxItems)
    : target_(target), maxItems_(maxItems) {}

void ItemChoiceEditor::fill(const ParameterTable& table) {
    available_.clear();
    chosen_.clear();
    QVector<std::pair<int, Entry>> placed; // (column, entry)
    int ordinal = 0;
    for (int i = 0; i < table.count(); ++i) {
        const ParameterRow& row = table.rows[i];
        if (choosableOf(row, target_) != 1)
            continue;
        // Counted before the column is looked at, so an item has the same number in either list.
        // The third choosable row starts with "003" whether or not it is chosen.
        ++ordinal;
        const Entry entry{
            ordinal, i,
            QStringLiteral("%1 %2").arg(ordinal, 3, 10, QChar(u'0')).arg(row.shortName)};
        const int column = columnOf(row, target_);
        if (column == 0)
            available_.append(entry);
        else
            placed.append({column, entry});
    }
    // Only the order of the column numbers matters, so gaps do no harm. Rows with equal numbers
    // keep their table order: columns 5, 2, 5 give the second row, then the first, then the third.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [column, entry] : placed)
        chosen_.append(entry);
    availableCurrent_ = available_.isEmpty() ? -1 : 0;
    chosenCurrent_ = chosen_.isEmpty() ? -1 : 0;
}

QStringList ItemChoiceEditor::availableTexts() const {
    QStringList texts;
    for (const Entry& entry : available_)
        texts.append(entry.text);
    return texts;
}

QStringList ItemChoiceEditor::chosenTexts() const {
    QStringList texts;
    for (const Entry& entry : chosen_)
        texts.append(entry.text);
    return texts;
}

void ItemChoiceEditor::setAvailableCurrent(int index) {
    availableCurrent_ = index >= 0 && index < available_.size() ? index : -1;
}

void ItemChoiceEditor::setChosenCurrent(int index) {
    chosenCurrent_ = index >= 0 && index < chosen_.size() ? index : -1;
}

QString ItemChoiceEditor::choose() {
    // The limit is tested before the selection, so a full list reports the limit even when nothing
    // is selected.
    if (chosen_.size() >= maxItems_)
        return tooManyItemsMessage(maxItems_);
    if (availableCurrent_ < 0)
        return kNoItemToChooseMessage;
    const int from = availableCurrent_;
    chosen_.append(available_.takeAt(from));
    chosenCurrent_ = int(chosen_.size()) - 1;
    availableCurrent_ = followingIndex(from, int(available_.size()));
    return {};
}

QString ItemChoiceEditor::release() {
    if (chosenCurrent_ < 0)
        return kNoItemToReleaseMessage;
    const int from = chosenCurrent_;
    const Entry entry = chosen_.takeAt(from);
    // The available list stays in ordinal order, which is also its text order.
    const auto at = std::find_if(available_.begin(), available_.end(),
                                 [&](const Entry& e) { return e.ordinal > entry.ordinal; });
    // The index is taken before the insertion, which invalidates the iterator. Releasing ordinal 3
    // into 1, 4, 6 gives index 1; if no ordinal is greater, the entry goes to the end.
    availableCurrent_ = int(at - available_.begin());
    available_.insert(at, entry);
    chosenCurrent_ = followingIndex(from, int(chosen_.size()));
    return {};
}

void ItemChoiceEditor::releaseAll() {
    available_ += chosen_;
    chosen_.clear();
    // Ordinals are unique, so this restores the table order whatever order the chosen list had.
    std::sort(available_.begin(), available_.end(),
              [](const Entry& a, const Entry& b) { return a.ordinal < b.ordinal; });
    chosenCurrent_ = -1;
    availableCurrent_ = available_.isEmpty() ? -1 : 0;
}

void ItemChoiceEditor::moveChosen(int to) {
    // This test covers the ends for the callers: moveUp on the first entry asks for -1, moveDown
    // on the last asks for size(), and moveToBottom on an empty list asks for -1. None of them
    // changes anything.
    if (chosenCurrent_ < 0 || to < 0 || to >= chosen_.size() || to == chosenCurrent_)
        return;
    chosen_.move(chosenCurrent_, to);
    chosenCurrent_ = to;
}

void ItemChoiceEditor::moveToTop() {
    moveChosen(0);
}

void ItemChoiceEditor::moveUp() {
    moveChosen(chosenCurrent_ - 1);
}

void ItemChoiceEditor::moveDown() {
    if (chosenCurrent_ >= 0)
        moveChosen(chosenCurrent_ + 1);
}

void ItemChoiceEditor::moveToBottom() {
    moveChosen(int(chosen_.size()) - 1);
}

void ItemChoiceEditor::apply(ParameterTable& table) const {
    // Clearing all rows first takes the column from released items, which no longer appear in
    // chosen_.
    for (ParameterRow& row : table.rows)
        columnOf(row, target_) = 0;
    int column = 0;
    // An entry beyond the table's end is skipped without using up a number. With five rows, chosen
    // row indexes 4, 9, 2 give row 4 column 1 and row 2 column 2.
    for (const Entry& entry : chosen_)
        if (entry.rowIndex < table.count())
            columnOf(table.rows[entry.rowIndex], target_) = ++column;
}

bool ItemChoiceEditor::save(ParameterTable& table, const QString& path) const {
    // The table keeps the new columns even when writing the file fails.
    apply(table);
    return saveParameterFile(table, path);
}

} // namespace m27
