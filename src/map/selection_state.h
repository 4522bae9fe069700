#pragma once

#include "map/link_buffer.h"

#include <QString>

// What the main window knows about the current selection on the map: which
// highlights are on the image (each one means the saved image must be put
// back before anything else is drawn over it) and which section is current
// for the data windows.
namespace m27 {

// `FindCEN`: the section last picked or located.
struct TPROC_ST {
    bool FLG = false; // a section is current
    QString O_THK;
    QString O_KKN;
    QString SCT_NO;     // the current basic section
    QString H22_SCT_NO; // the FY2010 number a search found

    // What a pick on the map does before it looks: nothing is current.
    void clearForPick() {
        FLG = false;
        O_THK.clear();
        O_KKN.clear();
        SCT_NO.clear();
    }
};

struct SelectionState {
    bool KUKAN_SELECTED = false; // a section, unit, link or connection highlight is shown
    bool ROSEN_SELECTED = false; // a route highlight is shown
    bool MULTI_KUKAN_SELECTED = false;
    bool PROT_SELECTED = false;
    TPROC_ST FindCEN;
    // The picked DRM link: only M2, LinkNo and SCT_NO are filled.
    D_DR SELECT_DR;

    bool anyHighlight() const { return KUKAN_SELECTED || ROSEN_SELECTED || PROT_SELECTED; }
};

// Pick mode `PROC_ST` and the section kind it picks, `SELECT_KKN_ID`.
struct PickMode {
    int PROC_ST = 0;
    int SELECT_KKN_ID = 1; // 1 basic section, 2-4 survey units, 5 DRM link, 0 none
};

// PROC_ST values.
inline constexpr int kModeSection = 0; // also 2 while a pick of it runs
inline constexpr int kModeProtRegister = 2;
inline constexpr int kModeLink = 3;
inline constexpr int kModeMultiSelect = 4;
inline constexpr int kModeProtSelect = 5;
inline constexpr int kModeUnplaced = 11;
inline constexpr int kModeCentre = 88;
inline constexpr int kModeDrag = 99;

} // namespace m27
