// The main window's part in the link rank map: the window's menu entry, the
// rank map that only one of the two rank windows may show, the link rank set
// each draw takes, and the window's settings.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "data/list_builders.h"
#include "rank/link_rank_window.h"
#include "rank/rank_window.h"

#include <QAction>
#include <QMenu>

namespace m27 {

void MainWindow::buildLinkRank() {
    linkRankWindow_ = new LinkRankWindow(kMostRankClasses, this);

    // The entry follows the census rank window's.
    auto* action = new QAction(QStringLiteral("リンク単位ランク表示設定(&L)"), this);
    const QList<QAction*> entries = windowMenu_->actions();
    const qsizetype rankEntry = entries.indexOf(rankAction_);
    windowMenu_->insertAction(
        rankEntry >= 0 && rankEntry + 1 < entries.size() ? entries[rankEntry + 1] : nullptr,
        action);
    connect(action, &QAction::triggered, this, [this] { showInFront(*linkRankWindow_); });
    connect(linkRankWindow_, &LinkRankWindow::redrawRequested, this, [this] { redrawInFront(); });

    // One rank map at a time: ticking one window's box unticks the other's.
    connect(rankWindow_, &RankWindow::showMapChanged, this, [this](bool on) {
        if (on)
            linkRankWindow_->switchMapOff();
    });
    connect(linkRankWindow_, &LinkRankWindow::showMapChanged, this, [this](bool on) {
        if (on)
            rankWindow_->switchMapOff();
    });

    // A draw takes the window's switches and, while the map is on, its
    // classes; the set stays as it was while the map is off and nobody
    // reads it. The window takes no edits while the draw runs.
    connect(map_, &MapController::drawStarted, this, [this] {
        const RankSwitches switches = linkRankWindow_->switches();
        map_->setLinkRankMap(switches, switches.showMap
                                           ? linkRankWindow_->rankSet(map_->linkRankSet())
                                           : map_->linkRankSet());
        linkRankWindow_->setEnabled(false);
    });
    connect(map_, &MapController::drawFinished, this,
            [this] { linkRankWindow_->setEnabled(true); });

    connect(linkRankWindow_, &LinkRankWindow::linkDataChanged, this,
            [this] { map_->forgetLinkValues(); });
    connect(linkRankWindow_, &LinkRankWindow::importRunning, this,
            [this](bool running) { setEnabled(!running); });
}

void MainWindow::startLinkRank() {
    TableStore* store = state_.store();
    linkRankWindow_->setStore(store);
    linkRankWindow_->setMostClasses(state_.settings.rank.maxItems);
    if (store)
        linkRankWindow_->setNames(appendLinkRankNames(*store, {}));
    linkRankWindow_->applySettings(state_.settings.linkRank);
}

void MainWindow::storeLinkRankSettings() {
    linkRankWindow_->storeSettings(state_.settings.linkRank);
}

} // namespace m27
