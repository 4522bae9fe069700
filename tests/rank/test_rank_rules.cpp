/*
 * Checks the rank rules on values built in memory, without a store or a window. applyRankRule
 * takes a value's text and changes the caller's colour, width and draw flag in place, so the tests
 * reset those before they compare. The grid functions work on typed rows: rankGridErrors turns
 * them into messages, rankSaveErrorText joins such messages into one text, and rankClassesOf turns
 * rows into the numeric classes a draw uses.
 */
#include "map/rank_set.h"
#include "rank/rank_grid.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

// The four colours differ so that a result shows where it came from: kRoad after a call means the
// rule left the colour alone.
constexpr StoredColor kRoad = storedColor(255, 0, 0);
constexpr StoredColor kFirst = storedColor(0, 0, 255);
constexpr StoredColor kSecond = storedColor(0, 255, 0);
constexpr StoredColor kOthers = storedColor(192, 192, 192);

// [0, 100) and [100, 200), then an overlapping [150, 300) that never wins.
RankSet twoClasses(RankStyle style, bool showOthers) {
    RankSet set;
    set.item = QStringLiteral("昼間12時間交通量");
    set.style = style;
    // The third class has its own colour 0 and width 500, so a hit on it is visible. 150 lies in
    // the second and third class and goes to the second, which stands earlier; 200 is past the
    // second's upper bound and goes to the third.
    set.classes = {{0, 100, 75, kFirst}, {100, 200, 250, kSecond}, {150, 300, 500, 0}};
    set.showOthers = showOthers;
    set.othersColor = kOthers;
    return set;
}

} // namespace

TEST(RankRule, LowerBoundsAreInsideUpperBoundsOutsideAndTheFirstClassWins) {
    struct Case {
        const char* value;
        StoredColor color; // colour mode
        int width;         // width mode [1/100 mm]
        bool drawn;        // outside classes not shown
    };
    // 100 is not below the first class's upper bound but equals the second's lower bound, so it
    // gets kSecond and 250. 300 equals the last upper bound and belongs to no class. Blanks around
    // a number are ignored, but "1,0" is not read as one.
    const Case cases[] = {
        {"99.9", kFirst, 75, true},     {"100", kSecond, 250, true},   {"0", kFirst, 75, true},
        {"199.99", kSecond, 250, true}, {"150", kSecond, 250, true}, // not the third class
        {"200", 0, 500, true},          {"300", kRoad, 50, false},     {"-1", kRoad, 50, false},
        {"1234 ", kRoad, 50, false},    {" 100 ", kSecond, 250, true}, // estimated value's blank
        {"", kRoad, 50, false},         {"abc", kRoad, 50, false},     {"1,0", kRoad, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        StoredColor color = kRoad;
        int width = 50;
        bool draw = true;
        applyRankRule(twoClasses(RankStyle::Color, false), QString::fromUtf8(c.value), color, width,
                      draw);
        EXPECT_EQ(draw, c.drawn);
        // Colour and width are compared only for drawn values; for a value that is not drawn the
        // test leaves them open.
        if (c.drawn) {
            EXPECT_EQ(color, c.color); // colour mode keeps the width
            EXPECT_EQ(width, 50);
        }
        color = kRoad;
        width = 50;
        draw = true;
        applyRankRule(twoClasses(RankStyle::Width, false), QString::fromUtf8(c.value), color, width,
                      draw);
        EXPECT_EQ(draw, c.drawn);
        if (c.drawn) {
            EXPECT_EQ(width, c.width); // width mode keeps the colour
            EXPECT_EQ(color, kRoad);
        }
    }
}

TEST(RankRule, ValuesOutsideEveryClassAreGreyOrNotDrawn) {
    for (const RankStyle style : {RankStyle::Color, RankStyle::Width}) {
        // Empty and unreadable texts are treated like a number beyond every class. With showOthers
        // set they take the others' colour in width mode too, and the width stays 50.
        for (const char* value : {"250000", "", "no number"}) {
            SCOPED_TRACE(value);
            StoredColor color = kRoad;
            int width = 50;
            bool draw = true;
            applyRankRule(twoClasses(style, true), QString::fromUtf8(value), color, width, draw);
            EXPECT_TRUE(draw);
            EXPECT_EQ(color, kOthers);
            EXPECT_EQ(width, 50);
            color = kRoad;
            // The draw flag is still true from the call above, so a false here can only come from
            // this call.
            applyRankRule(twoClasses(style, false), QString::fromUtf8(value), color, width, draw);
            EXPECT_FALSE(draw);
        }
    }
}

TEST(RankGrid, EveryMessageOnceInTheOrderFirstMet) {
    const QString noCount = QStringLiteral("ランク数が未設定です。");
    const QString wrongRange = QStringLiteral("ランク範囲指定が間違っています。");
    const QString notNumber =
        QStringLiteral("ランク範囲指定で整数または実数以外が入力されています。");
    const QString noWidth = QStringLiteral("線幅が入力されていません。");
    const QString badWidth = QStringLiteral("線幅は1～20ptで入力してください。");
    struct Case {
        const char* name;
        QString count;
        std::vector<RankGridRow> rows;
        QStringList expected;
    };
    const Case cases[] = {
        {"ascending with a gap", "2", {{"0", "10", "1"}, {"20", "30", "20"}}, {}},
        {"overlapping", "2", {{"0", "10", "1"}, {"5", "20", "2"}}, {wrongRange}},
        {"touching", "2", {{"0", "10", "1"}, {"10", "20", "2"}}, {}},
        {"upper not above lower", "1", {{"10", "10", "1"}}, {wrongRange}},
        {"reals", "1", {{"0.5", "1.25", "3"}}, {}},
        {"no count", "0", {{"0", "10", "1"}}, {noCount}},
        {"count no number", "x", {{"0", "10", "1"}}, {noCount}},
        {"bound no number skips the row's width",
         "2",
         {{"a", "10", ""}, {"0", "10", "21"}},
         {notNumber, badWidth}},
        {"empty bound", "1", {{"", "10", "1"}}, {notNumber}},
        {"widths",
         "4",
         {{"0", "1", ""}, {"1", "2", "0"}, {"2", "3", "1.5"}, {"3", "4", ""}},
         {noWidth, badWidth}},
        {"all at once, each once",
         "",
         {{"9", "1", ""}, {"x", "1", "1"}, {"0", "1", "99"}, {"5", "2", ""}},
         {noCount, wrongRange, noWidth, notNumber, badWidth}},
    };
    // In the last case the empty count comes first, then row 0 gives the range and missing width
    // messages, row 1 the unreadable bound and row 2 the width of 99. Row 3 repeats the range and
    // width faults of row 0 and adds nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rankGridErrors(c.count, c.rows), c.expected);
    }
    EXPECT_EQ(rankSaveErrorText({noCount, badWidth}),
              QStringLiteral("以下のエラーにより保存できませんでした。\r\n"
                             "修正後、再度実行してください。\r\n\r\nランク数が未設定です。\r\n"
                             "線幅は1～20ptで入力してください。"));
}

TEST(RankGrid, ADrawTakesTheShownRowsAndKeepsTheBoundsOfARowBeingTyped) {
    const std::vector<RankGridRow> rows = {
        {"0", "100", "2", kFirst}, {"100", "", "x", kSecond}, {"200", "300", "4", kOthers}};
    const std::vector<RankClass> previous = {{0, 1, 25, 0}, {7, 9, 125, 0}};
    const std::vector<RankClass> classes = rankClassesOf(rows, 2, previous);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0], (RankClass{0, 100, 50, kFirst}));
    // The upper bound is empty, so both bounds stay at the previous 7 and 9, although the lower
    // text 100 is readable. The width "x" likewise keeps 125, while the colour comes from the new
    // row.
    EXPECT_EQ(classes[1], (RankClass{7, 9, 125, kSecond}));
    // A count above the number of rows is cut to the rows there are. Without previous classes the
    // unreadable row still yields a class, so three come back.
    EXPECT_EQ(rankClassesOf(rows, 25, {}).size(), 3u);
}
