/*
 * Checks the lists that are built from the lookup tables for range, item and link rank selection,
 * together with the positions selected in them. The tests compare whole lists, so order counts as
 * much as content.
 */
#include "census_lookup_fixture.h"
#include "data/list_builders.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::censusLookupStore;

TEST(ListBuilders, PrefectureLists) {
    const RangeListSet set = buildPrefectureLists(censusLookupStore());
    const QStringList prefectures{"01：北海道", "02：", "13：東京都"};
    // The route list has one entry more in front, so its positions are shifted by one: "13：東京都" is
    // at 3 here and at 2 in the other lists.
    EXPECT_EQ(set.routeList, QStringList{"00 全て"} + prefectures);
    EXPECT_EQ(set.sectionList, prefectures);
    EXPECT_EQ(set.rangeStart, prefectures);
    EXPECT_EQ(set.rangeEnd, prefectures);
    EXPECT_EQ(set.routeIndex, 0);
    EXPECT_EQ(set.sectionIndex, 0);
    EXPECT_EQ(set.startIndex, 0);
    EXPECT_EQ(set.endIndex, 2);
}

TEST(ListBuilders, RoadKindLists) {
    const RangeListSet set = buildRoadKindLists(censusLookupStore());
    const QStringList kinds{"高速自動車国道", "一般国道", "主要地方道"};
    EXPECT_EQ(set.routeList, QStringList{"0:全て"} + kinds);
    EXPECT_EQ(set.sectionList, kinds);
    EXPECT_EQ(set.rangeEnd, kinds);
    EXPECT_EQ(set.endIndex, 2);
}

TEST(ListBuilders, ItemListsPutUserItemsAfterTheCatalogue) {
    const ItemListSet set = buildItemLists(censusLookupStore(), 3, 13, -1);
    // Twelve catalogue names and three user items, so valid positions run from 0 to 14.
    ASSERT_EQ(set.items.size(), 15);
    EXPECT_EQ(set.items.first(), QStringLiteral("昼間12時間交通量"));
    EXPECT_EQ(set.items.at(11), QStringLiteral("昼間12時間小型車"));
    // User items in name order, after every catalogue name (even one that
    // repeats a catalogue name).
    EXPECT_EQ(set.items.mid(12), (QStringList{"事故件数", "混雑度", "独自調査"}));
    EXPECT_EQ(set.rankIndex, 3);
    EXPECT_EQ(set.upperIndex, 13);
    EXPECT_EQ(set.lowerIndex, -1);

    // A position past the end of the new list selects nothing.
    EXPECT_EQ(buildItemLists(censusLookupStore(), 15, 0, 14).rankIndex, -1);
}

TEST(ListBuilders, LinkRankNamesAreAppendedOnce) {
    EXPECT_EQ(appendLinkRankNames(censusLookupStore(), {}), (QStringList{"リンクA", "リンクB"}));
    // A name already in the list keeps its place and is not added again; just the missing one goes
    // to the end.
    EXPECT_EQ(appendLinkRankNames(censusLookupStore(), {"リンクB", "既存"}),
              (QStringList{"リンクB", "既存", "リンクA"}));
}

} // namespace
} // namespace m27
