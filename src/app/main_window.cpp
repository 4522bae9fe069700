/*
 * Ties the map, the side panel and the tool windows together and steers them through one phase
 * variable. start() runs the checks and arms a single-shot timer; firstTick() then loads the
 * settings, fills the windows and asks for the first draw. A draw goes out through startDraw(),
 * which locks the interface, and comes back through onDrawFinished(), which shows the image and
 * unlocks. Pointer events go to pointer_, whose outcome structs say what is to be done here, and a
 * picked section is passed on to the other windows by announce(). Closing saves the settings only
 * when the tables are open and the start screen is over.
 */
#include "app/main_window.h"

#include "app/debug_log_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/map_option_panel.h"
#include "app/move_tool_window.h"
#include "app/show_in_front.h"
#include "app/tool_icons.h"
#include "app/viewer_state.h"
#include "app/wait_box.h"
#include "app/window_placement.h"
#include "core/program_paths.h"
#include "core/settings_io.h"
#include "core/tile_settings.h"
#include "core/user_message.h"
#include "data/item_catalogue.h"
#include "data/list_builders.h"
#include "data/startup_checks.h"
#include "export/section_user_data_window.h"
#include "map/draw_style.h"
#include "map/highlight.h"
#include "overlay/polygon_list_window.h"
#include "overlay/position_list_window.h"
#include "overlay/position_marker_window.h"
#include "rank/rank_window.h"
#include "settings/display_mode_window.h"
#include "views/data_label_window.h"
#include "views/info_panel_widget.h"
#include "views/link_information_window.h"
#include "views/multi_selection_window.h"
#include "views/route_list_window.h"
#include "views/section_detail_window.h"
#include "views/section_list_window.h"
#include "views/unplaced_positions_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace m27 {

namespace {
constexpr int kWheelLockMs = 10;     // wheelLockTimer_
constexpr int kResizeSettleMs = 150; // a resize redraws once it has settled
// The text panels of the status bar, left to right after the progress bar.
constexpr std::size_t kMeshPanel = 0;     // mesh name and pointer position in the mesh
constexpr std::size_t kPositionPanel = 1; // latitude and longitude of the pointer
constexpr std::size_t kScalePanel = 2;    // scale, or the full-buffer message
constexpr std::size_t kTilePanel = 3;     // web tile failure
// The side panel's frame: only its height scrolls, so it is never narrower
// than its contents with the scroll bar beside them.
class SidePanelArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The bar's width counts even while the bar is hidden, so the contents are not cut when it
    // appears: contents of 180, a bar of 16 and no frame give 196. An area without a widget keeps
    // Qt's own hint.
    QSize minimumSizeHint() const override {
        QSize hint = QScrollArea::minimumSizeHint();
        if (widget())
            hint.setWidth(widget()->minimumSizeHint().width() +
                          verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
        return hint;
    }
};

} // namespace

// Needs the state to outlive the window, which keeps only a reference to it. Everything made here
// waits for start(): no tables are open yet and only the start settings are read.
MainWindow::MainWindow(ViewerState& state, QWidget* parent)
    : QMainWindow(parent), startupChecks(runStartupChecks),
      openExternal([](const QUrl& url) { return QDesktopServices::openUrl(url); }), state_(state) {
    setObjectName(QStringLiteral("MainWindow"));

    // Comes first because the option panel takes the controller's check boxes when it is
    // constructed.
    map_ = new MapController(state_, this);
    mapImage_ = new MapImageWidget(this);
    // The side panel scrolls rather than make the window taller than a small
    // screen: its foot stays within reach when the window is maximised.
    dataPanel_ = new SidePanelArea(this);
    dataPanel_->setObjectName(QStringLiteral("dataPanel_"));
    dataPanel_->setFrameShape(QFrame::NoFrame);
    // The contents follow the area's width. With the horizontal bar off, anything wider could not
    // be scrolled into view, which is why SidePanelArea reports a minimum width.
    dataPanel_->setWidgetResizable(true);
    dataPanel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* panelContents = new QWidget(dataPanel_);
    panelContents->setObjectName(QStringLiteral("dataPanelContents"));
    optionPanel_ = new MapOptionPanel(map_->boxes(), panelContents);
    auto* panelLayout = new QVBoxLayout(panelContents);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(optionPanel_);
    infoPanel_ = new InfoPanelWidget(panelContents);
    panelLayout->addWidget(infoPanel_, 1);
    dataPanel_->setWidget(panelContents);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->addWidget(mapImage_);
    splitter_->addWidget(dataPanel_);
    // When the window grows, the map takes the extra width and the side panel keeps its own.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    setCentralWidget(splitter_);

    debug_ = new DebugLogWindow(this);
    waitBox_ = new WaitBox(this);
    moveTool_ = new MoveToolWindow(this);
    rankWindow_ = new RankWindow(kMostRankClasses, this);
    dataLabelWindow_ = new DataLabelWindow(this);
    sectionDetail_ = new SectionDetailWindow(this);
    displayMode_ = new DisplayModeWindow(state_.settings, this);

    attributionLabel_ = new QLabel(mapImage_);
    attributionLabel_->setObjectName(QStringLiteral("attributionLabel_"));
    attributionLabel_->setAutoFillBackground(true);
    attributionLabel_->setStyleSheet(QStringLiteral("background: white; color: black;"));
    attributionLabel_->setCursor(Qt::PointingHandCursor);
    attributionLabel_->setTextFormat(Qt::RichText);
    // Left on, Qt would try to open the link itself. The anchor set in onDrawFinished() holds only
    // the word "list"; the page opened is tileListPage_, read at the click, so the value that
    // start() loads later is the one used.
    attributionLabel_->setOpenExternalLinks(false);
    QFont attributionFont(QStringLiteral("ＭＳ 明朝"));
    attributionFont.setPixelSize(12);
    attributionLabel_->setFont(attributionFont);
    attributionLabel_->hide();
    connect(attributionLabel_, &QLabel::linkActivated, this,
            [this] { openExternal(QUrl(tileListPage_)); });
    // The order matters. buildToolBar() puts icons on actions that must exist by then,
    // buildModeButtons() appends to that tool bar, and connectMap() uses the labels made in
    // buildStatusBar().
    buildMenus();
    buildWideArea();
    buildLinkRank();
    buildPolygonRank();
    buildSearchMenu();
    buildListWindows();
    buildSectionUserData();
    buildPositionMarkers();
    buildSectionExport();
    buildMultiSelection();
    buildPositionList();
    buildPolygonList();
    buildPrinting();
    buildHelpMenu();
    buildToolBar();
    buildModeButtons();
    buildInHouseItems();
    buildSearchBox();
    buildStatusBar();
    connectMap();

    state_.meshFlags.inPreviousView.clear();
    // Reads what the start screen needs; loadSettings() follows in firstTick(). Title, position
    // and screen time below are taken from it, so it has to run before them.
    loadStartSettings(state_.settings, screenSize());
    const StartSettings& start = state_.settings.start;
    startupTimer_.setSingleShot(true);
    // A negative time in the settings counts as 0, and the first tick then comes as soon as the
    // event loop runs.
    startupTimer_.setInterval(qMax(0, start.startScreenMs));
    connect(&startupTimer_, &QTimer::timeout, this, &MainWindow::firstTick);
    applicationTitle = start.title;
    titleLine1 = start.titleLine1;
    titleLine2 = start.titleLine2;
    titleLine3 = start.titleLine3;

    resize(1024, 768);
    move(state_.settings.mainWindow.left, state_.settings.mainWindow.top);
    // The map gets 824 and the panel 200 until firstTick() applies the stored panel width.
    splitter_->setSizes({1024 - 200, 200});
    // The title is the main window's caption only: as the application's
    // display name it would be appended to every other window's caption
    // ("移動( 50%) — ..."), cutting the captions of the small windows.
    setWindowTitle(applicationTitle);

    buildDrmWindows(start.inHouseMode());
    applyInHouseMode(start.inHouseMode());

    // The start screen (or the failure screen) follows the image while the
    // window is laid out and until the first initialisation replaces it.
    connect(mapImage_, &MapImageWidget::imageUnavailable, this, [](QSize size) {
        showUserMessage(
            MessageKind::Error,
            QStringLiteral("地図の画像（%1 × %2 ピクセル）に使うメモリを確保できません。"
                           "\r\nウィンドウを小さくしてください。")
                .arg(size.width())
                .arg(size.height()));
    });
    connect(mapImage_, &MapImageWidget::imageResized, this, [this] {
        // From the first draw on the image belongs to the draws, and a resize must not paint the
        // start screen over it.
        if (startUpComplete())
            return;
        phase_ == Phase::Failed ? drawFailureScreen() : drawStartScreen();
    });
    drawStartScreen();
    // This lock is lifted by onDrawFinished() after the first draw, so the menus and the side
    // panel cannot be used on the start screen.
    lockForDrawing(true);
}

MainWindow::~MainWindow() = default;

AppSettings& MainWindow::settings() {
    return state_.settings;
}

// Falls back from the window's own screen to the primary one and then to 1024 x 768, so callers
// get a usable size even when no screen is known.
QSize MainWindow::screenSize() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

// cleanPath() resolves the ".." as text: a program folder /opt/viewer/bin gives
// /opt/viewer/DRMData. Whether the folder exists is not checked here.
QString MainWindow::drmFolder() const {
    // The road shape files lie beside the program folder.
    return QDir::cleanPath(programFolder() + QStringLiteral("/../DRMData"));
}

// Also makes the actions that the tool bar shows again. Both places share one QAction, so
// enabling, disabling or triggering it works for the menu entry and the button alike.
void MainWindow::buildMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    exitAction_ = fileMenu_->addAction(QStringLiteral("終了(&X)"));
    connect(exitAction_, &QAction::triggered, this, &QWidget::close);

    viewMenu_ = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    moveToolAction_ = viewMenu_->addAction(QStringLiteral("移動ツール(&T)"));
    moveToolAction_->setShortcut(Qt::Key_F3);
    displayModeAction_ = viewMenu_->addAction(QStringLiteral("表示モード(&M)"));
    displayModeAction_->setShortcut(Qt::Key_F4);
    connect(displayModeAction_, &QAction::triggered, this, &MainWindow::showDisplayMode);
    redrawAction_ = viewMenu_->addAction(QStringLiteral("再表示(&R)"));
    redrawAction_->setShortcut(Qt::Key_F5);
    zoomInAction_ = viewMenu_->addAction(QStringLiteral("拡大(&I)"));
    zoomInAction_->setShortcut(Qt::Key_F6);
    zoomOutAction_ = viewMenu_->addAction(QStringLiteral("縮小(&O)"));
    zoomOutAction_->setShortcut(Qt::Key_F7);
    connect(moveToolAction_, &QAction::triggered, this, &MainWindow::showMoveTool);
    connect(redrawAction_, &QAction::triggered, this, &MainWindow::redraw);
    connect(zoomInAction_, &QAction::triggered, this, &MainWindow::zoomIn);
    connect(zoomOutAction_, &QAction::triggered, this, &MainWindow::zoomOut);

    windowMenu_ = menuBar()->addMenu(QStringLiteral("ウィンドウ(&W)"));
    rankAction_ = windowMenu_->addAction(QStringLiteral("ランク表示設定(&S)"));
    connect(rankAction_, &QAction::triggered, this, [this] { showInFront(*rankWindow_); });
    connect(rankWindow_, &RankWindow::redrawRequested, this, [this] { redrawInFront(); });
    dataLabelAction_ = windowMenu_->addAction(QStringLiteral("表示データ指定(&H)"));
    connect(dataLabelAction_, &QAction::triggered, this,
            [this] { showInFront(*dataLabelWindow_); });
    connect(dataLabelWindow_, &DataLabelWindow::redrawRequested, this, [this] { redrawInFront(); });
    // The traffic-volume labels and the data labels exclude each other.
    connect(optionPanel_, &MapOptionPanel::dataLabelsCleared, dataLabelWindow_,
            &DataLabelWindow::switchRowsOff);
    // The other direction of the exclusion. The click is made on the boxes, so the panel is then
    // told to show their new state.
    connect(dataLabelWindow_, &DataLabelWindow::rowSwitchedOn, this, [this] {
        map_->boxes().clickTrafficVolumes(false);
        optionPanel_->syncFromBoxes();
    });
    buildSectionDetail();
    debugAction_ = windowMenu_->addAction(QStringLiteral("デバッグ"));
    connect(debugAction_, &QAction::triggered, this, [this] { debug_->showBeside(*this); });

    // Esc stops a draw; it works while the menus are locked.
    stopAction_ = new QAction(toolIcon(ToolIcon::StopDrawing), QStringLiteral("描画中止"), this);
    stopAction_->setShortcut(Qt::Key_Escape);
    // The key works whichever window of the program has the focus, for example the move tool.
    stopAction_->setShortcutContext(Qt::ApplicationShortcut);
    connect(stopAction_, &QAction::triggered, this, &MainWindow::stopDrawing);
    // A shortcut is live only once a widget holds its action. This one hangs on the window and in
    // no menu, so disabling the menus does not reach it.
    addAction(stopAction_);
}

void MainWindow::buildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("ツール"));
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    const auto button = [this](QAction* action, ToolIcon icon, const QString& hint) {
        action->setIcon(toolIcon(icon));
        action->setToolTip(hint);
        toolBar_->addAction(action);
    };
    button(wideAreaAction_, ToolIcon::WideArea, QStringLiteral("広域図"));
    button(moveToolAction_, ToolIcon::MoveTool, QStringLiteral("移動ツール"));
    button(displayModeAction_, ToolIcon::DisplayMode, QStringLiteral("表示モード"));
    button(redrawAction_, ToolIcon::Redraw, QStringLiteral("再表示"));
    button(zoomInAction_, ToolIcon::ZoomIn, QStringLiteral("拡大"));
    button(zoomOutAction_, ToolIcon::ZoomOut, QStringLiteral("縮小"));
    button(printAction_, ToolIcon::Print, QStringLiteral("印刷"));
    toolBar_->addAction(stopAction_);
    zoomInAction_->setIconText(QStringLiteral("拡大"));
    zoomOutAction_->setIconText(QStringLiteral("縮小"));
}

void MainWindow::buildStatusBar() {
    // The progress bar lives in the status bar's first panel.
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar_"));
    progressBar_->setTextVisible(false);
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setFixedWidth(160);
    statusBar()->addWidget(progressBar_);
    for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setMinimumWidth(i == kScalePanel ? 140 : 100);
        // Stretch 1 gives the tile panel the width the other panels leave over.
        statusBar()->addWidget(statusPanels_[i], i == kTilePanel ? 1 : 0);
    }
}

// Panels count from 1 here, while the constants above count from 0: panel 3 is the scale text at
// index 2. Panel 0, or a number past the last, gives an empty string.
QString MainWindow::statusText(int panel) const {
    return panel >= 1 && panel <= int(statusPanels_.size())
               ? statusPanels_[std::size_t(panel - 1)]->text()
               : QString();
}

void MainWindow::connectMap() {
    connect(map_, &MapController::progressChanged, this, [this](int value, int maximum) {
        // A range from 0 to 0 would turn the bar into Qt's endless busy indicator, so an empty job
        // gets a maximum of 1. The maximum is set before the value because QProgressBar ignores a
        // value outside its range.
        progressBar_->setMaximum(qMax(1, maximum));
        progressBar_->setValue(value);
    });
    connect(map_, &MapController::meshNameChanged,
            statusPanels_[kMeshPanel] ? statusPanels_[kMeshPanel] : nullptr,
            [this](const QString& name) { statusPanels_[kMeshPanel]->setText(name); });
    connect(map_, &MapController::drawStatusKnown, this,
            [this](const QString& meshName, const QString& scaleText) {
                statusPanels_[kMeshPanel]->setText(meshName);
                statusPanels_[kScalePanel]->setText(scaleText);
                moveTool_->setScaleText(scaleText);
            });
    // A long draw is watched as it goes: the cleared image, then tiles and
    // meshes as they are drawn (the image is shared, not copied).
    connect(map_, &MapController::drawingShown, this, [this](const QImage& drawing) {
        // Takes off the frame of the drag that led to this draw, so that the new picture is shown
        // without it.
        mapImage_->setDragFrame(std::nullopt);
        mapImage_->showImage(drawing);
    });
    connect(map_, &MapController::logLine, debug_, &DebugLogWindow::appendLine);
    connect(map_, &MapController::drawFinished, this, &MainWindow::onDrawFinished);

    connect(mapImage_, &MapImageWidget::pointerMoved, this, &MainWindow::pointerMoved);
    connect(mapImage_, &MapImageWidget::pointerPressed, this, &MainWindow::pointerPressed);
    connect(mapImage_, &MapImageWidget::pointerReleased, this,
            [this](QPoint at, Qt::MouseButton) { pointerReleased(at); });
    wheelLockTimer_.setSingleShot(true);
    wheelLockTimer_.setInterval(kWheelLockMs);
    connect(&wheelLockTimer_, &QTimer::timeout, this,
            [this] { state_.viewport.wheelTimerFired(); });
    // The viewport decides what a notch does: it is told whether a draw is running or start-up is
    // unfinished, and answers whether the notch was swallowed or changed the scale. Only a change
    // redraws.
    connect(mapImage_, &MapImageWidget::wheelStep, this, [this](bool zoomIn) {
        const auto outcome =
            state_.viewport.handleWheel(zoomIn, drawRunning() || !startUpComplete(), true);
        if (outcome == Viewport::WheelOutcome::Swallowed) {
            // Starting a running timer sets it back to the full 10 ms, so the lock ends 10 ms
            // after the last swallowed notch, not after the first.
            wheelLockTimer_.start();
        } else if (outcome == Viewport::WheelOutcome::Changed) {
            redraw();
            // The lock also ends by itself once the steps that queued up
            // during the draw have been swallowed; otherwise the next notch,
            // however much later, would only start the timer and be lost.
            wheelLockTimer_.start();
        }
    });

    connect(moveTool_, &MoveToolWindow::panRequested, this, [this](int tag) {
        if (drawRunning())
            return;
        state_.viewport.clearZoomRectangle();
        state_.viewport.moveByTag(tag);
        redraw();
    });
    connect(moveTool_, &MoveToolWindow::stopRequested, this, &MainWindow::stopDrawing);
    connect(moveTool_, &MoveToolWindow::zoomInRequested, this, &MainWindow::zoomIn);
    connect(moveTool_, &MoveToolWindow::zoomOutRequested, this, &MainWindow::zoomOut);
    connect(moveTool_, &MoveToolWindow::moveDistanceChosen, this, [this](int tag) {
        // The tool shows the distance the viewport holds, and only when the viewport accepted the
        // tag.
        if (state_.viewport.setMoveDistanceTag(tag))
            moveTool_->setMoveDistance(state_.viewport.moveDistance());
    });
    connect(moveTool_, &MoveToolWindow::scalePresetChosen, this, [this](qint64 scale) {
        // The running draw is tested first: applyScalePreset() changes the viewport and must not
        // be called at all while a draw is under way.
        if (!drawRunning() && state_.viewport.applyScalePreset(scale))
            redraw();
    });

    // A size change of the map image, by the window or by the splitter,
    // redraws once it has settled; a draw that runs meanwhile is waited for.
    resizeSettle_.setSingleShot(true);
    resizeSettle_.setInterval(kResizeSettleMs);
    connect(&resizeSettle_, &QTimer::timeout, this, [this] {
        // While a draw runs this looks again every 150 ms. If the draw ends 400 ms after the last
        // resize, the timeouts at 150 and 300 ms start the wait anew and the one at 450 ms
        // redraws. In other phases the timeout does nothing.
        if (phase_ == Phase::Idle)
            redraw();
        else if (phase_ == Phase::Drawing)
            resizeSettle_.start();
    });
    connect(splitter_, &QSplitter::splitterMoved, this, &MainWindow::mapSizeChanged);
}

// Brings the image to the widget's size first, since the text is laid out on the image. Without an
// image, as when its memory could not be had, nothing is drawn.
void MainWindow::drawStartScreen() {
    mapImage_->syncImageSize();
    if (!mapImage_->hasImage())
        return;
    // The m27:: prefix is needed: without it the name would find this member function and not the
    // free one.
    m27::drawStartScreen(mapImage_->image(),
                         {applicationTitle, titleLine1, titleLine2, titleLine3});
    mapImage_->update();
}

void MainWindow::drawFailureScreen() {
    mapImage_->syncImageSize();
    if (!mapImage_->hasImage())
        return;
    m27::drawFailureScreen(mapImage_->image(), state_.settings.start.dataFolder);
    mapImage_->update();
}

// Returns true when start-up goes on, with the timer running that leads to firstTick(). On false
// the phase is Failed if the files were there but the tables did not open, and is otherwise left
// as it was.
bool MainWindow::start() {
    StartupResult result = startupChecks(state_.settings);
    filesPresent = result.filesPresent;
    // Both are required, because the data is moved into the state right below and used from then
    // on.
    tablesOpen = result.tablesOpen && result.data;
    if (tablesOpen) {
        state_.data = std::move(result.data);
        const TileSettings tiles = loadTileSettings(state_.settings.filePath());
        tileListPage_ = tiles.mapListUrl;
        map_->attachData(drmFolder(), tiles);
        // Mesh names are loaded once the window has been shown and the tables are open, whichever
        // comes last. This is the case of a window shown earlier; showEvent() handles the other.
        if (shownOnce_)
            state_.loadMeshNames();
        helpMenu_->setEnabled(true);
        phase_ = Phase::WaitingForFirstTick;
        startupTimer_.start();
        return true;
    }
    // The checks that failed before the data folder was reached showed their
    // own message; a data folder that would not open gets the failure screen.
    if (filesPresent) {
        phase_ = Phase::Failed;
        drawFailureScreen();
        // repaint() paints at once, where update() would only queue it: the failure screen then
        // stands behind the message that follows.
        if (isVisible())
            repaint();
        showUserMessage(MessageKind::Error, kFolderErrorLine1 + QStringLiteral("\r\n") +
                                                kFolderErrorLine2 + QStringLiteral("\r\n\r\n") +
                                                state_.settings.start.dataFolder);
    }
    return false;
}

void MainWindow::activateFromOtherInstance() {
    if (isMinimized())
        showNormal();
    // A minimised window has been restored by now; raising alone would leave it minimised.
    showInFront(*this);
    activateWindow();
}

void MainWindow::applyStoredPlacement() {
    const MainWindowSettings& stored = state_.settings.mainWindow;
    // The stored bounds are those of the normal state, so the window is put there before it is
    // moved and is maximised only at the end. Leaving the maximised state later then brings back
    // these bounds.
    showNormal();
    // A placement stored on a larger screen, or one that never fitted (the
    // first start's 1024 x 768 on a screen 768 high), is brought onto this
    // one, title bar and all.
    const WindowPlacement wanted{{stored.left, stored.top}, {stored.width, stored.height}};
    // The screen is chosen by the middle of the window, not by its corner: 1024 x 768 stored at
    // (100, 50) is looked up at (611, 433). If that point lies on no screen, for instance after a
    // monitor was unplugged, the window's own or the primary screen is taken.
    const QScreen* on =
        QGuiApplication::screenAt(QRect(wanted.framePos, wanted.clientSize).center());
    if (!on)
        on = screen() ? screen() : QGuiApplication::primaryScreen();
    // Hands over the size of the frame around the client area, for example 1036 x 807 less 1024 x
    // 768 = 12 x 39, so that the title bar is counted when the window is fitted.
    const WindowPlacement placed =
        on ? fitToScreen(wanted, frameGeometry().size() - geometry().size(),
                         on->availableGeometry())
           : wanted;
    // In Qt resize() sets the client area and move() places the frame, which is how
    // WindowPlacement keeps the two apart.
    resize(placed.clientSize);
    move(placed.framePos);
    if (stored.maximized)
        showMaximized();
}

// Runs once, from the single-shot timer. The settings are read in the middle of it: the steps
// after loadSettings() take their values from state_.settings and would see old ones if they were
// moved up.
void MainWindow::firstTick() {
    startupTimer_.stop();
    // The map image is painted in the window face colour until the first draw.
    mapImage_->image().fill(palette().color(QPalette::Window));
    mapImage_->update();

    state_.viewport.initialise();
    // Follows initialise(), which is where the viewport gets its starting values; the tool merely
    // shows the distance.
    moveTool_->setMoveDistance(state_.viewport.moveDistance());
    loadParameterFile(state_.parameters);
    fillDisplayDefaults(state_.settings.displayDefaults);
    loadSettings(state_.settings, screenSize());
    state_.viewport.loadSettings(state_.settings.mainWindow);
    map_->boxes().load(state_.settings.checkBoxes);
    fillItemLists();
    startLinkRank();
    startPolygonRank();
    startListWindows();
    startSectionUserData();
    startPositionMarkers();
    startMultiSelection();
    startSearchWindows();
    startWideArea();
    startDrmWindows();
    infoPanel_->applyLabelColors(state_.settings.mainWindow.labelBackgroundColor,
                                 state_.settings.mainWindow.labelTextColor);
    optionPanel_->syncFromBoxes();
    // A splitter 1024 wide with a stored panel of 200 leaves 824 for the map. A panel of 1000
    // would leave 24, so the map asks for 64 instead; QSplitter then shares out whatever does not
    // fit.
    splitter_->setSizes({qMax(64, splitter_->width() - state_.settings.mainWindow.panelWidth),
                         state_.settings.mainWindow.panelWidth});
    if (isVisible())
        applyStoredPlacement();
    // Set after the placement, so resizes handled until here were ignored by mapSizeChanged().
    // FirstDraw counts as start-up complete, without which startDraw() would refuse.
    phase_ = Phase::FirstDraw;
    optionPanel_->setStartUpComplete(true);
    optionPanel_->sectionDetail->setChecked(state_.settings.checkBoxes.sectionDetailShown);
    optionPanel_->sectionDetailInFront->setChecked(state_.settings.checkBoxes.sectionDetailInFront);
    // Lets pending layout and resize events take effect, so that startDraw() takes the map image
    // at the size it will have on the screen.
    QApplication::processEvents();

    showWideAreaAtStart();
    // A draw that did not start sends no drawFinished, and the phase would otherwise stay at
    // FirstDraw.
    if (!startDraw())
        phase_ = Phase::Idle;
    // The section detail window comes after the wide-area map and with the
    // first draw.
    if (state_.settings.checkBoxes.sectionDetailShown)
        sectionDetail_->show();
}

void MainWindow::showMoveTool() {
    if (drawRunning())
        return;
    // Each opening places the tool anew beside the map as it is now laid out;
    // while it stays open it stays where the user put it.
    if (!moveTool_->isVisible()) {
        // The tool must have its final size before it is measured, since the position is worked
        // out from the whole frame.
        moveTool_->adjustSize();
        QSize frame = moveTool_->frameGeometry().size();
        // A window never shown has no decoration yet, so its frame equals its client size. The
        // main window's border stands in: a tool of 200 x 150 with a border of 12 x 39 is placed
        // as 212 x 189.
        if (frame == moveTool_->size()) // never shown: take the main window's frame
            frame += frameGeometry().size() - geometry().size();
        const QRect map(mapImage_->mapToGlobal(QPoint(0, 0)), mapImage_->size());
        // The rectangles are in global coordinates, as a top-level window's move() needs them. A
        // hidden tool bar gives an empty rectangle.
        const QRect bar = toolBar_->isVisible()
                              ? QRect(toolBar_->mapToGlobal(QPoint(0, 0)), toolBar_->size())
                              : QRect();
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect area = s ? s->availableGeometry() : QRect(QPoint(0, 0), screenSize());
        moveTool_->move(toolWindowPosition(map, bar, area, frame));
    }
    showInFront(*moveTool_);
}

void MainWindow::showDisplayMode() {
    if (drawRunning())
        return;
    // Passed at each opening, because start() loads the address only after this window has been
    // built.
    displayMode_->setTileListPage(tileListPage_);
    // exec() blocks until the dialog is closed; a cancelled dialog causes no redraw.
    if (displayMode_->exec() == QDialog::Accepted)
        redraw();
}

// True in every phase but the three listed, so also during the first draw and after closing. It
// says that the settings have been applied to the windows, not that the map is idle.
bool MainWindow::startUpComplete() const {
    switch (phase_) {
    case Phase::Starting:
    case Phase::Failed:
    case Phase::WaitingForFirstTick:
        return false;
    default:
        return true;
    }
}

// The lock is a plain switch and keeps no count: the constructor and the first startDraw() both
// set it, and one call with false lifts it. Windows with their own way to change what a draw reads
// belong in this list.
void MainWindow::lockForDrawing(bool locked) {
    // While a draw runs nothing may start another one or change what it reads.
    fileMenu_->setEnabled(!locked);
    viewMenu_->setEnabled(!locked);
    windowMenu_->setEnabled(!locked);
    searchMenu_->setEnabled(!locked);
    // Disabling a menu does not disable its actions, which the tool bar shows as well, so these
    // are switched one by one.
    for (QAction* action : {wideAreaAction_, moveToolAction_, displayModeAction_, redrawAction_,
                            zoomInAction_, zoomOutAction_})
        action->setEnabled(!locked);
    // The pick modes wait for the map they pick from; moving and centring
    // stay free.
    for (const PickButton mode :
         {PickButton::Section, PickButton::RoadCondition, PickButton::TrafficVolume,
          PickButton::TravelSpeed, PickButton::MultipleSections, PickButton::PositionData,
          PickButton::Link})
        if (QAction* action = modeActions_[mode])
            action->setEnabled(!locked);
    dataPanel_->setEnabled(!locked);
    // The move tool is told of the draw and not disabled as a whole, since its stop button has to
    // work just then.
    moveTool_->setDrawing(locked);
    rankWindow_->setEnabled(!locked);
    dataLabelWindow_->setEnabled(!locked);
    routeList_->setEnabled(!locked);
    sectionList_->setEnabled(!locked);
    sectionUserData_->setEnabled(!locked);
    positionList_->setEnabled(!locked);
    polygonList_->setEnabled(!locked);
}

void MainWindow::redraw() {
    startDraw();
}

// Used by windows that lie in front of the map, so that the user sees the result of the redraw
// they asked for.
void MainWindow::redrawInFront() {
    raise();
    activateWindow();
    redraw();
}

// The single gate to a draw. It refuses before the settings are applied, without tables, during
// another draw and while printing; true means that a draw was started, and then onDrawFinished()
// has to undo the lock and the cursor set here.
bool MainWindow::startDraw() {
    if (!startUpComplete() || !tablesOpen || map_->drawing() || printing_)
        return false;
    mapImage_->syncImageSize();
    if (!mapImage_->hasImage())
        return false; // the image could not be had: said when it failed
    // The first draw keeps its own phase until onDrawFinished() sets Idle.
    if (phase_ != Phase::FirstDraw)
        phase_ = Phase::Drawing;
    lockForDrawing(true);
    // The size is kept with the draw: pointerPressed() later hands the window size of the last
    // draw to the pointer code beside the current one.
    map_->setWindowSize(size());
    map_->setSurface(mapImage_->image().size(), mapImage_->logicalDpiX());
    // Collected after the lock and just before the draw, so the ranks and labels drawn are those
    // the windows hold now.
    takeWindowSetsForDraw();
    // Qt stacks override cursors, so each one set needs exactly one restore; this one is taken
    // back in onDrawFinished().
    QApplication::setOverrideCursor(Qt::WaitCursor);
    map_->redraw();
    return true;
}

// The end of a draw: takes back what startDraw() set and shows the finished image. The highlights
// and the message need the new image in place and the phase at Idle, so they come last.
void MainWindow::onDrawFinished(const RenderOutcome& outcome) {
    QApplication::restoreOverrideCursor();
    mapImage_->showImage(map_->frame().image);
    mapImage_->setZoomRectangle(std::nullopt);
    mapImage_->setDragFrame(std::nullopt);
    // The new image carries no highlight, so flags left from the old one would claim marks that
    // are no longer there.
    selection_ = SelectionState{};
    progressBar_->setValue(0);
    statusPanels_[kMeshPanel]->setText(outcome.centreMeshName);
    statusPanels_[kScalePanel]->setText(outcome.statusText);
    scaleBox_->setText(QString::number(state_.viewport.scaleDenominator()));
    const TileStepResult& tiles = map_->lastTiles();
    // A draw without a tile failure also clears the text an earlier failure left.
    statusPanels_[kTilePanel]->setText(tiles.failed ? tiles.failureText : QString());
    if (state_.settings.display.showWebTiles && tiles.shown) {
        // The label reads rich text, so the attribution is escaped; a "<" or "&" in it would
        // otherwise be taken for markup.
        attributionLabel_->setText(QStringLiteral("<a href=\"list\" style=\"color:black; "
                                                  "text-decoration:none\">%1</a>")
                                       .arg(tiles.attribution.toHtmlEscaped()));
        attributionLabel_->adjustSize();
        // Sits 10 pixels from the left and 5 above the bottom: on a map 768 high a label of 18
        // goes to y = 745. It must follow adjustSize(), which sets the height used here.
        attributionLabel_->move(10, mapImage_->height() - attributionLabel_->height() - 5);
        attributionLabel_->show();
    } else {
        attributionLabel_->hide();
    }
    lockForDrawing(false);
    phase_ = Phase::Idle;
    // The multiple selection stays highlighted over every new image.
    if (multiSelection_->isVisible() && !multiSelection_->sections().isEmpty())
        highlightMultiSelection(multiSelection_->sections());
    // Shown last, when the window is already unlocked and the phase is Idle, so nothing stays half
    // finished while the message is up.
    if (!outcome.error.isEmpty())
        showUserMessage(MessageKind::Error, outcome.error);
}

// The viewport is asked only when no draw runs, because asking already changes it. A false answer
// means there is nothing new to draw.
void MainWindow::zoomIn() {
    if (!drawRunning() && state_.viewport.zoomIn())
        redraw();
}

void MainWindow::zoomOut() {
    if (!drawRunning() && state_.viewport.zoomOut())
        redraw();
}

// Unlocks nothing by itself; that is left to onDrawFinished().
void MainWindow::stopDrawing() {
    map_->stop();
}

void MainWindow::saveSettings() {
    MainWindowSettings& stored = state_.settings.mainWindow;
    stored.maximized = isMaximized();
    // The normal-state bounds are saved, also for a maximised window. Top and
    // Left place the frame, as move() does, while normalGeometry() is the
    // client area inside it: without taking the frame off, every start would
    // open the window one title bar lower.
    const bool settled = !(isMaximized() || isMinimized());
    const QRect normal = settled ? geometry() : normalGeometry();
    // With the client area at (108, 81) and the frame at (100, 50) the offset is (8, 31). A
    // maximised window whose normal client area starts at (108, 81) is then stored at (100, 50),
    // the point applyStoredPlacement() hands to move().
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    const QPoint framePos = settled ? pos() : normal.topLeft() - frameOffset;
    stored.width = normal.width();
    stored.height = normal.height();
    stored.left = framePos.x();
    stored.top = framePos.y();
    // Before start-up is complete the windows have not been given their stored values, and storing
    // them would overwrite the settings with defaults.
    if (startUpComplete()) {
        state_.viewport.storeSettings(stored);
        stored.panelWidth = dataPanel_->width();
        map_->boxes().store(state_.settings.checkBoxes);
        rankWindow_->storeSettings(state_.settings.rank);
        storeLinkRankSettings();
        storePolygonRankSettings();
        storeWideAreaSettings();
        storeDrmWindowSettings();
        sectionDetail_->storeSettings(state_.settings.sectionDetail);
        storeListWindows();
        multiSelection_->storeSettings(state_.settings.multiSelection);
        // Stored as positions in the item list that fillItemLists() builds, not as names.
        state_.settings.dataLabels = {dataLabelWindow_->upperItemIndex(),
                                      dataLabelWindow_->lowerItemIndex()};
    }
    saveWindowSettings(state_.settings);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The start screen may be closed: the program ends before it has read
    // the rest of its settings, so it saves none (they would be defaults).
    const bool onStartScreen = phase_ == Phase::WaitingForFirstTick;
    if (onStartScreen) {
        // Otherwise the tick could still arrive and start loading and drawing in a program that is
        // ending.
        startupTimer_.stop();
    } else if (drawRunning() && tablesOpen) {
        // Closing waits for the running draw (and for the first one).
        event->ignore();
        return;
    }
    // A failed start keeps its phase; with no tables open it also skips the saving below.
    if (phase_ == Phase::Idle || onStartScreen)
        phase_ = Phase::Closed;
    if (tablesOpen) {
        // Errors here must not keep the program from ending.
        if (state_.data)
            state_.data->close();
        if (!onStartScreen) {
            saveSettings();
            // Items applied but not saved in the item window are dropped; the
            // section list's column widths are kept.
            saveParameterColumnWidths(state_.parameters, sectionList_->itemColumnWidths());
        }
    }
    moveTool_->close();
    debug_->close();
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window can be shown more than once, for example after being hidden, and only the first
    // time counts.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (tablesOpen)
        state_.loadMeshNames();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    showWindowSize();
    mapSizeChanged();
}

void MainWindow::mapSizeChanged() {
    // Every step of a drag restarts the wait, so the drag redraws once, at its end.
    if (phase_ == Phase::Idle || phase_ == Phase::Drawing)
        resizeSettle_.start();
}

void MainWindow::buildModeButtons() {
    // The pick modes: what a left click on the map picks.
    toolBar_->addSeparator();
    // An action group is exclusive by default: checking one mode lifts the one before it, so a
    // single button is down.
    auto* group = new QActionGroup(this);
    const struct {
        PickButton button;
        const char16_t* caption;
    } modes[] = {
        {PickButton::Section, u"基本区間"},
        {PickButton::RoadCondition, u"道路状況"},
        {PickButton::TrafficVolume, u"交通量"},
        {PickButton::TravelSpeed, u"旅行速度"},
        {PickButton::MultipleSections, u"選択区間出力"},
        {PickButton::PositionData, u"位置データ"},
        {PickButton::Link, u"リンク"},
        {PickButton::Unplaced, u"未設定位置"},
        {PickButton::Drag, u"移動"},
        {PickButton::Centre, u"中心"},
    };
    for (const auto& mode : modes) {
        QAction* action = toolBar_->addAction(QString::fromUtf16(mode.caption));
        // The two moving modes are pictures; the pick modes read their captions.
        if (mode.button == PickButton::Drag)
            action->setIcon(toolIcon(ToolIcon::DragMove));
        else if (mode.button == PickButton::Centre)
            action->setIcon(toolIcon(ToolIcon::Centre));
        // The DRM modes carry a picture beside their caption.
        const bool drmMode = mode.button == PickButton::Link || mode.button == PickButton::Unplaced;
        if (drmMode) {
            action->setIcon(toolIcon(mode.button == PickButton::Link ? ToolIcon::LinkPick
                                                                     : ToolIcon::UnplacedPosition));
            // The tool bar makes the button when the action is added, so it can be looked up only
            // after that.
            if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action)))
                button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
        action->setCheckable(true);
        action->setChecked(mode.button == PickButton::Section);
        // The tool object is made just to read its hint and is dropped at once.
        action->setToolTip(makePointerTool(mode.button)->hint());
        group->addAction(action);
        const PickButton button = mode.button;
        // triggered comes from a user's click and not from setChecked(), so chooseMode() can set
        // the check marks without calling itself again.
        connect(action, &QAction::triggered, this, [this, button] { chooseMode(button); });
        modeActions_[button] = action;
    }
}

// selectModeButton() decides what the change means; this method only carries the answer out on the
// windows, the cursor and the image.
void MainWindow::chooseMode(PickButton button) {
    const ModeChange change = pointer_.selectModeButton(button, state_.viewport);
    // The click has already moved the check mark to the button pressed, so a refused change has to
    // put it back.
    if (change.ignored) {
        // The button that holds the mode stays down.
        if (QAction* down = modeActions_[pointer_.downButton()])
            down->setChecked(true);
        return;
    }
    // After a click this is already so; it matters when the mode is changed from code.
    if (QAction* action = modeActions_[button])
        action->setChecked(true);
    if (QAction* position = modeActions_[PickButton::PositionData])
        position->setText(change.positionCaption);
    if (change.closePositionWindow)
        markerWindow_->close();
    if (change.restoreImage)
        restoreSavedImage();
    mapImage_->setZoomRectangle(std::nullopt);
    mapImage_->setCursor(pointer_.tool().cursor());
    // A kind of 0 leaves the tabs as they are.
    if (change.tabsKind > 0)
        infoPanel_->showTabsForKind(change.tabsKind);
    optionPanel_->previousSectionEnds->setEnabled(change.previousSectionEndsEnabled);
    if (change.closeDetail)
        sectionDetail_->close();
    if (change.closeLinkInfo)
        linkInfo_->close();
    if (change.closeUnplaced && unplaced_->isVisible())
        unplaced_->close();
    if (change.showUnplaced)
        showInFront(*unplaced_);
    if (change.closeSectionList)
        sectionList_->close();
    sectionList_->setMultipleSelectionMode(pointer_.pickMode().multipleSelection);
    if (change.showMultiSelection)
        showInFront(*multiSelection_);
}

// The store may be null: the windows are told so, and the method ends before it reads item names
// from it.
void MainWindow::fillItemLists() {
    TableStore* store = state_.store();
    rankWindow_->setStore(store);
    dataLabelWindow_->setStore(store);
    sectionDetail_->setStore(store);
    sectionDetail_->setParameters(&state_.parameters);
    sectionDetail_->applySettings(state_.settings.sectionDetail);
    if (!store)
        return;
    // Catalogue names first, then the user's items. The stored label indexes count into this
    // joined list, so another order would make them point at other items.
    QStringList names = catalogueItemNames(*store);
    names += userItemNames(*store);
    rankWindow_->setMostClasses(state_.settings.rank.maxItems);
    rankWindow_->setItems(names);
    rankWindow_->applySettings(state_.settings.rank);
    dataLabelWindow_->setItems(names);
    // Set after the names, since an index means something only in a filled list.
    dataLabelWindow_->setItemIndexes(state_.settings.dataLabels.upperItemIndex,
                                     state_.settings.dataLabels.lowerItemIndex);
}

void MainWindow::takeWindowSetsForDraw() {
    // The rank set changes only while the rank map is on; off, the last one
    // stays and nobody reads it.
    const RankSwitches rank = rankWindow_->switches();
    map_->setRankMap(rank, rank.showMap ? rankWindow_->rankSet(map_->rankSet()) : map_->rankSet(),
                     rankWindow_->legendCorner());

    // A label item of another survey kind than the one shown has no value
    // there: the map falls back to basic sections.
    MapOptionBoxes& boxes = map_->boxes();
    // The boxes count the kinds from 0 and this call takes them from 1, hence the + 1; its result
    // counts from 0 again. With box 0 shown, 1 is passed, and an answer of 0 changes nothing.
    const int kindIndex = kindIndexForDraw(
        dataLabelWindow_->upperRow(), dataLabelWindow_->lowerRow(), boxes.shownSectionKind + 1);
    if (kindIndex != boxes.shownSectionKind) {
        boxes.chooseShownSection(kindIndex);
        optionPanel_->syncFromBoxes();
    }
    map_->setDataLabels(dataLabelWindow_->switches());
}

// Brings back the image without highlights, so the three highlight flags have to go with it.
void MainWindow::restoreSavedImage() {
    map_->restoreSavedImage();
    selection_.sectionHighlighted = selection_.routeHighlighted = selection_.markerHighlighted =
        false;
    mapImage_->showImage(map_->frame().image);
}

void MainWindow::pointerPressed(QPoint at, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers) {
    if (!startUpComplete() || !tablesOpen)
        return;
    // Gets the current window size and that of the last draw, so the two can be compared before a
    // click is matched to the map.
    const PressOutcome press = pointer_.pressAt(at, button, modifiers, drawRunning(), size(),
                                                map_->lastSnapshot().windowSize, state_.viewport,
                                                selection_, observationPointMode());
    if (press.observation)
        observationPoint_ = *press.observation;
    // Done before the action below, so that a new pick marks a map free of the last highlight.
    if (press.restoreImage)
        restoreSavedImage();
    if (press.eraseZoomRect)
        mapImage_->setZoomRectangle(std::nullopt);
    switch (press.action) {
    case PressOutcome::Action::DragStarted:
        // Taken back in pointerReleased(), by Panned as well as by DragEnded.
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        break;
    case PressOutcome::Action::Centred:
        redraw();
        break;
    case PressOutcome::Action::Pick:
        pick(at, press.pickTarget);
        break;
    case PressOutcome::Action::RegisterMarker:
        registerMarker(at);
        break;
    case PressOutcome::Action::SelectMarker:
        selectMarker(at);
        break;
    case PressOutcome::Action::Unplaced:
        unplaced_->setPoint(press.unplaced.mesh, press.unplaced.x, press.unplaced.y);
        break;
    default:
        break;
    }
}

void MainWindow::pick(QPoint at, PickTarget target) {
    // Index, link buffer and geometry all come from the last draw, so the click is matched to the
    // image on the screen and not to a viewport that may have moved on.
    const LinkPick found =
        pickSegment(map_->pickIndex(), map_->frame().linkBuffer, map_->lastSnapshot().geometry, at,
                    pointer_.tool().sectionKind(), selection_.currentSection);
    // Logged before the test below, so a click that found nothing also leaves its lines in the
    // message window.
    for (const QString& line : found.memoLines)
        debug_->appendLine(line);
    if (!found.found())
        return; // far from every road: nothing changes
    if (target == PickTarget::Link) {
        const HighlightOutcome outcome = highlight([&](SectionHighlighter& h) {
            return h.markPickedLink(found.meshCode, found.node1, found.node2, found.nearest.index,
                                    at.x(), at.y());
        });
        // The census windows step aside before the section is announced, and
        // the detail window is not brought forward.
        if (outcome.linkFound) {
            if (sectionList_->isVisible())
                sectionList_->close();
            if (sectionDetail_->isVisible())
                sectionDetail_->close();
        }
        announce(outcome, false);
        showPickedLink(outcome);
    } else if (target == PickTarget::MultipleSections)
        multiSelection_->toggleSection(found.sectionNo);
    else if (target == PickTarget::Section)
        announce(highlight([&](SectionHighlighter& h) {
            return h.markPickedSection(found.meshCode, found.node1, found.node2,
                                       found.nearest.index, at.x(), at.y());
        }));
}

void MainWindow::buildSectionDetail() {
    // The detail window comes before the rank and label windows in the menu.
    auto* action = new QAction(QStringLiteral("区間情報詳細(&D)"), this);
    // Needs rankAction_ as the place to insert before, which is why buildMenus() calls this only
    // after making that action.
    windowMenu_->insertAction(rankAction_, action);
    connect(action, &QAction::triggered, this, [this] { showInFront(*sectionDetail_); });
    // The side panel's "区間情報詳細" shows and closes the window; "前面に表示"
    // brings it forward now and on every pick.
    connect(optionPanel_, &MapOptionPanel::sectionDetailClicked, this, [this](bool on) {
        state_.settings.checkBoxes.sectionDetailShown = on;
        if (on) {
            showInFront(*sectionDetail_);
        } else {
            sectionDetail_->close();
        }
    });
    connect(optionPanel_, &MapOptionPanel::sectionDetailInFrontClicked, this, [this](bool on) {
        state_.settings.checkBoxes.sectionDetailInFront = on;
        if (on)
            showInFront(*sectionDetail_);
    });
    // Keeps the setting and the check box in step when the window is closed by other means than
    // the box.
    connect(sectionDetail_, &SectionDetailWindow::closed, this, [this] {
        state_.settings.checkBoxes.sectionDetailShown = false;
        optionPanel_->sectionDetail->setChecked(false);
    });
}

// Hands one section to all the windows that show it. An empty section or a missing store skips
// those windows, while the clipboard and followSection() are still served.
void MainWindow::announce(const HighlightOutcome& outcome, bool detailForward) {
    if (!outcome.announce.isEmpty() && state_.store()) {
        infoPanel_->lookUpSection(*state_.store(), outcome.announce, outcome.announceKind);
        rankWindow_->setSelectedSection(outcome.announce, outcome.announceKind);
        dataLabelWindow_->setSelectedSection(outcome.announce, outcome.announceKind);
        sectionDetail_->showSection(outcome.announce, outcome.announceKind);
        sectionUserData_->showSection(outcome.announce);
        showCorrespondence(outcome.announce);
        if (detailForward && state_.settings.checkBoxes.sectionDetailInFront)
            showInFront(*sectionDetail_);
    }
    // An empty text is left out, because setting it would wipe what the user had copied.
    if (!outcome.clipboardText.isEmpty())
        QGuiApplication::clipboard()->setText(outcome.clipboardText);
    followSection(outcome);
}

void MainWindow::pointerMoved(QPoint at) {
    // Recorded even before start-up is complete, so the viewport knows where the pointer is when
    // it is first needed.
    state_.viewport.setPointerPosition(at);
    if (!startUpComplete())
        return;
    PointerStatusSources sources;
    sources.tablesOpen = tablesOpen;
    sources.meshNames = &state_.meshNames;
    if (state_.store())
        sources.datumRows = datumRowsFromStore(*state_.store());
    const MoveOutcome move = pointer_.moveTo(at, state_.viewport, sources);
    pointerPixelLabel_->setText(move.positionLabel);
    // Without a status the panels keep their last text; only the pixel label changes on every
    // move.
    if (move.status) {
        statusPanels_[kMeshPanel]->setText(move.status->meshPanel);
        statusPanels_[kPositionPanel]->setText(move.status->latLonPanel);
    }
    if (move.drawZoomRect)
        mapImage_->setZoomRectangle(*move.drawZoomRect);
    if (move.dragFrameOffset)
        mapImage_->setDragFrame(*move.dragFrameOffset,
                                colorOf(state_.settings.display.backgroundColor));
}

void MainWindow::pointerReleased(QPoint at) {
    if (!startUpComplete())
        return;
    const ReleaseOutcome release = pointer_.releaseAt(at, tablesOpen, state_.viewport);
    switch (release.action) {
    case ReleaseOutcome::Action::Panned:
        // The drag cursor goes before redraw() sets the wait cursor. The other way round the wait
        // cursor would be taken off the stack and the closed hand would stay during the draw.
        QApplication::restoreOverrideCursor();
        map_->setDragOffset(release.dragOffset);
        redraw();
        break;
    case ReleaseOutcome::Action::DragEnded:
        QApplication::restoreOverrideCursor();
        // The drag ended without a pan, so the image goes back to its place and no redraw is
        // needed.
        mapImage_->setDragFrame(std::nullopt);
        break;
    case ReleaseOutcome::Action::ZoomDropped:
        mapImage_->setZoomRectangle(std::nullopt);
        break;
    default:
        break;
    }
}

} // namespace m27
