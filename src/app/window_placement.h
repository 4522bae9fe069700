#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where windows open on the screen. Positions are frame top-left corners and
// every rectangle is in screen coordinates [px].
namespace m27 {

// Where a small tool window of the map opens: against the right edge of the
// map image and just below the tool bar, so that it hides neither the tool
// bar's buttons nor the map's top-left corner, where panning and zooming
// start. The whole frame is kept on the screen's available area; when the
// area is too small for it, its top-left corner stays on the area.
//   mapRect      the map image
//   toolBarRect  the main window's tool bar (empty: none)
//   screenArea   the available area of the screen the main window is on
//   frameSize    the tool window with its frame
QPoint toolWindowPosition(const QRect& mapRect, const QRect& toolBarRect, const QRect& screenArea,
                          QSize frameSize);

// Gap between the tool window and the edges it is put against [px].
constexpr int kToolWindowGap = 4;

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
