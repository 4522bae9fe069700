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

// What the highlighter needs to know of the pick mode.
struct PickMode {
    int sectionKind = 1;            // 1 basic section, 2-4 survey units, 5 DRM link, 0 none
    bool multipleSelection = false; // picks collect sections for the multiple selection
};

} // namespace m27
