// The main window's part in the wide-area map: its menu entry and tool
// button (F2), its showing before the first draw, and its settings read at
// the first initialisation and stored on closing.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/viewer_state.h"
#include "core/user_message.h"
#include "views/wide_area_window.h"

#include <QAction>
#include <QMenu>

namespace m27 {

void MainWindow::buildWideArea() {
    wideArea_ = new WideAreaWindow(state_.viewport, this);
    wideAreaAction_ = new QAction(QStringLiteral("広域図(&A)"), this);
    wideAreaAction_->setShortcut(Qt::Key_F2);
    viewMenu_->insertAction(moveToolAction_, wideAreaAction_);
    connect(wideAreaAction_, &QAction::triggered, this, &MainWindow::showWideArea);
}

void MainWindow::startWideArea() {
    wideArea_->loadSettings(state_.settings.areaMap);
}

void MainWindow::storeWideAreaSettings() {
    wideArea_->storeSettings(state_.settings.areaMap);
}

WideAreaResult MainWindow::runWideArea() {
    // A click sets the view through the pixel size of the map image as it is
    // now laid out.
    mapImage_->syncImageSize();
    map_->setSurface(mapImage_->image().size(), mapImage_->logicalDpiX());
    wideArea_->setStore(state_.store());
    return wideArea_->showModal();
}

void MainWindow::showWideArea() {
    if (drawRunning())
        return;
    if (runWideArea() == WideAreaResult::Yes)
        redraw();
}

void MainWindow::showWideAreaAtStart() {
    // Without tables there are no pictures to choose from. A region whose
    // picture is missing still shows the window: it says so, and another
    // region may be chosen.
    const TableStore* store = state_.store();
    if (wideArea_->hiddenAtStart() || !store || !store->isOpen())
        return;
    const WideAreaResult result = runWideArea();
    if (result == WideAreaResult::Cancel)
        showUserMessage(MessageKind::Information,
                        QStringLiteral("キャンセルされました。\r\n前回終了時の位置を表示します。"));
}

} // namespace m27
