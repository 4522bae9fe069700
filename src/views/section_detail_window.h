#pragma once

#include "core/window_settings.h"
#include "views/section_detail_model.h"
#include "views/section_detail_output.h"

#include <QHash>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <optional>

class QChartView;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace m27 {

struct ParameterTable;
class TableStore;

// "区間情報詳細": every census value of the section or survey unit picked
// last, on eight tabs, with charts of the hourly traffic and of the census
// history, and the output of the shown tab as CSV. The window only shows
// what SectionDetailModel worked out.
class SectionDetailWindow : public QWidget {
    Q_OBJECT
public:
    explicit SectionDetailWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    void setParameters(const ParameterTable* parameters) { parameters_ = parameters; }

    // Empties every value and grid, then shows `sectionNumber` picked as
    // `kind`. Returns whether the section or unit was found.
    bool showSection(const QString& sectionNumber, int kind);
    // Every value empty, the grids in their empty state.
    void clear();
    const SectionDetailModel& model() const { return model_; }
    QString shownSection() const { return section_; }

    // The value label of a field (see SectionDetailModel::value), or null.
    QLabel* valueLabel(const QString& field) const { return labels_.value(field); }
    QTabWidget* tabs() const { return tabs_; }
    QPushButton* outputButton() const { return outputButton_; }
    QTableWidget* hourlyGrid() const { return hourlyGrid_; }
    QTableWidget* totalsGrid() const { return totalsGrid_; }
    QTableWidget* historyGrid() const { return historyGrid_; }
    QTableWidget* linkGrid() const { return linkGrid_; }
    QChartView* hourlyChart() const { return hourlyChart_; }
    QChartView* historyChart() const { return historyChart_; }

    // "データ出力 >>": asks for the file, then writes the shown tab's layout.
    void writeOutput();
    // The save dialog; tests put a choice in its place. Receives the
    // proposed file name and returns the chosen path, or empty to cancel.
    std::function<QString(const QString& proposedName)> chooseOutputFile;

    // Copies the hourly chart to the clipboard as a picture.
    void copyHourlyChart();

    void applySettings(const SectionDetailSettings& settings);
    void storeSettings(SectionDetailSettings& settings) const;

signals:
    // Closed by its own button or its close box.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBasicTab();
    QWidget* buildRoadTab1();
    QWidget* buildRoadTab2();
    QWidget* buildTrafficTab();
    QWidget* buildSpeedTab();
    QWidget* buildHourlyTab();
    QWidget* buildHistoryTab();
    QWidget* buildLinkTab();
    // A value label for `field`, registered for showSection().
    QLabel* value(const QString& field, int width);
    void tabChanged(int index);
    void resetGrids();
    void showHourly();
    void showHistory();
    void showLinks();
    void drawHourlyChart();
    void drawHistoryChart();

    const TableStore* store_ = nullptr;
    const ParameterTable* parameters_ = nullptr;
    SectionDetailModel model_;
    QString section_;
    QHash<QString, QLabel*> labels_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* outputButton_ = nullptr;
    QLabel* hourlyDate_ = nullptr;
    QLabel* hourlyWeather_ = nullptr;
    QTableWidget* hourlyGrid_ = nullptr;
    QTableWidget* totalsGrid_ = nullptr;
    QTableWidget* historyGrid_ = nullptr;
    QTableWidget* linkGrid_ = nullptr;
    QChartView* hourlyChart_ = nullptr;
    QChartView* historyChart_ = nullptr;
    std::optional<QPoint> storedPosition_;
    bool placed_ = false; // placed on the screen since the settings came
};

} // namespace m27
