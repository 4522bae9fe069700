// Polygon data in their two tables: records with their parts read back,
// the walk a draw reads them by, and writes that stand or fall together.
#include "data/polygon_data.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

class PolygonDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(databases.ok());
        ASSERT_TRUE(databases.open(store).ok);
    }
    static PolygonRecord polygon(int id, int parts) {
        PolygonRecord r;
        r.id = id;
        r.name = QStringLiteral("区域%1").arg(id);
        r.anchor = {"533946", 10 * id, 20 * id};
        r.style.fontStyle = "1001";
        r.style.transparency = 40;
        r.style.outlineStyle = int(PolygonOutline::None);
        for (int p = 0; p < parts; ++p)
            r.parts.push_back({{"533946", id, p}, {"533946", id + 100, p}, {"533947", 5, p}});
        r.partCount = parts;
        return r;
    }
    std::vector<PolygonRecord> walked() {
        std::vector<PolygonRecord> all;
        EXPECT_TRUE(forEachPolygon(store, [&all](const PolygonRecord& r) {
            all.push_back(r);
            return true;
        }));
        return all;
    }

    test::TestDatabases databases;
    TableStore store;
};

TEST_F(PolygonDataTest, RecordsReadBackWithTheirPartsInOrder) {
    ASSERT_TRUE(appendPolygons(store, {polygon(3, 2), polygon(1, 1)}));
    EXPECT_EQ(loadPolygon(store, 3), polygon(3, 2));
    EXPECT_EQ(maxPolygonId(store), 3);
    EXPECT_EQ(polygonVertexCount(store), 9);

    const std::vector<PolygonRecord> listed = polygonRecords(store);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].id, 1); // in ID order, without vertices
    EXPECT_TRUE(listed[0].parts.empty());
    EXPECT_EQ(walked(), (std::vector<PolygonRecord>{polygon(1, 1), polygon(3, 2)}));
}

TEST_F(PolygonDataTest, TheWalkSkipsVerticesWithoutAPolygonAndKeepsPartGaps) {
    ASSERT_TRUE(appendPolygons(store, {polygon(2, 1), polygon(5, 0)}));
    // Vertices of an ID without a row (a rejected line of a CSV import),
    // before, between and after the polygons, and a part numbered 4.
    for (int id : {1, 3, 9})
        ASSERT_TRUE(appendPolygonVertex(store, {id, 1, 1, {"533946", 1, 1}}));
    ASSERT_TRUE(appendPolygonVertex(store, {2, 4, 1, {"533946", 7, 7}}));
    const std::vector<PolygonRecord> all = walked();
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(all[0].parts.size(), 2u);
    EXPECT_EQ(all[0].parts[1], (std::vector<MeshLocalPoint>{{"533946", 7, 7}}));
    EXPECT_TRUE(all[1].parts.empty());

    // A walk ended early hands on no further polygon.
    int visits = 0;
    forEachPolygon(store, [&visits](const PolygonRecord&) { return ++visits < 1; });
    EXPECT_EQ(visits, 1);
}

TEST_F(PolygonDataTest, AFailedAppendLeavesBothTablesAsTheyWere) {
    ASSERT_TRUE(appendPolygons(store, {polygon(1, 1)}));
    // A vertex left behind under ID 3 takes the key of the second record's
    // first vertex: the whole batch is undone.
    ASSERT_TRUE(appendPolygonVertex(store, {3, 1, 1, {"533946", 0, 0}}));
    EXPECT_FALSE(appendPolygons(store, {polygon(2, 1), polygon(3, 1)}));
    EXPECT_EQ(polygonCount(store), 1);
    EXPECT_EQ(polygonVertexCount(store), 4);
}

TEST_F(PolygonDataTest, StyleUpdatesAndRemovalsTouchOnlyTheirPolygon) {
    ASSERT_TRUE(appendPolygons(store, {polygon(1, 1), polygon(2, 2)}));
    PolygonStyle style;
    style.fillColor = storedColor(1, 2, 3);
    style.outlineWidth = 7;
    ASSERT_TRUE(updatePolygonStyle(store, 2, style));
    PolygonRecord expected = polygon(2, 2);
    expected.style = style;
    EXPECT_EQ(loadPolygon(store, 2), expected);

    ASSERT_TRUE(removePolygon(store, 2));
    EXPECT_FALSE(loadPolygon(store, 2));
    EXPECT_FALSE(hasPolygonVertices(store, 2));
    EXPECT_TRUE(hasPolygonVertices(store, 1));
    ASSERT_TRUE(removeAllPolygons(store));
    EXPECT_EQ(polygonCount(store) + polygonVertexCount(store), 0);
}

} // namespace
