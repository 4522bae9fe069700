#include "map/link_buffer.h"
#include "map/render_snapshot.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

LinkRecord recordOf(const char* mesh, int n) {
    LinkRecord r;
    r.meshCode.set(QString::fromLatin1(mesh));
    r.linkNumber.set(QStringLiteral("A001B%1").arg(n, 3, 10, QLatin1Char('0')));
    r.startX = n;
    r.selected = true; // the buffer clears it
    return r;
}

TEST(LinkBuffer, StartsAt50000AndStoresFromIndexZero) {
    LinkBuffer buffer;
    EXPECT_EQ(buffer.length(), 50000);
    EXPECT_EQ(buffer.count(), 0);
    ASSERT_TRUE(buffer.append(recordOf("533946", 7)));
    EXPECT_EQ(buffer.count(), 1);
    const LinkRecord& r = buffer[0];
    EXPECT_EQ(r.meshCode.toString(), "533946");
    EXPECT_EQ(r.sortKey.toString(), "534396"); // latitude, row, longitude, column
    EXPECT_FALSE(r.selected);
    EXPECT_EQ(r.startX, 7);
    EXPECT_EQ(r.linkNumber.toString(), "A001B007");
}

TEST(LinkBuffer, GrowsByAFifthAtNineTenthsAndFlagsAFailedGrowth) {
    LinkBuffer buffer;
    buffer.setMaxLength(13);
    buffer.reset(11); // 10 records
    for (int i = 1; i <= 9; ++i)
        ASSERT_TRUE(buffer.append(recordOf("533946", i)));
    EXPECT_EQ(buffer.length(), 11);
    // 9 >= round(0.9 * 10): grow to trunc(10 * 1.2) = 12
    ASSERT_TRUE(buffer.append(recordOf("533946", 10)));
    EXPECT_EQ(buffer.length(), 12);
    EXPECT_FALSE(buffer.isFull());
    // 10 >= round(0.9 * 11): trunc(11 * 1.2) = 13, still allowed
    ASSERT_TRUE(buffer.append(recordOf("533946", 11)));
    EXPECT_EQ(buffer.length(), 13);
    // 11 >= round(0.9 * 12): 14 would pass the limit, so the buffer is full
    EXPECT_FALSE(buffer.append(recordOf("533946", 12)));
    EXPECT_TRUE(buffer.isFull());
    EXPECT_FALSE(buffer.append(recordOf("533946", 13)));
    EXPECT_EQ(buffer.count(), 11);
    for (int i = 0; i < buffer.count(); ++i)
        EXPECT_EQ(buffer[i].startX, i + 1);

    // A drag redraw keeps the length and the flag; a full draw clears both.
    buffer.restart();
    EXPECT_EQ(buffer.count(), 0);
    EXPECT_TRUE(buffer.isFull());
    buffer.reset();
    EXPECT_FALSE(buffer.isFull());
    EXPECT_EQ(buffer.length(), 50000);
}

TEST(LinkBuffer, AVeryShortArrayStillMakesRoomForTheNextRecord) {
    LinkBuffer buffer;
    buffer.reset(2);
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(buffer.append(recordOf("533946", i)));
    EXPECT_EQ(buffer[4].startX, 5);
}

TEST(LinkBuffer, SortsByMeshSouthToNorthThenWestToEastKeepingOrderWithinAMesh) {
    LinkBuffer buffer;
    buffer.append(recordOf("533947", 1)); // row 4, column 7
    buffer.append(recordOf("533956", 2)); // row 5, column 6: north of both
    buffer.append(recordOf("534040", 3)); // longitude 40, row 4: east
    buffer.append(recordOf("533947", 4));
    buffer.append(recordOf("533946", 5));
    buffer.sortByMesh();
    std::vector<int> order;
    for (const LinkRecord& r : buffer)
        order.push_back(r.startX);
    EXPECT_EQ(order, (std::vector<int>{5, 1, 4, 3, 2}));
}

// A wide view fills many blocks: the records stay where they were put while
// the buffer grows past block after block, and the mesh order holds across
// block boundaries.
TEST(LinkBuffer, RecordsStayInPlaceAcrossBlocksAndSortAcrossThem) {
    LinkBuffer buffer;
    buffer.reset(2);
    const int count = 3 * LinkBuffer::kBlockRecords + 123;
    const LinkRecord* first = nullptr;
    for (int i = 0; i < count; ++i) {
        LinkRecord r = recordOf(i % 2 ? "533946" : "533947", i);
        if (i % 3 == 0)
            r.sectionNo.set("13300100010", 11); // every third one is on the census
        ASSERT_TRUE(buffer.append(r));
        if (i == 0)
            first = &buffer[0];
    }
    EXPECT_EQ(buffer.censusRecords().size(), std::size_t((count + 2) / 3));
    EXPECT_EQ(&buffer[0], first);
    EXPECT_EQ(buffer.count(), count);
    EXPECT_GE(buffer.length(), count + 1);
    buffer.sortByMesh();
    // 533946 (odd numbers) before 533947 (even numbers), each in its order.
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        const int n = buffer[i].startX;
        ASSERT_EQ(n % 2, i < count / 2 ? 1 : 0) << i;
        if (i != count / 2) {
            ASSERT_GT(n, previous) << i;
        }
        previous = n;
    }
    EXPECT_EQ(std::distance(buffer.begin(), buffer.end()), count);
    // The census list follows the records to their new places.
    std::vector<int> census;
    for (int i = 0; i < count; ++i)
        if (buffer[i].startX % 3 == 0)
            census.push_back(i);
    EXPECT_EQ(buffer.censusRecords(), census);
}

TEST(RenderSnapshot, UnchangedTestComparesWhatADragPanKeeps) {
    RenderSnapshot base;
    base.windowSize = QSize(1000, 700);
    struct Case {
        const char* what;
        void (*change)(RenderSnapshot&);
        bool same;
    };
    const Case cases[] = {
        {"nothing", [](RenderSnapshot&) {}, true},
        {"image size", [](RenderSnapshot& s) { s.geometry.imageWidth = 10; }, true},
        {"view origin", [](RenderSnapshot& s) { s.geometry.originX += 500; }, true},
        {"window size", [](RenderSnapshot& s) { s.windowSize = QSize(1001, 700); }, false},
        {"road box", [](RenderSnapshot& s) { s.roadGroups[2] = false; }, false},
        {"section numbers", [](RenderSnapshot& s) { s.sectionNumbers = true; }, false},
        {"traffic labels", [](RenderSnapshot& s) { s.trafficVolumes = true; }, false},
        {"measured only", [](RenderSnapshot& s) { s.measuredOnly = true; }, false},
        {"section ends", [](RenderSnapshot& s) { s.sectionEndTicks = true; }, false},
        {"kind without numbers or ends", [](RenderSnapshot& s) { s.shownSectionKind = 2; }, true},
        {"rank item while off", [](RenderSnapshot& s) { s.rank.itemIndex = 4; }, true},
        {"rank on", [](RenderSnapshot& s) { s.rank.showMap = true; }, false},
        {"link rank on", [](RenderSnapshot& s) { s.linkRank.showMap = true; }, false},
        {"upper label item while off", [](RenderSnapshot& s) { s.labels.upperItemIndex = 3; },
         true},
        {"upper label on", [](RenderSnapshot& s) { s.labels.upperShown = true; }, false},
        {"lower label on", [](RenderSnapshot& s) { s.labels.lowerShown = true; }, false},
        {"colour setting", [](RenderSnapshot& s) { s.display.roadClassColors[3] = 0; }, true},
    };
    for (const Case& c : cases) {
        RenderSnapshot now = base;
        c.change(now);
        EXPECT_EQ(displayUnchanged(now, base), c.same) << c.what;
    }

    // With numbers shown, the kind shown matters; so do the items of a rank
    // or label row that is on.
    RenderSnapshot numbers = base;
    numbers.sectionNumbers = true;
    numbers.rank.showMap = true;
    numbers.labels.upperShown = true;
    RenderSnapshot now = numbers;
    now.shownSectionKind = 1;
    EXPECT_FALSE(displayUnchanged(now, numbers));
    now = numbers;
    now.rank.styleIndex = 1;
    EXPECT_FALSE(displayUnchanged(now, numbers));
    now = numbers;
    now.labels.upperItemIndex = 7;
    EXPECT_FALSE(displayUnchanged(now, numbers));
    EXPECT_FALSE(keepScaleForDraw(true, now, numbers));
    EXPECT_TRUE(keepScaleForDraw(true, numbers, numbers));
    EXPECT_FALSE(keepScaleForDraw(false, numbers, numbers));
}

} // namespace
} // namespace m27
