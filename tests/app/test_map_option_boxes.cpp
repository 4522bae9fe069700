/*
 * Checks the rules behind the map option boxes on plain values, without widgets. A table of clicks
 * covers how the three label boxes switch each other, a loop covers which shown section enables
 * the traffic boxes, and a load and store covers the way to the saved settings and back.
 */
#include "app/map_option_boxes.h"
#include "core/window_settings.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

// The three label boxes as one value, so that a case can give its state before and after in a line
// each.
struct Boxes {
    bool numbers, traffic, measured;
};

Boxes boxesOf(const MapOptionBoxes& b) {
    return {b.sectionNumbers, b.trafficVolumes, b.measuredOnly};
}

} // namespace

TEST(MapOptionBoxes, LabelBoxesPullEachOtherAlong) {
    enum Click { SectionNumbers, TrafficVolumes, MeasuredOnly };
    struct Case {
        const char* what;
        Boxes before;
        Click click;
        bool checked;
        Boxes after;
        // Whether the click also asks for the data labels to go off. Only the traffic click can
        // report this; for the others it stays false.
        bool clearsDataLabels;
    };
    const Case cases[] = {
        {"numbers off takes traffic and measured with it",
         {true, true, true},
         SectionNumbers,
         false,
         {false, false, false},
         false},
        {"numbers on changes nothing else",
         {false, false, false},
         SectionNumbers,
         true,
         {true, false, false},
         false},
        {"traffic on turns numbers on and data labels off",
         {false, false, false},
         TrafficVolumes,
         true,
         {true, true, false},
         true},
        {"traffic off takes measured with it",
         {true, true, true},
         TrafficVolumes,
         false,
         {true, false, false},
         false},
        {"measured on turns numbers and traffic on",
         {false, false, false},
         MeasuredOnly,
         true,
         {true, true, true},
         false},
        {"measured off leaves the others",
         {true, true, true},
         MeasuredOnly,
         false,
         {true, true, false},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, with the boxes set directly, so no click rule runs before
        // the one under test.
        MapOptionBoxes b;
        b.sectionNumbers = c.before.numbers;
        b.trafficVolumes = c.before.traffic;
        b.measuredOnly = c.before.measured;
        // Starts as false, so a true after the switch can only come from the click.
        bool clears = false;
        switch (c.click) {
        case SectionNumbers:
            b.clickSectionNumbers(c.checked);
            break;
        case TrafficVolumes:
            b.clickTrafficVolumes(c.checked, &clears);
            break;
        case MeasuredOnly:
            b.clickMeasuredOnly(c.checked);
            break;
        }
        const Boxes after = boxesOf(b);
        EXPECT_EQ(after.numbers, c.after.numbers);
        EXPECT_EQ(after.traffic, c.after.traffic);
        EXPECT_EQ(after.measured, c.after.measured);
        EXPECT_EQ(clears, c.clearsDataLabels);
    }
}

TEST(MapOptionBoxes, TrafficBoxesOnlyForTrafficUnits) {
    MapOptionBoxes b;
    // Every valid index is tried, and only the traffic volume one may enable the boxes. The loop
    // ends with 3 chosen, the value the out-of-range call below must leave alone.
    for (int index = 0; index <= 3; ++index) {
        b.chooseShownSection(index);
        EXPECT_EQ(b.trafficBoxesEnabled(), index == MapOptionBoxes::TrafficVolume);
    }
    b.chooseShownSection(7); // out of range: kept
    EXPECT_EQ(b.shownSectionKind, 3);
}

TEST(MapOptionBoxes, SavedBoxesRoundTrip) {
    CheckBoxSettings saved;
    saved.nationalRoads = saved.otherRoads = saved.sectionNumbers = saved.sectionEnds2010 = true;
    MapOptionBoxes b;
    b.load(saved);
    // Places in roadGroups are fixed: national roads are at 1 and other roads at 4.
    EXPECT_TRUE(b.roadGroups[1] && b.roadGroups[4] && !b.roadGroups[0]);
    EXPECT_TRUE(b.anyRoadGroup());
    CheckBoxSettings back;
    back.sectionListShown = true; // not the panel's: must survive
    // store() writes into the settings it is given, so fields it does not own keep their values.
    b.store(back);
    EXPECT_TRUE(back.nationalRoads && back.otherRoads && back.sectionNumbers &&
                back.sectionEnds2010 && !back.expressways && !back.sectionEnds);
    EXPECT_TRUE(back.sectionListShown);
}
