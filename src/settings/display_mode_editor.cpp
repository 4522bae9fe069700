/*
 * Holds a private copy of the display settings for the windows to edit, and moves it from and to
 * the shared record. load() fills the copy, edits reach it directly or through the setters, and
 * apply() or save() writes it back. The setters for name kinds, the group toggles and both fills
 * end in keepRailwayRule(), so a railway name is not left on with the railways off.
 */
#include "settings/display_mode_editor.h"

#include "core/settings_io.h"

namespace m27 {

namespace {

void correctTileKind(int& kind) {
    if (kind < 1 || kind > 3)
        kind = 1;
}

// What the detail window edits: water, boundaries, the "other" layers and
// both name groups with their fonts and the place-name level.
void copyDetailFields(const DisplaySettings& from, DisplaySettings& to) {
    // showRailways travels together with both kind arrays, so a snapshot that kept the railway
    // rule still keeps it after the copy. A detail field left out of this list would survive
    // Cancel.
    to.areaWaterColor = from.areaWaterColor;
    to.lineWaterColor = from.lineWaterColor;
    to.showAreaWater = from.showAreaWater;
    to.showLineWater = from.showLineWater;
    to.prefectureBoundaryColor = from.prefectureBoundaryColor;
    to.municipalBoundaryColor = from.municipalBoundaryColor;
    to.showPrefectureBoundaries = from.showPrefectureBoundaries;
    to.showMunicipalBoundaries = from.showMunicipalBoundaries;
    to.showPlaceNameKind = from.showPlaceNameKind;
    to.placeNameFonts = from.placeNameFonts;
    to.placeNameLevel = from.placeNameLevel;
    to.showFacilityNameKind = from.showFacilityNameKind;
    to.facilityNameFonts = from.facilityNameFonts;
    to.showKilometrePosts = from.showKilometrePosts;
    to.kilometrePostFont = from.kilometrePostFont;
    to.showIntersectionNames = from.showIntersectionNames;
    to.intersectionNameFont = from.intersectionNameFont;
    to.railwayColor = from.railwayColor;
    to.showRailways = from.showRailways;
    to.facilityColor = from.facilityColor;
    to.showFacilities = from.showFacilities;
    to.meshEdgeColor = from.meshEdgeColor;
    to.showMeshEdges = from.showMeshEdges;
}

} // namespace

DisplayModeEditor::DisplayModeEditor(AppSettings& settings)
    : settings_(settings), working_(settings.display) {}

bool DisplayModeEditor::inHouseMode() const {
    return settings_.start.inHouseMode();
}

void DisplayModeEditor::load() {
    DisplaySettings& record = settings_.display;
    // The pointers let the loop correct the record itself. It has to run before the copy below, or
    // the working copy would take over a value such as 0 or 4.
    for (int* kind : {&record.tileKindZoom18, &record.tileKindZoom15, &record.tileKindZoom12,
                      &record.tileKindZoom09, &record.tileKindZoom05})
        correctTileKind(*kind);
    working_ = record;
    keepRailwayRule();
}

void DisplayModeEditor::apply() {
    settings_.display = working_;
}

bool DisplayModeEditor::save() {
    apply();
    return saveDisplaySettings(settings_);
}

void DisplayModeEditor::resetToDefaults() {
    working_ = settings_.displayDefaults;
    working_.unassignedRoutesOnly = false;
    working_.colorAddedLinks = false;
    working_.showNationalRouteNumbers = false;
    working_.showMeshCodes = false;
    working_.copySectionOnPick = false;
    working_.showWebTiles = false;
    working_.tileKindZoom18 = 1;
    working_.tileKindZoom15 = 1;
    working_.tileKindZoom12 = 1;
    working_.tileKindZoom09 = 1;
    working_.tileKindZoom05 = 1;
    keepRailwayRule();
}

// Switching on leaves both name kinds as they are: names cleared by an earlier switch-off do not
// come back.
void DisplayModeEditor::setRailways(bool on) {
    working_.showRailways = on;
    if (!on) {
        working_.showPlaceNameKind[kRailwayNameKind] = false;
        working_.showFacilityNameKind[kRailwayStationKind] = false;
    }
}

// at() throws std::out_of_range for a kind outside the array, negative ones included, before
// anything changes.
void DisplayModeEditor::setPlaceNameKind(int kind, bool on) {
    working_.showPlaceNameKind.at(kind) = on;
    keepRailwayRule();
}

void DisplayModeEditor::setFacilityNameKind(int kind, bool on) {
    working_.showFacilityNameKind.at(kind) = on;
    keepRailwayRule();
}

// Kinds {on, off, off} all go off and {off, on, on} all go on. Filling with on includes the
// railway names and so brings the railways on; filling with off leaves the railways alone.
void DisplayModeEditor::togglePlaceNameGroup() {
    working_.showPlaceNameKind.fill(!working_.showPlaceNameKind[0]);
    keepRailwayRule();
}

void DisplayModeEditor::toggleFacilityNameGroup() {
    working_.showFacilityNameKind.fill(!working_.showFacilityNameKind[0]);
    keepRailwayRule();
}

// Must precede cancelDetailEdit(), which copies whatever the snapshot holds.
void DisplayModeEditor::beginDetailEdit() {
    detailSnapshot_ = working_;
}

void DisplayModeEditor::cancelDetailEdit() {
    copyDetailFields(detailSnapshot_, working_);
}

// Works in one direction: names pull the railways on. The opposite case, railways going off, is
// settled in setRailways(), which clears the names itself.
void DisplayModeEditor::keepRailwayRule() {
    if (working_.showPlaceNameKind[kRailwayNameKind] ||
        working_.showFacilityNameKind[kRailwayStationKind])
        working_.showRailways = true;
}

} // namespace m27
