#pragma once

#include "export/import_error_list.h"
#include "rank/named_class_sets.h"
#include "rank/rank_window_frame.h"

#include <functional>

class QComboBox;
class QTableView;
class QVBoxLayout;

namespace m27 {

class ImportedValuesPanel;

// A rank window over class sets named freely by the user, beside the values
// their rank map is drawn from (the link-level and the polygon rank window):
// on the left the name box over the class editor, on the right the imported
// values with their import and delete-all, the status bar under both.
class NamedRankWindow : public RankWindowFrame {
    Q_OBJECT
public:
    void setStore(TableStore* store) override;

    // "< データ取込 >" once the file is chosen: imports it, reports the
    // rejected lines and writes the outcome to the status bar.
    void importFile(const QString& path);
    // "全削除 >>": asks, then deletes every imported value.
    void deleteAllData();

    // The controls, for the tests that click them.
    QComboBox* nameChoice() const { return nameChoice_; }
    QTableView* dataView() const;

    // What the window asks the user, message boxes and dialogs by default;
    // tests put answers in their place.
    std::function<bool(const QString& question)> confirm; // Yes/No
    std::function<QString()> chooseImportFile;            // empty: cancelled
    std::function<void(const ImportErrorList& list)> showImportErrorList;

signals:
    // An import runs: the main window takes no commands meanwhile.
    void importRunning(bool running);

protected:
    // `values` (taken over) shows the window's imported values.
    NamedRankWindow(const QString& title, ImportedValuesPanel* values, QWidget* parent);

    // The editor's named class sets.
    virtual NamedClassSets& namedSets() = 0;

    ImportedValuesPanel* valuesPanel() const { return values_; }
    // Lays the window out: `classEditor`, which holds the controls above
    // the grid, goes on with `grid` and the buttons and stands on the left.
    void layOut(QVBoxLayout* classEditor, QWidget* grid);

    // A name typed or chosen: its saved classes, if any.
    void selectName(const QString& name);
    // The name list as the editor has it; the typed name stays in the box.
    void refreshNames();

private:
    ImportedValuesPanel* values_;
    QComboBox* nameChoice_;
    bool fillingNames_ = false;
};

} // namespace m27
