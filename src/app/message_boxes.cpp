/*
 * Shows the program's messages as modal Qt message boxes. The installed handler looks up the owner
 * window and the title for each message, converts the line ends with messageBoxText and returns
 * the answer: whether Yes was chosen for a question, true for the other kinds.
 */
#include "app/message_boxes.h"

#include "core/user_message.h"

#include <QApplication>
#include <QMessageBox>

namespace m27 {

QString messageBoxText(const QString& text) {
    QString shown = text;
    // Replaces only the pair; a CR or LF standing alone stays as it is.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void installMessageBoxes(std::function<QWidget*()> parent) {
    setUserMessageHandler([parent = std::move(parent)](MessageKind kind, const QString& text) {
        // The owner is asked for at each message, not once at installation, so the window may be
        // created later.
        QWidget* owner = parent ? parent() : nullptr;
        // Message boxes carry the application title, the main window's caption.
        const QString title = owner && !owner->window()->windowTitle().isEmpty()
                                  ? owner->window()->windowTitle()
                                  : QApplication::applicationDisplayName();
        const QString shown = messageBoxText(text);
        switch (kind) {
        case MessageKind::Error:
            QMessageBox::critical(owner, title, shown);
            return true;
        case MessageKind::Warning:
            QMessageBox::warning(owner, title, shown);
            return true;
        case MessageKind::Information:
            QMessageBox::information(owner, title, shown);
            return true;
        case MessageKind::Question:
            return QMessageBox::question(owner, title, shown, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes) == QMessageBox::Yes;
        }
        return true;
    });
}

} // namespace m27
