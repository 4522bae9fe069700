// The main window's search menu: each search window finds a place, and the
// main window moves the view there and picks what was found.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "map/highlight.h"
#include "search/facility_search_window.h"
#include "search/mesh_search_window.h"
#include "search/place_search_window.h"
#include "search/saved_view_commands.h"
#include "search/search_box_widget.h"
#include "search/section_search_window.h"
#include "search/survey_data_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <algorithm>

namespace m27 {

namespace {

// The mode button of a section kind, as a search switches to it.
PickButton modeOfKind(SectionNumberKind kind) {
    switch (kind) {
    case SectionNumberKind::RoadCondition:
        return PickButton::RoadCondition;
    case SectionNumberKind::TrafficVolume:
        return PickButton::TrafficVolume;
    case SectionNumberKind::TravelSpeed:
        return PickButton::TravelSpeed;
    // Kinds without a mode button of their own in this list are picked as basic sections.
    default:
        return PickButton::Section;
    }
}

} // namespace

// Needs windowMenu_ in the menu bar, as the search menu is inserted in front of it. The search
// windows are made once here and reused for later searches.
void MainWindow::buildSearchMenu() {
    searchMenu_ = new QMenu(QStringLiteral("検 索(&S)"), this);
    menuBar()->insertMenu(windowMenu_->menuAction(), searchMenu_);
    sectionSearch_ = new SectionSearchWindow(this);

    QAction* fy2015 = searchMenu_->addAction(QStringLiteral("H27区間番号(&N)"));
    fy2015->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Both section entries open the same window; the flag tells searchSectionNumber which census
    // to search.
    connect(fy2015, &QAction::triggered, this, [this] { searchSectionNumber(false); });
    QAction* fy2010 = searchMenu_->addAction(QStringLiteral("H22区間番号(&K)"));
    connect(fy2010, &QAction::triggered, this, [this] { searchSectionNumber(true); });

    surveyData_ = new SurveyDataWindow(this);
    QAction* surveyData = searchMenu_->addAction(QStringLiteral("調査データ(&D)"));
    connect(surveyData, &QAction::triggered, this, [this] { showInFront(*surveyData_); });
    // A lambda is used because locateSection has a second parameter, and a connection to a member
    // function pointer can't fill in its default value.
    connect(surveyData_, &SurveyDataWindow::locateRequested, this,
            [this](const QString& s) { locateSection(s); });

    facilitySearch_ = new FacilitySearchWindow(this);
    placeSearch_ = new PlaceSearchWindow(this);
    meshSearch_ = new MeshSearchWindow(this);
    connect(searchMenu_->addAction(QStringLiteral("施　設　名(&S)")), &QAction::triggered, this,
            [this] { searchName(*facilitySearch_); });
    connect(searchMenu_->addAction(QStringLiteral("地　名　等(&C)")), &QAction::triggered, this,
            [this] { searchName(*placeSearch_); });
    connect(searchMenu_->addAction(QStringLiteral("２次メッシュ(&M)")), &QAction::triggered, this,
            &MainWindow::searchMesh);
    // Saves the origin and the scale denominator, the same values that chooseView puts back.
    connect(searchMenu_->addAction(QStringLiteral("表示位置保存(&I)")), &QAction::triggered, this,
            [this] {
                if (state_.store() && !drawRunning())
                    saveCurrentView(this, *state_.store(), state_.viewport.originX(),
                                    state_.viewport.originY(), state_.viewport.scaleDenominator());
            });
    connect(searchMenu_->addAction(QStringLiteral("表示位置選択(&H)")), &QAction::triggered, this,
            &MainWindow::chooseView);
}

// Shared by the facility and place searches, which differ only in the window passed in. The window
// gets the store before each run.
void MainWindow::searchName(NameSearchWindow& window) {
    if (!state_.store() || drawRunning())
        return;
    window.setStore(state_.store());
    // Accepting is not enough: without a chosen point there is nowhere to go, and the view stays.
    if (window.exec() != QDialog::Accepted || !window.chosenPoint())
        return;
    // The scale stays; no mark is set on the place.
    const WorldPointHit& point = *window.chosenPoint();
    // The map is redrawn only if the viewport accepts the point.
    if (!state_.viewport.centreOnWorld(point.x, point.y, point.meshCode))
        return;
    redrawInFront();
}

// The dialog starts from what the view shows now, and the mesh it returns is handed to the
// viewport with a scale held within the view's limits.
void MainWindow::searchMesh() {
    if (!state_.store() || drawRunning())
        return;
    const Viewport& view = state_.viewport;
    meshSearch_->setStore(state_.store());
    // Screen y grows downwards, so (0, height) is the lower left corner: (0, 600) for an image 800
    // by 600.
    meshSearch_->setStartingView(view.meshCodeAtScreen(0, view.imageSize().height()),
                                 view.scaleDenominator());
    meshSearch_->setScaleLimits(view.minScale(), view.maxScale());
    if (meshSearch_->exec() != QDialog::Accepted)
        return;
    // With limits of 5000 and 200000, an entry of 300000 becomes 200000 and one of 1000 becomes
    // 5000.
    const qint64 scale = std::clamp<qint64>(meshSearch_->scale(), view.minScale(), view.maxScale());
    if (!state_.viewport.requestMeshZoom(meshSearch_->meshCode(), qint32(scale)))
        return;
    redrawInFront();
}

// Puts back a view stored by saveCurrentView. Cancelling the choice leaves the viewport as it is.
void MainWindow::chooseView() {
    if (!state_.store() || drawRunning())
        return;
    const std::optional<SavedView> view = chooseSavedView(this, *state_.store());
    if (!view)
        return;
    // The saved scale is taken as it was, inside the limits or not.
    state_.viewport.setOrigin(view->originX, view->originY);
    state_.viewport.setScale(view->scale);
    // Comes after the scale is set and before the redraw, so that the pixel size belongs to the
    // restored scale.
    state_.viewport.updatePixelSize();
    redrawInFront();
}

// Needs toolBar_ to exist. The box gets its tables later, in startSearchWindows.
void MainWindow::buildSearchBox() {
    toolBar_->addSeparator();
    searchBox_ = new SearchBoxWidget(toolBar_);
    searchBox_->setFixedWidth(240);
    toolBar_->addWidget(searchBox_);
    // Ctrl+F belongs to the section-number search; Ctrl+K puts the cursor in
    // the box.
    auto* focus = new QAction(QStringLiteral("検索ボックス"), this);
    focus->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // The action is in no menu or tool bar, so it must be added to the window itself for its
    // shortcut to work.
    addAction(focus);
    connect(focus, &QAction::triggered, this, [this] {
        searchBox_->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, typing replaces it.
        searchBox_->selectAll();
    });
    connect(searchBox_, &SearchBoxWidget::chosen, this, &MainWindow::goToSuggestion);
}

// Sections and units go through locateSection, which redraws and marks by itself, hence the
// return. Meshes, facilities and places only move the view and share the redraw at the end.
void MainWindow::goToSuggestion(const SearchSuggestion& suggestion) {
    if (!state_.store() || drawRunning())
        return;
    switch (suggestion.kind) {
    case SearchSuggestion::Kind::Section:
    case SearchSuggestion::Kind::Unit:
        locateSection(suggestion.sectionNo, modeOfKind(suggestion.numberKind));
        return;
    // The scale is compared in 64 bits and capped before it is narrowed to 32: 3000000000 is
    // passed as 2147483647 instead of wrapping to a negative number.
    case SearchSuggestion::Kind::Mesh:
        // The mesh at the lower left of the view, at the scale shown.
        if (!state_.viewport.requestMeshZoom(
                suggestion.meshCode,
                qint32(qMin<qint64>(state_.viewport.scaleDenominator(), INT32_MAX))))
            return;
        break;
    case SearchSuggestion::Kind::Facility:
    case SearchSuggestion::Kind::Place:
        // As in searchName, a point the viewport refuses causes no redraw.
        if (!state_.viewport.centreOnWorld(suggestion.x, suggestion.y, suggestion.meshCode))
            return;
        break;
    }
    redrawInFront();
}

// Only the search box and the survey window, which stay usable beside the map, get the store here.
// The modal search windows get it just before they run.
void MainWindow::startSearchWindows() {
    searchBox_->setStore(state_.store());
    surveyData_->setStore(state_.store());
    surveyData_->setParameters(&state_.parameters);
    surveyData_->setStartUpComplete(true);
}

// A present number is handed to locateSection with the mode of its kind. A FY2010 number has no
// such path: the view is centred on the point the window found, so the window must hold one when
// it accepts a FY2010 search.
void MainWindow::searchSectionNumber(bool previousCensus) {
    if (!state_.store() || drawRunning())
        return;
    sectionSearch_->setStore(state_.store());
    sectionSearch_->setPreviousCensus(previousCensus);
    if (sectionSearch_->exec() != QDialog::Accepted)
        return;
    const SectionNumberKind kind = sectionSearch_->kind();
    if (!previousCensus) {
        locateSection(sectionSearch_->foundSection(), modeOfKind(kind));
        return;
    }
    // A FY2010 number: its recorded point in the middle of the view, with the
    // ends of the FY2010 section marked.
    const PreviousSectionPoint point = *sectionSearch_->foundPoint();
    state_.viewport.centreOnWorld(point.x, point.y, point.meshCode);
    // The same order as in locateSection: the new frame must be there before the ends are marked
    // on it.
    redrawInFront();
    restoreSavedImage();
    highlight([&](SectionHighlighter& h) {
        // The kind is passed as its enum value plus one, so value 0 becomes 1 and value 2 becomes
        // 3.
        return h.markPreviousSectionEnds(QString(), sectionSearch_->foundSection(), int(kind) + 1);
    });
    // The outcome of highlight is not used here, so the highlighted state and the FY2010 number
    // are entered in selection_ directly.
    selection_.sectionHighlighted = true;
    selection_.currentSection.previousSectionNo = sectionSearch_->foundSection();
}

} // namespace m27
