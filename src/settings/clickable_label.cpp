/*
 * Gives a label a hand cursor and a click signal, sent when the left button is released inside it.
 */
#include "settings/clickable_label.h"

#include <QMouseEvent>

namespace m27 {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace m27
