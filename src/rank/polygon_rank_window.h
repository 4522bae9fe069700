#pragma once

#include "core/window_settings.h"
#include "export/import_error_list.h"
#include "map/polygon_rank_set.h"
#include "rank/polygon_rank_editor.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QTableWidget;

namespace m27 {

class PolygonRankGrid;
class ImportedValuesPanel;
class TableStore;

// "ポリゴンデータランク設定": on the left the class editor of the polygon
// rank map (named class sets, over a PolygonRankEditor), on the right the
// polygon values with their import and delete-all. It stays on top of the
// main window, is shown and hidden, and tells the main window when to draw
// again and when the polygon values changed.
class PolygonRankWindow : public QWidget {
    Q_OBJECT
public:
    PolygonRankWindow(int mostClasses, QWidget* parent = nullptr);

    // `store` may be null until the tables are open.
    void setStore(TableStore* store);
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

    // "< データ取込 >" once the file is chosen: imports it, reports the
    // rejected lines and writes the outcome to the status bar.
    void importFile(const QString& path);
    // "全削除 >>": asks, then deletes every polygon value.
    void deleteAllData();

    PolygonRankEditor& editor() { return editor_; }
    // The controls, for the tests that click them.
    QComboBox* nameChoice() const { return nameChoice_; }
    QCheckBox* showMapBox() const { return showMapBox_; }
    QCheckBox* showOthersBox() const { return showOthersBox_; }
    QLineEdit* countEdit() const { return countEdit_; }
    QLineEdit* othersTransparencyEdit() const { return othersTransparencyEdit_; }
    QLabel* othersSwatch() const { return othersSwatch_; }
    QTableWidget* classGrid() const;
    QTableView* dataView() const;
    QStatusBar* statusBar() const { return statusBar_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* clearButton() const { return clearButton_; }
    QPushButton* redrawButton() const { return redrawButton_; }

    // What the window asks the user, message boxes and dialogs by default;
    // tests put answers in their place.
    std::function<bool()> confirmOverwrite;
    std::function<bool(const QString& question)> confirm; // Yes/No
    std::function<QString()> chooseImportFile;            // empty: cancelled
    std::function<void(const ImportErrorList& list)> showImportErrorList;
    // The colour dialog, starting at a colour; empty when cancelled.
    std::function<std::optional<StoredColor>(StoredColor color)> askColor;

signals:
    // "<< 再表示": bring the main window to the front and draw again.
    void redrawRequested();
    // An import or delete-all changed the polygon values.
    void valuesChanged();
    // An import runs: the main window takes no commands meanwhile.
    void importRunning(bool running);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildClassEditor();
    QWidget* buildDataPanel();
    void selectName(const QString& name);
    void refreshNames();
    void refreshGrid();
    void refreshOthers();
    void setStatus(const QString& text);
    void chooseColor(int row, int column);
    void chooseOthersColor();

    PolygonRankEditor editor_;
    // The set of the last draw: rows being typed keep its bounds.
    PolygonRankSet lastSet_;
    TableStore* store_ = nullptr;
    bool fillingNames_ = false;

    QComboBox* nameChoice_ = nullptr;
    QLineEdit* countEdit_ = nullptr;
    QCheckBox* showMapBox_ = nullptr;
    QCheckBox* showOthersBox_ = nullptr;
    QLabel* othersSwatch_ = nullptr;
    QLabel* othersTransparencyLabel_ = nullptr;
    QLineEdit* othersTransparencyEdit_ = nullptr;
    PolygonRankGrid* grid_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* redrawButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    ImportedValuesPanel* values_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
};

} // namespace m27
