/*
 * Holds a window's stored size and position until it is first shown, then lets placeOnScreen put
 * it in place once.
 */
#include "views/placed_window.h"

#include "views/screen_placement.h"

namespace m27 {

void PlacedWindow::applyPlacement(int width, int height, std::optional<int> top,
                                  std::optional<int> left) {
    resize(width, height);
    // A position counts only when both coordinates are stored; one alone is dropped and the window
    // is treated as having none.
    if (top && left)
        storedPosition_ = QPoint(*left, *top);
    else
        storedPosition_.reset();
    placed_ = false;
}

void PlacedWindow::storePlacement(int& width, int& height, std::optional<int>& top,
                                  std::optional<int>& left) const {
    width = this->width();
    height = this->height();
    if (placed_) {
        left = pos().x();
        top = pos().y();
    }
}

void PlacedWindow::proposePosition(QPoint topLeft) {
    // A stored position, or an earlier proposal, takes precedence over this one.
    if (!placed_ && !storedPosition_)
        storedPosition_ = topLeft;
}

void PlacedWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    placeOnScreen(*this, storedPosition_);
}

} // namespace m27
