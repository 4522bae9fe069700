#include "map/polygon_rank_set.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

const PolygonLook kLow{storedColor(0, 0, 255), 30, storedColor(0, 0, 128), 2};
const PolygonLook kHigh{storedColor(255, 0, 0), 100, storedColor(128, 0, 0), 5};
const StoredColor kGrey = storedColor(192, 192, 192);

// Classes [0, 10) and [10, 20) with a gap up to [30, 40); the second class
// has no fill.
PolygonRankSet twoClasses(bool showOthers) {
    PolygonRankSet set;
    set.classes = {{0, 10, kLow}, {10, 20, kHigh}, {30, 40, kLow}};
    set.showOthers = showOthers;
    set.othersColor = kGrey;
    set.othersTransparency = 40;
    return set;
}

} // namespace

TEST(PolygonRankRule, AValueTakesTheFirstClassHoldingItAndOtherwiseTheOutsideLookOrNone) {
    const PolygonLook outside{kGrey, 40, kGrey, 1};
    struct Case {
        const char* value;
        std::optional<PolygonLook> shownOthers; // with "表示" ticked
        std::optional<PolygonLook> hiddenOthers;
    };
    const Case cases[] = {
        {"0", kLow, kLow},      // lower bound inclusive
        {"9.99", kLow, kLow},   //
        {"10", kHigh, kHigh},   // upper bound exclusive
        {" 15 ", kHigh, kHigh}, // blanks around the value
        {"-3.25", outside, std::nullopt},
        {"20", outside, std::nullopt},   // in the gap
        {"25", outside, std::nullopt},   //
        {"1e1", kHigh, kHigh},           // 10 written with an exponent
        {"", outside, std::nullopt},     // no value
        {"abc", outside, std::nullopt},  // no number matches no class
        {"１２", outside, std::nullopt}, // full-width digits are no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(polygonRankLook(twoClasses(true), QString::fromUtf8(c.value)), c.shownOthers);
        EXPECT_EQ(polygonRankLook(twoClasses(false), QString::fromUtf8(c.value)), c.hiddenOthers);
    }
}

TEST(PolygonRankRule, OverlappingClassesGiveTheFirstAndNoClassesGiveTheOutside) {
    PolygonRankSet set;
    set.classes = {{0, 10, kLow}, {5, 20, kHigh}};
    EXPECT_EQ(polygonRankLook(set, "7"), kLow);
    EXPECT_EQ(polygonRankLook(set, "12"), kHigh);
    set.classes.clear();
    EXPECT_EQ(polygonRankLook(set, "7"), std::nullopt);
    set.showOthers = true;
    EXPECT_EQ(polygonRankLook(set, "7"), (PolygonLook{set.othersColor, 0, set.othersColor, 1}));
}
