#pragma once

#include "core/font_entry.h"
#include "core/stored_color.h"

#include <array>

namespace m27 {

class IniFile;

inline constexpr int kPlaceNameKinds = 8; // CHICHK1 ... CHICHK8
inline constexpr int kFacilityKinds = 9;  // SSTCHK1 ... SSTCHK9

// The display settings record: every colour, line width, font and layer
// switch of the map, from sections DSP_SET, DSP_MOD, FNT_SET and ZEV of the
// settings file. Every drawing layer reads it; the display settings window
// edits it.
//
// Numbered keys are arrays from index 0: roadClassColors[n] is key DRn (0 to
// 9); the place-name and facility kinds count from 1, so kind k is at index
// k - 1: showPlaceNameKind[k - 1] and placeNameFonts[k - 1] are CHICHKk and font
// CHIk (k 1 to 8), showFacilityNameKind[k - 1] and facilityNameFonts[k - 1] are
// SSTCHKk and font SSTk (k 1 to 9). A DSP_MOD switch may share its key with a DSP_SET
// colour: key WAT1 is both areaWaterColor and showAreaWater.
//
// Line widths are in hundredths of a millimetre (25 is shown as 1 pt).
// A record built with DisplaySettings{} holds the display defaults.
struct DisplaySettings {
    // DSP_SET: colours, widths and the place-name level.
    StoredColor backgroundColor = storedColor(255, 255, 224); // map background
    // Road display classes 0 to 9 (class 0 is not offered in the settings window).
    std::array<StoredColor, 10> roadClassColors = {
        storedColor(128, 128, 128), storedColor(0, 0, 255),   storedColor(0, 0, 128),
        storedColor(255, 0, 0),     storedColor(255, 0, 255), storedColor(0, 128, 0),
        storedColor(128, 128, 0),   storedColor(128, 0, 0),   storedColor(128, 128, 128),
        storedColor(192, 192, 192)};
    int roadLineWidth = 50;                                          // road line width [1/100 mm]
    StoredColor areaWaterColor = storedColor(128, 255, 255);         // area water
    StoredColor lineWaterColor = storedColor(128, 255, 255);         // line water
    StoredColor prefectureBoundaryColor = storedColor(0, 0, 0);      // prefecture boundaries
    StoredColor municipalBoundaryColor = storedColor(128, 128, 128); // municipal boundaries
    StoredColor railwayColor = storedColor(0, 128, 192);             // railways
    StoredColor facilityColor = storedColor(255, 255, 0);            // facility shapes
    StoredColor meshEdgeColor = storedColor(255, 128, 0);            // mesh edges
    // Highlighting: true draws in the road class colour instead of the *COL colour.
    bool pickedInClassColor = true; // the picked section
    StoredColor pickedColor = storedColor(255, 0, 0);
    int pickedWidth = 125;          // [1/100 mm]
    bool routeInClassColor = false; // the sections of the same route
    StoredColor routeColor = storedColor(209, 170, 255);
    int routeWidth = 100;
    bool trafficPointInClassColor = true; // the basic sections of the traffic observation point
    StoredColor trafficPointColor = storedColor(255, 0, 128);
    int trafficPointWidth = 100;
    bool connectedInClassColor = true; // the connected basic sections
    StoredColor connectedColor = storedColor(255, 0, 128);
    int connectedWidth = 75;
    int placeNameLevel = 0; // place-name level: 0 follows the scale, 1 to 5 a fixed level

    // DSP_MOD: layer switches.
    bool showWater = true;                // water group
    bool showAreaWater = true;            // area water
    bool showLineWater = false;           // line water
    bool showBoundaries = true;           // boundary group
    bool showPrefectureBoundaries = true; // prefecture boundaries
    bool showMunicipalBoundaries = false; // municipal boundaries
    bool showOthers = false;              // "other" group
    bool showKilometrePosts = false;      // kilometre posts
    bool showIntersectionNames = false;   // intersection names
    bool showRailways = false;            // railways
    bool showFacilities = false;          // facility shapes
    bool showMeshEdges = false;           // mesh edges
    bool showRoadsNotInService = false;   // roads not yet in service
    bool showPositionMarkers = false;     // position markers
    bool showPositionNames = false;       // position names
    bool showPolygons = false;            // polygons
    bool showPolygonNames = false;        // polygon names
    bool highlightRoute = false;          // highlight the same route
    bool highlightTrafficPoint = false;   // highlight the traffic observation point's sections
    bool highlightConnected = false;      // highlight the connected basic sections
    bool censusLabelsInClassColor = true; // census labels in the road class colour
    bool showPlaceNames = false;          // place-name group
    std::array<bool, kPlaceNameKinds> showPlaceNameKind = {};   // kind k at [k - 1]
    bool showFacilityNames = false;                             // facility-name group
    std::array<bool, kFacilityKinds> showFacilityNameKind = {}; // kind k at [k - 1]
    bool showNodePoints = false;                                // node points
    bool showNodeNumbers = false;                               // node numbers
    // Web tile background, and the tile kind of each band of zoom levels
    // (1 standard, 2 pale, 3 photograph or blank map).
    bool showWebTiles = false;
    int tileKindZoom18 = 1;
    int tileKindZoom15 = 1;
    int tileKindZoom12 = 1;
    int tileKindZoom09 = 1;
    int tileKindZoom05 = 1;

    // FNT_SET: fonts.
    FontEntry kilometrePostFont;                             // kilometre posts
    FontEntry intersectionNameFont;                          // intersection names
    FontEntry censusLabelFont;                               // census labels
    std::array<FontEntry, kPlaceNameKinds> placeNameFonts;   // kind k at [k - 1]
    std::array<FontEntry, kFacilityKinds> facilityNameFonts; // kind k at [k - 1]
    FontEntry nodeNumberFont;                                // node numbers

    // ZEV: in-house options.
    bool unassignedRoutesOnly = false;     // unassigned routes only
    bool colorAddedLinks = false;          // colour added links
    bool showNationalRouteNumbers = false; // national road route numbers
    bool showMeshCodes = false;            // second-mesh codes
    bool copySectionOnPick = false;        // copy the section when it is picked

    bool operator==(const DisplaySettings&) const = default;
};

// Fills the display defaults record, from which every read of the display
// settings takes its defaults and which the "初期値" button copies.
void fillDisplayDefaults(DisplaySettings& defaults);

// Reads sections DSP_SET, FNT_SET, DSP_MOD and ZEV, each value defaulting to
// the same field of `defaults`.
void readDisplaySettings(const IniFile& ini, DisplaySettings& display,
                         const DisplaySettings& defaults);

// Writes sections DSP_SET, DSP_MOD and FNT_SET in the order the display
// settings window has always saved them, and section ZEV only in in-house mode,
// so that an ordinary user's save leaves the in-house options as they were.
void writeDisplaySettings(IniFile& ini, const DisplaySettings& display, bool inHouseMode);

} // namespace m27
