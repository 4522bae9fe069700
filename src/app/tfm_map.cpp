#include "app/tfm_map.h"

#include "app/map_image_widget.h"
#include "app/tfm_debug.h"
#include "app/viewer_state.h"
#include "core/settings_io.h"
#include "core/user_message.h"
#include "data/startup_checks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>

namespace m27 {

TFM_MAP::TFM_MAP(ViewerState& state, QWidget* parent)
    : QMainWindow(parent), startupChecks(runStartupChecks), state_(state) {
    setObjectName(QStringLiteral("TFM_MAP"));

    mapImage_ = new MapImageWidget(this);
    setCentralWidget(mapImage_);
    debug_ = new TFM_DEBUG(this);
    buildMenus();
    buildStatusBar();

    state_.meshFlags.MESH_IN_VIEW_OLD.clear();
    PROC_INI_START_LOAD(state_.settings, screenSize());
    const StartSettings& start = state_.settings.start;
    Timer1.setSingleShot(true);
    Timer1.setInterval(qMax(0, start.WAIT));
    connect(&Timer1, &QTimer::timeout, this, &TFM_MAP::firstTick);
    VIEW_TITLE = start.TTL;
    VIEW_TITLE_1 = start.TTL1;
    VIEW_TITLE_2 = start.TTL2;
    VIEW_TITLE_3 = start.TTL3;

    resize(1024, 768);
    move(state_.settings.FM_MAP.Left, state_.settings.FM_MAP.Top);
    QApplication::setApplicationDisplayName(VIEW_TITLE);
    setWindowTitle(VIEW_TITLE);

    // Without in-house mode the window menu has nothing to offer yet.
    MN_WINDOW_Debug->setVisible(start.inHouseMode());
    MN_WINDOW->menuAction()->setVisible(start.inHouseMode());

    // The start screen (or the failure screen) follows the image while the
    // window is laid out and until the first initialisation replaces it.
    connect(mapImage_, &MapImageWidget::imageResized, this, [this] {
        if (startUpComplete_)
            return;
        failed_ ? drawFailureScreen() : drawStartScreen();
    });
    drawStartScreen();
}

TFM_MAP::~TFM_MAP() = default;

AppSettings& TFM_MAP::settings() {
    return state_.settings;
}

QSize TFM_MAP::screenSize() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

void TFM_MAP::buildMenus() {
    MN_FILE = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MN_FILE_Close = MN_FILE->addAction(QStringLiteral("終了(&X)"));
    connect(MN_FILE_Close, &QAction::triggered, this, &QWidget::close);

    MN_WINDOW = menuBar()->addMenu(QStringLiteral("ウィンドウ(&W)"));
    MN_WINDOW_Debug = MN_WINDOW->addAction(QStringLiteral("デバッグ"));
    connect(MN_WINDOW_Debug, &QAction::triggered, this, [this] { debug_->showBeside(*this); });
}

void TFM_MAP::buildStatusBar() {
    // The progress bar lives in the status bar's first panel.
    ProBarWait = new QProgressBar(this);
    ProBarWait->setObjectName(QStringLiteral("ProBarWait"));
    ProBarWait->setTextVisible(false);
    ProBarWait->setRange(0, 100);
    ProBarWait->setValue(0);
    ProBarWait->setFixedWidth(200);
    statusBar()->addWidget(ProBarWait);
}

void TFM_MAP::drawStartScreen() {
    mapImage_->syncImageSize();
    m27::drawStartScreen(mapImage_->image(),
                         {VIEW_TITLE, VIEW_TITLE_1, VIEW_TITLE_2, VIEW_TITLE_3});
    mapImage_->update();
}

void TFM_MAP::drawFailureScreen() {
    mapImage_->syncImageSize();
    m27::drawFailureScreen(mapImage_->image(), state_.settings.start.Dir);
    mapImage_->update();
}

bool TFM_MAP::start() {
    StartupResult result = startupChecks(state_.settings);
    FILE_EXISTS_STATUS = result.FILE_EXISTS_STATUS;
    DB_OPEN_STATUS = result.DB_OPEN_STATUS && result.data;
    if (DB_OPEN_STATUS) {
        state_.data = std::move(result.data);
        if (shownOnce_)
            state_.loadMeshNames();
        Timer1.start();
        return true;
    }
    // The checks that failed before the data folder was reached showed their
    // own message; a data folder that would not open gets the failure screen.
    if (FILE_EXISTS_STATUS) {
        failed_ = true;
        drawFailureScreen();
        if (isVisible())
            repaint();
        showUserMessage(MessageKind::Error, kFolderErrorLine1 + QStringLiteral("\r\n") +
                                                kFolderErrorLine2 + QStringLiteral("\r\n\r\n") +
                                                state_.settings.start.Dir);
    }
    return false;
}

void TFM_MAP::activateFromOtherInstance() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TFM_MAP::applyStoredPlacement() {
    const MainWindowSettings& stored = state_.settings.FM_MAP;
    showNormal();
    resize(stored.Width, stored.Height);
    move(stored.Left, stored.Top);
    if (stored.WinS)
        showMaximized();
}

void TFM_MAP::firstTick() {
    Timer1.stop();
    // The map image is painted in the window face colour until the first draw.
    mapImage_->image().fill(palette().color(QPalette::Window));
    mapImage_->update();

    state_.viewport.initialise();
    PROC_PARA_LOAD(state_.parameters);
    PROC_DSP_DEFAULT_SET(state_.settings.displayDefaults);
    PROC_INI_LOAD(state_.settings, screenSize());
    state_.viewport.loadSettings(state_.settings.FM_MAP);
    if (isVisible())
        applyStoredPlacement();
    startUpComplete_ = true;
    QApplication::processEvents();
    Drawing = false;
}

void TFM_MAP::saveSettings() {
    MainWindowSettings& stored = state_.settings.FM_MAP;
    stored.WinS = isMaximized();
    // The normal-state bounds are saved, also for a maximised window.
    const QRect normal = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    const QPoint framePos = (isMaximized() || isMinimized()) ? normal.topLeft() : pos();
    stored.Width = normal.width();
    stored.Height = normal.height();
    stored.Left = framePos.x();
    stored.Top = framePos.y();
    if (startUpComplete_)
        state_.viewport.storeSettings(stored);
    PROC_INI_SAVE(state_.settings);
}

void TFM_MAP::closeEvent(QCloseEvent* event) {
    // Closing waits for the running draw (and, at start, for the first one).
    if (Drawing && DB_OPEN_STATUS) {
        event->ignore();
        return;
    }
    if (DB_OPEN_STATUS) {
        // Errors here must not keep the program from ending.
        if (state_.data)
            state_.data->close();
        saveSettings();
    }
    debug_->close();
    event->accept();
}

void TFM_MAP::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (DB_OPEN_STATUS)
        state_.loadMeshNames();
}

} // namespace m27
