#include "app/window_placement.h"

#include <algorithm>

namespace m27 {

namespace {

// The start of a span of `length` moved into [start, start + room); when it
// is longer than the room its start stays at the room's start.
int keepWithin(int at, int length, int start, int room) {
    return std::max(std::min(at, start + room - length), start);
}

} // namespace

QPoint toolWindowPosition(const QRect& mapRect, const QRect& toolBarRect, const QRect& screenArea,
                          QSize frameSize) {
    const int x = mapRect.left() + mapRect.width() - frameSize.width() - kToolWindowGap;
    int top = mapRect.top();
    if (!toolBarRect.isEmpty())
        top = std::max(top, toolBarRect.top() + toolBarRect.height());
    const int y = top + kToolWindowGap;
    return {keepWithin(x, frameSize.width(), screenArea.left(), screenArea.width()),
            keepWithin(y, frameSize.height(), screenArea.top(), screenArea.height())};
}

WindowPlacement fitToScreen(const WindowPlacement& stored, QSize frameExtra,
                            const QRect& screenArea) {
    const QSize client(
        std::min(stored.clientSize.width(), screenArea.width() - frameExtra.width()),
        std::min(stored.clientSize.height(), screenArea.height() - frameExtra.height()));
    const QSize frame = client + frameExtra;
    return {
        {keepWithin(stored.framePos.x(), frame.width(), screenArea.left(), screenArea.width()),
         keepWithin(stored.framePos.y(), frame.height(), screenArea.top(), screenArea.height())},
        client};
}

} // namespace m27
