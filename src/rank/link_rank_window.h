#pragma once

#include "core/window_settings.h"
#include "export/import_error_list.h"
#include "map/render_snapshot.h"
#include "rank/link_rank_editor.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QTableWidget;

namespace m27 {

class ImportedValuesPanel;
class RankClassGrid;
class TableStore;

// "リンク単位ランク表示設定": on the left the class editor of the link rank
// map (named class sets, over a LinkRankEditor), on the right the link data
// with its import and delete-all. It stays on top of the main window, is
// shown and hidden, and tells the main window when to draw again and when
// the link values changed.
class LinkRankWindow : public QWidget {
    Q_OBJECT
public:
    LinkRankWindow(int mostClasses, QWidget* parent = nullptr);

    // `store` may be null until the tables are open.
    void setStore(TableStore* store);
    // The settings' MAX; the grid starts again empty.
    void setMostClasses(int mostClasses);
    // The names of the saved class sets (the start-up list).
    void setNames(const QStringList& names);

    void applySettings(const LinkRankSettings& settings);
    void storeSettings(LinkRankSettings& settings) const;

    // What a draw takes: the switches and, while the map is on, the set.
    RankSwitches switches() const;
    RankSet rankSet(const RankSet& previous) const { return editor_.rankSet(previous); }
    // Switches the link rank map off, as ticking the census rank map does.
    void switchMapOff();

    // "< データ取込 >" once the file is chosen: imports it, reports the
    // rejected lines and writes the outcome to the status bar.
    void importFile(const QString& path);
    // "全削除 >>": asks, then deletes every link value.
    void deleteAllData();

    LinkRankEditor& editor() { return editor_; }
    // The controls, for the tests that click them.
    QComboBox* nameChoice() const { return nameChoice_; }
    QCheckBox* showMapBox() const { return showMapBox_; }
    QCheckBox* showOthersBox() const { return showOthersBox_; }
    QComboBox* styleChoice() const { return styleChoice_; }
    QLineEdit* countEdit() const { return countEdit_; }
    QTableWidget* classGrid() const;
    QTableView* dataView() const;
    // The data grid on the link's row, when the link has imported data.
    bool showLinkRow(const QString& meshCode, const QString& node1, const QString& node2);
    QStatusBar* statusBar() const { return statusBar_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* clearButton() const { return clearButton_; }

    // What the window asks the user, message boxes and dialogs by default;
    // tests put answers in their place.
    std::function<bool()> confirmOverwrite;
    std::function<bool(const QString& question)> confirm; // Yes/No
    std::function<QString()> chooseImportFile;            // empty: cancelled
    std::function<void(const ImportErrorList& list)> showImportErrorList;

signals:
    // "<< 再表示": bring the main window to the front and draw again.
    void redrawRequested();
    void showMapChanged(bool on);
    // An import or delete-all changed the link values.
    void linkDataChanged();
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
    void setStatus(const QString& text);
    void chooseColor(int row);
    void chooseOthersColor();
    void refreshOthersSwatch();

    LinkRankEditor editor_;
    TableStore* store_ = nullptr;
    bool fillingNames_ = false;

    QComboBox* nameChoice_ = nullptr;
    QComboBox* styleChoice_ = nullptr;
    QLineEdit* countEdit_ = nullptr;
    QCheckBox* showMapBox_ = nullptr;
    QCheckBox* showOthersBox_ = nullptr;
    QLabel* othersSwatch_ = nullptr;
    RankClassGrid* grid_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QPushButton* redrawButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    ImportedValuesPanel* values_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
};

} // namespace m27
