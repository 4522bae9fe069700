#include "core/window_settings.h"

#include <algorithm>

namespace m27 {

int keepOnScreen(int position, int size, int screenSize) {
    if (position < 0)
        return 0;
    if (position + size > screenSize)
        return std::max(0, screenSize - size);
    return position;
}

QPoint placeWindow(QSize screen, QSize window, std::optional<int> left, std::optional<int> top) {
    const int x = left.value_or((screen.width() - window.width()) / 2);
    const int y = top.value_or((screen.height() - window.height()) / 2);
    return QPoint(keepOnScreen(x, window.width(), screen.width()),
                  keepOnScreen(y, window.height(), screen.height()));
}

QPoint centredMainWindowPosition(QSize screen, QSize window) {
    return QPoint(screen.width() / 2 - window.width() / 2,
                  screen.height() / 2 - window.height() / 2);
}

} // namespace m27
