#pragma once

#include "core/parameter_file.h"
#include "export/section_export.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace m27 {

class TableStore;

// "区間データ出力": every census section of a range of prefectures, road
// kinds and routes written to one CSV file in one of the three layouts, with
// progress and a stop button. The range, layout and choices stay as they
// were between openings.
class SectionExportWindow : public QDialog {
    Q_OBJECT
public:
    explicit SectionExportWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    void setParameters(const ParameterTable* parameters) { parameters_ = parameters; }
    // The road shape files, for GeoPackage lines along the roads.
    void setRoadShapeFolder(const QString& folder) { roadShapeFolder_ = folder; }
    // The range choices: start on the first entry, end on the last.
    void setChoices(const QStringList& prefectures, const QStringList& roadKinds);

    // "データ出力 >>".
    void run();
    // "< 出力中止 >": the export ends after the current row.
    void stop() { stopRequested_ = true; }
    bool running() const { return running_; }

    // The save dialog; tests put a chooser of their own in its place.
    std::function<QString(const QString& proposed)> chooseOutputFile;
    // Called at each progress step during a run (tests stop the run here).
    std::function<void()> progressShown;

    QComboBox& firstPrefecture() { return *firstPrefecture_; }
    QComboBox& lastPrefecture() { return *lastPrefecture_; }
    QComboBox& firstRoadKind() { return *firstRoadKind_; }
    QComboBox& lastRoadKind() { return *lastRoadKind_; }
    QLineEdit& firstRoute() { return *firstRoute_; }
    QLineEdit& lastRoute() { return *lastRoute_; }
    QComboBox& hoursChoice() { return *hours_; }
    QCheckBox& userItemsBox() { return *userItems_; }
    void chooseLayout(SectionCsvLayout layout);
    QString messageText() const;
    QString countText() const;

protected:
    void reject() override;

private:
    void layoutChosen();
    ExportRange range() const;
    SectionCsvLayout layout() const;
    void showCounts(const CsvCounters& counters);

    const TableStore* store_ = nullptr;
    const ParameterTable* parameters_ = nullptr;
    QString roadShapeFolder_;
    QButtonGroup* layouts_ = nullptr;
    QWidget* rangePanel_ = nullptr;
    QComboBox* firstPrefecture_ = nullptr;
    QComboBox* lastPrefecture_ = nullptr;
    QComboBox* firstRoadKind_ = nullptr;
    QComboBox* lastRoadKind_ = nullptr;
    QLineEdit* firstRoute_ = nullptr;
    QLineEdit* lastRoute_ = nullptr;
    QLabel* hoursLabel_ = nullptr;
    QComboBox* hours_ = nullptr;
    QCheckBox* userItems_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* counts_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool running_ = false;
    bool stopRequested_ = false;
};

} // namespace m27
