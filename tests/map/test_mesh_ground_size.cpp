/*
 * Checks how ground lengths stored for each mesh reach the scale of the view. MeshGroundSizeTable
 * looks a mesh code up in DRM_11 and answers with the lengths of its south and east edges, or with
 * nothing when the row is absent, unusable or the store is closed. Its lookup() is handed to a
 * Viewport, which asks it about the mesh in view during updatePixelSize and falls back to default
 * sizes when there is no answer.
 */
#include "data/table_store.h"
#include "map/mesh_ground_size.h"
#include "map/viewport.h"
#include "test_databases.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

// A data folder whose mesh table knows mesh 533946 only.
class MeshGroundSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(databases.ok());
        const StoreOpenResult opened = databases.openWritable(store);
        ASSERT_TRUE(opened.ok) << opened.error.toStdString();
        ASSERT_TRUE(store.append("DRM_11", {{"M2_CODE", "533946"},
                                            {"MAP_NAME", "東京"},
                                            {"LEN_BOTTOM", 11412},
                                            {"LEN_RIGHT", 9245}}));
    }

    // Declared before the store so that it is destroyed after it: the databases must still exist
    // while the store closes.
    test::TestDatabases databases;
    TableStore store;
};

TEST_F(MeshGroundSizeTest, AnswersFromTheMeshTable) {
    const MeshGroundSizeTable table(store);
    const auto known = table("533946");
    ASSERT_TRUE(known);
    EXPECT_EQ(known->southEdgeLength, 11412);
    EXPECT_EQ(known->eastEdgeLength, 9245);
    EXPECT_FALSE(table("533947")); // over the sea
    // Pasted into the query text, this would make the condition true for every row and find the
    // one that exists. It has to count as an unknown code.
    EXPECT_FALSE(table("' OR 1=1 --"));

    // The mesh was answered a moment ago, so this also shows that earlier answers are not kept
    // past the closing.
    store.close();
    EXPECT_FALSE(table("533946"));
}

TEST_F(MeshGroundSizeTest, ALengthThatIsNoMeshEdgeMakesTheMeshUnknownAndIsLogged) {
    // Zero, negative, not a number, far too large and null: one bad length is enough to reject the
    // row even when the other is good.
    struct Case {
        const char* mesh;
        QVariant bottom;
        QVariant right;
    } cases[] = {
        {"533901", 0, 9245},
        {"533902", -11412, 9245},
        {"533903", QStringLiteral("abc"), 9245},
        {"533904", 11412, qint64(9223372036854775807)},
        {"533905", 11412, QVariant()},
    };
    QStringList lines;
    const MeshGroundSizeTable table(store, [&](const QString& line) { lines << line; });
    for (const Case& c : cases) {
        // Written the way a damaged delivery holds them, past the field types.
        ASSERT_TRUE(store.execute(TableDatabase::DataFolder,
                                  QStringLiteral("INSERT INTO DRM_11 (M2_CODE, LEN_BOTTOM, "
                                                 "LEN_RIGHT) VALUES (?, ?, ?)"),
                                  {QString::fromLatin1(c.mesh), c.bottom, c.right}));
        EXPECT_FALSE(table(QString::fromLatin1(c.mesh))) << c.mesh;
    }
    // One line for each rejected mesh, in the order asked, so index 2 belongs to the third case.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].contains("533903")) << lines[2].toStdString();
    EXPECT_TRUE(table("533946")); // the sound mesh still answers

    // A view over such a mesh keeps the default size instead of a dot-sized one.
    Viewport v;
    v.setSurface(QSize(800, 600), 96);
    v.setGroundSizeLookup(table.lookup());
    v.setScale(20000);
    // Puts the middle of mesh 533903 near the middle of the view. The first four digits count
    // 80000 units each, the last two 10000.
    v.setOrigin(39 * 80000 + 3 * 10000 + 5000 - 1865, 53 * 80000 + 0 * 10000 + 5000 - 1717);
    v.updatePixelSize();
    EXPECT_DOUBLE_EQ(v.metresPerUnitX(), Viewport::kDefaultMetresPerUnitX);
}

TEST_F(MeshGroundSizeTest, ViewOverAKnownMeshUsesItsGroundSize) {
    Viewport v;
    v.setSurface(QSize(800, 600), 96);
    // The table is a temporary that ends with this statement, while the lookup is called by each
    // updatePixelSize below. The lookup cannot lean on the table object, and the store must stay
    // open for as long as the viewport asks.
    v.setGroundSizeLookup(MeshGroundSizeTable(store).lookup());
    v.setScale(20000);
    v.updatePixelSize(); // no view yet: the defaults
    EXPECT_DOUBLE_EQ(v.metresPerUnitX(), Viewport::kDefaultMetresPerUnitX);
    v.setOrigin(39 * 80000 + 6 * 10000 + 5000 - 1865, 53 * 80000 + 4 * 10000 + 5000 - 1717);
    v.updatePixelSize();
    // 11412 over the 10000 units of a mesh side.
    EXPECT_DOUBLE_EQ(v.metresPerUnitX(), 1.1412);
    // At 1:20000 and 96 dpi a metre is 0.18898 pixels; times 1.1412 this is 0.21566, rounded to
    // 0.2157 below.
    EXPECT_DOUBLE_EQ(v.metresPerUnitY(), 0.9245);
    // round(1000 / 20000 / 25.4 x 96 x 1.1412 x 10000) / 10000
    EXPECT_DOUBLE_EQ(v.pixelsPerUnitX(), 0.2157);
}

} // namespace
} // namespace m27
