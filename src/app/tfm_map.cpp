#include "app/tfm_map.h"

#include "app/map_image_widget.h"
#include "app/tfm_debug.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

namespace m27 {

TFM_MAP::TFM_MAP(const MainWindowStart& start, QWidget* parent)
    : QMainWindow(parent), start_(start) {
    setObjectName(QStringLiteral("TFM_MAP"));
    VIEW_TITLE = start.titles.title;
    VIEW_TITLE_1 = start.titles.line1;
    VIEW_TITLE_2 = start.titles.line2;
    VIEW_TITLE_3 = start.titles.line3;
    setWindowTitle(VIEW_TITLE);

    mapImage_ = new MapImageWidget(this);
    setCentralWidget(mapImage_);
    debug_ = new TFM_DEBUG(this);

    buildMenus();
    buildStatusBar();

    Timer1.setSingleShot(true);
    Timer1.setInterval(qMax(0, start.waitMs));
    connect(&Timer1, &QTimer::timeout, this, &TFM_MAP::firstTick);

    // The start screen follows the image while the window is being laid out.
    connect(mapImage_, &MapImageWidget::imageResized, this, [this] {
        if (startUpComplete_)
            return;
        if (DB_OPEN_STATUS || FILE_EXISTS_STATUS || Timer1.isActive())
            drawStartScreen();
    });
}

TFM_MAP::~TFM_MAP() = default;

void TFM_MAP::buildMenus() {
    MN_FILE = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    MN_FILE_Close = MN_FILE->addAction(QStringLiteral("終了(&X)"));
    connect(MN_FILE_Close, &QAction::triggered, this, &QWidget::close);

    // The window menu grows as its windows arrive; today it holds only the
    // in-house debug entry, so without in-house mode it stays hidden.
    MN_WINDOW = menuBar()->addMenu(QStringLiteral("ウィンドウ(&W)"));
    MN_WINDOW_Debug = MN_WINDOW->addAction(QStringLiteral("デバッグ"));
    connect(MN_WINDOW_Debug, &QAction::triggered, this, [this] { debug_->showBeside(*this); });
    MN_WINDOW_Debug->setVisible(start_.inHouse);
    MN_WINDOW->menuAction()->setVisible(start_.inHouse);
}

void TFM_MAP::buildStatusBar() {
    ProBarWait = new QProgressBar(this);
    ProBarWait->setTextVisible(false);
    ProBarWait->setRange(0, 100);
    ProBarWait->setValue(0);
    ProBarWait->setFixedWidth(200);
    statusBar()->addWidget(ProBarWait);
}

void TFM_MAP::drawStartScreen() {
    mapImage_->syncImageSize();
    m27::drawStartScreen(mapImage_->image(), start_.titles);
    mapImage_->update();
}

void TFM_MAP::drawFailureScreen() {
    mapImage_->syncImageSize();
    m27::drawFailureScreen(mapImage_->image(), start_.dataFolder);
    mapImage_->update();
}

void TFM_MAP::startStartupTimer() { Timer1.start(); }

void TFM_MAP::activateFromOtherInstance() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TFM_MAP::firstTick() {
    Timer1.stop();
    // The map image is painted in the window face colour until the first draw.
    mapImage_->image().fill(palette().color(QPalette::Window));
    mapImage_->update();
    if (onFirstInitialisation)
        onFirstInitialisation(*this);
    startUpComplete_ = true;
    QApplication::processEvents();
    Drawing = false;
}

void TFM_MAP::closeEvent(QCloseEvent* event) {
    // Closing waits for the running draw (and, at start, for the first one).
    if (Drawing && DB_OPEN_STATUS) {
        event->ignore();
        return;
    }
    if (onClosing)
        onClosing(*this);
    debug_->close();
    event->accept();
}

} // namespace m27
