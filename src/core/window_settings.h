#pragma once

#include "core/stored_color.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

// The settings of the windows, one record per section of the settings file.
// The settings are read into these records; each window takes its values from
// its record when it is created or first shown, and puts its current values
// back before the settings are saved. Fields bear the names of their keys.
//
// A position or size that is not known (std::nullopt) is not written, so the
// file keeps what it had: a window that was never created loses nothing.
namespace m27 {

// The most items the section list may show and the most rank classes that may
// be entered; a larger MAX in the settings file is taken as this.
inline constexpr int kMaxListItems = 20;

// FM_MAP: the main window. Top and Left are the normal-state position even
// while the window is maximised.
struct MainWindowSettings {
    int Width = 1024;
    int Height = 768;
    int Top = 0;
    int Left = 0;
    bool WinS = false; // maximised
    qint64 Ori_X = 0;  // view origin, world coordinate
    qint64 Ori_Y = 0;
    qint64 Scale = 20000;
    int MINS = 2500;                                // read only
    qint64 MAXS = 12000000;                         // read only
    int PNLWID = 200;                               // width of the data panel PNLDAT
    StoredColor BKCOL = storedColor(0, 128, 0);     // read only: value label background
    StoredColor FTCOL = storedColor(255, 255, 255); // read only: value label text

    bool operator==(const MainWindowSettings&) const = default;
};

// Save: the check boxes of the main window, all off by default.
struct SaveSettings {
    bool DRA = false;     // CB_DR1 expressways
    bool DRB = false;     // CB_DR2 national roads
    bool DRC = false;     // CB_DR3 major local roads
    bool DRD = false;     // CB_DR4 prefectural and municipal roads
    bool DRE = false;     // CB_DR5 other roads
    bool SCTNO = false;   // CB_SCTNO section numbers
    bool SCTTRF = false;  // CB_SCTTRF traffic volumes
    bool TRFSVY = false;  // CB_TRFSVY measured values only
    bool H22OD = false;   // CHK_H22OD FY2010 section ends
    bool H27OD = false;   // CHK_H27OD section ends
    bool RSNC = false;    // CB_RSN section list shown
    bool SCTC = false;    // CB_SCT section detail window shown
    bool TBLC = false;    // CHK_DRMTBL correspondence table shown
    bool SCRLIST = false; // CHK_SCR_List section list in front
    bool SCRDTIL = false; // CHK_SCR_Dtil section detail window in front

    bool operator==(const SaveSettings&) const = default;
};

// FM_KKN: the section list.
struct SectionListSettings {
    int MAX = 10; // read only, at most kMaxListItems
    int WIDTH = 317;
    int HEIGHT = 500;
    std::optional<int> TOP; // centred when not stored
    std::optional<int> LEFT;
    int PREF = 0; // index of CB_PREF
    int DR = 0;   // index of CB_DR
    QString RSN = QStringLiteral("0");
    bool CHKMSG = false; // ask before moving to a section outside the view

    bool operator==(const SectionListSettings&) const = default;
};

// FM_KKNDTIL: the section detail window.
struct SectionDetailSettings {
    std::optional<int> TOP;
    std::optional<int> LEFT;

    bool operator==(const SectionDetailSettings&) const = default;
};

// FM_KKNMLTI: the multiple-selection window; without a stored size it keeps
// its designed size.
struct MultiSelectionSettings {
    std::optional<int> WIDTH;
    std::optional<int> HEIGHT;
    std::optional<int> TOP;
    std::optional<int> LEFT;

    bool operator==(const MultiSelectionSettings&) const = default;
};

// FM_RSN: the route list.
struct RouteListSettings {
    int WIDTH = 317;
    int HEIGHT = 500;
    std::optional<int> TOP;
    std::optional<int> LEFT;
    bool CHK = false; // CHK_LIMIT
    int PREF = 0;
    int DR = 0;
    QString RSN = QStringLiteral("0000");

    bool operator==(const RouteListSettings&) const = default;
};

// FM_RANK: the census-item rank window.
struct RankSettings {
    int MAX = 10;       // read only, at most kMaxListItems
    int ITEM = 0;       // index of CB_Rank
    int LC = 0;         // index of CB_Rank_LC: 0 line width, 1 colour
    bool SWCHK = false; // CHK_OTH: colour values outside every class
    StoredColor SWCOL = storedColor(192, 192, 192);

    bool operator==(const RankSettings&) const = default;
};

// DRM_RANK: the link-level rank window.
struct LinkRankSettings {
    int ITEM = 0;
    int LC = 0;
    bool SWCHK = false;
    StoredColor SWCOL = storedColor(192, 192, 192);

    bool operator==(const LinkRankSettings&) const = default;
};

// POLY_RANK: the polygon rank window.
struct PolygonRankSettings {
    int ITEM = 0;
    bool SWCHK = false;
    StoredColor SWCOL = storedColor(192, 192, 192);
    int PERMEATE = 0; // OTH_Permeate, transparency [%]

    bool operator==(const PolygonRankSettings&) const = default;
};

// FM_SWDat: the data-label window.
struct DataLabelSettings {
    int ITEMUP = 0; // index of CB_Show_UP
    int ITEMDW = 0; // index of CB_Show_DW

    bool operator==(const DataLabelSettings&) const = default;
};

// FM_AREA: the wide-area map.
struct AreaMapSettings {
    int CSI = 0;      // index of RG_CSI
    bool CHK = false; // CHK_StartShow: do not show the wide-area map at start

    bool operator==(const AreaMapSettings&) const = default;
};

// DRM_TBL: the correspondence table window.
struct CorrespondenceTableSettings {
    int WIDTH = 317;
    int HEIGHT = 500;
    std::optional<int> TOP;
    std::optional<int> LEFT;

    bool operator==(const CorrespondenceTableSettings&) const = default;
};

// DRM_LINKINF: the link information window. Its size is written but never
// read back.
struct LinkInfoSettings {
    std::optional<int> WIDTH;
    std::optional<int> HEIGHT;
    std::optional<int> TOP;
    std::optional<int> LEFT;

    bool operator==(const LinkInfoSettings&) const = default;
};

// Keeps one coordinate of a window on the screen: a negative position becomes
// 0, and a window reaching past the screen's end is moved back so that its far
// edge meets it (but never past 0, so that a window larger than the screen
// keeps its title bar reachable).
int keepOnScreen(int position, int size, int screenSize);

// Position (x = left, y = top) of a list or auxiliary window: a missing
// coordinate is centred, (screen - window) / 2, then both are kept on the
// screen.
QPoint placeWindow(QSize screen, QSize window, std::optional<int> left, std::optional<int> top);

// Default position of the main window: screen / 2 - window / 2 in each
// direction, each halved on its own; not kept on the screen.
QPoint centredMainWindowPosition(QSize screen, QSize window);

} // namespace m27
