#pragma once

#include <QPointF>

class QWidget;

namespace m27::test {

// A left click at `at` (widget coordinates) as the window system delivers it:
// a press, then a release.
void leftClick(QWidget* widget, QPointF at = QPointF(2, 2));

} // namespace m27::test
