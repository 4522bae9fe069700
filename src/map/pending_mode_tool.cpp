/*
 * Answers presses, moves and window questions for five modes from one mode value, set at
 * construction and not changed afterwards. A press only describes what is to be done: it leaves
 * the view as it is and keeps nothing for a later move or release, so these tools do not hold the
 * pointer.
 */
#include "map/pending_mode_tool.h"

#include "map/pick.h"
#include "map/viewport.h"

namespace m27 {

PressOutcome PendingModeTool::press(QPoint point, const PressContext& context, Viewport& view) {
    using Action = PressOutcome::Action;
    PressOutcome out;
    switch (mode_) {
    case PendingMode::PositionRegister:
        out.action = Action::RegisterMarker;
        break;
    case PendingMode::PositionSelect:
        out.action = Action::SelectMarker;
        break;
    case PendingMode::Link:
        // The observation point is an extra to the pick, which goes ahead either way. Without the
        // box the optional stays empty, so the receiver can tell that no point was recorded.
        if (context.observationPointMode) {
            const MeshPosition p = meshPositionOf(view.geometry(), point);
            out.observation = ObservationPoint{p.mesh, p.x, p.y};
        }
        out.action = Action::Pick;
        out.pickTarget = PickTarget::Link;
        break;
    case PendingMode::MultipleSections:
        out.action = Action::Pick;
        out.pickTarget = PickTarget::MultipleSections;
        break;
    case PendingMode::Unplaced:
        out.action = Action::Unplaced;
        out.unplaced = meshPositionOf(view.geometry(), point);
        break;
    }
    return out;
}

MoveOutcome PendingModeTool::move(QPoint point, const Viewport& view,
                                  const PointerStatusSources& sources) {
    MoveOutcome out;
    // An unset status differs from an empty text: it says there is nothing new to show.
    if (mode_ != PendingMode::PositionSelect && sources.tablesOpen)
        out.status = pointerStatusText(view.geometry(), point, sources);
    return out;
}

QString PendingModeTool::hint() const {
    switch (mode_) {
    case PendingMode::PositionRegister:
    case PendingMode::PositionSelect:
        return QStringLiteral("位置データ登録／選択");
    case PendingMode::Link:
        return QStringLiteral("DRMリンク選択");
    case PendingMode::MultipleSections:
        return QStringLiteral("基本区間を複数選択してCSV出力");
    case PendingMode::Unplaced:
        return QStringLiteral("未設定区間位置");
    }
    return {};
}

int PendingModeTool::sectionKind() const {
    switch (mode_) {
    case PendingMode::Link:
        // 5 lies outside 1 to 4, so MapPointer::selectModeButton turns it into tabsKind 0, whereas
        // 1 gives the multiple selection the same tabs as the basic sections.
        return 5;
    case PendingMode::MultipleSections:
        return 1;
    default:
        return 0;
    }
}

// Only sets flags and clears none, so what selectModeButton put into the change before the call
// survives.
void PendingModeTool::addWindowChanges(ModeChange& change) const {
    switch (mode_) {
    case PendingMode::PositionRegister:
        change.closeDetail = true;
        change.closeLinkInfo = true;
        break;
    case PendingMode::Link:
        change.closeSectionList = true;
        change.closeDetail = true;
        break;
    case PendingMode::MultipleSections:
        change.closeLinkInfo = true;
        change.showMultiSelection = true;
        change.closeUnplaced = true;
        break;
    case PendingMode::Unplaced:
        change.showUnplaced = true;
        break;
    case PendingMode::PositionSelect:
        break;
    }
}

} // namespace m27
