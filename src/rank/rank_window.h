#pragma once

#include "core/window_settings.h"
#include "map/render_snapshot.h"
#include "rank/rank_editor.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace m27 {

class RankClassGrid;
class TableStore;

// "ランク表示設定": the census-item rank window, over a RankEditor. It stays
// on top of the main window, is shown and hidden, and tells the main window
// when the map should be drawn again.
class RankWindow : public QWidget {
    Q_OBJECT
public:
    // `store` may be null until the tables are open (setStore).
    RankWindow(int mostClasses, QWidget* parent = nullptr);

    void setStore(TableStore* store) { store_ = store; }
    // The most classes a grid holds (the settings' MAX, read after the
    // window is made); the grid starts again empty.
    void setMostClasses(int mostClasses);
    // The item list (catalogue names, then user items), keeping the chosen
    // position.
    void setItems(const QStringList& names);
    // The section shown in the main window's panel, picked as `kind`: its
    // value of the item.
    void setSelectedSection(const QString& sectionNumber, int kind);

    void applySettings(const RankSettings& settings);
    void storeSettings(RankSettings& settings) const;

    // What a draw takes: the switches and, while the map is on, the set.
    RankSwitches switches() const;
    RankSet rankSet(const RankSet& previous) const;
    LegendCorner legendCorner() const;

    // Switches the rank map off, as ticking the other rank map does.
    void switchMapOff();

    RankEditor& editor() { return editor_; }
    // The controls, for the tests that click them.
    QComboBox* itemChoice() const { return itemChoice_; }
    QCheckBox* showMapBox() const { return showMapBox_; }
    QLineEdit* countEdit() const { return countEdit_; }
    QTableWidget* classGrid() const;
    QStatusBar* statusBar() const { return statusBar_; }
    QPushButton* saveButton() const { return saveButton_; }

    // Asked before saving over an item's saved classes (a message box by
    // default).
    std::function<bool()> confirmOverwrite;

signals:
    // "<< 再表示": bring the main window to the front and draw again.
    void redrawRequested();
    void showMapChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectItem();
    void refreshGrid();
    void setStatus(const QString& text);
    void chooseColor(int row);
    void chooseOthersColor();
    void refreshOthersSwatch();

    RankEditor editor_;
    TableStore* store_ = nullptr;
    QString selectedSection_;
    int selectedKind_ = 1;

    QComboBox* itemChoice_;
    QLabel* selectedValue_;
    QComboBox* styleChoice_;
    QLineEdit* countEdit_;
    QCheckBox* showMapBox_;
    QCheckBox* showOthersBox_;
    QLabel* othersSwatch_;
    QComboBox* legendChoice_;
    RankClassGrid* grid_;
    QPushButton* saveButton_;
    QPushButton* clearButton_;
    QPushButton* defaultsButton_;
    QPushButton* redrawButton_;
    QPushButton* closeButton_;
    QStatusBar* statusBar_;
};

} // namespace m27
