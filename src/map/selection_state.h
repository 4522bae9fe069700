#pragma once

#include "map/link_buffer.h"

#include <QString>

// What the main window knows about the current selection on the map: which
// highlights are on the image (each one means the saved image must be put
// back before anything else is drawn over it) and which section is current
// for the data windows.
namespace m27 {

// `currentSection`: the section last picked or located.
struct CurrentSection {
    bool valid = false; // a section is current
    QString unitAreaCode;
    QString unitSerial;
    QString sectionNo;         // the current basic section
    QString previousSectionNo; // the FY2010 number a search found

    // What a pick on the map does before it looks: nothing is current.
    void clearForPick() {
        valid = false;
        unitAreaCode.clear();
        unitSerial.clear();
        sectionNo.clear();
    }
};

struct SelectionState {
    bool sectionHighlighted = false; // a section, unit, link or connection highlight is shown
    bool routeHighlighted = false;   // a route highlight is shown
    bool multiSelectionHighlighted = false;
    bool markerHighlighted = false;
    CurrentSection currentSection;
    // The picked DRM link: only meshCode, linkNumber and SCT_NO are filled.
    LinkRecord pickedLink;

    bool anyHighlight() const {
        return sectionHighlighted || routeHighlighted || markerHighlighted;
    }
};

// Pick mode `state` and the section kind it picks, `sectionKind`.
struct PickMode {
    int state = 0;
    int sectionKind = 1; // 1 basic section, 2-4 survey units, 5 DRM link, 0 none
};

// state values.
inline constexpr int kModeSection = 0; // also 2 while a pick of it runs
inline constexpr int kModePositionRegister = 2;
inline constexpr int kModeLink = 3;
inline constexpr int kModeMultiSelect = 4;
inline constexpr int kModePositionSelect = 5;
inline constexpr int kModeUnplaced = 11;
inline constexpr int kModeCentre = 88;
inline constexpr int kModeDrag = 99;

} // namespace m27
