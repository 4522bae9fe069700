/*
 * Draws a one-mesh map with three links and checks which links are recorded and in what colour,
 * both in the frame's link buffer and in the image pixels. The fixture writes the shape file and
 * value rows, then builds the engine and a snapshot with two value classes. Each test adjusts that
 * snapshot or the stored values before drawing. The engine lives through a whole test, so values
 * read by one draw are still held at the next.
 */
#include "core/tile_settings.h"
#include "map/draw_style.h"
#include "map/map_engine.h"
#include "road_fixture.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::kMesh;
using test::meshSnapshot;
using test::pixelOf;
using test::RoadFixture;
using test::shapeLink;

const StoredColor kFirstClass = storedColor(200, 0, 0);
const StoredColor kSecondClass = storedColor(0, 160, 0);
const StoredColor kOthers = storedColor(90, 90, 200);

// A level line from x 1000 to 3000, so the x of 2000 that pixelAt samples is its midpoint, clear
// of both ends.
QList<QPoint> along(int y) {
    return {QPoint(1000, y), QPoint(3000, y)};
}

// Three links off the census: 0001-0002 with the value 10, 0003-0004 with
// 9.99, 0005-0006 without a value.
struct LinkRankMap : ::testing::Test {
    void SetUp() override {
        f.addLand(kMesh);
        f.writeShapeFile(kMesh, 2,
                         {shapeLink("0001", "0002", QString(), along(3000)),
                          shapeLink("0003", "0004", QString(), along(5000)),
                          shapeLink("0005", "0006", QString(), along(7000))});
        addValue("0001", "0002", "10");
        addValue("0003", "0004", "9.99");
        tiles.diskCache = false;
        engine = std::make_unique<MapEngine>(&f.store(), f.drmFolder(), tiles);
        engine->setBaseLayersUsed(false);

        snapshot = meshSnapshot();
        snapshot.linkRank.showMap = true;
        snapshot.linkRankSet.style = RankStyle::Color;
        // The classes meet at 10, so the values 10 and 9.99 test the two sides of that bound.
        snapshot.linkRankSet.classes = {{0, 10, 25, kFirstClass}, {10, 20, 25, kSecondClass}};
        snapshot.linkRankSet.othersColor = kOthers;
    }
    // Tests may also call this after a draw, to add a row behind the engine's back.
    void addValue(const QString& node1, const QString& node2, const QString& value) {
        f.add("TBLINKDat",
              {{"M2_CODE", kMesh}, {"ND_1", node1}, {"ND_2", node2}, {"LINK_Dat", value}});
    }
    RenderFrame draw() {
        RenderFrame frame;
        engine->renderer().drawMap(snapshot, frame);
        return frame;
    }
    // The colour each drawn link was recorded with, by its link number.
    static std::map<QString, StoredColor> recorded(const RenderFrame& frame) {
        // Keys are the two node numbers joined, "0001" and "0002" giving "00010002". A link that
        // was not drawn has no key, which is how tests detect it.
        std::map<QString, StoredColor> colors;
        for (int i = 0; i < frame.linkBuffer.count(); ++i)
            colors[frame.linkBuffer[i].linkNumber.toString()] = frame.linkBuffer[i].color;
        return colors;
    }
    QColor pixelAt(const RenderFrame& frame, int y) const {
        return frame.image.pixelColor(pixelOf(snapshot, 2000, y));
    }

    // The engine holds a pointer to this fixture's store, so f is declared first and destroyed
    // last.
    RoadFixture f;
    TileSettings tiles;
    std::unique_ptr<MapEngine> engine;
    RenderSnapshot snapshot;
};

TEST_F(LinkRankMap, ALinkTakesTheColourOfTheClassItsValueFallsIn) {
    // 10 is the lower bound of the second class, not the upper of the first.
    const RenderFrame frame = draw();
    const std::map<QString, StoredColor> expected = {{"00010002", kSecondClass},
                                                     {"00030004", kFirstClass}};
    EXPECT_EQ(recorded(frame), expected) << "the link without a value is not drawn";
    EXPECT_EQ(pixelAt(frame, 3000), colorOf(kSecondClass));
    EXPECT_EQ(pixelAt(frame, 5000), colorOf(kFirstClass));
    EXPECT_EQ(pixelAt(frame, 7000), colorOf(snapshot.display.backgroundColor));
}

TEST_F(LinkRankMap, ALinkWithoutAValueTakesTheOthersColourWhenItIsShown) {
    snapshot.linkRankSet.showOthers = true;
    const RenderFrame frame = draw();
    EXPECT_EQ(recorded(frame).at("00050006"), kOthers);
    EXPECT_EQ(pixelAt(frame, 7000), colorOf(kOthers));
}

TEST_F(LinkRankMap, WidthModeWidensByClassAndKeepsTheRoadColour) {
    snapshot.linkRankSet.style = RankStyle::Width;
    snapshot.linkRankSet.classes[1].width = 200; // 2 mm, 8 pixels at 96 pixels per inch
    const RenderFrame frame = draw();
    const StoredColor road = recorded(frame).at("00010002");
    EXPECT_NE(road, kSecondClass);
    EXPECT_EQ(recorded(frame).at("00030004"), road);
    // Three pixels off the axis lies inside the 8-pixel line, which reaches about 4 each way, but
    // outside the narrower line of the first class.
    const QPoint offAxis(0, 3);
    EXPECT_EQ(frame.image.pixelColor(pixelOf(snapshot, 2000, 3000) + offAxis), colorOf(road));
    EXPECT_NE(frame.image.pixelColor(pixelOf(snapshot, 2000, 5000) + offAxis), colorOf(road));
}

TEST_F(LinkRankMap, ValuesAreReadOnceAndAgainOnlyWhenForgotten) {
    // This first draw loads the values, so the row added next stays unseen until forgetLinkValues.
    draw();
    addValue("0005", "0006", "15");
    EXPECT_EQ(recorded(draw()).count("00050006"), 0u) << "a draw makes no query per link";
    engine->cache().forgetLinkValues();
    EXPECT_EQ(recorded(draw()).at("00050006"), kSecondClass);
}

TEST_F(LinkRankMap, WithTheMapOffEveryLinkKeepsItsRoadColour) {
    // The classes stay set; only the switch changes. The link without a value is drawn too and
    // serves as the reference colour.
    snapshot.linkRank.showMap = false;
    const std::map<QString, StoredColor> colors = recorded(draw());
    ASSERT_EQ(colors.size(), 3u);
    for (const auto& [link, color] : colors) {
        EXPECT_EQ(color, colors.at("00050006")) << link.toStdString();
        EXPECT_NE(color, kFirstClass);
        EXPECT_NE(color, kSecondClass);
    }
}

} // namespace
} // namespace m27
