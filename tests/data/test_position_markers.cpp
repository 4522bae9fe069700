// Position markers in their two tables: saving in place of an earlier key,
// the items and their numbers, a key that another marker holds, removing.
#include "data/position_markers.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

// GoogleTest makes a new fixture object for each test, so markers saved in one test are not seen
// by the next.
class PositionMarkersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(databases.ok());
        ASSERT_TRUE(databases.open(store).ok);
    }
    // Position has defaults, so markers made with different names alone share a point and still
    // have different keys.
    PositionMarker marker(const QString& name, int x = 100, int y = 200) {
        PositionMarker m;
        m.key = {"533946", x, y, name};
        m.style.shape = int(MarkerShape::Triangle);
        m.style.filled = true;
        m.style.fontStyle = "1010";
        // The middle item has no name. Saving drops it but still counts its place, so the stored
        // numbers are 1 and 3.
        m.items = {{"交通量", "12000"}, {"", "捨てる"}, {"備考", "計画中"}};
        return m;
    }
    // Walks the item table across all markers, so the numbers belong to one marker only while no
    // other is stored. Returning true keeps the walk going.
    std::vector<int> itemNumbers() {
        std::vector<int> numbers;
        store.walkFrom("TBProtItem", {}, {}, [&numbers](const TableRow& row) {
            numbers.push_back(int(row.integer("ITEM_NO")));
            return true;
        });
        return numbers;
    }

    // Declared before the store, so the store is destroyed first, while the databases it has open
    // still exist.
    test::TestDatabases databases;
    TableStore store;
};

TEST_F(PositionMarkersTest, SavedMarkersReadBackWithTheirItemsAndGaps) {
    const PositionMarker saved = marker("計画IC");
    ASSERT_TRUE(savePositionMarker(store, saved.key, saved));
    const std::optional<PositionMarker> back = loadPositionMarker(store, saved.key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->style, saved.style);
    EXPECT_EQ(back->items,
              (std::vector<PositionMarkerItem>{{"交通量", "12000"}, {"備考", "計画中"}}));
    EXPECT_EQ(itemNumbers(), (std::vector<int>{1, 3})); // the row without a name is skipped
    // Reads the stored column itself. The comparison of styles above could not show a column mixed
    // up in the same way on saving and on loading.
    EXPECT_EQ(store.find("TBProt", {"533946", 100, 200, "計画IC"})->integer("PL_COLOR"),
              saved.style.pointerColor);

    // Two markers may share a point when their names differ.
    ASSERT_TRUE(savePositionMarker(store, marker("別名").key, marker("別名")));
    EXPECT_EQ(positionMarkers(store, MarkerOrder::ByKey).size(), 2u);
    EXPECT_EQ(positionItemNames(store), (QStringList{"交通量", "備考"}));
    EXPECT_EQ(positionItemValue(store, saved.key, "備考"), "計画中");
    EXPECT_EQ(positionItemValue(store, saved.key, "無い"), "");
}

TEST_F(PositionMarkersTest, RenamingMovesTheItemsAndATakenKeyChangesNothing) {
    const PositionMarker first = marker("計画IC");
    ASSERT_TRUE(savePositionMarker(store, first.key, first));
    PositionMarker renamed = first;
    renamed.key.name = "新IC";
    renamed.items = {{"交通量", "9000"}};
    // The second argument is the key the marker had so far, the third carries the new one. When
    // they differ, the old row and its items must go: items 1 and 3 are replaced by a single item
    // 1.
    ASSERT_TRUE(savePositionMarker(store, first.key, renamed));
    EXPECT_FALSE(loadPositionMarker(store, first.key));
    EXPECT_EQ(loadPositionMarker(store, renamed.key)->items, renamed.items);
    EXPECT_EQ(itemNumbers(), std::vector<int>{1});

    const PositionMarker other = marker("他");
    ASSERT_TRUE(savePositionMarker(store, other.key, other));
    PositionMarker clash = other;
    clash.key.name = "新IC";
    const WriteResult refused = savePositionMarker(store, other.key, clash);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, kPositionKeyTaken);
    // The refused save must leave both markers whole, the one being renamed and the one that holds
    // the key.
    EXPECT_TRUE(loadPositionMarker(store, other.key));
    EXPECT_EQ(loadPositionMarker(store, renamed.key)->items, renamed.items);

    ASSERT_TRUE(removePositionMarker(store, other.key));
    // What is left is the renamed marker with its one item.
    EXPECT_EQ(store.rowCount("TBProt"), 1);
    EXPECT_EQ(store.rowCount("TBProtItem"), 1);
    ASSERT_TRUE(removeAllPositionMarkers(store));
    EXPECT_EQ(store.rowCount("TBProt") + store.rowCount("TBProtItem"), 0);
}

TEST_F(PositionMarkersTest, TheListOrderIsByName) {
    // The earlier key has x 100 and the marker x 50, so no row is stored under the earlier key.
    // Such a save simply adds the marker.
    for (const char* name : {"b", "c", "a"})
        ASSERT_TRUE(savePositionMarker(store, marker(name).key, marker(name, 50)));
    QStringList names;
    for (const PositionMarker& m : positionMarkers(store, MarkerOrder::ByName))
        names << m.key.name;
    EXPECT_EQ(names, (QStringList{"a", "b", "c"}));
}

} // namespace
