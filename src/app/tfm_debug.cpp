/*
 * Keeps a running log in a read-only text window that can be placed next to another window.
 */
#include "app/tfm_debug.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace m27 {

TFM_DEBUG::TFM_DEBUG(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Message"));
    setObjectName(QStringLiteral("TFM_DEBUG"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(360, 480);
}

void TFM_DEBUG::appendLine(const QString& line) {
    Memo1->appendPlainText(line);
    // Past kMaxLines the whole log is emptied, including the line just added, instead of dropping
    // the oldest lines.
    if (Memo1->document()->blockCount() > kMaxLines)
        Memo1->clear();
}

QStringList TFM_DEBUG::lines() const {
    // Splitting an empty text would give one empty line, so that case returns an empty list.
    const QString text = Memo1->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TFM_DEBUG::showBeside(const QWidget& rightEdgeOf) {
    const QRect frame = rightEdgeOf.frameGeometry();
    // QRect::right() is left + width - 1: a window at 0 with width 1024 ends at 1023, and this one
    // starts at 1024.
    move(frame.right() + 1, frame.top());
    show();
    raise();
}

} // namespace m27
