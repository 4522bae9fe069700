#pragma once

#include "core/stored_color.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

// The settings of the windows, one record per section of the settings file.
// The settings are read into these records; each window takes its values from
// its record when it is created or first shown, and puts its current values
// back before the settings are saved.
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
    int width = 1024;
    int height = 768;
    int top = 0;
    int left = 0;
    bool maximized = false;
    qint64 originX = 0; // view origin, world coordinate
    qint64 originY = 0;
    qint64 scaleDenominator = 20000;
    int minScale = 2500;                                       // read only
    qint64 maxScale = 12000000;                                // read only
    int panelWidth = 200;                                      // width of the data panel PNLDAT
    StoredColor labelBackgroundColor = storedColor(0, 128, 0); // read only: value label background
    StoredColor labelTextColor = storedColor(255, 255, 255);   // read only: value label text

    bool operator==(const MainWindowSettings&) const = default;
};

// Save: the check boxes of the main window, all off by default. The five
// road boxes come first.
struct CheckBoxSettings {
    bool expressways = false;
    bool nationalRoads = false;
    bool majorLocalRoads = false;
    bool prefecturalRoads = false; // and municipal roads
    bool otherRoads = false;
    bool sectionNumbers = false;  // label sections with their numbers
    bool trafficVolumes = false;  // label sections with traffic volumes
    bool measuredOnly = false;    // traffic volumes: measured values only
    bool sectionEnds2010 = false; // mark the FY2010 section ends
    bool sectionEnds = false;     // mark the section ends
    bool sectionListShown = false;
    bool sectionDetailShown = false;
    bool correspondenceTableShown = false;
    bool sectionListInFront = false;
    bool sectionDetailInFront = false;

    bool operator==(const CheckBoxSettings&) const = default;
};

// FM_KKN: the section list.
struct SectionListSettings {
    int maxItems = 10; // read only, at most kMaxListItems
    int width = 317;
    int height = 500;
    std::optional<int> top; // centred when not stored
    std::optional<int> left;
    int prefectureIndex = 0; // in the prefecture choice
    int roadKindIndex = 0;   // in the road kind choice
    QString routeNumber = QStringLiteral("0");
    bool confirmMoveOutsideView = false; // ask before moving to a section outside the view

    bool operator==(const SectionListSettings&) const = default;
};

// FM_KKNDTIL: the section detail window.
struct SectionDetailSettings {
    std::optional<int> top;
    std::optional<int> left;

    bool operator==(const SectionDetailSettings&) const = default;
};

// FM_KKNMLTI: the multiple-selection window; without a stored size it keeps
// its designed size.
struct MultiSelectionSettings {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> top;
    std::optional<int> left;

    bool operator==(const MultiSelectionSettings&) const = default;
};

// FM_RSN: the route list.
struct RouteListSettings {
    int width = 317;
    int height = 500;
    std::optional<int> top;
    std::optional<int> left;
    bool narrowToFilter = false; // narrow the list to the filter
    int prefectureIndex = 0;
    int roadKindIndex = 0;
    QString routeNumber = QStringLiteral("0000");

    bool operator==(const RouteListSettings&) const = default;
};

// FM_RANK: the census-item rank window.
struct RankSettings {
    int maxItems = 10;        // read only, at most kMaxListItems
    int itemIndex = 0;        // in the item choice
    int widthOrColor = 0;     // ranks shown by 0 line width, 1 colour
    bool colorOthers = false; // colour values outside every class
    StoredColor othersColor = storedColor(192, 192, 192);
    // LEGEND: the corner of the map legend, 0 none, 1 top left, 2 top right,
    // 3 bottom left, 4 bottom right.
    int legendCorner = 3;

    bool operator==(const RankSettings&) const = default;
};

// DRM_RANK: the link-level rank window.
struct LinkRankSettings {
    int itemIndex = 0;
    int widthOrColor = 0;
    bool colorOthers = false;
    StoredColor othersColor = storedColor(192, 192, 192);

    bool operator==(const LinkRankSettings&) const = default;
};

// POLY_RANK: the polygon rank window.
struct PolygonRankSettings {
    int itemIndex = 0;
    bool colorOthers = false;
    StoredColor othersColor = storedColor(192, 192, 192);
    int transparency = 0; // [%]

    bool operator==(const PolygonRankSettings&) const = default;
};

// FM_SWDat: the data-label window.
struct DataLabelSettings {
    int upperItemIndex = 0; // item of the upper label
    int lowerItemIndex = 0; // item of the lower label

    bool operator==(const DataLabelSettings&) const = default;
};

// FM_AREA: the wide-area map.
struct AreaMapSettings {
    int regionIndex = 0;      // in the region choice
    bool hideAtStart = false; // do not show the wide-area map at start

    bool operator==(const AreaMapSettings&) const = default;
};

// DRM_TBL: the correspondence table window.
struct CorrespondenceTableSettings {
    int width = 317;
    int height = 500;
    std::optional<int> top;
    std::optional<int> left;

    bool operator==(const CorrespondenceTableSettings&) const = default;
};

// DRM_LINKINF: the link information window. Its size is written but never
// read back.
struct LinkInfoSettings {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> top;
    std::optional<int> left;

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

// A window size read from the settings: the default when it is no size, at
// most what the screen can show.
int windowSizeWithin(int value, int fallback, int screenSize);

// Makes the main window's stored values usable whatever the file said: sizes
// within the screen, a scale, its limits and the panel width that are no such
// things (zero, negative, limits the wrong way round) and an origin far off
// the mesh grid back to their defaults, and the scale within its limits.
void keepMainWindowSettingsSane(MainWindowSettings& map, QSize screen);

} // namespace m27
