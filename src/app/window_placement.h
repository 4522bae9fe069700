#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where windows open on the screen. Positions are frame top-left corners and
// every rectangle is in screen coordinates [px].
namespace m27 {

// A window's normal placement: its frame's top-left corner and the size of
// its client area (what resize() takes).
struct WindowPlacement {
    QPoint framePos;
    QSize clientSize;
};

// A stored placement made to fit the screen's available area: the client
// size shrinks to what the area holds with the frame around it, then the
// frame moves onto the area. `frameExtra` is what the frame adds to the
// client size (title bar and borders).
WindowPlacement fitToScreen(const WindowPlacement& stored, QSize frameExtra,
                            const QRect& screenArea);

} // namespace m27
