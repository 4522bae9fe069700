/*
 * Turns mode buttons and pointer events on the map into outcome structs for the caller to carry
 * out. MapPointer owns one exchangeable tool for the current mode and two permanent ones for Ctrl
 * and Shift; a left press goes to one of the three, and moves and the release then go to whichever
 * holds the pointer. The zoom rectangle is kept in the Viewport instead, and is handled only while
 * no tool holds the pointer. The free functions convert pixels to mesh positions, find the nearest
 * segment and build the status texts.
 */
#include "map/pick.h"

#include "core/dms.h"
#include "core/mesh_code.h"
#include "core/text_number.h"
#include "data/datum_rows.h"
#include "data/table_store.h"
#include "map/draw_style.h"
#include "map/pending_mode_tool.h"
#include "map/section_pick_tool.h"
#include "map/viewport.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace m27 {

namespace {

QString dmsLongitude(const QString& prefix, double degrees) {
    const Dms v = degreesToDms(degrees);
    // The precisions pad with zeros, so 139, 5 and 7 give "E139:05:07 "; the final blank separates
    // the longitude from the latitude appended after it.
    return prefix + QString::asprintf("E%.3d:%.2d:%.2d ", v.degrees, v.minutes, v.seconds);
}

QString dmsLatitude(double degrees, const char* tail) {
    const Dms v = degreesToDms(degrees);
    return QString::asprintf("N%.2d:%.2d:%.2d", v.degrees, v.minutes, v.seconds) +
           QLatin1String(tail);
}

} // namespace

std::unique_ptr<PointerTool> makePointerTool(PickButton button, bool positionSelect) {
    switch (button) {
    case PickButton::Section:
        return std::make_unique<SectionPickTool>(1);
    case PickButton::RoadCondition:
        return std::make_unique<SectionPickTool>(2);
    case PickButton::TrafficVolume:
        return std::make_unique<SectionPickTool>(3);
    case PickButton::TravelSpeed:
        return std::make_unique<SectionPickTool>(4);
    case PickButton::MultipleSections:
        return std::make_unique<PendingModeTool>(PendingMode::MultipleSections);
    case PickButton::PositionData:
        // The only button for which positionSelect matters.
        return std::make_unique<PendingModeTool>(positionSelect ? PendingMode::PositionSelect
                                                                : PendingMode::PositionRegister);
    case PickButton::Link:
        return std::make_unique<PendingModeTool>(PendingMode::Link);
    case PickButton::Unplaced:
        return std::make_unique<PendingModeTool>(PendingMode::Unplaced);
    case PickButton::Drag:
        return std::make_unique<MoveTool>();
    case PickButton::Centre:
        return std::make_unique<CentreTool>();
    }
    // Reached only by a value outside the enumerators; it keeps the result from being null, which
    // MapPointer relies on when it uses tool_ unchecked.
    return std::make_unique<SectionPickTool>(1);
}

DatumRowsLookup datumRowsFromStore(const TableStore& store) {
    // The store is captured by reference, so it must outlive every copy of the returned lookup.
    // The rows are asked for anew on each call.
    return [&store](const QString& meshCode) {
        QVector<DatumRow> rows;
        for (const TableRow& row : store.rowsEqual(QStringLiteral("TBJGDM"), {meshCode}))
            rows.push_back(datumRowOf(row));
        return rows;
    };
}

MeshPosition meshPositionOf(const ViewGeometry& g, QPoint point) {
    MeshPosition p;
    const qint64 worldX = g.screenToWorldX(point.x());
    const qint64 worldY = g.screenToWorldY(point.y());
    p.mesh = g.meshCodeAtScreen(point.x(), point.y());
    qint64 west = 0;
    qint64 south = 0;
    // Subtracting the mesh's south-west corner makes the position local: world x 1000250 in a mesh
    // whose west edge is 1000000 gives 250.
    meshOrigin(p.mesh, west, south);
    p.x = worldX - west;
    p.y = worldY - south;
    return p;
}

PointerStatus pointerStatusText(const ViewGeometry& g, QPoint point,
                                const PointerStatusSources& sources) {
    PointerStatus status;
    const double worldX = double(g.screenToWorldX(point.x()));
    const double worldY = double(g.screenToWorldY(point.y()));
    const MeshPosition local = meshPositionOf(g, point);
    // The name table may be null; the panel then starts with an empty name but still shows code
    // and position.
    const QString name = sources.meshNames ? sources.meshNames->meshName(local.mesh) : QString();
    status.meshPanel =
        name + QStringLiteral("  ") +
        QString::asprintf(" M%s %5lld:%5lld", qPrintable(local.mesh), local.x, local.y);

    const LatLon tokyo = tokyoLatLonOfWorld(worldX, worldY);
    QString text =
        dmsLongitude(QStringLiteral("日："), tokyo.longitude) + dmsLatitude(tokyo.latitude, "  ");
    // Without a lookup the world datum part is left out altogether. With one, a mesh that has no
    // rows, or a position that cannot be converted, shows dashes instead.
    if (sources.datumRows) {
        const QVector<DatumRow> rows = sources.datumRows(local.mesh);
        const std::optional<LatLon> world =
            rows.isEmpty() ? std::nullopt
                           : worldDatumPositionInMesh(local.mesh, rows, worldX, worldY);
        if (world)
            text += dmsLongitude(QStringLiteral("世："), world->longitude) +
                    dmsLatitude(world->latitude, "");
        else
            text += QStringLiteral("E－") + QStringLiteral("N－");
    }
    status.latLonPanel = text;
    return status;
}

LinkPick pickSegment(const LinkSpatialIndex& index, const LinkBuffer& buffer, const ViewGeometry& g,
                     QPoint point, int sectionKind, CurrentSection& currentSection) {
    LinkPick pick;
    const double px = double(g.screenToWorldX(point.x()));
    const double py = double(g.screenToWorldY(point.y()));
    pick.nearest = index.nearest(px, py);
    // Done before the result is looked at, so a pick that finds nothing also drops the earlier
    // current section.
    currentSection.clearForPick();
    if (sectionKind == 1) {
        QStringList numbers;
        for (const SegmentHit& hit : index.within(px, py, kPickCandidateRadius))
            numbers.append(buffer[hit.index].sectionNo.toString());
        // std::unique removes only neighbouring duplicates, so the sort must come first: "20",
        // "10", "20" becomes "10", "20". The order is that of text, which puts "10" before "9".
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        pick.memoLines = numbers;
        // Added even when no candidate was near, so a basic-section pick hands over at least this
        // one line.
        pick.memoLines.append(QString());
    }
    if (pick.found()) {
        // The index is valid only for the buffer the spatial index was built from, and only after
        // a hit. A link number "12345678" splits into nodes "1234" and "5678"; a shorter one gives
        // shorter or empty nodes.
        const LinkRecord& r = buffer[pick.nearest.index];
        const QString link = r.linkNumber.toString();
        pick.meshCode = r.meshCode.toString();
        pick.node1 = link.left(4);
        pick.node2 = link.mid(4, 4);
        pick.sectionNo = r.sectionNo.toString();
    }
    return pick;
}

// Sorting the coordinates lets the drag run in any direction. QRect includes both corner points,
// so (10,40) and (30,20) give a rectangle from (10,20) that is 21 pixels wide and high. Erasing by
// exclusive-or needs exactly the rectangle that was drawn, so both must be made here.
QRect zoomRectangle(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void paintDragFrame(QImage& image, const QImage& dragPicture, QPoint offset,
                    StoredColor backgroundColor) {
    QPainter painter(&image);
    // Source mode overwrites the pixels, alpha included, so nothing of the previous frame shines
    // through. The fill comes first because it covers the strips the shifted picture leaves bare.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), colorOf(backgroundColor));
    painter.drawImage(offset, dragPicture);
}

MapPointer::MapPointer() : tool_(makePointerTool(PickButton::Section)) {}

MapPointer::~MapPointer() = default;

bool MapPointer::dragging() const {
    return tool_->holdsPointer() || ctrlDrag_.holdsPointer() || shiftCentre_.holdsPointer();
}

// Asks the current tool before the Ctrl and Shift tools. The pointer is borrowed and, for the
// current tool, ends with the next mode change.
PointerTool* MapPointer::holder() {
    for (PointerTool* tool : {tool_.get(), static_cast<PointerTool*>(&ctrlDrag_),
                              static_cast<PointerTool*>(&shiftCentre_)})
        if (tool->holdsPointer())
            return tool;
    return nullptr;
}

ModeChange MapPointer::selectModeButton(PickButton button, Viewport& view) {
    ModeChange change;
    // While the multiple selection is on, every button is refused, its own included, and neither
    // the tool nor the view changes; leaveMultiSelection is the way out.
    if (tool_->collectsSections() && down_ == PickButton::MultipleSections) {
        change.ignored = true;
        change.positionCaption = positionCaption_;
        return change;
    }
    view.clearZoomRectangle();
    change.restoreImage = true;

    bool positionSelect = false;
    if (button == PickButton::PositionData) {
        // Repeated presses alternate between registering and selecting, with the caption as the
        // memory. Coming from another mode the caption is the plain one, so the first press
        // registers.
        if (positionCaption_ == kPositionRegisterCaption) {
            positionCaption_ = kPositionSelectCaption;
            positionSelect = true;
        } else {
            positionCaption_ = kPositionRegisterCaption;
            change.closePositionWindow = true;
        }
    } else {
        // Forgets the alternation, so the next position-data press starts with registering again.
        positionCaption_ = kPositionDataCaption;
    }
    change.positionCaption = positionCaption_;

    // The tool is exchanged before it is asked for window changes and section kind, since both
    // must come from the new mode.
    tool_ = makePointerTool(button, positionSelect);
    tool_->addWindowChanges(change);
    down_ = button;
    const int kind = tool_->sectionKind();
    change.previousSectionEndsEnabled = kind == 1;
    // Kind 5 (links) and 0 become 0, which leaves the tabs alone.
    change.tabsKind = (kind >= 1 && kind <= 4) ? kind : 0;
    return change;
}

// Does nothing in other modes, so a late call cannot throw the user out of a mode chosen since.
// The caption needs no reset, because entering the multiple selection already set the plain one.
void MapPointer::leaveMultiSelection() {
    if (!tool_->collectsSections())
        return;
    down_ = PickButton::Section;
    tool_ = makePointerTool(PickButton::Section);
}

PressOutcome MapPointer::pressAt(QPoint point, Qt::MouseButton button,
                                 Qt::KeyboardModifiers modifiers, bool drawing, QSize windowSize,
                                 QSize lastDrawWindowSize, Viewport& view,
                                 SelectionState& selection, bool observationPointMode) {
    PressOutcome shared;
    // Tested before anything else, so a press during a draw leaves view and selection untouched.
    if (drawing) {
        shared.action = PressOutcome::Action::Ignored;
        return shared;
    }
    // While sections are being collected, ordinary highlights alone do not ask for a restore, so
    // the collected ones stay on the image.
    if ((selection.anyHighlight() && !tool_->collectsSections()) ||
        (view.zoomRectDragging() && !view.zoomRectShown()) || selection.multiSelectionHighlighted) {
        shared.restoreImage = true;
        selection.sectionHighlighted = false;
        selection.routeHighlighted = false;
        selection.markerHighlighted = false;
    }
    if (view.zoomRectShown()) {
        // The restored image holds no rectangle; erasing it by exclusive-or
        // would draw it again.
        if (!shared.restoreImage)
            shared.eraseZoomRect = zoomRectangle(view.zoomRectStart(), view.zoomRectEnd());
        view.clearZoomRectangle();
    }
    // Any button but the left starts a rectangle, whatever modifier keys are held.
    if (button != Qt::LeftButton) {
        view.beginZoomRectangle(point);
        shared.action = PressOutcome::Action::ZoomStarted;
        return shared;
    }
    // Ctrl drags in every mode; Shift centres except in the drag mode, whose
    // press drags.
    PointerTool* tool = tool_.get();
    // Ctrl is tested first, so Ctrl and Shift together drag.
    if (modifiers & Qt::ControlModifier)
        tool = &ctrlDrag_;
    else if ((modifiers & Qt::ShiftModifier) && down_ != PickButton::Drag)
        tool = &shiftCentre_;
    PressOutcome out = tool->press(
        point, PressContext{windowSize, lastDrawWindowSize, observationPointMode}, view);
    // The tool builds a fresh outcome, so the shared clean-up has to be copied into it or the
    // caller would not carry it out.
    out.restoreImage = shared.restoreImage;
    out.eraseZoomRect = shared.eraseZoomRect;
    return out;
}

MoveOutcome MapPointer::moveTo(QPoint point, Viewport& view, const PointerStatusSources& sources) {
    MoveOutcome out;
    if (PointerTool* held = holder()) {
        out = held->move(point, view, sources);
    } else {
        out = tool_->move(point, view, sources);
        if (view.zoomRectDragging()) {
            // The old end must be read before dragZoomRectangle stores the new one; otherwise the
            // old rectangle would stay on the screen.
            out.eraseZoomRect = zoomRectangle(view.zoomRectStart(), view.zoomRectEnd());
            out.drawZoomRect = zoomRectangle(view.zoomRectStart(), point);
            view.dragZoomRectangle(point);
        }
    }
    // Set last, so the current mode's cursor replaces whatever a held Ctrl or Shift tool reported.
    out.cursor = tool_->cursor();
    view.setPointerPosition(point);
    out.positionLabel = QString::asprintf("X:%d Y:%d", point.x(), point.y());
    return out;
}

ReleaseOutcome MapPointer::releaseAt(QPoint point, bool databaseOpen, Viewport& view) {
    using Action = ReleaseOutcome::Action;
    ReleaseOutcome out;
    if (!databaseOpen)
        return out;
    // A tool that holds the pointer takes the release alone; the zoom rectangle is ended only when
    // there is none.
    if (PointerTool* held = holder())
        return held->release(point, view);
    if (view.zoomRectDragging())
        out.action = view.endZoomRectangle() ? Action::ZoomShown : Action::ZoomDropped;
    return out;
}

} // namespace m27
