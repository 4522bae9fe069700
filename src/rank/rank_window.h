#pragma once

#include "core/window_settings.h"
#include "map/render_snapshot.h"
#include "rank/rank_editor.h"
#include "rank/rank_window_frame.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace m27 {

class RankClassGrid;

// "ランク表示設定": the census-item rank window, over a RankEditor. It tells
// the main window when the map should be drawn again.
class RankWindow : public RankWindowFrame {
    Q_OBJECT
public:
    // The store may be null until the tables are open (setStore).
    RankWindow(int mostClasses, QWidget* parent = nullptr);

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
    QTableWidget* classGrid() const;

signals:
    void showMapChanged(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    ClassGridEditor& gridEditor() override { return editor_; }
    void refreshGrid() override;
    void selectItem();
    void chooseColor(int row);

    RankEditor editor_;
    QString selectedSection_;
    int selectedKind_ = 1;

    QComboBox* itemChoice_;
    QLabel* selectedValue_;
    QComboBox* styleChoice_;
    QComboBox* legendChoice_;
    RankClassGrid* grid_;
    QPushButton* defaultsButton_;
};

} // namespace m27
