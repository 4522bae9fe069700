/*
 * Runs the main window and ties the user's input to the map. Control passes from start() through
 * Timer1 to firstTick, which loads the settings and calls redraw; onDrawFinished then shows the
 * image and unlocks the controls. From there on menus, wheel, move tool and mouse change the
 * viewport and call redraw again, while a pick on the map goes from pointerPressed through pick to
 * announce. Drawing, startUpComplete_ and DB_OPEN_STATUS decide which input is accepted at a given
 * moment.
 */
#include "app/tfm_map.h"

#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/map_option_panel.h"
#include "app/tfm_debug.h"
#include "app/tfm_mv_tool.h"
#include "app/viewer_state.h"
#include "core/program_paths.h"
#include "core/settings_io.h"
#include "core/tile_settings.h"
#include "core/user_message.h"
#include "data/startup_checks.h"
#include "map/draw_style.h"
#include "map/highlight.h"
#include "views/info_panel_widget.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace m27 {

namespace {
constexpr int kWheelLockMs = 10;     // Timer_Wheel
constexpr int kResizeSettleMs = 150; // a resize redraws once it has settled
constexpr int kSectionPick = 2;      // PROC_ST while a census section pick runs
} // namespace

TFM_MAP::TFM_MAP(ViewerState& state, QWidget* parent)
    : QMainWindow(parent), startupChecks(runStartupChecks), state_(state) {
    setObjectName(QStringLiteral("TFM_MAP"));

    map_ = new MapController(state_, this);
    mapImage_ = new MapImageWidget(this);
    PNLDAT = new QWidget(this);
    PNLDAT->setObjectName(QStringLiteral("PNLDAT"));
    optionPanel_ = new MapOptionPanel(map_->boxes(), PNLDAT);
    auto* panelLayout = new QVBoxLayout(PNLDAT);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(optionPanel_);
    infoPanel_ = new InfoPanelWidget(PNLDAT);
    panelLayout->addWidget(infoPanel_, 1);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->addWidget(mapImage_);
    splitter_->addWidget(PNLDAT);
    // Extra width from a resize goes to the map; the panel keeps its own.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    setCentralWidget(splitter_);

    debug_ = new TFM_DEBUG(this);
    moveTool_ = new TFM_MV_TOOL(this);

    LBL_CHIRIINN = new QLabel(mapImage_);
    LBL_CHIRIINN->setObjectName(QStringLiteral("LBL_CHIRIINN"));
    LBL_CHIRIINN->setAutoFillBackground(true);
    LBL_CHIRIINN->setStyleSheet(QStringLiteral("background: white; color: black;"));
    LBL_CHIRIINN->setCursor(Qt::PointingHandCursor);
    LBL_CHIRIINN->setTextFormat(Qt::RichText);
    // Links go to the handler connected below, which reads tileListPage_ at the moment of the
    // click, as start() fills it later.
    LBL_CHIRIINN->setOpenExternalLinks(false);
    QFont attributionFont(QStringLiteral("ＭＳ 明朝"));
    attributionFont.setPixelSize(12);
    LBL_CHIRIINN->setFont(attributionFont);
    LBL_CHIRIINN->hide();
    connect(LBL_CHIRIINN, &QLabel::linkActivated, this,
            [this] { QDesktopServices::openUrl(QUrl(tileListPage_)); });
    // The order counts: buildToolBar puts the actions made by buildMenus on the bar,
    // buildModeButtons adds to that bar, and connectMap needs the labels from buildStatusBar.
    buildMenus();
    buildToolBar();
    buildModeButtons();
    buildStatusBar();
    connectMap();

    state_.meshFlags.MESH_IN_VIEW_OLD.clear();
    // Comes before the window is set up because the wait, the titles and the window position below
    // are read from these settings. A second load, PROC_INI_LOAD, follows in firstTick.
    PROC_INI_START_LOAD(state_.settings, screenSize());
    const StartSettings& start = state_.settings.start;
    Timer1.setSingleShot(true);
    // A negative wait, which QTimer does not accept, becomes 0; the tick then comes as soon as the
    // event loop runs after start().
    Timer1.setInterval(qMax(0, start.WAIT));
    connect(&Timer1, &QTimer::timeout, this, &TFM_MAP::firstTick);
    VIEW_TITLE = start.TTL;
    VIEW_TITLE_1 = start.TTL1;
    VIEW_TITLE_2 = start.TTL2;
    VIEW_TITLE_3 = start.TTL3;

    resize(1024, 768);
    move(state_.settings.FM_MAP.Left, state_.settings.FM_MAP.Top);
    splitter_->setSizes({1024 - 200, 200});
    QApplication::setApplicationDisplayName(VIEW_TITLE);
    setWindowTitle(VIEW_TITLE);

    // Without in-house mode the window menu has nothing to offer yet.
    MN_WINDOW_Debug->setVisible(start.inHouseMode());
    MN_WINDOW->menuAction()->setVisible(start.inHouseMode());

    // The start screen (or the failure screen) follows the image while the
    // window is laid out and until the first initialisation replaces it.
    connect(mapImage_, &MapImageWidget::imageResized, this, [this] {
        // Once the start-up is complete, a new size is handled by resizeEvent and its delayed
        // redraw.
        if (startUpComplete_)
            return;
        failed_ ? drawFailureScreen() : drawStartScreen();
    });
    drawStartScreen();
    // The controls are locked from the beginning; onDrawFinished releases them after the first
    // draw.
    lockForDrawing(true);
}

TFM_MAP::~TFM_MAP() = default;

AppSettings& TFM_MAP::settings() {
    return state_.settings;
}

// Falls back from the window's own screen to the primary one, and to 1024 x 768 when there is no
// screen at all.
QSize TFM_MAP::screenSize() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

// cleanPath folds the "..": a program folder /opt/viewer/bin gives /opt/viewer/DRMData. Whether
// the folder exists is not checked.
QString TFM_MAP::drmFolder() const {
    // The road shape files lie beside the program folder.
    return QDir::cleanPath(programFolder() + QStringLiteral("/../DRMData"));
}

// Each action is made once and kept in a member, because the tool bar shows the same objects;
// shortcut and enabled state therefore hold for both places.
void TFM_MAP::buildMenus() {
    MN_FILE = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MN_FILE_Close = MN_FILE->addAction(QStringLiteral("終了(&X)"));
    connect(MN_FILE_Close, &QAction::triggered, this, &QWidget::close);

    MN_SHOW = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    MN_SHOW_MVTool = MN_SHOW->addAction(QStringLiteral("移動ツール(&T)"));
    MN_SHOW_MVTool->setShortcut(Qt::Key_F3);
    MN_SHOW_ReDraw = MN_SHOW->addAction(QStringLiteral("再表示(&R)"));
    MN_SHOW_ReDraw->setShortcut(Qt::Key_F5);
    MN_SHOW_ZoomUp = MN_SHOW->addAction(QStringLiteral("拡大(&I)"));
    MN_SHOW_ZoomUp->setShortcut(Qt::Key_F6);
    MN_SHOW_ZoomDown = MN_SHOW->addAction(QStringLiteral("縮小(&O)"));
    MN_SHOW_ZoomDown->setShortcut(Qt::Key_F7);
    connect(MN_SHOW_MVTool, &QAction::triggered, this, [this] {
        if (!Drawing)
            moveTool_->show();
    });
    connect(MN_SHOW_ReDraw, &QAction::triggered, this, &TFM_MAP::redraw);
    connect(MN_SHOW_ZoomUp, &QAction::triggered, this, &TFM_MAP::zoomIn);
    connect(MN_SHOW_ZoomDown, &QAction::triggered, this, &TFM_MAP::zoomOut);

    MN_WINDOW = menuBar()->addMenu(QStringLiteral("ウィンドウ(&W)"));
    MN_WINDOW_Debug = MN_WINDOW->addAction(QStringLiteral("デバッグ"));
    connect(MN_WINDOW_Debug, &QAction::triggered, this, [this] { debug_->showBeside(*this); });

    // Esc stops a draw; it works while the menus are locked.
    SPB_DrawStop = new QAction(style()->standardIcon(QStyle::SP_BrowserStop),
                               QStringLiteral("描画中止"), this);
    SPB_DrawStop->setShortcut(Qt::Key_Escape);
    // Lets Esc work as well when another window of the program, such as the move tool, has the
    // focus.
    SPB_DrawStop->setShortcutContext(Qt::ApplicationShortcut);
    connect(SPB_DrawStop, &QAction::triggered, this, &TFM_MAP::stopDrawing);
    // The action belongs to the window and to no menu, so the lock on the menus does not reach it.
    addAction(SPB_DrawStop);
}

void TFM_MAP::buildToolBar() {
    toolBar_ = addToolBar(QStringLiteral("ツール"));
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    const auto button = [this](QAction* action, QStyle::StandardPixmap icon, const QString& hint) {
        // This is the menu's own action, so the icon appears in the menu entry too.
        action->setIcon(style()->standardIcon(icon));
        action->setToolTip(hint);
        toolBar_->addAction(action);
    };
    button(MN_SHOW_MVTool, QStyle::SP_ArrowUp, QStringLiteral("移動ツール"));
    button(MN_SHOW_ReDraw, QStyle::SP_BrowserReload, QStringLiteral("再表示"));
    button(MN_SHOW_ZoomUp, QStyle::SP_ArrowForward, QStringLiteral("拡大"));
    button(MN_SHOW_ZoomDown, QStyle::SP_ArrowBack, QStringLiteral("縮小"));
    toolBar_->addAction(SPB_DrawStop);
    MN_SHOW_ZoomUp->setIconText(QStringLiteral("拡大"));
    MN_SHOW_ZoomDown->setIconText(QStringLiteral("縮小"));
}

void TFM_MAP::buildStatusBar() {
    // The progress bar lives in the status bar's first panel.
    ProBarWait = new QProgressBar(this);
    ProBarWait->setObjectName(QStringLiteral("ProBarWait"));
    ProBarWait->setTextVisible(false);
    ProBarWait->setRange(0, 100);
    ProBarWait->setValue(0);
    ProBarWait->setFixedWidth(160);
    statusBar()->addWidget(ProBarWait);
    // The labels count from 1 because the progress bar takes the first place. Panel 4 has the
    // stretch and gets the remaining width.
    for (int panel = 1; panel <= 4; ++panel) {
        statusPanels_[panel] = new QLabel(this);
        statusPanels_[panel]->setMinimumWidth(panel == 3 ? 140 : 100);
        statusBar()->addWidget(statusPanels_[panel], panel == 4 ? 1 : 0);
    }
}

// A number outside 1 to 4 gives an empty text instead of reaching past the labels.
QString TFM_MAP::statusText(int panel) const {
    return panel >= 1 && panel <= 4 ? statusPanels_[panel]->text() : QString();
}

void TFM_MAP::connectMap() {
    connect(map_, &MapController::progressChanged, this, [this](int value, int maximum) {
        // With minimum and maximum both 0, QProgressBar turns into a busy indicator, so the
        // maximum is at least 1.
        ProBarWait->setMaximum(qMax(1, maximum));
        ProBarWait->setValue(value);
    });
    connect(map_, &MapController::meshNameChanged, statusPanels_[1] ? statusPanels_[1] : nullptr,
            [this](const QString& name) { statusPanels_[1]->setText(name); });
    connect(map_, &MapController::logLine, debug_, &TFM_DEBUG::appendLine);
    connect(map_, &MapController::drawFinished, this, &TFM_MAP::onDrawFinished);

    connect(mapImage_, &MapImageWidget::pointerMoved, this, &TFM_MAP::pointerMoved);
    connect(mapImage_, &MapImageWidget::pointerPressed, this, &TFM_MAP::pointerPressed);
    connect(mapImage_, &MapImageWidget::pointerReleased, this,
            [this](QPoint at, Qt::MouseButton) { pointerReleased(at); });
    Timer_Wheel.setSingleShot(true);
    Timer_Wheel.setInterval(kWheelLockMs);
    connect(&Timer_Wheel, &QTimer::timeout, this, [this] { state_.viewport.Timer_WheelTimer(); });
    connect(mapImage_, &MapImageWidget::wheelStep, this, [this](bool zoomIn) {
        // A running draw and an unfinished start-up are both passed on as a lock; the viewport
        // then decides what becomes of the step.
        const auto outcome = state_.viewport.MouseWheel(zoomIn, Drawing || !startUpComplete_, true);
        if (outcome == Viewport::WheelOutcome::Swallowed) {
            Timer_Wheel.start();
        } else if (outcome == Viewport::WheelOutcome::Changed) {
            redraw();
            // The lock also ends by itself once the steps that queued up
            // during the draw have been swallowed; otherwise the next notch,
            // however much later, would only start the timer and be lost.
            Timer_Wheel.start();
        }
    });

    connect(moveTool_, &TFM_MV_TOOL::panRequested, this, [this](int tag) {
        if (Drawing)
            return;
        state_.viewport.ZoomClear();
        state_.viewport.moveByTag(tag);
        redraw();
    });
    connect(moveTool_, &TFM_MV_TOOL::stopRequested, this, &TFM_MAP::stopDrawing);
    connect(moveTool_, &TFM_MV_TOOL::zoomInRequested, this, &TFM_MAP::zoomIn);
    connect(moveTool_, &TFM_MV_TOOL::zoomOutRequested, this, &TFM_MAP::zoomOut);
    connect(moveTool_, &TFM_MV_TOOL::moveDistanceChosen, this, [this](int tag) {
        // Takes the value back from the viewport, so the tool shows the distance that is really in
        // force.
        if (state_.viewport.setMoveDistanceTag(tag))
            moveTool_->setMoveDistance(state_.viewport.Move_dist);
    });
    connect(moveTool_, &TFM_MV_TOOL::scalePresetChosen, this, [this](qint64 scale) {
        if (!Drawing && state_.viewport.applyScalePreset(scale))
            redraw();
    });

    // Each resize event restarts this single-shot timer, so dragging the window edge leads to one
    // redraw, 150 ms after the last event, and not to one per step.
    resizeSettle_.setSingleShot(true);
    resizeSettle_.setInterval(kResizeSettleMs);
    connect(&resizeSettle_, &QTimer::timeout, this, [this] {
        if (FORM_SIZE_CHANGE_CTRL && !Drawing)
            redraw();
    });
}

void TFM_MAP::drawStartScreen() {
    mapImage_->syncImageSize();
    // The qualifier is needed: inside the class the plain name means this method, not the free
    // function.
    m27::drawStartScreen(mapImage_->image(),
                         {VIEW_TITLE, VIEW_TITLE_1, VIEW_TITLE_2, VIEW_TITLE_3});
    mapImage_->update();
}

void TFM_MAP::drawFailureScreen() {
    mapImage_->syncImageSize();
    m27::drawFailureScreen(mapImage_->image(), state_.settings.start.Dir);
    mapImage_->update();
}

// Runs the start-up checks and, when they deliver data, hands it to state_ and the map and starts
// Timer1; the rest of the start-up happens in firstTick. Returns false when the viewer has no data
// to work with.
bool TFM_MAP::start() {
    StartupResult result = startupChecks(state_.settings);
    FILE_EXISTS_STATUS = result.FILE_EXISTS_STATUS;
    // A reported success without a data object counts as a failure.
    DB_OPEN_STATUS = result.DB_OPEN_STATUS && result.data;
    if (DB_OPEN_STATUS) {
        state_.data = std::move(result.data);
        const TileSettings tiles = loadTileSettings(state_.settings.filePath());
        tileListPage_ = tiles.LISTURL;
        map_->attachData(drmFolder(), tiles);
        // The mesh names need both open data and a window that has been shown. If the window comes
        // later, showEvent loads them instead.
        if (shownOnce_)
            state_.loadMeshNames();
        Timer1.start();
        return true;
    }
    // The checks that failed before the data folder was reached showed their
    // own message; a data folder that would not open gets the failure screen.
    if (FILE_EXISTS_STATUS) {
        // From now on a resize of the image paints the failure screen again and not the start
        // screen.
        failed_ = true;
        drawFailureScreen();
        // repaint() paints at once, so the failure screen stands behind the message box; update()
        // would just queue the painting.
        if (isVisible())
            repaint();
        showUserMessage(MessageKind::Error, kFolderErrorLine1 + QStringLiteral("\r\n") +
                                                kFolderErrorLine2 + QStringLiteral("\r\n\r\n") +
                                                state_.settings.start.Dir);
    }
    return false;
}

// showNormal is kept for the minimised case, as it would take a maximised window out of its state.
void TFM_MAP::activateFromOtherInstance() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TFM_MAP::applyStoredPlacement() {
    const MainWindowSettings& stored = state_.settings.FM_MAP;
    // The normal state comes first so that size and position apply to it. Maximising comes last
    // and leaves them as the bounds the window returns to.
    showNormal();
    resize(stored.Width, stored.Height);
    move(stored.Left, stored.Top);
    if (stored.WinS)
        showMaximized();
}

// Completes the start-up in a fixed order: the settings are loaded before the viewport, the option
// boxes and the labels take their values from them, and startUpComplete_ is set only when all of
// them are ready.
void TFM_MAP::firstTick() {
    Timer1.stop();
    // The map image is painted in the window face colour until the first draw.
    mapImage_->image().fill(palette().color(QPalette::Window));
    mapImage_->update();

    state_.viewport.initialise();
    moveTool_->setMoveDistance(state_.viewport.Move_dist);
    PROC_PARA_LOAD(state_.parameters);
    PROC_DSP_DEFAULT_SET(state_.settings.displayDefaults);
    PROC_INI_LOAD(state_.settings, screenSize());
    state_.viewport.loadSettings(state_.settings.FM_MAP);
    map_->boxes().load(state_.settings.Save);
    infoPanel_->applyLabelColors(state_.settings.FM_MAP.BKCOL, state_.settings.FM_MAP.FTCOL);
    infoPanel_->valueLabel(InfoLabel::A01_WK)->setVisible(state_.settings.start.inHouseMode());
    optionPanel_->syncFromBoxes();
    // The panel gets its stored width and the map the rest, but at least 64: with a splitter 1024
    // wide and a stored width of 1000 the map would be left with 24.
    splitter_->setSizes({qMax(64, splitter_->width() - state_.settings.FM_MAP.PNLWID),
                         state_.settings.FM_MAP.PNLWID});
    if (isVisible())
        applyStoredPlacement();
    // Must be set before the redraw below, which returns at once without it. It also ends the
    // repainting of the start screen.
    startUpComplete_ = true;
    optionPanel_->setStartUpComplete(true);
    moveTool_->move(frameGeometry().topLeft() + QPoint(4, 76));
    // Handles the pending move and resize events first, so the first draw takes the image size
    // that results from them.
    QApplication::processEvents();

    Drawing = false;
    redraw();
}

void TFM_MAP::lockForDrawing(bool locked) {
    // While a draw runs nothing may start another one or change what it reads.
    MN_FILE->setEnabled(!locked);
    MN_SHOW->setEnabled(!locked);
    MN_WINDOW->setEnabled(!locked);
    // These actions also stand on the tool bar, where disabling the menu does not touch them, so
    // each is locked itself.
    for (QAction* action : {MN_SHOW_MVTool, MN_SHOW_ReDraw, MN_SHOW_ZoomUp, MN_SHOW_ZoomDown})
        action->setEnabled(!locked);
    PNLDAT->setEnabled(!locked);
    moveTool_->setDrawing(locked);
}

void TFM_MAP::redraw() {
    // Asks the map itself whether it is drawing, not the Drawing flag. Returning here comes before
    // the lock and the cursor are set, so there is nothing to undo.
    if (!startUpComplete_ || !DB_OPEN_STATUS || map_->drawing())
        return;
    Drawing = true;
    lockForDrawing(true);
    // The widget's image is brought to size first, because the map's surface takes its size from
    // it.
    mapImage_->syncImageSize();
    map_->setWindowSize(size());
    map_->setSurface(mapImage_->image().size(), mapImage_->logicalDpiX());
    // Override cursors form a stack: this one is taken off by onDrawFinished, and every push needs
    // its restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    map_->redraw();
}

// Ends what redraw began: shows the new frame, brings status texts and labels up to date and
// releases the lock.
void TFM_MAP::onDrawFinished(const RenderOutcome& outcome) {
    QApplication::restoreOverrideCursor();
    mapImage_->showImage(map_->frame().image);
    mapImage_->setZoomRectangle(std::nullopt);
    mapImage_->setDragFrame(std::nullopt);
    // The new image carries no highlight, so the old selection and the marks over the image are
    // dropped with it.
    selection_ = SelectionState{};
    ProBarWait->setValue(0);
    statusPanels_[1]->setText(outcome.centreMeshName);
    statusPanels_[3]->setText(outcome.statusText);
    const TileStepResult& tiles = map_->lastTiles();
    // An empty text clears the failure message of an earlier draw.
    statusPanels_[4]->setText(tiles.failed ? tiles.failureText : QString());
    if (state_.settings.display.CRIN && tiles.shown) {
        // The label reads rich text, so the attribution is escaped to keep characters such as "<"
        // or "&" from being taken for markup.
        LBL_CHIRIINN->setText(QStringLiteral("<a href=\"list\" style=\"color:black; "
                                             "text-decoration:none\">%1</a>")
                                  .arg(tiles.attribution.toHtmlEscaped()));
        // The size must be settled before the move, which uses the label's height: in an image 600
        // high, a label of 14 goes to 600 - 14 - 5 = 581.
        LBL_CHIRIINN->adjustSize();
        LBL_CHIRIINN->move(10, mapImage_->height() - LBL_CHIRIINN->height() - 5);
        LBL_CHIRIINN->show();
    } else {
        LBL_CHIRIINN->hide();
    }
    moveTool_->setScaleText(outcome.scaleText);
    lockForDrawing(false);
    Drawing = false;
    // Set after every draw, but it matters after the first: until then resizeEvent starts no
    // delayed redraw.
    FORM_SIZE_CHANGE_CTRL = true;
    // Comes last because the message box runs its own event loop; by then the window is unlocked
    // and its state is complete.
    if (!outcome.error.isEmpty())
        showUserMessage(MessageKind::Error, outcome.error);
}

void TFM_MAP::zoomIn() {
    // Drawing is tested first, so the viewport does not change under a running draw. A step that
    // ZoomUp reports as having no effect causes no redraw.
    if (!Drawing && state_.viewport.ZoomUp())
        redraw();
}

void TFM_MAP::zoomOut() {
    if (!Drawing && state_.viewport.ZoomDown())
        redraw();
}

void TFM_MAP::stopDrawing() {
    // Just passes the request on; cursor and lock are released in onDrawFinished.
    map_->stop();
}

void TFM_MAP::saveSettings() {
    MainWindowSettings& stored = state_.settings.FM_MAP;
    stored.WinS = isMaximized();
    // The normal-state bounds are saved, also for a maximised window.
    const QRect normal = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    // For a normal window pos() is the corner of the frame, which move() expects when the position
    // is applied again; geometry() leaves the frame out.
    const QPoint framePos = (isMaximized() || isMinimized()) ? normal.topLeft() : pos();
    stored.Width = normal.width();
    stored.Height = normal.height();
    stored.Left = framePos.x();
    stored.Top = framePos.y();
    // Before the first initialisation, viewport, panel and boxes do not hold the stored values
    // yet, and saving them would overwrite the user's settings with initial ones.
    if (startUpComplete_) {
        state_.viewport.storeSettings(stored);
        stored.PNLWID = PNLDAT->width();
        map_->boxes().store(state_.settings.Save);
    }
    PROC_INI_SAVE(state_.settings);
}

void TFM_MAP::closeEvent(QCloseEvent* event) {
    // Closing waits for the running draw (and, at start, for the first one).
    if (Drawing && DB_OPEN_STATUS) {
        // The close request is dropped, not postponed: the user has to close again after the draw.
        event->ignore();
        return;
    }
    // A resize timer still running finds this off and does not redraw once the data is closed.
    FORM_SIZE_CHANGE_CTRL = false;
    // After a failed start nothing is saved from here.
    if (DB_OPEN_STATUS) {
        // Errors here must not keep the program from ending.
        if (state_.data)
            state_.data->close();
        saveSettings();
    }
    moveTool_->close();
    debug_->close();
    event->accept();
}

void TFM_MAP::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again each time the window reappears; the names are loaded for the first
    // one.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (DB_OPEN_STATUS)
        state_.loadMeshNames();
}

void TFM_MAP::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (FORM_SIZE_CHANGE_CTRL)
        resizeSettle_.start();
}

void TFM_MAP::buildModeButtons() {
    // The pick modes: what a left click on the map picks.
    toolBar_->addSeparator();
    // An action group is exclusive by default, so one mode is checked at a time.
    auto* group = new QActionGroup(this);
    const struct {
        PickButton button;
        const char16_t* caption;
    } modes[] = {
        {PickButton::SPB_SCT, u"基本区間"}, {PickButton::SPB_DOR, u"道路状況"},
        {PickButton::SPB_TRF, u"交通量"},   {PickButton::SPB_SPD, u"旅行速度"},
        {PickButton::SPB_Move, u"移動"},    {PickButton::SPBB_Center, u"中心"},
    };
    for (const auto& mode : modes) {
        QAction* action = toolBar_->addAction(QString::fromUtf16(mode.caption));
        action->setCheckable(true);
        // setChecked does not emit triggered, so chooseMode does not run for the mode marked here.
        action->setChecked(mode.button == PickButton::SPB_SCT);
        group->addAction(action);
        // A copy for the handler: mode refers into a local array that is gone when the click
        // comes.
        const PickButton button = mode.button;
        connect(action, &QAction::triggered, this, [this, button] { chooseMode(button); });
    }
}

void TFM_MAP::chooseMode(PickButton button) {
    const ModeChange change = pointer_.SPB_LINKClick(button, state_.viewport);
    // An ignored change leaves image, rectangle and tabs as they are.
    if (change.ignored)
        return;
    if (change.restoreImage)
        restoreSavedImage();
    mapImage_->setZoomRectangle(std::nullopt);
    // A kind of 0 or less keeps the tabs that are showing.
    if (change.tabsKind > 0)
        infoPanel_->showTabsForKind(change.tabsKind);
    optionPanel_->CHK_H22OD->setEnabled(change.CHK_H22OD_enabled);
}

// Puts the saved image back into the frame and clears the three selected flags to match; the other
// fields of selection_ keep their values.
void TFM_MAP::restoreSavedImage() {
    m27::restoreSavedImage(map_->frame(), state_.settings.display, {});
    selection_.KUKAN_SELECTED = selection_.ROSEN_SELECTED = selection_.PROT_SELECTED = false;
    mapImage_->showImage(map_->frame().image);
}

void TFM_MAP::pointerPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (!startUpComplete_ || !DB_OPEN_STATUS)
        return;
    const PressOutcome press =
        pointer_.Image1MouseDown(at, button, modifiers, Drawing, size(),
                                 map_->lastSnapshot().windowSize, state_.viewport, selection_);
    // The image is restored before the action runs, because a pick draws its highlight into that
    // same frame and would otherwise be wiped out again.
    if (press.restoreImage)
        restoreSavedImage();
    if (press.eraseZoomRect)
        mapImage_->setZoomRectangle(std::nullopt);
    switch (press.action) {
    case PressOutcome::Action::DragStarted:
        // Taken off by pointerReleased when the drag ends, with or without a pan.
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
        break;
    case PressOutcome::Action::Centred:
        redraw();
        break;
    case PressOutcome::Action::Pick:
        pick(at, press.pickMode);
        break;
    default:
        break;
    }
}

void TFM_MAP::pick(QPoint at, int pickMode) {
    // Uses the geometry of the last drawn snapshot, so the click is read against the picture on
    // the screen.
    const LinkPick found =
        LinkSelect(map_->pickIndex(), map_->frame().Dsp_DRM, map_->lastSnapshot().geometry, at,
                   pointer_.mode().SELECT_KKN_ID, selection_.FindCEN);
    // The log lines are written before the test below, so a click that finds no road is logged
    // too.
    for (const QString& line : found.memoLines)
        debug_->appendLine(line);
    if (!found.found())
        return; // far from every road: nothing changes
    // Works on a copy: the pick mode set here is for the highlighter and does not change the mode
    // held by pointer_.
    PickMode mode = pointer_.mode();
    mode.PROC_ST = pickMode;
    HighlightOptions options;
    options.CHK_H22OD = map_->boxes().CHK_H22OD;
    // Copying needs both the display option and in-house mode.
    options.CHKCopy = state_.settings.display.CHKCopy && state_.settings.start.inHouseMode();
    SectionHighlighter highlighter(map_->frame(), state_.settings.display,
                                   map_->lastSnapshot().geometry, map_->lastSnapshot().CRT_P,
                                   state_.store(), mode, selection_, options);
    HighlightOutcome outcome;
    if (pickMode == kModeLink)
        outcome = highlighter.DrawLink(found.M2, found.node1, found.node2, found.nearest.index,
                                       at.x(), at.y());
    else if (pickMode == kSectionPick)
        outcome = highlighter.DrawSect(found.M2, found.node1, found.node2, found.nearest.index,
                                       at.x(), at.y());
    else
        return; // the multiple selection arrives with its window
    // The highlighter has drawn into the map's frame; the widget shows it only after this call.
    mapImage_->showImage(map_->frame().image);
    announce(outcome);
}

// The two parts are independent: the panel needs open data, the clipboard does not. An empty text
// leaves the clipboard as it was.
void TFM_MAP::announce(const HighlightOutcome& outcome) {
    if (!outcome.announce.isEmpty() && state_.store())
        infoPanel_->SCREEN_RIGHT_DATASHOW_CONTROL(*state_.store(), outcome.announce,
                                                  outcome.announceKind);
    if (!outcome.clipboardText.isEmpty())
        QGuiApplication::clipboard()->setText(outcome.clipboardText);
}

void TFM_MAP::pointerMoved(QPoint at) {
    // Noted even before the start-up is complete, unlike everything below.
    state_.viewport.IMG_Move = at;
    if (!startUpComplete_)
        return;
    PointerStatusSources sources;
    sources.DB_OPEN_STATUS = DB_OPEN_STATUS;
    sources.meshNames = &state_.DRM_ID11;
    if (state_.store())
        sources.datumRows = datumRowsFromStore(*state_.store());
    const MoveOutcome move = pointer_.Image1MouseMove(at, state_.viewport, sources);
    // Status, zoom rectangle and drag frame are each optional; what is not set stays unchanged on
    // screen.
    if (move.status) {
        statusPanels_[1]->setText(move.status->panel1);
        statusPanels_[2]->setText(move.status->panel2);
    }
    if (move.drawZoomRect)
        mapImage_->setZoomRectangle(*move.drawZoomRect);
    if (move.dragFrameOffset)
        mapImage_->setDragFrame(*move.dragFrameOffset, colorOf(state_.settings.display.BGC));
}

void TFM_MAP::pointerReleased(QPoint at) {
    if (!startUpComplete_)
        return;
    const ReleaseOutcome release = pointer_.Image1MouseUp(at, DB_OPEN_STATUS, state_.viewport);
    switch (release.action) {
    case ReleaseOutcome::Action::Panned:
        QApplication::restoreOverrideCursor();
        // The offset must reach the map before the redraw that is to use it.
        map_->setDragOffset(release.dragOffset);
        redraw();
        break;
    case ReleaseOutcome::Action::DragEnded:
        QApplication::restoreOverrideCursor();
        // No draw follows here, so the frame is removed directly; after a pan onDrawFinished does
        // it.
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
