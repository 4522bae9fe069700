#pragma once

#include "map/pointer_tool.h"

// Drag pan: the map follows the pointer from the press to the release and is
// drawn anew where it was let go. Also what a Ctrl press does in any mode.
namespace m27 {

class MoveTool : public PointerTool {
public:
    // Starts a drag unless the main window was resized since the last draw
    // (the shifted image would not match the buffers).
    PressOutcome press(QPoint point, const PressContext& context, Viewport& view) override;
    // While dragging: the drag frame's offset once the pointer left the start.
    MoveOutcome move(QPoint point, const Viewport& view,
                     const PointerStatusSources& sources) override;
    // Moves the view's origin by the drag and sets its keepScale; the caller
    // clears keepScale after the redraw. A drag ending on its start does not
    // move.
    ReleaseOutcome release(QPoint point, Viewport& view) override;
    bool holdsPointer() const override { return dragging_; }
    Qt::CursorShape cursor() const override { return Qt::PointingHandCursor; }
    QString hint() const override;

    bool dragging() const { return dragging_; }
    QPoint dragStart() const { return dragStart_; }

private:
    bool dragging_ = false;
    QPoint dragStart_;
};

} // namespace m27
