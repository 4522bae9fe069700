#pragma once

#include "map/pointer_tool.h"

// The census picks: a left click picks the nearest recorded census segment
// and marks its basic section or the survey unit that holds it.
namespace m27 {

class SectionPickTool : public PointerTool {
public:
    // `sectionKind`: 1 basic section, 2 road-condition unit, 3 traffic-volume
    // unit, 4 travel-speed unit.
    explicit SectionPickTool(int sectionKind) : sectionKind_(sectionKind) {}

    PressOutcome press(QPoint point, const PressContext& context, Viewport& view) override;
    MoveOutcome move(QPoint point, const Viewport& view,
                     const PointerStatusSources& sources) override;
    QString hint() const override;
    int sectionKind() const override { return sectionKind_; }
    void addWindowChanges(ModeChange& change) const override;

private:
    int sectionKind_;
};

} // namespace m27
