#include "map/link_buffer.h"
#include "map/render_snapshot.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

D_DR recordOf(const char* mesh, int n) {
    D_DR r;
    r.M2.set(QString::fromLatin1(mesh));
    r.LinkNo.set(QStringLiteral("A001B%1").arg(n, 3, 10, QLatin1Char('0')));
    r.XS = n;
    r.Select = true; // the buffer clears it
    return r;
}

TEST(LinkBuffer, StartsAt50000AndStoresFromIndexOne) {
    LinkBuffer buffer;
    EXPECT_EQ(buffer.length(), 50000);
    EXPECT_EQ(buffer.Dsp_CNT(), 0);
    ASSERT_TRUE(buffer.PROC_DSP_ADD(recordOf("533946", 7)));
    EXPECT_EQ(buffer.Dsp_CNT(), 1);
    const D_DR& r = buffer[1];
    EXPECT_EQ(r.M2.toString(), "533946");
    EXPECT_EQ(r.SORT_M2.toString(), "534396"); // latitude, row, longitude, column
    EXPECT_FALSE(r.Select);
    EXPECT_EQ(r.XS, 7);
    EXPECT_EQ(r.LinkNo.toString(), "A001B007");
}

TEST(LinkBuffer, GrowsByAFifthAtNineTenthsAndFlagsAFailedGrowth) {
    LinkBuffer buffer;
    buffer.setMaxLength(13);
    buffer.reset(11); // records 1..10
    for (int i = 1; i <= 9; ++i)
        ASSERT_TRUE(buffer.PROC_DSP_ADD(recordOf("533946", i)));
    EXPECT_EQ(buffer.length(), 11);
    // 9 >= round(0.9 * 10): grow to trunc(10 * 1.2) = 12
    ASSERT_TRUE(buffer.PROC_DSP_ADD(recordOf("533946", 10)));
    EXPECT_EQ(buffer.length(), 12);
    EXPECT_FALSE(buffer.DSP_MEM_FULL());
    // 10 >= round(0.9 * 11): trunc(11 * 1.2) = 13, still allowed
    ASSERT_TRUE(buffer.PROC_DSP_ADD(recordOf("533946", 11)));
    EXPECT_EQ(buffer.length(), 13);
    // 11 >= round(0.9 * 12): 14 would pass the limit, so the buffer is full
    EXPECT_FALSE(buffer.PROC_DSP_ADD(recordOf("533946", 12)));
    EXPECT_TRUE(buffer.DSP_MEM_FULL());
    EXPECT_FALSE(buffer.PROC_DSP_ADD(recordOf("533946", 13)));
    EXPECT_EQ(buffer.Dsp_CNT(), 11);
    for (int i = 1; i <= buffer.Dsp_CNT(); ++i)
        EXPECT_EQ(buffer[i].XS, i);

    // A drag redraw keeps the length and the flag; a full draw clears both.
    buffer.restart();
    EXPECT_EQ(buffer.Dsp_CNT(), 0);
    EXPECT_TRUE(buffer.DSP_MEM_FULL());
    buffer.reset();
    EXPECT_FALSE(buffer.DSP_MEM_FULL());
    EXPECT_EQ(buffer.length(), 50000);
}

TEST(LinkBuffer, AVeryShortArrayStillMakesRoomForTheNextRecord) {
    LinkBuffer buffer;
    buffer.reset(2);
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(buffer.PROC_DSP_ADD(recordOf("533946", i)));
    EXPECT_EQ(buffer[5].XS, 5);
}

TEST(LinkBuffer, SortsByMeshSouthToNorthThenWestToEastKeepingOrderWithinAMesh) {
    LinkBuffer buffer;
    buffer.PROC_DSP_ADD(recordOf("533947", 1)); // row 4, column 7
    buffer.PROC_DSP_ADD(recordOf("533956", 2)); // row 5, column 6: north of both
    buffer.PROC_DSP_ADD(recordOf("534040", 3)); // longitude 40, row 4: east
    buffer.PROC_DSP_ADD(recordOf("533947", 4));
    buffer.PROC_DSP_ADD(recordOf("533946", 5));
    buffer.sortByMesh();
    std::vector<int> order;
    for (const D_DR& r : buffer)
        order.push_back(r.XS);
    EXPECT_EQ(order, (std::vector<int>{5, 1, 4, 3, 2}));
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
        {"image size", [](RenderSnapshot& s) { s.geometry.CRT_W = 10; }, true},
        {"view origin", [](RenderSnapshot& s) { s.geometry.Origin_X += 500; }, true},
        {"window size", [](RenderSnapshot& s) { s.windowSize = QSize(1001, 700); }, false},
        {"road box", [](RenderSnapshot& s) { s.CB_DR[3] = false; }, false},
        {"section numbers", [](RenderSnapshot& s) { s.CB_SCTNO = true; }, false},
        {"traffic labels", [](RenderSnapshot& s) { s.CB_SCTTRF = true; }, false},
        {"measured only", [](RenderSnapshot& s) { s.CB_TRFSVY = true; }, false},
        {"section ends", [](RenderSnapshot& s) { s.CHK_H27OD = true; }, false},
        {"kind without numbers or ends", [](RenderSnapshot& s) { s.RG_ShowSCT = 2; }, true},
        {"rank item while off", [](RenderSnapshot& s) { s.rank.CB_Rank = 4; }, true},
        {"rank on", [](RenderSnapshot& s) { s.rank.CHK_Rank = true; }, false},
        {"link rank on", [](RenderSnapshot& s) { s.linkRank.CHK_Rank = true; }, false},
        {"upper label item while off", [](RenderSnapshot& s) { s.labels.CB_Show_UP = 3; }, true},
        {"upper label on", [](RenderSnapshot& s) { s.labels.UP_CHK = true; }, false},
        {"lower label on", [](RenderSnapshot& s) { s.labels.DW_CHK = true; }, false},
        {"colour setting", [](RenderSnapshot& s) { s.display.DR[3] = 0; }, true},
    };
    for (const Case& c : cases) {
        RenderSnapshot now = base;
        c.change(now);
        EXPECT_EQ(FUNC_DSP_SAME(now, base), c.same) << c.what;
    }

    // With numbers shown, the kind shown matters; so do the items of a rank
    // or label row that is on.
    RenderSnapshot numbers = base;
    numbers.CB_SCTNO = true;
    numbers.rank.CHK_Rank = true;
    numbers.labels.UP_CHK = true;
    RenderSnapshot now = numbers;
    now.RG_ShowSCT = 1;
    EXPECT_FALSE(FUNC_DSP_SAME(now, numbers));
    now = numbers;
    now.rank.CB_Rank_LC = 1;
    EXPECT_FALSE(FUNC_DSP_SAME(now, numbers));
    now = numbers;
    now.labels.CB_Show_UP = 7;
    EXPECT_FALSE(FUNC_DSP_SAME(now, numbers));
    EXPECT_FALSE(keepScaleForDraw(true, now, numbers));
    EXPECT_TRUE(keepScaleForDraw(true, numbers, numbers));
    EXPECT_FALSE(keepScaleForDraw(false, numbers, numbers));
}

} // namespace
} // namespace m27
