// The main window's part in the polygon data: the list's menu entry, the
// tables it reads once the data folder is open, a redraw whenever polygons
// change, and a polygon's anchor brought to the view's centre.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "overlay/polygon_list_window.h"
#include "rank/polygon_rank_window.h"

#include <QAction>
#include <QMenu>

namespace m27 {

void MainWindow::buildPolygonList() {
    polygonList_ = new PolygonListWindow(this);
    auto* action = new QAction(QStringLiteral("ポリゴンデータ一覧(&T)"), this);
    windowMenu_->insertAction(debugAction_, action);
    connect(action, &QAction::triggered, this, [this] {
        // The tables are opened after the windows are built.
        polygonList_->setStore(state_.store());
        polygonList_->setDatumTable(state_.data ? &state_.data->datum : nullptr);
        showInFront(*polygonList_);
    });
    connect(polygonList_, &PolygonListWindow::polygonsChanged, this, [this] {
        map_->forgetPolygons();
        redraw();
    });
    connect(polygonList_, &PolygonListWindow::showPolygonRequested, this,
            &MainWindow::showPolygonOnMap);
    connect(polygonList_, &PolygonListWindow::busyChanged, this, [this](bool busy) {
        lockForDrawing(busy);
        mapImage_->setEnabled(!busy);
        // The rank window writes the polygon values: not while an import
        // holds the tables.
        polygonRankWindow_->setEnabled(!busy);
    });
}

void MainWindow::showPolygonOnMap(const MeshLocalPoint& anchor) {
    qint64 westX = 0;
    qint64 southY = 0;
    if (drawRunning() || !meshOrigin(anchor.meshCode, westX, southY))
        return;
    // The polygon itself is not marked: the view is only drawn around it.
    state_.viewport.centreOnWorld(westX + anchor.x, southY + anchor.y, anchor.meshCode);
    redrawInFront();
}

} // namespace m27
