#pragma once

#include <QWidget>

namespace m27 {

// Shows a window and brings it in front of the others: a window the user asks
// for again may be hidden behind the map or minimised.
inline void showInFront(QWidget& window) {
    window.show();
    window.raise();
}

} // namespace m27
