// The main window's part in printing: the file menu's print entries, the
// page the print window composes, and the clipboard copies.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/viewer_state.h"
#include "print/print_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>

namespace m27 {

void MainWindow::buildPrinting() {
    // A4 landscape until the user picks otherwise: the paper of Japanese offices.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Landscape);
    printWindow_ = new PrintWindow(*printer_, this);
    printWindow_->setComposer([this](QPainter& painter, QSize page, int ppi, const QString& title,
                                     const std::function<void(int, int)>& progress) {
        // The page shares the engine's layers with the screen: no draw may
        // start while it is composed (a tile wait lets timers run).
        printing_ = true;
        MapPageOutcome outcome =
            composeMapPage(map_->engine(), painter, page, ppi, printRequest(title), progress);
        printing_ = false;
        return outcome;
    });
    printWindow_->setBusyCheck([this] { return drawRunning(); });

    // Before 終了(&X), in the order of the menu.
    printAction_ = new QAction(QStringLiteral("印刷(&P)"), this);
    printAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printAction_, &QAction::triggered, this, &MainWindow::showPrintWindow);
    auto* setupAction = new QAction(QStringLiteral("印刷設定(&U)"), this);
    connect(setupAction, &QAction::triggered, this, [this] {
        QPageSetupDialog dialog(printer_.get(), this);
        dialog.exec();
    });
    auto* windowCopy = new QAction(QStringLiteral("画面コピー(&S)"), this);
    connect(windowCopy, &QAction::triggered, this, &MainWindow::copyWindowToClipboard);
    auto* mapCopy = new QAction(QStringLiteral("地図コピー(&C)"), this);
    connect(mapCopy, &QAction::triggered, this, &MainWindow::copyMapToClipboard);
    fileMenu_->insertActions(exitAction_, {printAction_, setupAction, windowCopy, mapCopy});
    fileMenu_->insertSeparator(exitAction_);
}

MapPageRequest MainWindow::printRequest(const QString& title) {
    // The rank maps and data labels of the draw on the screen: the page
    // shows what the user sees, over the page's larger area.
    MapPageRequest request;
    request.view = map_->snapshot(size());
    request.metresPerUnitX = state_.viewport.metresPerUnitX();
    request.metresPerUnitY = state_.viewport.metresPerUnitY();
    request.title = title;
    request.printedAt = QDateTime::currentDateTime();
    return request;
}

void MainWindow::showPrintWindow() {
    if (drawRunning() || !startUpComplete())
        return;
    printWindow_->setTitle(applicationTitle);
    printWindow_->exec();
}

void MainWindow::copyWindowToClipboard() {
    QGuiApplication::clipboard()->setImage(grab().toImage());
}

void MainWindow::copyMapToClipboard() {
    QGuiApplication::clipboard()->setImage(mapImage_->image());
}

} // namespace m27
