#pragma once

#include "core/display_settings.h"
#include "core/view_geometry.h"
#include "map/polygon_rank_set.h"
#include "map/rank_set.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <algorithm>
#include <array>

// Everything a draw reads, taken as one plain value when the draw starts, so
// that a draw in progress works from one consistent set and the renderer
// never looks at a window.
namespace m27 {

// The switches of a rank window (census ranks or link ranks) that decide
// whether a drag pan may reuse the old image.
struct RankSwitches {
    bool showMap = false;
    int itemIndex = -1;  // item index
    int styleIndex = -1; // colour or width mode index
    bool showOthers = false;
    bool operator==(const RankSwitches&) const = default;
};

// `DataLabelSwitches`: the data-label rows of the draw, with the list positions that
// the unchanged test compares.
struct DataLabelSwitches {
    bool upperShown = false; // upperLabelBox
    int upperItemIndex = -1;
    QString upperItem;
    bool lowerShown = false; // lowerLabelBox
    int lowerItemIndex = -1;
    QString lowerItem;
    bool operator==(const DataLabelSwitches&) const = default;
};

// The corner of the map that holds the legend of a rank map.
enum class LegendCorner { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4 };

struct RenderSnapshot {
    // View: world to image pixels. geometry.imageWidth x imageHeight is the image size.
    ViewGeometry geometry;
    qint64 scaleDenominator = 20000; // scale denominator
    int dpi = 96;                    // [px per inch]
    QSize windowSize;                // main window [px]; a resize forbids a drag pan
    // Set when the map goes onto a printed page: the layers then draw their
    // print forms (sizes from the printer's resolution, dash-dotted
    // boundaries, no polygons) and record no segments for the pointer.
    bool printing = false;
    int screenDpi = 96; // [px per inch] of the screen, for the print sizes that follow it

    DisplaySettings display;

    // Side panel of the main window: road groups 1 to 5 at [0] ... [4].
    std::array<bool, 5> roadGroups = {true, true, true, true, true};
    bool sectionNumbers = false;  // section numbers
    bool trafficVolumes = false;  // traffic volumes under the numbers
    bool measuredOnly = false;    // measured volumes only
    bool sectionEndTicks = false; // section-end ticks
    int shownSectionKind = 0;     // 0 basic sections, 1 road condition, 2 traffic, 3 speed

    RankSwitches rank; // RankWindow
    RankSet rankSet;   // the classes of the rank map; read while rank.showMap
    // Where the rank map's legend goes, while rank.showMap.
    LegendCorner legendCorner = LegendCorner::BottomLeft;
    RankSwitches linkRank; // LinkRankWindow
    RankSet linkRankSet;   // the classes of the link rank map; read while linkRank.showMap
    // The polygon rank map (PolygonRankWindow): polygons take their class's
    // look instead of their own.
    bool polygonRankShown = false;
    PolygonRankSet polygonRankSet; // read while polygonRankShown
    DataLabelSwitches labels;

    // The route-plate table is open (route-table flag at start).
    bool routeTableOpen = false;

    // Drag pan: set by the pointer for the one redraw after a drag, and kept
    // by the caller only when displayUnchanged holds (keepScaleForDraw). The
    // offset is end - start of the drag [px].
    bool keepScale = false;
    QPoint dragOffset;

    bool anyRoadGroup() const {
        return std::find(roadGroups.begin(), roadGroups.end(), true) != roadGroups.end();
    }
    // Section kind shown, 1 to 4.
    int shownKind() const { return shownSectionKind + 1; }
};

// Whether nothing that a drag pan keeps from the last draw has changed since
// `last`: window size, road boxes, label and end boxes, the section kind when
// numbers or ends are shown, the rank windows and the data labels. The image
// size is not compared.
bool displayUnchanged(const RenderSnapshot& now, const RenderSnapshot& last);

// The keep-scale flag stays set only while displayUnchanged holds.
inline bool keepScaleForDraw(bool keepScale, const RenderSnapshot& now,
                             const RenderSnapshot& last) {
    return keepScale && displayUnchanged(now, last);
}

} // namespace m27
