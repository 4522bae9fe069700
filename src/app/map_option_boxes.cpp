/*
 * Keeps the label boxes consistent as they are clicked: measured values need traffic volumes, and
 * these need section numbers. Switching a box on pulls on what it needs, and switching it off
 * clears what depends on it. load() and store() copy the boxes as they stand, without applying
 * these rules.
 */
#include "app/map_option_boxes.h"

#include "core/window_settings.h"

#include <algorithm>

namespace m27 {

void MapOptionBoxes::clickSectionNumbers(bool checked) {
    sectionNumbers = checked;
    if (!checked) {
        trafficVolumes = false;
        measuredOnly = false;
    }
}

void MapOptionBoxes::clickTrafficVolumes(bool checked, bool* clearDataLabels) {
    trafficVolumes = checked;
    // Written on both outcomes when given: true on switching on, false on switching off.
    if (clearDataLabels)
        *clearDataLabels = checked;
    if (checked)
        sectionNumbers = true;
    else
        measuredOnly = false;
}

void MapOptionBoxes::clickMeasuredOnly(bool checked) {
    measuredOnly = checked;
    if (checked) {
        sectionNumbers = true;
        trafficVolumes = true;
    }
}

void MapOptionBoxes::chooseShownSection(int index) {
    // An index outside 0 to 3, such as -1 for no choice, keeps the present kind.
    if (index < BasicSection || index > TravelSpeed)
        return;
    shownSectionKind = index;
}

bool MapOptionBoxes::anyRoadGroup() const {
    return std::find(roadGroups.begin(), roadGroups.end(), true) != roadGroups.end();
}

void MapOptionBoxes::load(const CheckBoxSettings& saved) {
    roadGroups = {saved.expressways, saved.nationalRoads, saved.majorLocalRoads,
                  saved.prefecturalRoads, saved.otherRoads};
    sectionNumbers = saved.sectionNumbers;
    trafficVolumes = saved.trafficVolumes;
    measuredOnly = saved.measuredOnly;
    previousSectionEnds = saved.sectionEnds2010;
    sectionEndTicks = saved.sectionEnds;
}

// The group order must match load(). shownSectionKind is neither stored nor loaded.
void MapOptionBoxes::store(CheckBoxSettings& saved) const {
    saved.expressways = roadGroups[0];
    saved.nationalRoads = roadGroups[1];
    saved.majorLocalRoads = roadGroups[2];
    saved.prefecturalRoads = roadGroups[3];
    saved.otherRoads = roadGroups[4];
    saved.sectionNumbers = sectionNumbers;
    saved.trafficVolumes = trafficVolumes;
    saved.measuredOnly = measuredOnly;
    saved.sectionEnds2010 = previousSectionEnds;
    saved.sectionEnds = sectionEndTicks;
}

} // namespace m27
