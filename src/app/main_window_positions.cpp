// The main window's part in the position list: its menu entry, the tables it
// reads once the data folder is open, the redraw after markers change, and a
// marker shown on the map.

#include "app/main_window.h"
#include "app/map_image_widget.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "overlay/position_list_window.h"
#include "overlay/position_marker_window.h"

#include <QAction>
#include <QMenu>

namespace m27 {

void MainWindow::buildPositionList() {
    positionList_ = new PositionListWindow(this);
    // The list edits through the window that shows markers picked on the map.
    positionList_->setMarkerWindow(markerWindow_);
    auto* action = new QAction(QStringLiteral("位置データ一覧(&P)"), this);
    windowMenu_->insertAction(debugAction_, action);
    connect(action, &QAction::triggered, this, [this] {
        // The tables are opened after the windows are built.
        positionList_->setStore(state_.store());
        positionList_->setDatumTable(state_.data ? &state_.data->datum : nullptr);
        showInFront(*positionList_);
    });
    connect(positionList_, &PositionListWindow::markersChanged, this, &MainWindow::markersChanged);
    connect(positionList_, &PositionListWindow::showMarkerRequested, this,
            &MainWindow::showMarkerOnMap);
    connect(positionList_, &PositionListWindow::busyChanged, this, [this](bool busy) {
        lockForDrawing(busy);
        mapImage_->setEnabled(!busy);
    });
}

} // namespace m27
