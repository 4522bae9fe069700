#pragma once

#include <array>

namespace m27 {

struct CheckBoxSettings;

// The state of the side panel's map options: the five road-group boxes, the
// section kind shown and the label and section-end boxes, with the rules by
// which the label boxes pull one another along. Kept apart from the widgets so
// that the rules can be driven without a window.
struct MapOptionBoxes {
    enum ShownSection { BasicSection = 0, RoadCondition = 1, TrafficVolume = 2, TravelSpeed = 3 };

    // Road groups 1 to 5 (expressways … other roads) at [0] … [4].
    std::array<bool, 5> roadGroups{};
    int shownSectionKind = BasicSection;
    bool sectionNumbers = false;      // section numbers
    bool trafficVolumes = false;      // traffic volumes
    bool measuredOnly = false;        // measured values only
    bool sectionEndTicks = false;     // section ends
    bool previousSectionEnds = false; // FY2010 section ends

    // The traffic boxes can be used only while traffic-volume units are shown.
    bool trafficBoxesEnabled() const { return shownSectionKind == TrafficVolume; }

    // The click rules of the label boxes. Each applies the box's new state and
    // what it pulls along; `clearDataLabels` tells when the data-label rows
    // must be switched off as well.
    void clickSectionNumbers(bool checked);
    void clickTrafficVolumes(bool checked, bool* clearDataLabels = nullptr);
    void clickMeasuredOnly(bool checked);
    void chooseShownSection(int index);

    bool anyRoadGroup() const;

    void load(const CheckBoxSettings& saved);
    void store(CheckBoxSettings& saved) const;
};

} // namespace m27
