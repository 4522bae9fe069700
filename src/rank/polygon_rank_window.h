#pragma once

#include "core/window_settings.h"
#include "map/polygon_rank_set.h"
#include "rank/named_rank_window.h"
#include "rank/polygon_rank_editor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace m27 {

class PolygonRankGrid;

// "ポリゴンデータランク設定": on the left the class editor of the polygon
// rank map (named class sets, over a PolygonRankEditor), on the right the
// polygon values with their import and delete-all. It tells the main window
// when to draw again and when the polygon values changed.
class PolygonRankWindow : public NamedRankWindow {
    Q_OBJECT
public:
    PolygonRankWindow(int mostClasses, QWidget* parent = nullptr);

    // The settings' MAX; the grid starts again empty.
    void setMostClasses(int mostClasses);
    // Adds the names of the saved class sets that are not listed yet.
    void addSavedNames();

    void applySettings(const PolygonRankSettings& settings);
    void storeSettings(PolygonRankSettings& settings) const;

    // What a draw takes: whether the rank map is on and the classes as they
    // are now, saved or not.
    bool showMap() const;
    PolygonRankSet rankSet();

    PolygonRankEditor& editor() { return editor_; }
    // The controls, for the tests that click them.
    QLineEdit* othersTransparencyEdit() const { return othersTransparencyEdit_; }
    QTableWidget* classGrid() const;

signals:
    // An import or delete-all changed the polygon values.
    void valuesChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ClassGridEditor& gridEditor() override { return editor_; }
    NamedClassSets& namedSets() override { return editor_; }
    void refreshGrid() override;
    // The transparency shows only while the outside colour does.
    void refreshOthers() override;
    void chooseColor(int row, int column);

    PolygonRankEditor editor_;
    // The set of the last draw: rows being typed keep its bounds.
    PolygonRankSet lastSet_;

    QLabel* othersTransparencyLabel_ = nullptr;
    QLineEdit* othersTransparencyEdit_ = nullptr;
    PolygonRankGrid* grid_ = nullptr;
};

} // namespace m27
