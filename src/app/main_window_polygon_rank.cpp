// The main window's part in the polygon rank map: the window's menu entry,
// the polygon rank set each draw takes, the polygon values forgotten when
// they change, and the window's settings.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "rank/polygon_rank_window.h"

#include <QAction>
#include <QMenu>

namespace m27 {

void MainWindow::buildPolygonRank() {
    polygonRankWindow_ = new PolygonRankWindow(kMostRankClasses, this);

    // The entry follows the link rank window's, which follows the census
    // rank window's.
    auto* action = new QAction(QStringLiteral("ポリゴンデータランク設定(&U)"), this);
    const QList<QAction*> entries = windowMenu_->actions();
    const qsizetype rankEntry = entries.indexOf(rankAction_);
    windowMenu_->insertAction(
        rankEntry >= 0 && rankEntry + 2 < entries.size() ? entries[rankEntry + 2] : nullptr,
        action);
    connect(action, &QAction::triggered, this, [this] { showInFront(*polygonRankWindow_); });
    connect(polygonRankWindow_, &PolygonRankWindow::redrawRequested, this,
            [this] { redrawInFront(); });

    // A draw takes the classes as the window holds them, saved or not; the
    // set only matters while the map is on.
    // The window takes no edits while the draw runs.
    connect(map_, &MapController::drawStarted, this, [this] {
        const bool shown = polygonRankWindow_->showMap();
        map_->setPolygonRankMap(shown, shown ? polygonRankWindow_->rankSet() : PolygonRankSet{});
        polygonRankWindow_->setEnabled(false);
    });
    connect(map_, &MapController::drawFinished, this,
            [this] { polygonRankWindow_->setEnabled(true); });
    connect(polygonRankWindow_, &PolygonRankWindow::valuesChanged, this,
            [this] { map_->forgetPolygonValues(); });
    connect(polygonRankWindow_, &PolygonRankWindow::importRunning, this,
            [this](bool running) { setEnabled(!running); });
}

void MainWindow::startPolygonRank() {
    polygonRankWindow_->setStore(state_.store());
    polygonRankWindow_->setMostClasses(state_.settings.rank.maxItems);
    polygonRankWindow_->addSavedNames();
    polygonRankWindow_->applySettings(state_.settings.polygonRank);
}

void MainWindow::storePolygonRankSettings() {
    polygonRankWindow_->storeSettings(state_.settings.polygonRank);
}

} // namespace m27
