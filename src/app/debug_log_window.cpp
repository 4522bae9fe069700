/*
 * Builds a read-only text pane that fills its own top-level window, and gives the collected text
 * back as a list of lines.
 */
#include "app/debug_log_window.h"

#include "app/show_in_front.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace m27 {

DebugLogWindow::DebugLogWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Message"));
    setObjectName(QStringLiteral("DebugLogWindow"));
    logView_ = new QPlainTextEdit(this);
    logView_->setReadOnly(true);
    logView_->setObjectName(QStringLiteral("logView_"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(logView_);
    resize(360, 480);
}

void DebugLogWindow::appendLine(const QString& line) {
    logView_->appendPlainText(line);
    if (logView_->document()->blockCount() > kMaxLines)
        logView_->clear();
}

QStringList DebugLogWindow::lines() const {
    const QString text = logView_->toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void DebugLogWindow::showBeside(const QWidget& rightEdgeOf) {
    const QRect frame = rightEdgeOf.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1.
    move(frame.right() + 1, frame.top());
    showInFront(*this);
}

} // namespace m27
