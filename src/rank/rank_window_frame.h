#pragma once

#include "rank/class_grid_editor.h"
#include "rank/class_grid_table.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace m27 {

class TableStore;

// What the rank windows have in common: a tool window that stays on top of
// the main window and is shown and hidden, the number of classes, the rank
// map switch, the look of what lies outside every class, the buttons under
// the class grid and the status bar. Each window lays these out with its own
// controls and tells the frame which editor its grid is.
class RankWindowFrame : public QWidget {
    Q_OBJECT
public:
    // `store` may be null until the tables are open.
    virtual void setStore(TableStore* store) { store_ = store; }

    // The controls, for the tests that click them.
    QLineEdit* countEdit() const { return countEdit_; }
    QCheckBox* showMapBox() const { return showMapBox_; }
    QCheckBox* showOthersBox() const { return showOthersBox_; }
    QLabel* othersSwatch() const { return othersSwatch_; }
    QStatusBar* statusBar() const { return statusBar_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* clearButton() const { return clearButton_; }
    QPushButton* redrawButton() const { return redrawButton_; }

    // What the window asks the user, message boxes and dialogs by default;
    // tests put answers in their place: whether to save over saved classes,
    // and the colour of a class or of what lies outside every class.
    std::function<bool()> confirmOverwrite;
    ColorQuestion askColor;

signals:
    // "<< 再表示": bring the main window to the front and draw again.
    void redrawRequested();

protected:
    RankWindowFrame(const QString& title, QWidget* parent);

    // The editor of the window's class grid, and showing its rows.
    virtual ClassGridEditor& gridEditor() = 0;
    virtual void refreshGrid() = 0;
    // The swatch in the outside colour, shown while the outside is drawn.
    virtual void refreshOthers();

    bool eventFilter(QObject* watched, QEvent* event) override;

    TableStore* store() const { return store_; }
    // The empty text clears the status bar.
    void setStatus(const QString& text);
    // After saving: the errors in a message box, else the outcome in the
    // status bar.
    void showSaveResult(const RankSaveResult& result);
    // After the editor loaded classes, or found none: the status text, the
    // map switch as the editor left it, the number of classes and the grid.
    void showLoadedClasses(const QString& status, bool showMap);

    // The outside controls in a line after their `caption`.
    QHBoxLayout* othersLine(const QString& caption);
    // The buttons under the class grid; "<< 初期値", where the window has
    // it, stands third in the first line.
    QGridLayout* classButtons(QPushButton* defaults = nullptr);

private:
    void chooseOthersColor();

    TableStore* store_ = nullptr;

    QLineEdit* countEdit_;
    QCheckBox* showMapBox_;
    QCheckBox* showOthersBox_;
    QLabel* othersSwatch_;
    QPushButton* saveButton_;
    QPushButton* clearButton_;
    QPushButton* redrawButton_;
    QPushButton* closeButton_;
    QStatusBar* statusBar_;
};

} // namespace m27
