#include "app/map_option_boxes.h"
#include "core/window_settings.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

struct Boxes {
    bool sctNo, sctTrf, trfSvy;
};

Boxes boxesOf(const MapOptionBoxes& b) {
    return {b.CB_SCTNO, b.CB_SCTTRF, b.CB_TRFSVY};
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
        MapOptionBoxes b;
        b.CB_SCTNO = c.before.sctNo;
        b.CB_SCTTRF = c.before.sctTrf;
        b.CB_TRFSVY = c.before.trfSvy;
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
        EXPECT_EQ(after.sctNo, c.after.sctNo);
        EXPECT_EQ(after.sctTrf, c.after.sctTrf);
        EXPECT_EQ(after.trfSvy, c.after.trfSvy);
        EXPECT_EQ(clears, c.clearsDataLabels);
    }
}

TEST(MapOptionBoxes, TrafficBoxesOnlyForTrafficUnits) {
    MapOptionBoxes b;
    for (int index = 0; index <= 3; ++index) {
        b.chooseShownSection(index);
        EXPECT_EQ(b.trafficBoxesEnabled(), index == MapOptionBoxes::TrafficVolume);
    }
    b.chooseShownSection(7); // out of range: kept
    EXPECT_EQ(b.RG_ShowSCT, 3);
}

TEST(MapOptionBoxes, SavedBoxesRoundTrip) {
    SaveSettings saved;
    saved.DRB = saved.DRE = saved.SCTNO = saved.H22OD = true;
    MapOptionBoxes b;
    b.load(saved);
    EXPECT_TRUE(b.CB_DR[2] && b.CB_DR[5] && !b.CB_DR[1]);
    EXPECT_TRUE(b.anyRoadGroup());
    SaveSettings back;
    back.RSNC = true; // not the panel's: must survive
    b.store(back);
    EXPECT_TRUE(back.DRB && back.DRE && back.SCTNO && back.H22OD && !back.DRA && !back.H27OD);
    EXPECT_TRUE(back.RSNC);
}
