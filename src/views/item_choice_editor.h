#pragma once

#include "core/program_paths.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Choosing and ordering the census items shown as columns of the section list
// or of the multiple-selection list, without the window: the list of items
// that can still be chosen (kept sorted), the list of chosen items (in column
// order) and the selected entry of each.
namespace m27 {

struct ParameterTable;

// Which list's columns are edited: the rows' sectionListChoosable and
// sectionListColumn, or multiSelectionChoosable and multiSelectionColumn.
enum class ItemChoiceTarget { SectionList, MultiSelection };

// The messages of the editing steps; the window shows them as information.
QString tooManyItemsMessage(int maxItems); // "%d項目まで選択可能です。"
inline const QString kNoItemToChooseMessage = QStringLiteral("選択する項目が指定されていません。");
inline const QString kNoItemToReleaseMessage = QStringLiteral("解除する項目が指定されていません。");

// The caption of the chosen list, "表示項目（最大%d項目）".
QString chosenItemsCaption(int maxItems);

class ItemChoiceEditor {
public:
    struct Entry {
        int ordinal = 0;  // 1 upward among the choosable rows, in table order
        int rowIndex = 0; // the parameter row, zero-based position in the table
        QString text;     // "%.3d %s": ordinal and short name
    };

    ItemChoiceEditor(ItemChoiceTarget target, int maxItems);

    ItemChoiceTarget target() const { return target_; }
    int maxItems() const { return maxItems_; }

    // Numbers the choosable rows in table order; rows without a column go to
    // the available list, the others to the chosen list in column order. The
    // first entry of each list is selected.
    void fill(const ParameterTable& table);

    const QVector<Entry>& available() const { return available_; }
    const QVector<Entry>& chosen() const { return chosen_; }
    QStringList availableTexts() const;
    QStringList chosenTexts() const;

    // The selected entry of each list, -1 for none.
    int availableCurrent() const { return availableCurrent_; }
    int chosenCurrent() const { return chosenCurrent_; }
    void setAvailableCurrent(int index);
    void setChosenCurrent(int index);

    // Each returns the message to show, or an empty text when it did its
    // work. Choosing moves the selected available entry to the end of the
    // chosen list; releasing moves the selected chosen entry back to its
    // sorted place. The moved entry is selected where it lands, and the list
    // it left selects the entry now at its old place (the one before when it
    // was the last).
    QString choose();
    QString release();
    void releaseAll();

    // The selected chosen entry moves and stays selected; nothing at the
    // respective end or without a selection.
    void moveToTop();
    void moveUp();
    void moveDown();
    void moveToBottom();

    // Every row's column of the target becomes 0, then the chosen entries in
    // order get the columns 1, 2, …
    void apply(ParameterTable& table) const;
    // apply() and writes the parameter file (which shows its own message when
    // the file is held). Returns whether the file was written.
    bool save(ParameterTable& table, const QString& path = parameterFilePath()) const;

private:
    void moveChosen(int to);

    ItemChoiceTarget target_;
    int maxItems_;
    QVector<Entry> available_;
    QVector<Entry> chosen_;
    int availableCurrent_ = -1;
    int chosenCurrent_ = -1;
};

} // namespace m27
