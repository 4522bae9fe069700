/*
 * Delivers the press and the release synchronously through sendEvent, so the widget's handlers
 * have already run when the call returns.
 */
#include "test_pointer.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace m27::test {

void leftClick(QWidget* widget, QPointF at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Qt::NoButton because the left button is no longer held once it is released.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace m27::test
