#pragma once

#include "core/stored_color.h"
#include "core/view_geometry.h"
#include "map/centre_tool.h"
#include "map/link_spatial_index.h"
#include "map/move_tool.h"
#include "map/pointer_tool.h"
#include "map/selection_state.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

// The pointer on the map image, without the widget: the mode buttons, the
// owner of the current pointer tool, the status texts of the pointer
// position, picking, drag pan and the zoom rectangle. The widget turns the
// outcomes into painting, cursors and window calls.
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

// The tool a mode button chooses; `positionSelect` picks the selecting
// position-data mode over the registering one.
std::unique_ptr<PointerTool> makePointerTool(PickButton button, bool positionSelect = false);

DatumRowsLookup datumRowsFromStore(const TableStore& store);

PointerStatus pointerStatusText(const ViewGeometry& g, QPoint point,
                                const PointerStatusSources& sources);

MeshPosition meshPositionOf(const ViewGeometry& g, QPoint point);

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

// The pick mode and the pointer's press-to-release state. The view state
// (origin, zoom rectangle, pointerPosition, keep-scale) lives in the Viewport it is
// given. What every mode shares is done here; the rest is the current tool's.
class MapPointer {
public:
    MapPointer();
    ~MapPointer();
    MapPointer(const MapPointer&) = delete;
    MapPointer& operator=(const MapPointer&) = delete;

    const PointerTool& tool() const { return *tool_; }
    // What the highlighter is told of the mode.
    PickMode pickMode() const { return {tool_->sectionKind(), tool_->collectsSections()}; }
    PickButton downButton() const { return down_; }
    const QString& positionCaption() const { return positionCaption_; }
    // A drag pan runs (from its press to its release).
    bool dragging() const;

    // selectModeButton.
    ModeChange selectModeButton(PickButton button, Viewport& view);
    // The multiple-selection window closed: back to the basic-section mode.
    void leaveMultiSelection();

    // pressAt. `windowSize` is the main window's now, `lastDrawWindowSize`
    // that of the last draw's snapshot. `observationPointMode`: in-house mode with the
    // observation box checked. Ctrl drags and Shift centres in the pick modes.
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
    // The tool that follows the pointer from its press to its release, if any.
    PointerTool* holder();

    MoveTool ctrlDrag_;      // a Ctrl press
    CentreTool shiftCentre_; // a Shift press
    std::unique_ptr<PointerTool> tool_;
    PickButton down_ = PickButton::Section;
    QString positionCaption_ = kPositionDataCaption;
};

} // namespace m27
