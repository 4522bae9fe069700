/*
 * Builds the notice box once and ties its display to a scope, whose constructor shows and paints
 * it before the caller's work and whose destructor hides it.
 */
#include "app/wait_box.h"

#include "app/show_in_front.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace m27 {

const QString WaitBox::kText = QStringLiteral("検索中です。　しばらくお待ちください");

WaitBox::WaitBox(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("処理中"));
    setObjectName(QStringLiteral("waitBox"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* text = new QLabel(kText, this);
    QFont bold = text->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    text->setFont(bold);
    text->setStyleSheet(QStringLiteral("color: yellow;"));
    layout->addWidget(text);
    // Sizes the box to its text now, because showOver() centres it by rect() before it is shown.
    adjustSize();
}

void WaitBox::showOver(const QWidget& window) {
    const QRect area = window.frameGeometry();
    // A frame of 801 x 601 at (100, 100) has its centre at (500, 400), so a 201 x 61 box moves to
    // (400, 370).
    move(area.center() - rect().center());
    showInFront(*this);
    repaint();
    // Painting goes through the window system; let it show before the work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitBoxScope::WaitBoxScope(WaitBox& box, const QWidget& over) : box_(box) {
    // Override cursors stack, so this push needs exactly one restore, made in the destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    box_.showOver(over);
}

WaitBoxScope::~WaitBoxScope() {
    box_.hide();
    QApplication::restoreOverrideCursor();
}

} // namespace m27
