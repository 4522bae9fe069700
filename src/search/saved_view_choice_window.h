#pragma once

#include "search/place_search.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QTableWidget;

namespace m27 {

class TableStore;

// "表示位置選択": the saved views by name, one to show, and renaming and
// deleting them.
class SavedViewChoiceWindow : public QDialog {
    Q_OBJECT
public:
    explicit SavedViewChoiceWindow(TableStore& store, QWidget* parent = nullptr);

    QTableWidget& grid() { return *grid_; }
    // The names again from the table, the first one current.
    void refill();
    // The name in the current row; empty when there is none.
    QString currentName() const;
    // Makes the row of `name` current; false when it is not listed.
    bool setCurrentName(const QString& name);

    // Delete and rename act on the current row and refill the grid.
    bool deleteCurrent();
    bool renameCurrent(const QString& newName);

    // OK and double-click: accepted with the current row's view.
    void choose();
    // The view of the row OK was given on; none for an empty grid.
    const std::optional<SavedView>& chosenView() const { return chosen_; }

private:
    void askNewName();

    TableStore& store_;
    QTableWidget* grid_ = nullptr;
    QPushButton* renameButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    std::optional<SavedView> chosen_;
};

} // namespace m27
