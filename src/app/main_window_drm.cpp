// The main window's part in the DRM road links: the link information and
// correspondence windows that follow a pick, the node and link search, and
// the in-house window of the approximate points of sections without links.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/map_option_panel.h"
#include "app/show_in_front.h"
#include "app/tool_icons.h"
#include "app/viewer_state.h"
#include "core/settings_io.h"
#include "map/highlight.h"
#include "rank/link_rank_window.h"
#include "search/node_search_window.h"
#include "views/correspondence_window.h"
#include "views/link_information_window.h"
#include "views/unplaced_positions_window.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace m27 {

void MainWindow::buildDrmWindows(bool inHouse) {
    linkInfo_ = new LinkInformationWindow(inHouse, this);
    correspondence_ = new CorrespondenceWindow(this);
    correspondence_->openFile = [this](const QString& path) {
        openExternal(QUrl::fromLocalFile(path));
    };
    unplaced_ = new UnplacedPositionsWindow(this);
    unplaced_->openOutputFile = [this](const QString& path) {
        openExternal(QUrl::fromLocalFile(path));
    };
    nodeSearch_ = new NodeSearchWindow(this);

    QAction* nodeSearch =
        searchMenu_->addAction(toolIcon(ToolIcon::NodeSearch), QStringLiteral("ノード番号(&L)"));
    connect(nodeSearch, &QAction::triggered, this, &MainWindow::searchNode);
    unplacedAction_ = new QAction(toolIcon(ToolIcon::UnplacedPosition),
                                  QStringLiteral("未設定区間の位置登録"), this);
    windowMenu_->addAction(unplacedAction_);
    connect(unplacedAction_, &QAction::triggered, this, [this] { showInFront(*unplaced_); });

    // "対応テーブル" shows and closes the correspondence window; closing the
    // window unticks it.
    connect(optionPanel_, &MapOptionPanel::correspondenceTableClicked, this, [this](bool on) {
        state_.settings.checkBoxes.correspondenceTableShown = on;
        if (on) {
            showInFront(*correspondence_);
        } else {
            correspondence_->close();
        }
    });
    connect(correspondence_, &CorrespondenceWindow::closed, this, [this] {
        state_.settings.checkBoxes.correspondenceTableShown = false;
        optionPanel_->correspondenceTable->setChecked(false);
    });
    connect(correspondence_, &CorrespondenceWindow::linkChosen, this,
            &MainWindow::locateChosenLink);
    connect(unplaced_, &UnplacedPositionsWindow::locateRequested, this,
            [this](const QString& meshCode, qint64 worldX, qint64 worldY) {
                if (drawRunning() || !state_.viewport.centreOnWorld(worldX, worldY, meshCode))
                    return;
                redrawInFront();
            });
}

void MainWindow::startDrmWindows() {
    linkInfo_->setStore(state_.store());
    linkInfo_->applySettings(state_.settings.linkInfo);
    correspondence_->setStore(state_.store());
    correspondence_->applySettings(state_.settings.correspondenceTable);
    unplaced_->setStore(state_.store());
    nodeSearch_->setStore(state_.store());
    optionPanel_->correspondenceTable->setChecked(
        state_.settings.checkBoxes.correspondenceTableShown);
}

void MainWindow::storeDrmWindowSettings() {
    linkInfo_->storeSettings(state_.settings.linkInfo);
    correspondence_->storeSettings(state_.settings.correspondenceTable);
}

void MainWindow::showLinkInformation(const QString& meshCode, const QString& linkNumber,
                                     const QString& sectionNo) {
    linkInfo_->showLink(meshCode, linkNumber, sectionNo);
    // Unless the settings place it, the window first opens at the top right
    // of the map, off the middle where a found link lies. (The correspondence
    // table's settings always place it.)
    const QSize size = linkInfo_->frameGeometry().size().expandedTo(linkInfo_->sizeHint());
    const int margin = 12;
    linkInfo_->proposePosition(mapImage_->mapToGlobal(
        QPoint(qMax(0, mapImage_->width() - size.width() - margin), margin)));
    showInFront(*linkInfo_);
}

void MainWindow::showCorrespondence(const QString& sectionNo) {
    if (!optionPanel_->correspondenceTable->isChecked())
        return;
    correspondence_->showSection(sectionNo);
    showInFront(*correspondence_);
}

void MainWindow::showPickedLink(const HighlightOutcome& outcome) {
    if (!outcome.linkFound)
        return;
    const LinkRecord& link = selection_.pickedLink;
    const QString number = link.linkNumber.toString();
    showLinkInformation(link.meshCode.toString(), number, link.sectionNo.toString());
    // The link data grid, when shown, follows the link.
    if (linkRankWindow_->isVisible())
        linkRankWindow_->showLinkRow(link.meshCode.toString(), number.left(4), number.mid(4));
}

void MainWindow::searchNode() {
    if (!state_.store() || drawRunning())
        return;
    // The mesh under the middle of the map is offered.
    const QSize image = mapImage_->image().size();
    nodeSearch_->setMesh(
        meshPositionOf(state_.viewport.geometry(), QPoint(image.width() / 2, image.height() / 2))
            .mesh);
    if (nodeSearch_->exec() != QDialog::Accepted)
        return;
    const WorldPoint node = nodeSearch_->worldPoint();
    if (!state_.viewport.centreOnWorld(node.x, node.y, nodeSearch_->meshCode()))
        return;
    redrawInFront();
    // A node is only centred; a link drawn at this scale is highlighted and
    // its information shown.
    if (!nodeSearch_->isLink())
        return;
    const HighlightOutcome outcome = highlight([&](SectionHighlighter& h) {
        return h.markFoundLink(nodeSearch_->meshCode(), nodeSearch_->nodeText(), false);
    });
    if (outcome.linkFound) {
        const LinkRecord& link = selection_.pickedLink;
        showLinkInformation(link.meshCode.toString(), link.linkNumber.toString(),
                            link.sectionNo.toString());
    }
}

void MainWindow::locateChosenLink(const QString& meshCode, const QString& linkNumber, qint64 worldX,
                                  qint64 worldY) {
    // Only the point moves: the mesh of a later mesh zoom stays.
    if (drawRunning() ||
        !state_.viewport.centreOnWorld(worldX, worldY, state_.viewport.meshZoomCode()))
        return;
    redrawInFront();
    highlight([&](SectionHighlighter& h) { return h.markFoundLink(meshCode, linkNumber, true); });
    // The link's information follows the row, drawn or not.
    showLinkInformation(meshCode, linkNumber, selection_.pickedLink.sectionNo.toString());
}

} // namespace m27
