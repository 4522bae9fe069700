// The main window's part in the route list, the section list and moving the
// view to a section: the lists ask, the main window highlights, moves the view
// and lets the other windows follow.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/map_option_panel.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "app/wait_box.h"
#include "core/user_message.h"
#include "data/list_builders.h"
#include "data/section_location.h"
#include "export/section_export_window.h"
#include "map/highlight.h"
#include "views/multi_selection_window.h"
#include "views/route_list_window.h"
#include "views/section_list_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>

namespace m27 {

namespace {

// Shown by fitRoute when routeExtent finds no box for the route; the view and the highlight then
// stay as they were.
const QString kRouteWithoutPlace =
    QStringLiteral("位置が不明な路線です。\r\n地図上に表示できません。");
// Shown by locateSection for an unplaced section and for an unknown one, though only the unplaced
// one goes on to be drawn and marked.
const QString kSectionWithoutPlace =
    QStringLiteral("位置が不明の区間番号です。\r\n付近の位置を表示します。");

// The number is set between the brackets as it is, so section 123 gives "[ 123 ]".
// checkSectionInView asks this before it moves the view.
QString outsideViewQuestion(const QString& sectionNo) {
    return QStringLiteral("選択された区間[ ") + sectionNo +
           QStringLiteral(" ] は表示範囲外にあります。\r\n再表示しますか？");
}

} // namespace

// Needs windowMenu_ and optionPanel_ to exist already. Handlers for requests from the section list
// raise listDrivesMap_ around their work, because followSection would otherwise refill and
// reselect the very list the user is working in.
void MainWindow::buildListWindows() {
    routeList_ = new RouteListWindow(this);
    sectionList_ = new SectionListWindow(this);

    auto* routeAction = new QAction(QStringLiteral("路線リスト(&R)"), this);
    auto* sectionAction = new QAction(QStringLiteral("基本区間リスト(&K)"), this);
    // Both entries go before the entry that was first, so the order is route list, section list,
    // then the old menu. With an empty menu the null pointer makes insertAction append, which
    // gives the same order.
    QAction* first = windowMenu_->actions().isEmpty() ? nullptr : windowMenu_->actions().front();
    windowMenu_->insertAction(first, routeAction);
    windowMenu_->insertAction(first, sectionAction);
    connect(routeAction, &QAction::triggered, this, [this] { showInFront(*routeList_); });
    connect(sectionAction, &QAction::triggered, this, [this] { showInFront(*sectionList_); });

    connect(routeList_, &RouteListWindow::routePicked, this, &MainWindow::pickRoute);
    connect(routeList_, &RouteListWindow::routeDoubleClicked, this, &MainWindow::fitRoute);

    connect(sectionList_, &SectionListWindow::sectionPicked, this, [this](const QString& s) {
        // The flag covers just this synchronous work and must be lowered again afterwards, or
        // later picks on the map would no longer move the section list.
        listDrivesMap_ = true;
        // Must come before highlight, which draws into the frame's image and shows it at once.
        restoreSavedImage();
        announce(highlight([&](SectionHighlighter& h) { return h.markSection(s); }));
        listDrivesMap_ = false;
    });
    connect(sectionList_, &SectionListWindow::sectionsPicked, this,
            [this](const QStringList& sections) {
                // Several sections at once: the route of the first is marked, then the sections on
                // top. The outcome is not announced, unlike that of a single pick.
                restoreSavedImage();
                highlight([&](SectionHighlighter& h) {
                    // Takes front(), so the list must hold at least one section. The result of
                    // this call is dropped; the outcome is that of markSections.
                    h.markRoute(sections.front(), false);
                    // The index passed is that of the last section: 2 for a list of three.
                    return h.markSections(sections, int(sections.size()) - 1);
                });
            });
    connect(sectionList_, &SectionListWindow::sectionShown, this, [this](const QString& s) {
        listDrivesMap_ = true;
        // Announces the section without marking it, so no saved image is restored first.
        announce(highlight([&](SectionHighlighter& h) { return h.announceSection(s); }));
        listDrivesMap_ = false;
    });
    connect(sectionList_, &SectionListWindow::outsideViewCheck, this,
            &MainWindow::checkSectionInView);
    connect(sectionList_, &SectionListWindow::locateRequested, this, [this](const QString& s) {
        listDrivesMap_ = true;
        // locateSection may return early without a store or during a draw; the flag is lowered
        // either way.
        locateSection(s);
        listDrivesMap_ = false;
    });
    // Keeps the setting and the panel's box in step when the window is closed. A setting left true
    // would make startListWindows show the list again.
    connect(sectionList_, &SectionListWindow::closed, this, [this] {
        state_.settings.checkBoxes.sectionListShown = false;
        optionPanel_->sectionList->setChecked(false);
    });

    // The side panel's "基本区間リスト" shows and closes the list; "前面に表示"
    // brings it forward now and on every pick.
    connect(optionPanel_, &MapOptionPanel::sectionListClicked, this, [this](bool on) {
        state_.settings.checkBoxes.sectionListShown = on;
        if (on) {
            showInFront(*sectionList_);
        } else {
            sectionList_->close();
        }
    });
    // Switching this off only stores the setting; the window stays where it is. followSection
    // reads the setting after later picks.
    connect(optionPanel_, &MapOptionPanel::sectionListInFrontClicked, this, [this](bool on) {
        state_.settings.checkBoxes.sectionListInFront = on;
        if (on)
            showInFront(*sectionList_);
    });
}

void MainWindow::buildSectionExport() {
    sectionExport_ = new SectionExportWindow(this);
    auto* action = new QAction(QStringLiteral("区間データ出力(&O)"), this);
    windowMenu_->insertAction(debugAction_, action);
    connect(action, &QAction::triggered, this, [this] {
        // The export window is modal and is not opened while a draw runs.
        if (!drawRunning())
            sectionExport_->exec();
    });
}

// Run after buildListWindows and buildSectionExport, since it fills the windows of both. For the
// two lists the order is tables, choices, settings, then startUp. Without a store the windows
// still get their settings, but no choices.
void MainWindow::startListWindows() {
    TableStore* store = state_.store();
    routeList_->setStore(store);
    sectionList_->setStore(store);
    sectionList_->setParameters(&state_.parameters);
    sectionExport_->setStore(store);
    sectionExport_->setParameters(&state_.parameters);
    sectionExport_->setRoadShapeFolder(drmFolder());
    if (store) {
        // One set carries a separate list for each window: routeList, rangeStart for the export,
        // and sectionList.
        const RangeListSet prefectures = buildPrefectureLists(*store);
        const RangeListSet roadKinds = buildRoadKindLists(*store);
        routeList_->setChoices(prefectures.routeList, roadKinds.routeList);
        sectionExport_->setChoices(prefectures.rangeStart, roadKinds.rangeStart);
        sectionList_->setChoices(prefectures.sectionList, roadKinds.sectionList);
    }
    routeList_->applySettings(state_.settings.routeList);
    sectionList_->applySettings(state_.settings.sectionList);
    routeList_->startUp();
    sectionList_->startUp();
    optionPanel_->sectionList->setChecked(state_.settings.checkBoxes.sectionListShown);
    optionPanel_->sectionListInFront->setChecked(state_.settings.checkBoxes.sectionListInFront);
    if (state_.settings.checkBoxes.sectionListShown)
        sectionList_->show();
}

// The counterpart of applySettings in startListWindows: it fills state_.settings from the two
// windows and does nothing else.
void MainWindow::storeListWindows() {
    routeList_->storeSettings(state_.settings.routeList);
    sectionList_->storeSettings(state_.settings.sectionList);
}

// Builds a highlighter for one call, lets the caller's function mark with it, then shows the
// frame's image. The highlighter is a local object, so the function must not keep a reference to
// it. It works with the geometry of the last draw, not with the viewport, so after moving the view
// a caller must redraw first. The outcome is only returned; announcing it is the caller's choice.
HighlightOutcome
MainWindow::highlight(const std::function<HighlightOutcome(SectionHighlighter&)>& mark) {
    HighlightOptions options;
    options.previousSectionEnds = map_->boxes().previousSectionEnds;
    options.copySectionOnPick =
        state_.settings.display.copySectionOnPick && state_.settings.start.inHouseMode();
    options.observationPointMode = observationPointMode();
    options.observationPoint = observationPoint_;
    SectionHighlighter highlighter(map_->frame(), state_.settings.display,
                                   map_->lastSnapshot().geometry, map_->lastSnapshot().dpi,
                                   state_.store(), pointer_.pickMode(), selection_, options);
    const HighlightOutcome outcome = mark(highlighter);
    // Follows the mark, so that the widget gets the image with the highlight in it.
    mapImage_->showImage(map_->frame().image);
    return outcome;
}

// Brings the lists to the route of an outcome. The route list follows in each case where the route
// is known; the section list follows only if it did not start the pick itself.
void MainWindow::followSection(const HighlightOutcome& outcome) {
    if (!outcome.routeKnown)
        return;
    routeList_->follow(outcome.prefecture, outcome.roadKind, outcome.route);
    // Refilling comes before selecting, since the section to select belongs to the route just
    // shown.
    if (!listDrivesMap_) {
        sectionList_->showRoute(outcome.prefecture, outcome.roadKind, outcome.route, false);
        sectionList_->selectSection(outcome.announce);
    }
    const CheckBoxSettings& boxes = state_.settings.checkBoxes;
    if (boxes.sectionListShown && boxes.sectionListInFront)
        showInFront(*sectionList_);
}

// The highlighter finds a route through a section number, so one is looked up for the route first.
// The section list is then filled directly, as the outcome is not announced here.
void MainWindow::pickRoute(qint32 prefecture, qint32 roadKind, qint32 route) {
    if (!state_.store() || drawRunning())
        return;
    const QString section = routeSectionNumber(*state_.store(), prefecture, roadKind, route);
    restoreSavedImage();
    highlight([&](SectionHighlighter& h) { return h.markRoute(section, true); });
    sectionList_->showRoute(prefecture, roadKind, route, false);
}

// Fits the view to the whole route and then marks it. Both early exits, and the one for a route
// without a place, leave the map unchanged.
void MainWindow::fitRoute(qint32 prefecture, qint32 roadKind, qint32 route) {
    if (!state_.store() || drawRunning())
        return;
    std::optional<WorldBox> box;
    {
        // The inner block limits the wait box to reading the extent, so it is gone before a
        // message or a redraw; that is why box is declared outside.
        const WaitBoxScope waiting(*waitBox_, *this);
        box = routeExtent(*state_.store(), prefecture, roadKind, route);
    }
    if (!box) {
        showUserMessage(MessageKind::Information, kRouteWithoutPlace);
        return;
    }
    // If the viewport does not accept the box, there is no redraw, but the route is still marked
    // on the present image.
    if (state_.viewport.fitWorldBox(box->minX, box->minY, box->maxX, box->maxY)) {
        redrawInFront();
    }
    const QString section = routeSectionNumber(*state_.store(), prefecture, roadKind, route);
    restoreSavedImage();
    highlight([&](SectionHighlighter& h) { return h.markRoute(section, true); });
}

// Centres the view on a section, redraws, then marks and announces it. The redraw must precede the
// highlight, which uses the geometry and frame of the last draw.
void MainWindow::locateSection(const QString& sectionNo, PickButton mode) {
    if (!state_.store() || drawRunning())
        return;
    const SectionPlace place = sectionPlace(*state_.store(), sectionNo);
    if (place.source == SectionPlace::Source::Unplaced ||
        place.source == SectionPlace::Source::Unknown) {
        showUserMessage(MessageKind::Information, kSectionWithoutPlace);
        // An unknown section ends here with the view unmoved; an unplaced one continues below.
        if (place.source == SectionPlace::Source::Unknown)
            return;
    }
    // Without a point the view stays where it is, but the map is still redrawn and the section
    // marked.
    if (place.hasPoint())
        state_.viewport.centreOnWorld(place.x, place.y, place.meshCode);
    // The section is picked in the mode asked for (basic sections unless a
    // search chose a kind), unless the picks collect sections for the
    // multiple selection.
    if (!pointer_.pickMode().multipleSelection)
        chooseMode(mode);
    redrawInFront();
    restoreSavedImage();
    announce(highlight([&](SectionHighlighter& h) { return h.markSection(sectionNo); }));
    // In the multiple selection the section found stands alone on the map:
    // the next section added highlights every selected one again.
    if (pointer_.pickMode().multipleSelection)
        multiSelection_->setSearchHighlighted(true);
}

// Looks through the census records of the last drawn frame, comparing numbers as text. It answers
// for that image, not for a viewport moved since.
bool MainWindow::sectionDrawn(const QString& sectionNo) const {
    const LinkBuffer& buffer = map_->frame().linkBuffer;
    for (int i : buffer.censusRecords()) {
        if (buffer[i].sectionNo.toString() == sectionNo)
            return true;
    }
    return false;
}

// Asks only if the list's option is on, a store is open, the section has a place and it is not
// already drawn. The store test must stand before isUnplacedSection, which dereferences the store.
void MainWindow::checkSectionInView(const QString& sectionNo) {
    if (!sectionList_->asksBeforeMovingOutsideView() || !state_.store() ||
        isUnplacedSection(*state_.store(), sectionNo) || sectionDrawn(sectionNo))
        return;
    // On a yes the section list is the one that drives the move, so the flag is raised as for its
    // own requests.
    if (showUserMessage(MessageKind::Question, outsideViewQuestion(sectionNo))) {
        listDrivesMap_ = true;
        locateSection(sectionNo);
        listDrivesMap_ = false;
    }
}

} // namespace m27
