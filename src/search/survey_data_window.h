#pragma once

#include "search/survey_data_search.h"
#include "views/placed_window.h"
#include "views/text_table_model.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;
class QWidget;

namespace m27 {

class TableStore;
struct ParameterTable;

// "調査データ検索": the sections whose value of one census item meets one or
// two conditions, listed; a listed section can be located on the map and the
// list written to CSV. Stays on top of the main window.
class SurveyDataWindow : public PlacedWindow {
    Q_OBJECT
public:
    explicit SurveyDataWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    // Fills the item list from the parameter table: an empty entry, then
    // every item's full name.
    void setParameters(const ParameterTable* parameters);
    // The item choice does nothing before the start-up is complete.
    void setStartUpComplete(bool complete) { startUpComplete_ = complete; }

    QComboBox& itemChoice() { return *item_; }
    QComboBox& firstComparison() { return *firstComparison_; }
    QComboBox& secondComparison() { return *secondComparison_; }
    QLineEdit& firstValue() { return *firstValue_; }
    QLineEdit& secondValue() { return *secondValue_; }
    QComboBox& joinChoice() { return *join_; }
    const TextTableModel& model() const { return model_; }
    QTableView& grid() { return *grid_; }
    QString statusText() const;
    // The item of the last successful search; empty when there is none.
    const QString& searchedItem() const { return searchedItem_; }

    void search();
    // "<< 検索" and a double-click: the current row's section.
    void locateCurrent();
    void writeOutput();
    // The save dialog; tests put a chooser of their own in its place.
    std::function<QString(const QString& proposed)> chooseOutputFile;

signals:
    void locateRequested(const QString& sectionNo);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void itemChosen();
    void fitItemColumn();

    const TableStore* store_ = nullptr;
    const ParameterTable* parameters_ = nullptr;
    bool startUpComplete_ = false;
    QComboBox* item_ = nullptr;
    QComboBox* firstComparison_ = nullptr;
    QComboBox* secondComparison_ = nullptr;
    QLineEdit* firstValue_ = nullptr;
    QLineEdit* secondValue_ = nullptr;
    QComboBox* join_ = nullptr;
    QWidget* conditions_ = nullptr;
    QWidget* buttons_ = nullptr;
    QTableView* grid_ = nullptr;
    QStatusBar* status_ = nullptr;
    TextTableModel model_;
    QString searchedItem_;
};

} // namespace m27
