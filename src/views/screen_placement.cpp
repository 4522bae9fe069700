/*
 * Clamps a window's frame to its screen's available area and moves it there.
 */
#include "views/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace m27 {

void placeOnScreen(QWidget& window, std::optional<QPoint> stored) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    QPoint at = stored.value_or(area.center() - QPoint(frame.width(), frame.height()) / 2);
    // QRect::right() is the last pixel inside, hence the + 1: in an area from 0 to 1919, a frame
    // 400 wide stored at 1800 moves to 1520. A frame wider than the area keeps its left edge
    // visible.
    at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - frame.width())));
    at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - frame.height())));
    window.move(at);
}

} // namespace m27
