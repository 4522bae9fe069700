#pragma once

#include <QPoint>
#include <optional>

class QWidget;

namespace m27 {

// Puts a window that has just been shown at its stored frame position, or in
// the middle of its screen when none is stored, with the whole frame kept on
// the screen's available area.
void placeOnScreen(QWidget& window, std::optional<QPoint> stored);

} // namespace m27
