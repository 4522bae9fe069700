/*
 * Answers a press by centring the view on the pressed pixel, and reports Centred only when the
 * view says it did so.
 */
#include "map/centre_tool.h"

#include "map/viewport.h"

namespace m27 {

PressOutcome CentreTool::press(QPoint point, const PressContext&, Viewport& view) {
    PressOutcome out;
    out.action =
        view.centreOnPixel(point) ? PressOutcome::Action::Centred : PressOutcome::Action::None;
    return out;
}

// Pointer moves change nothing here.
MoveOutcome CentreTool::move(QPoint, const Viewport&, const PointerStatusSources&) {
    return {};
}

QString CentreTool::hint() const {
    return QStringLiteral("中央に移動");
}

} // namespace m27
