#pragma once

#include "core/window_settings.h"
#include "views/multi_selection.h"

#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QStackedWidget;

namespace m27 {

struct ParameterTable;
class TableStore;

// "選択区間出力": the basic sections picked on the map or in the section
// list while the map is in its multiple-selection mode, listed with the
// chosen items in section order or in pick order, and written to one CSV
// file in one of the three section layouts. It stays on top of the main
// window; closing it keeps the selection. The window shows what
// MultiSelection holds and asks the main window, through its signals, to
// draw the highlights and to keep the section list in step.
class MultiSelectionWindow : public QWidget {
    Q_OBJECT
public:
    // [px] the client area when no size is stored
    static constexpr int kDesignedWidth = 236;
    static constexpr int kDesignedHeight = 539;

    explicit MultiSelectionWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store);
    // The item window edits this table's multiple-selection columns.
    void setParameters(ParameterTable* parameters);
    // The most items the item window lets the user choose.
    void setMaxItems(int maxItems) { maxItems_ = maxItems; }

    // A pick on the map or in the section list: adds the section, or
    // removes it when it is already selected.
    void toggleSection(const QString& sectionNumber);
    // A range of rows of the section list: each section toggled in turn.
    void toggleSections(const QStringList& sectionNumbers);
    // A section-number search highlighted one section alone on the map: the
    // next added section has every selected section highlighted again.
    void setSearchHighlighted(bool on) { selection_.setSearchHighlighted(on); }

    // The selected sections in section order.
    QStringList sections() const { return selection_.sections(); }
    bool contains(const QString& sectionNumber) const { return selection_.contains(sectionNumber); }
    const MultiSelection& selection() const { return selection_; }

    // "< クリア >".
    void clearSelection();
    // "< 表示項目設定 >": after OK every entry shows the new items.
    void chooseItems();
    // The item window; tests put a choice in its place. Returns whether the
    // table was changed.
    std::function<bool()> chooseShownItemsOf;

    // "データ出力 >>": asks for the file, then writes the chosen layout of the
    // selection in the shown order.
    void writeOutput();
    // The save dialog; tests put a choice in its place. Receives the
    // proposed file name and returns the chosen path, or empty to cancel.
    std::function<QString(const QString& proposedName)> chooseOutputFile;

    SelectionOrder order() const;
    SectionCsvLayout layout() const;
    QListWidget* list(SelectionOrder order) const;
    QLabel* countLabel() const { return countLabel_; }
    QLabel* headingLabel() const { return headingLabel_; }
    QRadioButton* orderButton(SelectionOrder order) const;
    QRadioButton* layoutButton(SectionCsvLayout layout) const;
    QCheckBox* userItemsBox() const { return userItemsBox_; }

    void applySettings(const MultiSelectionSettings& settings);
    void storeSettings(MultiSelectionSettings& settings) const;

signals:
    // Put the saved map image back, then highlight these sections (none:
    // the image alone).
    void highlightAll(const QStringList& sectionNumbers);
    // A section was added: highlight it on the current image.
    void highlightOne(const QString& sectionNumber);
    // The selection was emptied: put the saved map image back.
    void restoreMap();
    // An entry was clicked: show the section's data without moving the map
    // and let the section list follow.
    void sectionClicked(const QString& sectionNumber);
    // The section list marks the selected sections' rows again.
    void selectionChanged();
    // Closed by its button or its close box: the map leaves the
    // multiple-selection mode and the section list unmarks its rows.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showSelection();
    void entryClicked(SelectionOrder order, int row);
    void entryDoubleClicked(SelectionOrder order, int row);
    void orderChosen();
    void layoutChosen();

    const TableStore* store_ = nullptr;
    ParameterTable* parameters_ = nullptr;
    int maxItems_ = 10;
    MultiSelection selection_;

    QLabel* headingLabel_ = nullptr;
    QStackedWidget* lists_ = nullptr;
    QListWidget* sectionOrderList_ = nullptr;
    QListWidget* pickOrderList_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QButtonGroup* orderGroup_ = nullptr;
    QButtonGroup* layoutGroup_ = nullptr;
    QCheckBox* userItemsBox_ = nullptr;

    MultiSelectionSettings stored_;
    bool placed_ = false; // placed on the screen since the settings came
};

} // namespace m27
