/*
 * Keeps a drag's start point from press to release: move reports the offset for the shifted frame
 * without touching the view, and release pans it. Offsets run from the start, not from the last
 * move, so they do not add up.
 */
#include "map/move_tool.h"

#include "core/text_number.h"
#include "map/viewport.h"

namespace m27 {

PressOutcome MoveTool::press(QPoint point, const PressContext& context, Viewport&) {
    PressOutcome out;
    if (context.windowSize != context.lastDrawWindowSize) {
        out.action = PressOutcome::Action::DragRefused;
        return out;
    }
    dragStart_ = point;
    dragging_ = true;
    out.action = PressOutcome::Action::DragStarted;
    return out;
}

MoveOutcome MoveTool::move(QPoint point, const Viewport&, const PointerStatusSources&) {
    MoveOutcome out;
    if (dragging_ && point != dragStart_)
        out.dragFrameOffset = point - dragStart_;
    return out;
}

ReleaseOutcome MoveTool::release(QPoint point, Viewport& view) {
    using Action = ReleaseOutcome::Action;
    ReleaseOutcome out;
    if (!dragging_)
        return out;
    dragging_ = false;
    // A press at (100, 80) let go at (130, 70) pans by (30, -10); let go where it began, the view
    // stays untouched.
    if (point == dragStart_) {
        out.action = Action::DragEnded;
        return out;
    }
    out.dragOffset = point - dragStart_;
    view.panByDrag(dragStart_, point);
    out.action = Action::Panned;
    return out;
}

QString MoveTool::hint() const {
    return QStringLiteral("ドラッグ移動");
}

} // namespace m27
