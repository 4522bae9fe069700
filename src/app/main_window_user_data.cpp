// The main window's part in the user's own section items: the entry window,
// which follows the section shown, and the item lists and map values that
// must be read again whenever user items change.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "data/item_catalogue.h"
#include "data/list_builders.h"
#include "export/section_user_data_window.h"
#include "rank/rank_window.h"
#include "views/data_label_window.h"

#include <QAction>
#include <QMenu>

namespace m27 {

void MainWindow::buildSectionUserData() {
    sectionUserData_ = new SectionUserDataWindow(this);
    auto* action = new QAction(QStringLiteral("区間単位データ入力(&I)"), this);
    windowMenu_->insertAction(debugAction_, action);
    connect(action, &QAction::triggered, this, [this] { showInFront(*sectionUserData_); });
    connect(sectionUserData_, &SectionUserDataWindow::userItemsChanged, this,
            &MainWindow::refillUserItems);
    connect(sectionUserData_, &SectionUserDataWindow::locateRequested, this,
            [this](const QString& sectionNo) { locateSection(sectionNo); });
    connect(sectionUserData_, &SectionUserDataWindow::busyChanged, this, [this](bool busy) {
        lockForDrawing(busy);
        mapImage_->setEnabled(!busy);
    });
}

void MainWindow::startSectionUserData() {
    TableStore* store = state_.store();
    sectionUserData_->setStore(store);
    if (store)
        sectionUserData_->setCatalogueNames(catalogueItemNames(*store));
}

void MainWindow::refillUserItems() {
    TableStore* store = state_.store();
    if (!store)
        return;
    const QStringList names = catalogueItemNames(*store) + userItemNames(*store);
    rankWindow_->setItems(names);
    dataLabelWindow_->setItems(names);
    // The map keeps an item's values from draw to draw; a user item's may
    // have changed.
    map_->forgetItemValues();
}

} // namespace m27
