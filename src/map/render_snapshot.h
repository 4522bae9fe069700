#pragma once

#include "core/display_settings.h"
#include "core/view_geometry.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>

// Everything a draw reads, taken as one plain value when the draw starts, so
// that a draw in progress works from one consistent set and the renderer
// never looks at a window.
namespace m27 {

// The switches of a rank window (census ranks or link ranks) that decide
// whether a drag pan may reuse the old image.
struct RankSwitches {
    bool CHK_Rank = false;
    int CB_Rank = -1;    // item index
    int CB_Rank_LC = -1; // colour or width mode index
    bool CHK_OTH = false;
    bool operator==(const RankSwitches&) const = default;
};

// `SET_SWDat`: the data-label rows of the draw, with the list positions that
// the unchanged test compares.
struct DataLabelSwitches {
    bool UP_CHK = false; // CHK_Show_UP
    int CB_Show_UP = -1;
    QString UP_ITEM;
    bool DW_CHK = false; // CHK_Show_DW
    int CB_Show_DW = -1;
    QString DW_ITEM;
    bool operator==(const DataLabelSwitches&) const = default;
};

struct RenderSnapshot {
    // View: world to image pixels. geometry.CRT_W x CRT_H is the image size.
    ViewGeometry geometry;
    qint64 Scale = 20000; // scale denominator
    int CRT_P = 96;       // [px per inch]
    QSize windowSize;     // main window [px]; a resize forbids a drag pan

    DisplaySettings display;

    // Side panel of the main window. CB_DR[1] ... CB_DR[5]; [0] unused.
    std::array<bool, 6> CB_DR = {false, true, true, true, true, true};
    bool CB_SCTNO = false;  // section numbers
    bool CB_SCTTRF = false; // traffic volumes under the numbers
    bool CB_TRFSVY = false; // measured volumes only
    bool CHK_H27OD = false; // section-end ticks
    int RG_ShowSCT = 0;     // 0 basic sections, 1 road condition, 2 traffic, 3 speed

    RankSwitches rank;     // TFM_Rank
    RankSwitches linkRank; // TFM_DRM_Rank
    DataLabelSwitches labels;

    // The route-plate table is open (route-table flag at start).
    bool routeTableOpen = false;

    // Drag pan: set by the pointer for the one redraw after a drag, and kept
    // by the caller only when FUNC_DSP_SAME holds (keepScaleForDraw). The
    // offset is end - start of the drag [px].
    bool keepScale = false;
    QPoint dragOffset;

    bool anyRoadGroup() const { return CB_DR[1] || CB_DR[2] || CB_DR[3] || CB_DR[4] || CB_DR[5]; }
    // Section kind shown, 1 to 4.
    int shownKind() const { return RG_ShowSCT + 1; }
};

// Whether nothing that a drag pan keeps from the last draw has changed since
// `last`: window size, road boxes, label and end boxes, the section kind when
// numbers or ends are shown, the rank windows and the data labels. The image
// size is not compared.
bool FUNC_DSP_SAME(const RenderSnapshot& now, const RenderSnapshot& last);

// The keep-scale flag stays set only while FUNC_DSP_SAME holds.
inline bool keepScaleForDraw(bool keepScale, const RenderSnapshot& now,
                             const RenderSnapshot& last) {
    return keepScale && FUNC_DSP_SAME(now, last);
}

} // namespace m27
