#pragma once

#include "app/start_screen.h"
#include "map/pick.h"
#include "map/selection_state.h"
#include "print/map_page.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QLineEdit;
class QUrl;
class QPrinter;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QSplitter;
class QToolBar;

namespace m27 {

struct AppSettings;
struct RenderOutcome;
struct StartupResult;
struct ViewerState;
class MapController;
class MapImageWidget;
class RankWindow;
class LinkRankWindow;
class PolygonRankWindow;
class DataLabelWindow;
class SectionDetailWindow;
class MapOptionPanel;
class DebugLogWindow;
class DisplayModeWindow;
class MoveToolWindow;
class InfoPanelWidget;
class RouteListWindow;
class SectionListWindow;
class SectionUserDataWindow;
class PositionMarkerWindow;
class PositionListWindow;
class PolygonListWindow;
class PrintWindow;
class WaitBox;
struct MeshLocalPoint;
struct PositionMarker;
struct PositionMarkerKey;
class SectionSearchWindow;
class SectionExportWindow;
class SurveyDataWindow;
class SearchBoxWidget;
class NameSearchWindow;
class FacilitySearchWindow;
class PlaceSearchWindow;
class MeshSearchWindow;
struct SearchSuggestion;
class MultiSelectionWindow;
class SectionHighlighter;
struct HighlightOutcome;
class WideAreaWindow;
class LinkInformationWindow;
class CorrespondenceWindow;
class UnplacedPositionsWindow;
class NodeSearchWindow;
enum class WideAreaResult;

// The main window: owns the map image, runs the start-up sequence (title
// screen, start-up checks, deferred first initialisation), routes the menu
// commands, tool buttons and keys to the objects that carry them out, and
// saves the settings when it closes.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Reads the start-up settings into `state` (which outlives the window)
    // and lays the window out at 1024 x 768 with the start screen.
    explicit MainWindow(ViewerState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up checks: required files, then every table. The real checks
    // unless a test puts others in their place before start().
    std::function<StartupResult(const AppSettings&)> startupChecks;
    // Opens a web page or a written file with the desktop's program; tests
    // put a recorder in its place.
    std::function<bool(const QUrl&)> openExternal;

    // Runs the creation steps that may fail: the data checks, then either the
    // start-up timer or the failure screen. Returns false when the
    // application must end.
    bool start();

    MapImageWidget& mapImage() { return *mapImage_; }
    MapController& map() { return *map_; }
    RankWindow& rankWindow() { return *rankWindow_; }
    LinkRankWindow& linkRankWindow() { return *linkRankWindow_; }
    PolygonRankWindow& polygonRankWindow() { return *polygonRankWindow_; }
    DataLabelWindow& dataLabelWindow() { return *dataLabelWindow_; }
    SectionDetailWindow& sectionDetailWindow() { return *sectionDetail_; }
    RouteListWindow& routeListWindow() { return *routeList_; }
    SectionListWindow& sectionListWindow() { return *sectionList_; }
    SectionUserDataWindow& sectionUserDataWindow() { return *sectionUserData_; }
    PositionMarkerWindow& markerWindow() { return *markerWindow_; }
    PolygonListWindow& polygonListWindow() { return *polygonList_; }
    PrintWindow& printWindow() { return *printWindow_; }
    // The page the print window prints: the view as the next draw would
    // take it, with the ground size of its unit.
    MapPageRequest printRequest(const QString& title);
    // The clipboard copies: the whole window (menus, panels, status bar) and
    // the map image alone.
    void copyWindowToClipboard();
    void copyMapToClipboard();
    SearchBoxWidget& searchBox() { return *searchBox_; }
    MultiSelectionWindow& multiSelectionWindow() { return *multiSelection_; }
    MapOptionPanel& optionPanel() { return *optionPanel_; }
    DebugLogWindow& debugWindow() { return *debug_; }
    MoveToolWindow& moveTool() { return *moveTool_; }
    QProgressBar& progressBar() { return *progressBar_; }
    AppSettings& settings();
    ViewerState& state() { return state_; }

    // Brings the window to the front, restoring it when minimised.
    void activateFromOtherInstance();

    // Where the window is in its life.
    enum class Phase {
        Starting,            // created; the start-up checks have not passed
        Failed,              // the data folder did not open: the failure screen
        WaitingForFirstTick, // the checks passed; the start screen until the first initialisation
        FirstDraw,           // initialised; the first draw runs
        Idle,                // the map is shown
        Drawing,             // a later draw runs
        Closed,              // closed after the first draw (a resize no longer redraws)
    };
    Phase phase() const { return phase_; }
    // A draw runs, or the first one has not ended yet.
    bool drawRunning() const { return phase_ != Phase::Idle && phase_ != Phase::Closed; }
    // The first initialisation has run.
    bool startUpComplete() const;

    bool tablesOpen = false;
    bool filesPresent = false;
    bool startupTimerActive() const { return startupTimer_.isActive(); }

    QString applicationTitle, titleLine1, titleLine2, titleLine3;

    // The first initialisation after the start-up wait, ending with the first
    // draw; public so that tests need not wait for the timer.
    void firstTick();

    // Clears the image and draws it anew (the redraw command, F5).
    void redraw();
    // After another window moved the view: the main window comes to the
    // front and the map is drawn anew.
    void redrawInFront();
    // The view commands: each redraws when the view changed.
    void zoomIn();
    void zoomOut();
    // The stop command (Esc, the stop buttons).
    void stopDrawing();
    // The move tool command (F3): opens the tool beside the map, below the
    // tool bar.
    void showMoveTool();
    // The display mode command (F4): the display-mode window, modal; the map
    // is drawn again when it was closed with "適用" or "保存".
    void showDisplayMode();
    DisplayModeWindow& displayModeWindow() { return *displayMode_; }
    // The wide-area map command (F2): the wide-area window, modal; the map is
    // drawn again when it chose a view.
    void showWideArea();
    WideAreaWindow& wideAreaWindow() { return *wideArea_; }
    LinkInformationWindow& linkInformationWindow() { return *linkInfo_; }
    CorrespondenceWindow& correspondenceWindow() { return *correspondence_; }
    UnplacedPositionsWindow& unplacedPositionsWindow() { return *unplaced_; }
    NodeSearchWindow& nodeSearchWindow() { return *nodeSearch_; }
    // The node and link search ("ノード番号(&L)"): the map centred on the node
    // found, or on a link's first node with the link highlighted and its
    // information shown.
    void searchNode();
    // A row double-clicked in the correspondence table: the map centred on
    // its node, the link marked and its information shown.
    void locateChosenLink(const QString& meshCode, const QString& linkNumber, qint64 worldX,
                          qint64 worldY);

    // Puts the window's placement, the view and the side-panel boxes into the
    // settings and writes them.
    void saveSettings();

    // The text of a status bar panel, counted from 1 after the progress bar:
    // 1 mesh name, 2 latitude and longitude, 3 scale or the buffer message,
    // 4 tiles.
    QString statusText(int panel) const;

    // The pointer on the map image [px]; public so that tests can click.
    void pointerPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void pointerMoved(QPoint at);
    void pointerReleased(QPoint at);
    // A mode button of the tool bar.
    void chooseMode(PickButton button);
    PickButton pickButtonDown() const { return pointer_.downButton(); }

    // Moves the view to a basic section (its first link, or its approximate
    // point when it has no links), redraws and picks it.
    // A search chose the section kind: the pick mode becomes that kind's.
    void locateSection(const QString& sectionNo, PickButton mode = PickButton::Section);
    // A route picked in the route list: highlighted, and the section list
    // shows it.
    void pickRoute(qint32 prefecture, qint32 roadKind, qint32 route);
    // A route double-clicked in the route list: the whole route in view.
    void fitRoute(qint32 prefecture, qint32 roadKind, qint32 route);

    InfoPanelWidget& infoPanel() { return *infoPanel_; }
    const SelectionState& selection() const { return selection_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void connectMap();
    void drawStartScreen();
    void drawFailureScreen();
    void applyStoredPlacement();
    // The map image's size changes with the window or the splitter.
    void mapSizeChanged();
    void lockForDrawing(bool locked);
    // Starts a draw unless one runs or there is nothing to draw; returns
    // whether it started.
    bool startDraw();
    void onDrawFinished(const RenderOutcome& outcome);
    void pick(QPoint at, PickTarget target);
    // Tells the data windows about the section a highlight found;
    // detailForward: the detail window comes forward when its box says so.
    void announce(const HighlightOutcome& outcome, bool detailForward = true);
    // The section detail window: its menu entry, tables and stored place.
    void buildSectionDetail();
    void restoreSavedImage();
    // Runs one highlight operation on the last draw's image and shows it.
    HighlightOutcome highlight(const std::function<HighlightOutcome(SectionHighlighter&)>& mark);
    // The route and section lists: created with the menus, filled at the
    // first initialisation, stored with the settings.
    void buildListWindows();
    void startListWindows();
    // The section data export: its window and menu entry.
    void buildSectionExport();
    void buildSectionUserData();
    void buildPositionMarkers();
    void startPositionMarkers();
    void registerMarker(QPoint at);
    void selectMarker(QPoint at);
    void highlightMarker(const PositionMarker& marker, QPoint at);
    void markersChanged();
    // "<< 位置表示" of the position list: the marker at the view's centre,
    // highlighted, the map in select mode.
    void showMarkerOnMap(const PositionMarkerKey& key);
    void buildPositionList(); // the position list and its menu entry
    // The polygon list, its menu entry, and a polygon's anchor at the view's
    // centre ("<< 位置表示").
    void buildPolygonList();
    void showPolygonOnMap(const MeshLocalPoint& anchor);
    // The file menu's print entries: the print window, the printer setup and
    // the two clipboard copies.
    void buildPrinting();
    void showPrintWindow();
    void startSectionUserData();
    void refillUserItems();
    // The link rank window: its menu entry and its part in the draws (made
    // with the menus), its lists and settings (at the first initialisation)
    // and its settings stored.
    void buildLinkRank();
    void startLinkRank();
    void storeLinkRankSettings();
    // The polygon rank window, the same way.
    void buildPolygonRank();
    void startPolygonRank();
    void storePolygonRankSettings();
    void storeListWindows();
    // The lists follow a section picked or located elsewhere.
    void followSection(const HighlightOutcome& outcome);
    // Asks whether to move the view to a listed section that is not drawn.
    void checkSectionInView(const QString& sectionNo);
    bool sectionDrawn(const QString& sectionNo) const;
    // The multiple selection: its window, menu entry and the section list's
    // part in it; filled with the settings at the first initialisation.
    void buildMultiSelection();
    void startMultiSelection();
    // Every selected section highlighted again on the restored image.
    void highlightMultiSelection(const QStringList& sections);
    // The search menu and its windows.
    void buildSearchMenu();
    void startSearchWindows();
    // The tool bar's search box and the place it hands on.
    void buildSearchBox();
    void goToSuggestion(const SearchSuggestion& suggestion);
    // The facility and place searches: the view centred on the name chosen.
    void searchName(NameSearchWindow& window);
    // The mesh search: the mesh at the lower left at the scale chosen.
    void searchMesh();
    // A saved view, chosen from the saved ones.
    void chooseView();
    // The section-number search, FY2015 or FY2010 numbers.
    void searchSectionNumber(bool previousCensus);
    // What the rank and label windows hold, handed to the draw that starts.
    void takeWindowSetsForDraw();
    // The item lists of the rank and label windows.
    void fillItemLists();
    void buildModeButtons();
    // The wide-area window: its menu entry (made with the menus), its
    // settings (at the first initialisation), its showing before the first
    // draw and its settings stored.
    void buildWideArea();
    void startWideArea();
    void showWideAreaAtStart();
    WideAreaResult runWideArea();
    void storeWideAreaSettings();
    QString drmFolder() const;
    QSize screenSize() const;
    // The in-house items: the typed scale in the tool bar, the window size
    // and the pointer's pixel position in the status bar; shown with the
    // other in-house controls by applyInHouseMode.
    void buildInHouseItems();
    void applyInHouseMode(bool inHouse);
    void applyTypedScale();
    // In-house mode with "観測点セット" checked: a link pick records the
    // point and puts it on the clipboard with the link.
    bool observationPointMode() const;
    void showWindowSize();
    // The DRM windows (link information, correspondence table, unplaced
    // positions, node search), their menu entries and the side panel's
    // correspondence box; their tables and settings at the first
    // initialisation.
    void buildDrmWindows(bool inHouse);
    void startDrmWindows();
    void storeDrmWindowSettings();
    // A pick or a located section fills the correspondence table when its
    // box is ticked.
    void showCorrespondence(const QString& sectionNo);
    // Fills the link information with a link and shows it, the first time
    // at the top right of the map unless the settings place it.
    void showLinkInformation(const QString& meshCode, const QString& linkNumber,
                             const QString& sectionNo);
    // A DRM link pick: the link information shown, the link data grid on it.
    void showPickedLink(const HighlightOutcome& outcome);
    // "ヘルプ(&H)": the census's web page and the version window.
    void buildHelpMenu();

    ViewerState& state_;
    MapController* map_ = nullptr;
    MapImageWidget* mapImage_ = nullptr;
    MapOptionPanel* optionPanel_ = nullptr;
    InfoPanelWidget* infoPanel_ = nullptr;
    MapPointer pointer_;
    SelectionState selection_;
    QSplitter* splitter_ = nullptr;
    QScrollArea* dataPanel_ = nullptr; // the side panel: options above, section data below
    DebugLogWindow* debug_ = nullptr;
    WaitBox* waitBox_ = nullptr; // over the window while a long search runs
    MoveToolWindow* moveTool_ = nullptr;
    RankWindow* rankWindow_ = nullptr;
    LinkRankWindow* linkRankWindow_ = nullptr;
    PolygonRankWindow* polygonRankWindow_ = nullptr;
    DataLabelWindow* dataLabelWindow_ = nullptr;
    SectionDetailWindow* sectionDetail_ = nullptr;
    RouteListWindow* routeList_ = nullptr;
    SectionListWindow* sectionList_ = nullptr;
    SectionExportWindow* sectionExport_ = nullptr;
    SectionUserDataWindow* sectionUserData_ = nullptr;
    PositionMarkerWindow* markerWindow_ = nullptr;
    PositionListWindow* positionList_ = nullptr;
    PolygonListWindow* polygonList_ = nullptr;
    std::unique_ptr<QPrinter> printer_; // shared by the printer setup and the print window
    PrintWindow* printWindow_ = nullptr;
    bool printing_ = false; // a page is being composed: draws wait
    QAction* printAction_ = nullptr;
    SectionSearchWindow* sectionSearch_ = nullptr;
    SurveyDataWindow* surveyData_ = nullptr;
    SearchBoxWidget* searchBox_ = nullptr;
    FacilitySearchWindow* facilitySearch_ = nullptr;
    PlaceSearchWindow* placeSearch_ = nullptr;
    MeshSearchWindow* meshSearch_ = nullptr;
    MultiSelectionWindow* multiSelection_ = nullptr;
    WideAreaWindow* wideArea_ = nullptr;
    LinkInformationWindow* linkInfo_ = nullptr;
    CorrespondenceWindow* correspondence_ = nullptr;
    UnplacedPositionsWindow* unplaced_ = nullptr;
    NodeSearchWindow* nodeSearch_ = nullptr;
    QMenu* searchMenu_ = nullptr;
    // The section list drives the map: a pick does not refill the list.
    bool listDrivesMap_ = false;
    DisplayModeWindow* displayMode_ = nullptr; // created once, reloaded at each opening
    QProgressBar* progressBar_ = nullptr;
    std::array<QLabel*, 4> statusPanels_{}; // the text panels, left to right
    QLabel* attributionLabel_ = nullptr; // tile attribution; a click opens the service's list page
    QString tileListPage_;
    QTimer startupTimer_;
    QTimer wheelLockTimer_; // ends the lock of one wheel step
    QTimer resizeSettle_;   // one redraw when a resize has settled
    Phase phase_ = Phase::Starting;
    // The window has been shown: the mesh names load once it has been and
    // the tables are open, whichever comes first.
    bool shownOnce_ = false;

    QMenu* fileMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* wideAreaAction_ = nullptr;
    QAction* moveToolAction_ = nullptr;
    QAction* displayModeAction_ = nullptr;
    QAction* redrawAction_ = nullptr;
    QAction* zoomInAction_ = nullptr;
    QAction* zoomOutAction_ = nullptr;
    QAction* debugAction_ = nullptr;
    QAction* rankAction_ = nullptr;
    QAction* dataLabelAction_ = nullptr;
    QAction* stopAction_ = nullptr;
    QAction* unplacedAction_ = nullptr; // in-house: the unplaced-section window
    QMenu* helpMenu_ = nullptr;
    QLineEdit* scaleBox_ = nullptr; // in-house: the scale typed
    QAction* scaleBoxAction_ = nullptr;
    QLabel* windowSizeLabel_ = nullptr;   // in-house: "W:%d  H:%d"
    QLabel* pointerPixelLabel_ = nullptr; // in-house: "X:%d Y:%d"
    ObservationPoint observationPoint_;   // in-house: recorded by the last link pick
    QToolBar* toolBar_ = nullptr;
    std::map<PickButton, QAction*> modeActions_; // the mode buttons of the tool bar
};

} // namespace m27
