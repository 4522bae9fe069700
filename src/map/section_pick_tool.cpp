/*
 * Answers pointer events for the census picks: a press only asks the caller for a section pick, a
 * move only supplies status text, and the stored kind decides nothing here but the hint.
 */
#include "map/section_pick_tool.h"

#include "map/pick.h"
#include "map/viewport.h"

namespace m27 {

PressOutcome SectionPickTool::press(QPoint, const PressContext&, Viewport&) {
    PressOutcome out;
    out.action = PressOutcome::Action::Pick;
    out.pickTarget = PickTarget::Section;
    return out;
}

MoveOutcome SectionPickTool::move(QPoint point, const Viewport& view,
                                  const PointerStatusSources& sources) {
    MoveOutcome out;
    // With no tables open the outcome keeps its default status.
    if (sources.tablesOpen)
        out.status = pointerStatusText(view.geometry(), point, sources);
    return out;
}

QString SectionPickTool::hint() const {
    switch (sectionKind_) {
    case 2:
        return QStringLiteral("道路状況調査単位区間選択");
    case 3:
        return QStringLiteral("交通量調査単位区間選択");
    case 4:
        return QStringLiteral("旅行速度調査単位区間選択");
    // Kind 1 lands here, as does a value outside 2 to 4.
    default:
        return QStringLiteral("交通調査基本区間選択");
    }
}

void SectionPickTool::addWindowChanges(ModeChange& change) const {
    change.closeLinkInfo = true;
}

} // namespace m27
