/*
 * Checks the tables that hold one name or one flag for each cell of the mesh grid. Both are
 * addressed by mesh code, and an invalid code stores nothing and reads as an empty name or false.
 * MeshViewFlags pairs two flag tables, the current view and the previous one, and keepAsOld copies
 * the first over the second.
 */
#include "core/mesh_tables.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(MeshNameTable, NamesAreTrimmedCappedAndDirectlyIndexed) {
    MeshNameTable names;
    const int stored = names.fill({
        {"533945", QStringLiteral("\u3000東京西南部  ")},
        {"533946", QString(25, u'名')},
        {"293945", "outside"},
        {"abc", "nonsense"},
        {"302200", "first"},
        {"685377", "last"},
    });
    // Four of the six records are stored, as the two invalid codes do not count.
    EXPECT_EQ(stored, 4);
    EXPECT_EQ(names.meshName("533945"), "東京西南部");
    EXPECT_EQ(names.meshName("533946"), QString(20, u'名'));
    EXPECT_EQ(names.meshName("302200"), "first");
    EXPECT_EQ(names.meshName("685377"), "last");
    EXPECT_EQ(names.meshName("533947"), ""); // no record
    EXPECT_EQ(names.meshName("293945"), ""); // invalid code
    EXPECT_EQ(names.meshName(""), "");

    // Filling again drops all earlier names, not just those given anew.
    names.fill({{"533947", "other"}});
    EXPECT_EQ(names.meshName("533945"), "");
    EXPECT_EQ(names.meshName("533947"), "other");
}

int countSet(const MeshFlagTable& table) {
    // Counts by index and not by code, so a flag set in a wrong cell is noticed as well.
    int n = 0;
    for (int i = 0; i < kMeshCellCount; ++i)
        n += table.getAt(i) ? 1 : 0;
    return n;
}

TEST(MeshFlagTable, FlagsStartFalseAndInvalidCodesTouchNothing) {
    MeshViewFlags flags;
    EXPECT_EQ(countSet(flags.inView), 0);
    EXPECT_EQ(countSet(flags.inPreviousView), 0);

    EXPECT_TRUE(flags.inView.set("533945", true));
    EXPECT_TRUE(flags.inView.set("685377", true));
    for (const char* bad : {"293945", "533985", "", "x"})
        EXPECT_FALSE(flags.inView.set(bad, true)) << bad;
    EXPECT_FALSE(flags.inView.get("293945"));
    // An index just outside either end reads as false.
    EXPECT_FALSE(flags.inView.getAt(-1));
    EXPECT_FALSE(flags.inView.getAt(kMeshCellCount));
    EXPECT_EQ(countSet(flags.inView), 2);
    EXPECT_TRUE(flags.inView.get("533945"));
    EXPECT_FALSE(flags.inView.get("533946"));
}

TEST(MeshFlagTable, KeepAsOldCopiesEveryCellAndClearResets) {
    MeshViewFlags flags;
    flags.inPreviousView.set("302200", true); // gone after the copy
    flags.inView.set("533945", true);
    // The last index is the cell of code 685377, which is how it is read below.
    flags.inView.setAt(kMeshCellCount - 1, true);
    flags.keepAsOld();
    EXPECT_TRUE(flags.inPreviousView.get("533945"));
    EXPECT_TRUE(flags.inPreviousView.get("685377"));
    EXPECT_FALSE(flags.inPreviousView.get("302200"));

    // The kept copy must not share its cells with the current table, or clearing one would empty
    // both.
    flags.inView.clear();
    EXPECT_EQ(countSet(flags.inView), 0);
    EXPECT_EQ(countSet(flags.inPreviousView), 2);
}

} // namespace
} // namespace m27
