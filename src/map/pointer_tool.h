#pragma once

#include "core/datum_table.h"
#include "core/mesh_tables.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

// The pick modes as tools: each mode is one class that says what a press, a
// move and a release on the map image do, which cursor the image shows and
// which hint its button gives. The owner (MapPointer) handles what every mode
// shares (a draw running, taking highlights and the zoom rectangle off, the
// right-button zoom rectangle, Ctrl and Shift) and hands the rest to the
// current tool. Tools work on the view and report outcomes; the windows turn
// the outcomes into painting and window calls.
namespace m27 {

class Viewport;
struct ModeChange;

// Where the status texts of the pointer come from. The datum lookup gives the
// rows of TBJGDM for a mesh; an empty lookup means the datum table is closed.
using DatumRowsLookup = std::function<QVector<DatumRow>(const QString& meshCode)>;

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

// The mesh under a pixel with the pixel's mesh-local position, truncated.
struct MeshPosition {
    QString mesh;
    qint64 x = 0;
    qint64 y = 0;
};

// `observationPoint`: the observation point recorded in in-house mode.
struct ObservationPoint {
    QString meshCode;
    qint64 x = 0;
    qint64 y = 0;
};

// What a pick hands the picked record to.
enum class PickTarget {
    Section,          // markPickedSection: a basic section or a survey unit
    Link,             // markPickedLink
    MultipleSections, // the multiple selection
};

struct PressOutcome {
    enum class Action {
        Ignored,        // a draw runs
        ZoomStarted,    // a zoom rectangle is being dragged from the point
        DragStarted,    // copy the map image as the drag picture; move cursor
        DragRefused,    // window size differs from the last draw
        Centred,        // view moved: createBlankImage, drawMap
        Pick,           // run pickSegment, then hand the record to pickTarget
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
    PickTarget pickTarget = PickTarget::Section; // of a Pick
    // A link pick with the in-house observation box: the point now recorded.
    std::optional<ObservationPoint> observation;
    MeshPosition unplaced;
};

struct MoveOutcome {
    Qt::CursorShape cursor = Qt::ArrowCursor; // the current tool's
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

// What a press knows besides the point and the view.
struct PressContext {
    QSize windowSize;                  // the main window's now
    QSize lastDrawWindowSize;          // the main window's at the last draw
    bool observationPointMode = false; // in-house mode with the observation box checked
};

// One pick mode.
class PointerTool {
public:
    virtual ~PointerTool() = default;

    // A left press that neither Ctrl nor Shift turned into a drag or a
    // centring; the owner has already taken highlights and the zoom
    // rectangle off.
    virtual PressOutcome press(QPoint point, const PressContext& context, Viewport& view) = 0;
    // The pointer moved while this tool is current, or while it holds the
    // pointer. The owner adds the zoom rectangle, the cursor and the label.
    virtual MoveOutcome move(QPoint point, const Viewport& view,
                             const PointerStatusSources& sources) = 0;
    // The button came up while this tool holds the pointer.
    virtual ReleaseOutcome release(QPoint point, Viewport& view) {
        Q_UNUSED(point);
        Q_UNUSED(view);
        return {};
    }
    // True from a press that this tool follows to its release (a drag).
    virtual bool holdsPointer() const { return false; }

    virtual Qt::CursorShape cursor() const { return Qt::ArrowCursor; }
    // The hint of the mode's button.
    virtual QString hint() const = 0;

    // The section kind the mode picks: 1 basic section, 2-4 survey units, 5
    // DRM link, 0 none.
    virtual int sectionKind() const { return 0; }
    // The multiple selection: picks collect sections and the highlights stay
    // on the image.
    virtual bool collectsSections() const { return false; }
    // What choosing this mode asks of the windows besides what every choice
    // does (windows to close or show).
    virtual void addWindowChanges(ModeChange& change) const { Q_UNUSED(change); }
};

} // namespace m27
