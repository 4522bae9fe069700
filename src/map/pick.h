#pragma once

#include "core/datum_table.h"
#include "core/mesh_tables.h"
#include "core/stored_color.h"
#include "core/view_geometry.h"
#include "map/link_spatial_index.h"
#include "map/selection_state.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The pointer on the map image, without the widget: pick modes, what a press,
// a move and a release do in each, the status texts of the pointer position,
// drag pan and the zoom rectangle. The widget turns the outcomes into
// painting, cursors and window calls.
namespace m27 {

class TableStore;
class Viewport;

// The mode buttons of the tool bar, one of them down.
enum class PickButton {
    Section,          // "基本区間"
    RoadCondition,    // "道路状況"
    TrafficVolume,    // "交通量"
    TravelSpeed,      // "旅行速度"
    MultipleSections, // "選択区間出力"
    PositionData,     // "位置データ"
    Link,             // "リンク"
    Unplaced,         // "未設定位置" (in-house)
    Drag,             // drag to move
    Centre,           // move to the centre
};

// The state a button sets (its tag).
int pickButtonTag(PickButton button);

inline const QString kPositionDataCaption = QStringLiteral("位置データ");
inline const QString kPositionRegisterCaption = QStringLiteral("位置/登録");
inline const QString kPositionSelectCaption = QStringLiteral("位置/選択");

// What a mode button asks of the windows.
struct ModeChange {
    bool ignored = false; // the multiple selection holds the mode
    // Put savedImage back (and the mesh grid over it): highlights and the zoom
    // rectangle leave the screen.
    bool restoreImage = false;
    QString positionCaption;          // caption of PositionData now
    bool closePositionWindow = false; // PositionDataWindow
    bool closeLinkInfo = false;       // LinkInfoWindow
    bool closeDetail = false;         // SectionDetailWindow
    bool closeSectionList = false;
    bool showMultiSelection = false; // MultiSelectionWindow
    bool closeUnplaced = false;      // UnplacedPositionsWindow, when visible
    bool showUnplaced = false;
    bool previousSectionEndsEnabled = false;
    // Info panel and detail window tabs: 1 all four, 2-4 only that kind's
    // tab (made active), 0 leave them.
    int tabsKind = 0;
};

// Where the status texts of the pointer come from. The datum lookup gives the
// rows of TBJGDM for a mesh; an empty lookup means the datum table is closed.
using DatumRowsLookup = std::function<QVector<DatumRow>(const QString& meshCode)>;
DatumRowsLookup datumRowsFromStore(const TableStore& store);

struct PointerStatusSources {
    bool tablesOpen = false; // the tables are open
    const MeshNameTable* meshNames = nullptr;
    DatumRowsLookup datumRows;
};

// Status bar panels 1 and 2 for a pointer position.
struct PointerStatus {
    QString meshPanel;   // mesh name, code and mesh-local position
    QString latLonPanel; // Tokyo datum, then world datum, in d:m:s
};
PointerStatus pointerStatusText(const ViewGeometry& g, QPoint point,
                                const PointerStatusSources& sources);

// The mesh under a pixel with the pixel's mesh-local position, truncated.
struct MeshPosition {
    QString mesh;
    qint64 x = 0;
    qint64 y = 0;
};
MeshPosition meshPositionOf(const ViewGeometry& g, QPoint point);

// `observationPoint`: the observation point recorded in in-house mode.
struct ObservationPoint {
    QString meshCode;
    qint64 x = 0;
    qint64 y = 0;
};

// The result of pickSegment: the picked record (0: none) and what the mode
// does with it.
struct LinkPick {
    NearestSegment nearest;
    QString meshCode;  // of the picked record
    QString node1;     // characters 1-4 of its linkNumber
    QString node2;     // characters 5-8
    QString sectionNo; // its section
    // Basic-section picks: the distinct section numbers nearer than
    // kPickCandidateRadius in text order, then an empty line, for the debug
    // memo. Empty for other kinds.
    QStringList memoLines;
    bool found() const { return nearest.found(); }
};

// pickSegment(X, Y) without the calls: the nearest recorded census segment to
// the pixel through the index of the last draw's buffer. Clears currentSection as a
// pick does. `g` is the view of the last draw.
LinkPick pickSegment(const LinkSpatialIndex& index, const LinkBuffer& buffer, const ViewGeometry& g,
                     QPoint point, int sectionKind, CurrentSection& currentSection);

// The zoom rectangle with corners a and b, as the widget draws it.
QRect zoomRectangle(QPoint a, QPoint b);

// A drag frame: the image filled with the background colour and the drag
// picture drawn with its top-left corner at `offset`.
void paintDragFrame(QImage& image, const QImage& dragPicture, QPoint offset,
                    StoredColor backgroundColor);

// Centring on a pixel: the origin that puts it in the middle of the image.
// True when the view changed (clear and redraw).
bool centreOnPoint(Viewport& view, QPoint point);

struct PressOutcome {
    enum class Action {
        Ignored,        // a draw runs
        ZoomStarted,    // a zoom rectangle is being dragged from the point
        DragStarted,    // copy the map image as the drag picture; move cursor
        DragRefused,    // window size differs from the last draw
        Centred,        // view moved: createBlankImage, drawMap
        Pick,           // run pickSegment, then act by pickMode
        RegisterMarker, // position data registration at the point
        SelectMarker,   // selectPositionMarker at the point
        Unplaced,       // write `unplaced` into UnplacedPositionsWindow
        None,
    };
    Action action = Action::None;
    // Put savedImage back, the mesh grid over it, and repaint, before the
    // action. The selection flags are already cleared.
    bool restoreImage = false;
    // Draw once more in exclusive-or mode (erases the shown rectangle).
    std::optional<QRect> eraseZoomRect;
    // Pick: the state under which the picked record is handed on (2
    // markPickedSection, 3 markPickedLink, 4 the multiple selection).
    int pickMode = 0;
    // Mode 3 with the in-house observation box: the point now recorded.
    std::optional<ObservationPoint> observation;
    MeshPosition unplaced;
};

struct MoveOutcome {
    enum class Cursor { Default, Cross, PointingHand };
    Cursor cursor = Cursor::Default;
    std::optional<PointerStatus> status;
    // Zoom rectangle while dragged: erase the old, draw the new (both in
    // exclusive-or mode, blue, 1 pixel).
    std::optional<QRect> eraseZoomRect;
    std::optional<QRect> drawZoomRect;
    // Drag pan: paint the drag frame with this offset (paintDragFrame).
    std::optional<QPoint> dragFrameOffset;
    QString positionLabel; // in-house label "X:%d Y:%d"
};

struct ReleaseOutcome {
    enum class Action {
        None,
        DragEnded,   // back to the normal cursor, no move
        Panned,      // normal cursor; redraw with keepScale and dragOffset
        ZoomShown,   // a rectangle is shown (zoomRectShown)
        ZoomDropped, // press and release on one point: no rectangle
    };
    Action action = Action::None;
    QPoint dragOffset; // end - start [px], for the redraw's snapshot
};

// The pick mode and the pointer's press-to-release state. The view state
// (origin, zoom rectangle, pointerPosition, keep-scale) lives in the Viewport it is
// given.
class MapPointer {
public:
    const PickMode& mode() const { return mode_; }
    PickButton downButton() const { return down_; }
    const QString& positionCaption() const { return positionCaption_; }
    bool dragging() const { return dragging_; }
    QPoint dragStart() const { return dragStart_; }

    // selectModeButton.
    ModeChange selectModeButton(PickButton button, Viewport& view);
    // The multiple-selection window closed: back to the basic-section mode.
    void leaveMultiSelection();

    // pressAt. `windowSize` is the main window's now, `lastDrawWindowSize`
    // that of the last draw's snapshot. `observationPointMode`: in-house mode with the
    // observation box checked.
    PressOutcome pressAt(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                         bool drawing, QSize windowSize, QSize lastDrawWindowSize, Viewport& view,
                         SelectionState& selection, bool observationPointMode = false);
    // moveTo. Status texts only when `sources` says the tables are open.
    MoveOutcome moveTo(QPoint point, Viewport& view, const PointerStatusSources& sources);
    // releaseAt; nothing while the database is closed. A pan moves the
    // view's origin and sets its keepScale; the caller clears keepScale after
    // the redraw.
    ReleaseOutcome releaseAt(QPoint point, bool databaseOpen, Viewport& view);

private:
    PickMode mode_;
    PickButton down_ = PickButton::Section;
    QString positionCaption_ = kPositionDataCaption;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint dragEnd_;
};

} // namespace m27
