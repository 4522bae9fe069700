// The main window's part in the position list: its menu entry, the tables it
// reads once the data folder is open, and the redraw after markers change.

#include "app/main_window.h"
#include "app/map_image_widget.h"
#include "app/viewer_state.h"
#include "overlay/position_list_window.h"
#include "overlay/position_marker_window.h"

#include <QAction>
#include <QMenu>

namespace m27 {

void MainWindow::buildPositionList() {
    auto* list = new PositionListWindow(this);
    auto* markerWindow = new PositionMarkerWindow(this);
    list->setMarkerWindow(markerWindow);
    auto* action = new QAction(QStringLiteral("位置データ一覧(&P)"), this);
    windowMenu_->insertAction(debugAction_, action);
    connect(action, &QAction::triggered, this, [this, list, markerWindow] {
        // The tables are opened after the windows are built.
        markerWindow->setStore(state_.store());
        list->setStore(state_.store());
        list->setDatumTable(state_.data ? &state_.data->datum : nullptr);
        list->show();
        list->raise();
    });
    connect(list, &PositionListWindow::markersChanged, this, &MainWindow::redraw);
    connect(list, &PositionListWindow::busyChanged, this, [this](bool busy) {
        lockForDrawing(busy);
        mapImage_->setEnabled(!busy);
    });
}

} // namespace m27
