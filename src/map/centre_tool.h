#pragma once

#include "map/pointer_tool.h"

// Centring: a left click moves the map so that the point is in the middle of
// the image. Also what a Shift press does in any mode.
namespace m27 {

class CentreTool : public PointerTool {
public:
    PressOutcome press(QPoint point, const PressContext& context, Viewport& view) override;
    MoveOutcome move(QPoint point, const Viewport& view,
                     const PointerStatusSources& sources) override;
    Qt::CursorShape cursor() const override { return Qt::CrossCursor; }
    QString hint() const override;
};

} // namespace m27
