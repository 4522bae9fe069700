#pragma once

#include "core/program_paths.h"
#include "views/item_choice_editor.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace m27 {

struct ParameterTable;

// "表示項目設定": chooses and orders the items shown as columns of the
// section list or of the multiple-selection list. "保存" and "適用" write the
// choice into the parameter table (保存 also into the parameter file) and
// close with OK; "取消" closes and changes nothing. The window only shows
// what ItemChoiceEditor holds.
class ItemChoiceWindow : public QDialog {
    Q_OBJECT
public:
    ItemChoiceWindow(ItemChoiceTarget target, ParameterTable& parameters, int maxItems,
                     QWidget* parent = nullptr, const QString& parameterPath = parameterFilePath());

    const ItemChoiceEditor& editor() const { return editor_; }
    QListWidget* availableList() const { return available_; }
    QListWidget* chosenList() const { return chosen_; }
    // The buttons by caption ("選択 →", "保存", …), or null.
    QPushButton* button(const QString& caption) const;

private:
    QPushButton* addButton(const QString& caption, void (ItemChoiceWindow::*action)());
    void showLists();
    void report(const QString& message);
    void choose();
    void release();
    void releaseAll();
    void moveToTop();
    void moveUp();
    void moveDown();
    void moveToBottom();
    void save();
    void apply();

    ParameterTable& parameters_;
    QString parameterPath_;
    ItemChoiceEditor editor_;
    QListWidget* available_ = nullptr;
    QListWidget* chosen_ = nullptr;
    QList<QPushButton*> buttons_;
};

// Opens the window modally over `parent` for `target`; returns whether it
// closed with OK (the table then holds the new choice).
bool chooseShownItems(QWidget* parent, ItemChoiceTarget target, ParameterTable& parameters,
                      int maxItems);

} // namespace m27
