#include "rank/rank_table.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

const QString kItem = QStringLiteral("昼間12時間交通量");

std::vector<StoredRankClass> threeClasses() {
    return {{"1", "0", "1000", "1", storedColor(0, 0, 255)},
            {"2", "1000", "5000", "3", storedColor(0, 255, 0)},
            {"3", "5000", "99999", "6", storedColor(255, 0, 0)}};
}

} // namespace

TEST(RankTable, ClassesComeBackInSavedOrderAndASaveReplacesOnlyItsOwnNameAndOrigin) {
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.openWritable(store).ok);

    // Saved in an order that no sort of the texts gives back.
    std::vector<StoredRankClass> reversed = threeClasses();
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_TRUE(saveRankClasses(store, kItem, RankClassOrigin::User, reversed).ok);
    ASSERT_TRUE(saveRankClasses(store, kItem, RankClassOrigin::Default, threeClasses()).ok);
    ASSERT_TRUE(saveRankClasses(store, QStringLiteral("他の項目"), RankClassOrigin::User,
                                {{"1", "0", "1", "1", 0}})
                    .ok);
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::User), reversed);

    // Overwriting with fewer classes leaves no row of the old set behind and
    // touches neither the defaults nor the other item.
    const std::vector<StoredRankClass> one = {{"1", "0", "10", "2", storedColor(1, 2, 3)}};
    ASSERT_TRUE(saveRankClasses(store, kItem, RankClassOrigin::User, one).ok);
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::User), one);
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::Default), threeClasses());
    EXPECT_TRUE(hasRankClasses(store, QStringLiteral("他の項目"), RankClassOrigin::User));
    EXPECT_FALSE(hasRankClasses(store, QStringLiteral("他の項目"), RankClassOrigin::Default));
    EXPECT_TRUE(loadRankClasses(store, QStringLiteral("無い項目"), RankClassOrigin::User).empty());
}

TEST(RankTable, AFailedSaveKeepsTheClassesThatWereStored) {
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.openWritable(store).ok);
    ASSERT_TRUE(saveRankClasses(store, kItem, RankClassOrigin::User, threeClasses()).ok);

    // The table refuses every new row: the save fails after the old rows of
    // the name were deleted in the same transaction.
    ASSERT_TRUE(store
                    .execute(TableDatabase::UserFolder,
                             QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"TBRank\" "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"))
                    .ok);
    EXPECT_FALSE(saveRankClasses(store, kItem, RankClassOrigin::User, threeClasses()).ok);
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::User), threeClasses());
}
