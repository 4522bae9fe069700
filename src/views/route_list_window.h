#pragma once

#include "core/window_settings.h"
#include "views/placed_window.h"
#include "views/route_list.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;

namespace m27 {

class TableStore;
class RouteFilterFields;

// "路線リスト": the census routes, filtered by prefecture, road kind and
// route number. Picking a route asks the map to highlight it and the section
// list to show it; a double-click asks the map to show the whole route. The
// list follows a section picked elsewhere.
class RouteListWindow : public PlacedWindow {
    Q_OBJECT
public:
    explicit RouteListWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    // The prefecture and road-kind choices, "all" first.
    void setChoices(const QStringList& prefectures, const QStringList& roadKinds);
    void applySettings(const RouteListSettings& settings);
    void storeSettings(RouteListSettings& settings) const;

    // The start-up step: fills the list and selects the route of the filter.
    // The filter controls do nothing before it.
    void startUp();
    // Selects the first route not below the key and scrolls it to the middle
    // of the list, without asking the map for anything.
    void follow(qint32 prefecture, qint32 roadKind, qint32 route);

    RouteListModel& model() { return model_; }
    QTableView& grid() { return *grid_; }
    QComboBox& prefectureChoice();
    QComboBox& roadKindChoice();
    QLineEdit& routeField();
    QCheckBox& narrowBox() { return *narrow_; }
    // The route of the selected row; empty when none.
    std::optional<RouteRow> selectedRoute() const;

signals:
    void routePicked(qint32 prefecture, qint32 roadKind, qint32 route);
    void routeDoubleClicked(qint32 prefecture, qint32 roadKind, qint32 route);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Fills the grid from the filter; never moves the map.
    void rebuild();
    void filterChanged();
    void routeFieldLeft();
    void rowPicked();
    RouteFilter filter() const;

    const TableStore* store_ = nullptr;
    RouteListModel model_;
    RouteFilterFields* filters_ = nullptr;
    QCheckBox* narrow_ = nullptr;
    QTableView* grid_ = nullptr;
    bool started_ = false;
    bool following_ = false; // the list moves itself: no pick
};

} // namespace m27
