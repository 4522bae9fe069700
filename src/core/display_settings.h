#pragma once

#include "core/font_entry.h"
#include "core/stored_color.h"

#include <array>

namespace m27 {

class IniFile;

// The display settings record: every colour, line width, font and layer
// switch of the map, from sections DSP_SET, DSP_MOD, FNT_SET and ZEV of the
// settings file. Every drawing layer reads it; the display settings window
// edits it.
//
// Fields bear the names of their keys, with these conventions:
// - Keys numbered from 0 or 1 are arrays indexed by that number: DR[0] ... DR[9]
//   are keys DR0 ... DR9; CHICHK[1] ... CHICHK[8] are keys CHICHK1 ... CHICHK8
//   and SSTCHK[1] ... SSTCHK[9] keys SSTCHK1 ... SSTCHK9 (element 0 unused).
// - A DSP_MOD switch that shares its name with a DSP_SET colour carries the
//   suffix _SW: WAT1 is the colour of area water, WAT1_SW its layer switch.
// - A font entry of FNT_SET carries its prefix and the suffix _FNT: KP_FNT is
//   the entry KPNAME, KPSIZE, KPCOLOR, KPSTYLE; CHI_FNT[n] has the prefix
//   "CHI" + n, SST_FNT[n] the prefix "SST" + n (element 0 unused).
//
// Line widths are in hundredths of a millimetre (25 is shown as 1 pt).
// A record built with DisplaySettings{} holds the display defaults.
struct DisplaySettings {
    // DSP_SET: colours, widths and the place-name level.
    StoredColor BGC = storedColor(255, 255, 224); // map background
    // Road display classes 0 to 9 (class 0 is not offered in the settings window).
    std::array<StoredColor, 10> DR = {storedColor(128, 128, 128), storedColor(0, 0, 255),
                                      storedColor(0, 0, 128),     storedColor(255, 0, 0),
                                      storedColor(255, 0, 255),   storedColor(0, 128, 0),
                                      storedColor(128, 128, 0),   storedColor(128, 0, 0),
                                      storedColor(128, 128, 128), storedColor(192, 192, 192)};
    int LINWID = 50;                               // road line width [1/100 mm]
    StoredColor WAT1 = storedColor(128, 255, 255); // area water
    StoredColor WAT2 = storedColor(128, 255, 255); // line water
    StoredColor KBD1 = storedColor(0, 0, 0);       // prefecture boundaries
    StoredColor KBD2 = storedColor(128, 128, 128); // municipal boundaries
    StoredColor RAIL = storedColor(0, 128, 192);   // railways
    StoredColor SST = storedColor(255, 255, 0);    // facility shapes
    StoredColor MESH = storedColor(255, 128, 0);   // mesh edges
    // Highlighting: true draws in the road class colour instead of the *COL colour.
    bool KKNCCHK = true; // the picked section
    StoredColor KKNCOL = storedColor(255, 0, 0);
    int KKNWID = 125;     // [1/100 mm]
    bool RSNCCHK = false; // the sections of the same route
    StoredColor RSNCOL = storedColor(209, 170, 255);
    int RSNWID = 100;
    bool TRFCCHK = true; // the basic sections of the traffic observation point
    StoredColor TRFCOL = storedColor(255, 0, 128);
    int TRFWID = 100;
    bool CNTCCHK = true; // the connected basic sections
    StoredColor CNTCOL = storedColor(255, 0, 128);
    int CNTWID = 75;
    int CHILVL = 0; // place-name level: 0 follows the scale, 1 to 5 a fixed level

    // DSP_MOD: layer switches.
    bool WAT_Base = true;             // water group
    bool WAT1_SW = true;              // area water
    bool WAT2_SW = false;             // line water
    bool KBD_Base = true;             // boundary group
    bool KBD1_SW = true;              // prefecture boundaries
    bool KBD2_SW = false;             // municipal boundaries
    bool OTHCHK_Base = false;         // "other" group
    bool KPCHK = false;               // kilometre posts
    bool CRSCHK = false;              // intersection names
    bool RAIL_SW = false;             // railways
    bool SST_SW = false;              // facility shapes
    bool MESH_SW = false;             // mesh edges
    bool MIKYO = false;               // roads not yet in service
    bool PROTP = false;               // position markers
    bool PROTN = false;               // position names
    bool POLYP = false;               // polygons
    bool POLYN = false;               // polygon names
    bool RSNCHK = false;              // highlight the same route
    bool TRFCHK = false;              // highlight the traffic observation point's sections
    bool CNTCHK = false;              // highlight the connected basic sections
    bool CENCHK = true;               // census labels in the road class colour
    bool CHICHK_Base = false;         // place-name group
    std::array<bool, 9> CHICHK = {};  // [1] ... [8] place-name kinds
    bool SSTCHK_Base = false;         // facility-name group
    std::array<bool, 10> SSTCHK = {}; // [1] ... [9] facility kinds
    bool NDPCHK = false;              // node points
    bool NDNCHK = false;              // node numbers
    // Web tile background, and the tile kind of each band of zoom levels
    // (1 standard, 2 pale, 3 photograph or blank map).
    bool CRIN = false;
    int CRIN18 = 1;
    int CRIN15 = 1;
    int CRIN12 = 1;
    int CRIN09 = 1;
    int CRIN05 = 1;

    // FNT_SET: fonts.
    FontEntry KP_FNT;                  // kilometre posts
    FontEntry CRS_FNT;                 // intersection names
    FontEntry CEN_FNT;                 // census labels
    std::array<FontEntry, 9> CHI_FNT;  // [1] ... [8] place-name kinds
    std::array<FontEntry, 10> SST_FNT; // [1] ... [9] facility kinds
    FontEntry NDN_FNT;                 // node numbers

    // ZEV: in-house options.
    bool CHKNoCEN = false;   // unassigned routes only
    bool CHKLINKIns = false; // colour added links
    bool CHKRSNNo = false;   // national road route numbers
    bool CHKMESH = false;    // second-mesh codes
    bool CHKCopy = false;    // copy the section when it is picked

    bool operator==(const DisplaySettings&) const = default;
};

inline constexpr int kPlaceNameKinds = 8; // CHICHK1 ... CHICHK8
inline constexpr int kFacilityKinds = 9;  // SSTCHK1 ... SSTCHK9

// Fills the display defaults record, from which every read of the display
// settings takes its defaults and which the "初期値" button copies.
void PROC_DSP_DEFAULT_SET(DisplaySettings& defaults);

// Reads sections DSP_SET, FNT_SET, DSP_MOD and ZEV, each value defaulting to
// the same field of `defaults`.
void readDisplaySettings(const IniFile& ini, DisplaySettings& display,
                         const DisplaySettings& defaults);

// Writes sections DSP_SET, DSP_MOD and FNT_SET in the order the display
// settings window has always saved them, and section ZEV only in in-house mode,
// so that an ordinary user's save leaves the in-house options as they were.
void writeDisplaySettings(IniFile& ini, const DisplaySettings& display, bool inHouseMode);

} // namespace m27
