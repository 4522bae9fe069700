/*
 * Collects a title and sends one map page to the printer or to a preview. The print command goes
 * through printNow and the preview through its paint requests; both end in printOn, which names
 * the document, runs printMapPage with the composer and turns the outcome into a status text.
 * Neither command starts until a composer is set and the busy check, if there is one, answers
 * false. The printer is shared, so the landscape setting made here stays on it afterwards.
 */
#include "print/print_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

QString PrintWindow::readyText() {
    return QStringLiteral("印刷ボタンをクリックした後プリンタを選べます。");
}
QString PrintWindow::printingText() {
    return QStringLiteral("印刷中です。暫らくお待ちください。");
}
QString PrintWindow::finishedText() {
    return QStringLiteral("印刷は終了しました。");
}

PrintWindow::PrintWindow(QPrinter& printer, QWidget* parent) : QDialog(parent), printer_(printer) {
    setWindowTitle(QStringLiteral("印刷"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("印刷タイトル"), this));
    titleEdit_ = new QLineEdit(this);
    titleEdit_->setMinimumWidth(360);
    titleRow->addWidget(titleEdit_, 1);

    status_ = new QLabel(this);
    auto* previewButton = new QPushButton(QStringLiteral("プレビュー(&V)"), this);
    printButton_ = new QPushButton(QStringLiteral("印刷(&P)"), this);
    auto* closeButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    printButton_->setDefault(true);
    connect(previewButton, &QPushButton::clicked, this, &PrintWindow::preview);
    connect(printButton_, &QPushButton::clicked, this, &PrintWindow::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton_);
    buttons->addWidget(closeButton);

    progress_ = new QProgressBar(this);
    progress_->setTextVisible(false);
    // The range is 0 to 1 because Qt shows a bar of range 0 to 0 as a moving busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addLayout(buttons);
    layout->addWidget(progress_);
}

void PrintWindow::setTitle(const QString& title) {
    titleEdit_->setText(title);
}

QString PrintWindow::title() const {
    return titleEdit_->text();
}

QString PrintWindow::statusText() const {
    return status_->text();
}

void PrintWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    status_->setText(readyText());
    progress_->setValue(0);
    printButton_->setFocus();
}

PrintJobOutcome PrintWindow::printOn(QPrinter& printer) {
    const QString title = titleEdit_->text();
    printer.setDocName(title);
    // The print runs without letting window messages through (a draw must
    // not start under it): the status and the bar are painted at once.
    status_->setText(printingText());
    status_->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PrintJobOutcome outcome =
        printMapPage(printer, [&](QPainter& painter, QSize page, int ppi) {
            return composer_(painter, page, ppi, title, [this](int value, int maximum) {
                // The maximum goes first, since QProgressBar ignores a value outside its range:
                // step 5 of 40 would be lost while the maximum is still 1. qMax keeps a maximum of
                // 0 from turning the bar into a busy indicator.
                progress_->setMaximum(qMax(1, maximum));
                progress_->setValue(value);
                progress_->repaint();
            });
        });
    QApplication::restoreOverrideCursor();
    // A device failure outranks a map error, as the page may then not have come out at all.
    if (!outcome.started || !outcome.finished)
        status_->setText(
            QStringLiteral("印刷できませんでした。プリンタまたは出力先を確かめてください。"));
    else if (!outcome.page.error.isEmpty())
        status_->setText(QStringLiteral("地図を最後まで印刷できませんでした：") +
                         outcome.page.error);
    else
        status_->setText(finishedText());
    return outcome;
}

bool PrintWindow::canPrint() const {
    return composer_ && !(busy_ && busy_());
}

PrintJobOutcome PrintWindow::printNow() {
    // A refusal looks like a job that never began: started and finished are both false, and the
    // status text stays as it was.
    if (!canPrint())
        return {};
    return printOn(printer_);
}

void PrintWindow::print() {
    if (!canPrint())
        return;
    printer_.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog ran its own event loop, so a draw may have begun since the check above; printNow
    // asks again.
    printNow();
}

void PrintWindow::preview() {
    if (!canPrint())
        return;
    printer_.setPageOrientation(QPageLayout::Landscape);
    // The preview composes on its own pages; its print button prints the
    // page again on the printer the user chooses there.
    QPrintPreviewDialog dialog(&printer_, this);
    dialog.setWindowTitle(QStringLiteral("印刷プレビュー"));
    // Qt asks for a paint when the preview opens and again when its page settings change, so
    // printOn can run several times and leave its finished or error text with nothing printed.
    // That is why the ready text comes back below.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { printOn(*printer); });
    dialog.resize(1000, 700);
    // Accepted: printed from the preview; otherwise only looked at.
    if (dialog.exec() != QDialog::Accepted)
        status_->setText(readyText());
}

} // namespace m27
