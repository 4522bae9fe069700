/*
 * Checks six-digit mesh codes: which are valid, how they map to a cell index and back, and where a
 * mesh lies in world units. A code splits into a latitude code from 30 to 68, a longitude code
 * from 22 to 53, and a row and a column digit from 0 to 7.
 */
#include "core/mesh_code.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(MeshCode, CheckAcceptsOnlyCodesInsideTheGrid) {
    struct Case {
        QString code;
        bool valid;
    };
    // A part that is no number reads as 0, which suits a row or column but lies below the lowest
    // latitude code. So 53394x passes like 533940, while ab3945 fails.
    const Case cases[] = {
        {"533945", true},  {"302200", true},
        {"685377", true},  {"293945", false}, // latitude code below 30
        {"693945", false},                    // above 68
        {"530045", false},                    // longitude code below 22
        {"532145", false}, {"535445", false}, // longitude code above 53
        {"533985", false},                    // row 8
        {"533948", false},                    // column 8
        {"53394x", true},                     // a part that is no number reads 0
        {"ab3945", false}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidMeshCode(c.code), c.valid) << c.code.toStdString();
}

TEST(MeshCode, IndexCoversTheGridOneToOne) {
    // The column counts fastest, then the row, the longitude code and the latitude code, in steps
    // of 1, 8, 64 and 32 * 64 = 2048.
    EXPECT_EQ(meshIndex("302200"), 0);
    EXPECT_EQ(meshIndex("302201"), 1);
    EXPECT_EQ(meshIndex("302210"), 8);
    EXPECT_EQ(meshIndex("302300"), 64);
    EXPECT_EQ(meshIndex("685377"), kMeshCellCount - 1);
    EXPECT_EQ(meshIndex("293945"), std::nullopt);
    for (int index : {0, 1, 8, 64, 2047, 2048, 40000, kMeshCellCount - 1})
        EXPECT_EQ(meshIndex(meshCodeOfIndex(index)), index) << index;
    EXPECT_EQ(meshCodeOfIndex(-1), "");
    EXPECT_EQ(meshCodeOfIndex(kMeshCellCount), "");
}

TEST(MeshCode, OffsetIsTheSouthWestCorner) {
    qint64 x = -1;
    qint64 y = -1;
    EXPECT_TRUE(meshOrigin("533945", x, y));
    EXPECT_EQ(x, 39 * 80000 + 5 * 10000);
    EXPECT_EQ(y, 53 * 80000 + 4 * 10000);

    for (const QString& bad : {QString(), QString("abc"), QString("000000"), QString("-53394")}) {
        // Set to -1 so that the zeros below prove that a failed call writes both outputs.
        x = y = -1;
        EXPECT_FALSE(meshOrigin(bad, x, y)) << bad.toStdString();
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
    }
}

TEST(MeshCode, WorldOfMeshAndLocalPosition) {
    EXPECT_EQ(worldXOfMeshPosition("533945", 1234), 39 * 80000 + 5 * 10000 + 1234);
    // 10000 is the full height of a mesh, so its north edge is still accepted.
    EXPECT_EQ(worldYOfMeshPosition("533945", 10000), 53 * 80000 + 4 * 10000 + 10000);
    // Only the parts each axis uses must be integers.
    EXPECT_EQ(worldYOfMeshPosition("53xx4x", 0), 53 * 80000 + 4 * 10000);
    // Here a part that is no number gives no result, whereas isValidMeshCode reads it as 0.
    EXPECT_EQ(worldXOfMeshPosition("533x45", 0), std::nullopt);
    EXPECT_EQ(worldXOfMeshPosition("53394", 0), std::nullopt); // column missing
    EXPECT_EQ(worldYOfMeshPosition("5.3945", 0), std::nullopt);
}

} // namespace
} // namespace m27
