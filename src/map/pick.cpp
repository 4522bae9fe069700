#include "map/pick.h"

#include "core/dms.h"
#include "core/mesh_code.h"
#include "core/text_number.h"
#include "data/datum_rows.h"
#include "data/table_store.h"
#include "map/draw_style.h"
#include "map/viewport.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace m27 {

namespace {

QString dmsLongitude(const QString& prefix, double degrees) {
    const Dms v = degreesToDms(degrees);
    return prefix + QString::asprintf("E%.3d:%.2d:%.2d ", v.degrees, v.minutes, v.seconds);
}

QString dmsLatitude(double degrees, const char* tail) {
    const Dms v = degreesToDms(degrees);
    return QString::asprintf("N%.2d:%.2d:%.2d", v.degrees, v.minutes, v.seconds) +
           QLatin1String(tail);
}

} // namespace

int pickButtonTag(PickButton button) {
    switch (button) {
    case PickButton::Section:
    case PickButton::RoadCondition:
    case PickButton::TrafficVolume:
    case PickButton::TravelSpeed:
        return kModeSection;
    case PickButton::MultipleSections:
        return kModeMultiSelect;
    case PickButton::PositionData:
        return kModePositionRegister;
    case PickButton::Link:
        return kModeLink;
    case PickButton::Unplaced:
        return kModeUnplaced;
    case PickButton::Drag:
        return kModeDrag;
    case PickButton::Centre:
        return kModeCentre;
    }
    return kModeSection;
}

DatumRowsLookup datumRowsFromStore(const TableStore& store) {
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
    const QString name = sources.meshNames ? sources.meshNames->meshName(local.mesh) : QString();
    status.meshPanel =
        name + QStringLiteral("  ") +
        QString::asprintf(" M%s %5lld:%5lld", qPrintable(local.mesh), local.x, local.y);

    const LatLon tokyo = tokyoLatLonOfWorld(worldX, worldY);
    QString text =
        dmsLongitude(QStringLiteral("日："), tokyo.longitude) + dmsLatitude(tokyo.latitude, "  ");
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
    currentSection.clearForPick();
    if (sectionKind == 1) {
        QStringList numbers;
        for (const SegmentHit& hit : index.within(px, py, kPickCandidateRadius))
            numbers.append(buffer[hit.index].sectionNo.toString());
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        pick.memoLines = numbers;
        pick.memoLines.append(QString());
    }
    if (pick.found()) {
        const LinkRecord& r = buffer[pick.nearest.index];
        const QString link = r.linkNumber.toString();
        pick.meshCode = r.meshCode.toString();
        pick.node1 = link.left(4);
        pick.node2 = link.mid(4, 4);
        pick.sectionNo = r.sectionNo.toString();
    }
    return pick;
}

QRect zoomRectangle(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void paintDragFrame(QImage& image, const QImage& dragPicture, QPoint offset,
                    StoredColor backgroundColor) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), colorOf(backgroundColor));
    painter.drawImage(offset, dragPicture);
}

bool centreOnPoint(Viewport& view, QPoint point) {
    return view.centreOnPixel(point);
}

ModeChange MapPointer::selectModeButton(PickButton button, Viewport& view) {
    ModeChange change;
    if (mode_.state == kModeMultiSelect && down_ == PickButton::MultipleSections) {
        change.ignored = true;
        change.positionCaption = positionCaption_;
        return change;
    }
    view.clearZoomRectangle();
    change.restoreImage = true;

    mode_.state = pickButtonTag(button);
    if (button == PickButton::PositionData) {
        if (positionCaption_ == kPositionRegisterCaption) {
            positionCaption_ = kPositionSelectCaption;
            mode_.state = kModePositionSelect;
        } else {
            positionCaption_ = kPositionRegisterCaption;
            change.closePositionWindow = true;
        }
    } else {
        positionCaption_ = kPositionDataCaption;
    }
    change.positionCaption = positionCaption_;

    switch (mode_.state) {
    case kModeSection:
        change.closeLinkInfo = true;
        break;
    case kModePositionRegister:
        change.closeDetail = true;
        change.closeLinkInfo = true;
        break;
    case kModeLink:
        change.closeSectionList = true;
        change.closeDetail = true;
        break;
    case kModeMultiSelect:
        change.closeLinkInfo = true;
        change.showMultiSelection = true;
        change.closeUnplaced = true;
        break;
    case kModeUnplaced:
        change.showUnplaced = true;
        break;
    default:
        break;
    }

    down_ = button;
    switch (button) {
    case PickButton::Section:
        mode_.sectionKind = 1;
        break;
    case PickButton::RoadCondition:
        mode_.sectionKind = 2;
        break;
    case PickButton::TrafficVolume:
        mode_.sectionKind = 3;
        break;
    case PickButton::TravelSpeed:
        mode_.sectionKind = 4;
        break;
    case PickButton::Link:
        mode_.sectionKind = 5;
        break;
    case PickButton::MultipleSections:
        mode_.sectionKind = 1;
        break;
    default:
        mode_.sectionKind = 0;
        break;
    }
    change.previousSectionEndsEnabled = mode_.sectionKind == 1;
    change.tabsKind = (mode_.sectionKind >= 1 && mode_.sectionKind <= 4) ? mode_.sectionKind : 0;
    return change;
}

void MapPointer::leaveMultiSelection() {
    if (down_ == PickButton::MultipleSections) {
        down_ = PickButton::Section;
        mode_.sectionKind = 1;
    }
    mode_.state = kModeSection;
}

PressOutcome MapPointer::pressAt(QPoint point, Qt::MouseButton button,
                                 Qt::KeyboardModifiers modifiers, bool drawing, QSize windowSize,
                                 QSize lastDrawWindowSize, Viewport& view,
                                 SelectionState& selection, bool observationPointMode) {
    using Action = PressOutcome::Action;
    PressOutcome out;
    if (drawing) {
        out.action = Action::Ignored;
        return out;
    }
    if ((selection.anyHighlight() && mode_.state != kModeMultiSelect) ||
        (view.zoomRectDragging() && !view.zoomRectShown()) || selection.multiSelectionHighlighted) {
        out.restoreImage = true;
        selection.sectionHighlighted = false;
        selection.routeHighlighted = false;
        selection.markerHighlighted = false;
    }
    if (view.zoomRectShown()) {
        // The restored image holds no rectangle; erasing it by exclusive-or
        // would draw it again.
        if (!out.restoreImage)
            out.eraseZoomRect = zoomRectangle(view.zoomRectStart(), view.zoomRectEnd());
        view.clearZoomRectangle();
    }
    if (button != Qt::LeftButton) {
        view.beginZoomRectangle(point);
        out.action = Action::ZoomStarted;
        return out;
    }
    if ((modifiers & Qt::ControlModifier) || mode_.state == kModeDrag) {
        if (windowSize != lastDrawWindowSize) {
            out.action = Action::DragRefused;
            return out;
        }
        dragStart_ = point;
        dragging_ = true;
        out.action = Action::DragStarted;
        return out;
    }
    if ((modifiers & Qt::ShiftModifier) || mode_.state == kModeCentre) {
        out.action = centreOnPoint(view, point) ? Action::Centred : Action::None;
        return out;
    }
    switch (mode_.state) {
    case kModeSection:
        out.action = Action::Pick;
        out.pickMode = kModePositionRegister; // a section pick runs as mode 2
        break;
    case kModePositionRegister:
        out.action = Action::RegisterMarker;
        break;
    case kModeLink:
        if (observationPointMode) {
            const MeshPosition p = meshPositionOf(view.geometry(), point);
            out.observation = ObservationPoint{p.mesh, p.x, p.y};
        }
        out.action = Action::Pick;
        out.pickMode = kModeLink;
        break;
    case kModeMultiSelect:
        out.action = Action::Pick;
        out.pickMode = kModeMultiSelect;
        break;
    case kModePositionSelect:
        out.action = Action::SelectMarker;
        break;
    case kModeUnplaced:
        out.action = Action::Unplaced;
        out.unplaced = meshPositionOf(view.geometry(), point);
        break;
    default:
        break;
    }
    return out;
}

MoveOutcome MapPointer::moveTo(QPoint point, Viewport& view, const PointerStatusSources& sources) {
    MoveOutcome out;
    if (mode_.state == kModeCentre)
        out.cursor = MoveOutcome::Cursor::Cross;
    else if (mode_.state == kModeDrag)
        out.cursor = MoveOutcome::Cursor::PointingHand;
    if (!dragging_) {
        const int m = mode_.state;
        if ((m == kModeSection || m == kModePositionRegister || m == kModeLink ||
             m == kModeMultiSelect || m == kModeUnplaced) &&
            sources.tablesOpen)
            out.status = pointerStatusText(view.geometry(), point, sources);
        if (view.zoomRectDragging()) {
            out.eraseZoomRect = zoomRectangle(view.zoomRectStart(), view.zoomRectEnd());
            out.drawZoomRect = zoomRectangle(view.zoomRectStart(), point);
            view.dragZoomRectangle(point);
        }
    } else if (point != dragStart_) {
        out.dragFrameOffset = point - dragStart_;
    }
    view.setPointerPosition(point);
    out.positionLabel = QString::asprintf("X:%d Y:%d", point.x(), point.y());
    return out;
}

ReleaseOutcome MapPointer::releaseAt(QPoint point, bool databaseOpen, Viewport& view) {
    using Action = ReleaseOutcome::Action;
    ReleaseOutcome out;
    if (!databaseOpen)
        return out;
    if (dragging_) {
        dragging_ = false;
        if (point == dragStart_) {
            out.action = Action::DragEnded;
            return out;
        }
        dragEnd_ = point;
        out.dragOffset = dragEnd_ - dragStart_;
        view.panByDrag(dragStart_, point);
        out.action = Action::Panned;
        return out;
    }
    if (view.zoomRectDragging())
        out.action = view.endZoomRectangle() ? Action::ZoomShown : Action::ZoomDropped;
    return out;
}

} // namespace m27
