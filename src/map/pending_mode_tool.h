#pragma once

#include "map/pointer_tool.h"

// The modes whose windows are not written yet. Their buttons already switch
// the mode, and a press reports what the windows are to do, so that each of
// them can become a tool of its own when its feature arrives.
namespace m27 {

enum class PendingMode {
    PositionRegister, // register position data at the point
    PositionSelect,   // select the nearest position marker
    Link,             // pick DRM links
    MultipleSections, // collect sections for the CSV output
    Unplaced,         // positions of sections without links (in-house)
};

class PendingModeTool : public PointerTool {
public:
    explicit PendingModeTool(PendingMode mode) : mode_(mode) {}

    PendingMode mode() const { return mode_; }

    PressOutcome press(QPoint point, const PressContext& context, Viewport& view) override;
    MoveOutcome move(QPoint point, const Viewport& view,
                     const PointerStatusSources& sources) override;
    QString hint() const override;
    int sectionKind() const override;
    bool collectsSections() const override { return mode_ == PendingMode::MultipleSections; }
    void addWindowChanges(ModeChange& change) const override;

private:
    PendingMode mode_;
};

} // namespace m27
