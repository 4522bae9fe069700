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
    case PickButton::SPB_SCT:
    case PickButton::SPB_DOR:
    case PickButton::SPB_TRF:
    case PickButton::SPB_SPD:
        return kModeSection;
    case PickButton::SPB_KKNMLTI:
        return kModeMultiSelect;
    case PickButton::SPB_Prot:
        return kModeProtRegister;
    case PickButton::SPB_LINK:
        return kModeLink;
    case PickButton::SPB_UnPos:
        return kModeUnplaced;
    case PickButton::SPB_Move:
        return kModeDrag;
    case PickButton::SPBB_Center:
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
    const qint64 worldX = g.CrtToDRM_X(point.x());
    const qint64 worldY = g.CrtToDRM_Y(point.y());
    p.mesh = g.CrtToDRM2M(point.x(), point.y());
    qint64 west = 0;
    qint64 south = 0;
    OFF_SETXY(p.mesh, west, south);
    p.x = worldX - west;
    p.y = worldY - south;
    return p;
}

PointerStatus pointerStatusText(const ViewGeometry& g, QPoint point,
                                const PointerStatusSources& sources) {
    PointerStatus status;
    const double worldX = double(g.CrtToDRM_X(point.x()));
    const double worldY = double(g.CrtToDRM_Y(point.y()));
    const MeshPosition local = meshPositionOf(g, point);
    const QString name =
        sources.meshNames ? sources.meshNames->FUNC_M2_NAME(local.mesh) : QString();
    status.panel1 = name + QStringLiteral("  ") +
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
    status.panel2 = text;
    return status;
}

LinkPick LinkSelect(const LinkSpatialIndex& index, const LinkBuffer& buffer, const ViewGeometry& g,
                    QPoint point, int SELECT_KKN_ID, TPROC_ST& FindCEN) {
    LinkPick pick;
    const double px = double(g.CrtToDRM_X(point.x()));
    const double py = double(g.CrtToDRM_Y(point.y()));
    pick.nearest = index.nearest(px, py);
    FindCEN.clearForPick();
    if (SELECT_KKN_ID == 1) {
        QStringList numbers;
        for (const SegmentHit& hit : index.within(px, py, kPickCandidateRadius))
            numbers.append(buffer[hit.index].SCT_NO.toString());
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        pick.memoLines = numbers;
        pick.memoLines.append(QString());
    }
    if (pick.found()) {
        const D_DR& r = buffer[pick.nearest.index];
        const QString link = r.LinkNo.toString();
        pick.M2 = r.M2.toString();
        pick.node1 = link.left(4);
        pick.node2 = link.mid(4, 4);
        pick.SCT_NO = r.SCT_NO.toString();
    }
    return pick;
}

QRect zoomRectangle(QPoint a, QPoint b) {
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

void paintDragFrame(QImage& image, const QImage& dragPicture, QPoint offset, StoredColor BGC) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), colorOf(BGC));
    painter.drawImage(offset, dragPicture);
}

bool centreOnPoint(Viewport& view, QPoint point) {
    if (!(view.X_SET > 0) || !(view.Y_SET > 0))
        return false;
    const double halfW = double(view.CRT_W) / 2;
    const double halfH = double(view.CRT_H) / 2;
    view.Origin_X = FUNC_ROUND(double(view.Origin_X) + (point.x() - halfW) / view.X_SET);
    view.Origin_Y =
        FUNC_ROUND(double(view.Origin_Y) + ((double(view.CRT_H) - point.y()) - halfH) / view.Y_SET);
    return true;
}

ModeChange MapPointer::SPB_LINKClick(PickButton button, Viewport& view) {
    ModeChange change;
    if (mode_.PROC_ST == kModeMultiSelect && down_ == PickButton::SPB_KKNMLTI) {
        change.ignored = true;
        change.protCaption = protCaption_;
        return change;
    }
    view.ZM_Select = false;
    view.Zm_Switch = false;
    change.restoreImage = true;

    mode_.PROC_ST = pickButtonTag(button);
    if (button == PickButton::SPB_Prot) {
        if (protCaption_ == kProtRegisterCaption) {
            protCaption_ = kProtSelectCaption;
            mode_.PROC_ST = kModeProtSelect;
        } else {
            protCaption_ = kProtRegisterCaption;
            change.closeProtWindow = true;
        }
    } else {
        protCaption_ = kProtCaption;
    }
    change.protCaption = protCaption_;

    switch (mode_.PROC_ST) {
    case kModeSection:
        change.closeLinkInfo = true;
        break;
    case kModeProtRegister:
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
    case PickButton::SPB_SCT:
        mode_.SELECT_KKN_ID = 1;
        break;
    case PickButton::SPB_DOR:
        mode_.SELECT_KKN_ID = 2;
        break;
    case PickButton::SPB_TRF:
        mode_.SELECT_KKN_ID = 3;
        break;
    case PickButton::SPB_SPD:
        mode_.SELECT_KKN_ID = 4;
        break;
    case PickButton::SPB_LINK:
        mode_.SELECT_KKN_ID = 5;
        break;
    case PickButton::SPB_KKNMLTI:
        mode_.SELECT_KKN_ID = 1;
        break;
    default:
        mode_.SELECT_KKN_ID = 0;
        break;
    }
    change.CHK_H22OD_enabled = mode_.SELECT_KKN_ID == 1;
    change.tabsKind =
        (mode_.SELECT_KKN_ID >= 1 && mode_.SELECT_KKN_ID <= 4) ? mode_.SELECT_KKN_ID : 0;
    return change;
}

void MapPointer::leaveMultiSelection() {
    if (down_ == PickButton::SPB_KKNMLTI) {
        down_ = PickButton::SPB_SCT;
        mode_.SELECT_KKN_ID = 1;
    }
    mode_.PROC_ST = kModeSection;
}

PressOutcome MapPointer::Image1MouseDown(QPoint point, Qt::MouseButton button,
                                         Qt::KeyboardModifiers modifiers, bool drawing,
                                         QSize windowSize, QSize lastDrawWindowSize, Viewport& view,
                                         SelectionState& selection, bool knskpit) {
    using Action = PressOutcome::Action;
    PressOutcome out;
    if (drawing) {
        out.action = Action::Ignored;
        return out;
    }
    if ((selection.anyHighlight() && mode_.PROC_ST != kModeMultiSelect) ||
        (view.Zm_Switch && !view.ZM_Select) || selection.MULTI_KUKAN_SELECTED) {
        out.restoreImage = true;
        selection.KUKAN_SELECTED = false;
        selection.ROSEN_SELECTED = false;
        selection.PROT_SELECTED = false;
    }
    if (view.ZM_Select) {
        // The restored image holds no rectangle; erasing it by exclusive-or
        // would draw it again.
        if (!out.restoreImage)
            out.eraseZoomRect = zoomRectangle(view.Init, view.Old);
        view.ZM_Select = false;
    }
    if (button != Qt::LeftButton) {
        view.Init = view.Old = point;
        view.Zm_Switch = true;
        out.action = Action::ZoomStarted;
        return out;
    }
    if ((modifiers & Qt::ControlModifier) || mode_.PROC_ST == kModeDrag) {
        if (windowSize != lastDrawWindowSize) {
            out.action = Action::DragRefused;
            return out;
        }
        dragStart_ = point;
        dragging_ = true;
        out.action = Action::DragStarted;
        return out;
    }
    if ((modifiers & Qt::ShiftModifier) || mode_.PROC_ST == kModeCentre) {
        out.action = centreOnPoint(view, point) ? Action::Centred : Action::None;
        return out;
    }
    switch (mode_.PROC_ST) {
    case kModeSection:
        out.action = Action::Pick;
        out.pickMode = kModeProtRegister; // a section pick runs as mode 2
        break;
    case kModeProtRegister:
        out.action = Action::RegisterMarker;
        break;
    case kModeLink:
        if (knskpit) {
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
    case kModeProtSelect:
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

MoveOutcome MapPointer::Image1MouseMove(QPoint point, Viewport& view,
                                        const PointerStatusSources& sources) {
    MoveOutcome out;
    if (mode_.PROC_ST == kModeCentre)
        out.cursor = MoveOutcome::Cursor::Cross;
    else if (mode_.PROC_ST == kModeDrag)
        out.cursor = MoveOutcome::Cursor::PointingHand;
    if (!dragging_) {
        const int m = mode_.PROC_ST;
        if ((m == kModeSection || m == kModeProtRegister || m == kModeLink ||
             m == kModeMultiSelect || m == kModeUnplaced) &&
            sources.DB_OPEN_STATUS)
            out.status = pointerStatusText(view.geometry(), point, sources);
        if (view.Zm_Switch) {
            out.eraseZoomRect = zoomRectangle(view.Init, view.Old);
            out.drawZoomRect = zoomRectangle(view.Init, point);
            view.Old = point;
        }
    } else if (point != dragStart_) {
        out.dragFrameOffset = point - dragStart_;
    }
    view.IMG_Move = point;
    out.LBL_ImgPos = QString::asprintf("X:%d Y:%d", point.x(), point.y());
    return out;
}

ReleaseOutcome MapPointer::Image1MouseUp(QPoint point, bool databaseOpen, Viewport& view) {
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
        if (view.X_SET > 0 && view.Y_SET > 0) {
            view.Origin_X =
                FUNC_ROUND(double(view.Origin_X) + (dragStart_.x() - point.x()) / view.X_SET);
            view.Origin_Y =
                FUNC_ROUND(double(view.Origin_Y) + (point.y() - dragStart_.y()) / view.Y_SET);
        }
        view.keepScale = true;
        out.action = Action::Panned;
        return out;
    }
    if (view.Zm_Switch) {
        view.Zm_Switch = false;
        view.ZM_Select = view.Init != view.Old;
        out.action = view.ZM_Select ? Action::ZoomShown : Action::ZoomDropped;
    }
    return out;
}

} // namespace m27
