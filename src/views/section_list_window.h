#pragma once

#include "core/window_settings.h"
#include "views/placed_window.h"
#include "views/section_list.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;

namespace m27 {

class TableStore;
class RouteFilterFields;
struct ParameterTable;

// "基本区間リスト": the basic sections of one route with the chosen census
// items as columns. The window reads what the user does with the rows and
// asks the main window, through its signals, to pick, highlight, collect or
// locate sections; it never draws on the map itself.
class SectionListWindow : public PlacedWindow {
    Q_OBJECT
public:
    explicit SectionListWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    void setParameters(const ParameterTable* parameters) { parameters_ = parameters; }
    // The prefecture and road-kind choices (no "all" entry).
    void setChoices(const QStringList& prefectures, const QStringList& roadKinds);
    void applySettings(const SectionListSettings& settings);
    void storeSettings(SectionListSettings& settings) const;

    // The start-up step: fills the list for the filter. The filter controls do
    // nothing before it.
    void startUp();
    // Fills the list with the sections of a route. Unless forced, nothing
    // happens when the list shows that route already.
    void showRoute(qint32 prefecture, qint32 roadKind, qint32 route, bool force);
    // Fills the list again for the filter, with the columns laid out anew.
    void refill();
    // Selects the section's row and scrolls it into view; asks for nothing.
    void selectSection(const QString& sectionNo);

    // Picks collect sections for the multiple selection.
    void setMultipleSelectionMode(bool on) { multipleSelection_ = on; }
    // Marks the rows of the sections in the multiple selection.
    void setMarkedSections(QSet<QString> sections) {
        model_.setMarkedSections(std::move(sections));
    }
    bool asksBeforeMovingOutsideView() const;

    // The item columns (1 to the last) as (header, width [px]), for the
    // parameter file when the program closes.
    QVector<std::pair<QString, int>> itemColumnWidths() const;

    SectionListModel& model() { return model_; }
    QTableView& grid() { return *grid_; }
    QComboBox& prefectureChoice();
    QComboBox& roadKindChoice();
    QLineEdit& routeField();

    // Writes the grid as shown to a CSV file the user chooses.
    void writeOutput();
    // The save dialog; tests put a chooser of their own in its place.
    std::function<QString(const QString& proposed)> chooseOutputFile;

signals:
    void sectionPicked(const QString& sectionNo);       // highlight it and show its data
    void sectionsPicked(const QStringList& sectionNos); // highlight them together
    void sectionShown(const QString& sectionNo);        // only show its data
    void sectionToggled(const QString& sectionNo);      // into or out of the multiple selection
    void sectionsToggled(const QStringList& sectionNos);
    void outsideViewCheck(const QString& sectionNo); // ask whether to move the map to it
    void locateRequested(const QString& sectionNo);  // move the map to it and pick it
    void itemChoiceRequested();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void filterChanged();
    void routeFieldLeft();
    // What a finished mouse or keyboard selection asks for.
    void mouseSelectionDone();
    void keyboardSelectionDone();
    QList<int> selectedRows() const;
    QStringList sectionsOfRows(const QList<int>& rows) const;
    void applyColumnWidths();

    const TableStore* store_ = nullptr;
    const ParameterTable* parameters_ = nullptr;
    SectionListModel model_;
    RouteFilterFields* filters_ = nullptr;
    QCheckBox* confirmMove_ = nullptr;
    QTableView* grid_ = nullptr;
    bool started_ = false;
    bool multipleSelection_ = false;
    bool wheelScrolled_ = false;     // the last scroll came from the mouse wheel
    bool keyboardSelecting_ = false; // a navigation key is down
    int rowBeforeKey_ = -1;
};

} // namespace m27
