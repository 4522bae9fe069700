// Where a section or a route lies: the first link's start node, the
// approximate point of a section without links, and the box of a route.
#include "core/mesh_code.h"
#include "data/section_location.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

const QString kMesh = QStringLiteral("533946");
const QString kOtherMesh = QStringLiteral("533947");

const TableStore& locationStore() {
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        // Route 13/3/1: two sections, their links over two meshes.
        for (const char* s : {"13300010010", "13300010020"})
            appendRow(w, "CMH27SERCH", {{"SCT_NO", s}, {"PREF", 13}, {"DR_CD", 3}, {"RSN_NO", 1}});
        appendRow(w, "SCTDRMTBL",
                  {{"SCT_NO", "13300010010"},
                   {"M2_CODE", kMesh},
                   {"LINKJUN", 2},
                   {"ND_1", "0003"},
                   {"ND_2", "0004"}});
        appendRow(w, "SCTDRMTBL",
                  {{"SCT_NO", "13300010010"},
                   {"M2_CODE", kMesh},
                   {"LINKJUN", 1},
                   {"ND_1", "0001"},
                   {"ND_2", "0002"}});
        appendRow(w, "SCTDRMTBL",
                  {{"SCT_NO", "13300010020"},
                   {"M2_CODE", kOtherMesh},
                   {"LINKJUN", 1},
                   {"ND_1", "0001"},
                   {"ND_2", "0009"}}); // node 0009 is unknown
        const struct {
            QString mesh;
            const char* node;
            int x, y;
        } nodes[] = {{kMesh, "0001", 100, 200},
                     {kMesh, "0002", 400, 50},
                     {kMesh, "0003", 900, 9000},
                     {kMesh, "0004", 1000, 9500},
                     {kOtherMesh, "0001", 10, 20}};
        for (const auto& n : nodes)
            appendRow(w, "DRM_21",
                      {{"M2_CODE", n.mesh}, {"ND", n.node}, {"ND_X", n.x}, {"ND_Y", n.y}});
        // A section whose first link starts at a node the node table lacks.
        appendRow(w, "SCTDRMTBL",
                  {{"SCT_NO", "13300020010"},
                   {"M2_CODE", kMesh},
                   {"LINKJUN", 1},
                   {"ND_1", "0777"},
                   {"ND_2", "0001"}});
        // A section without links, with an approximate point.
        appendRow(w, "SCTUNPOS",
                  {{"SCT_NO", "13300030010"}, {"M2_CODE", kMesh}, {"SV_X", 5000}, {"SV_Y", 6000}});
        // Route 13/3/5 has a section but no links.
        appendRow(w, "CMH27SERCH",
                  {{"SCT_NO", "13300050010"}, {"PREF", 13}, {"DR_CD", 3}, {"RSN_NO", 5}});
    });
    return fixture->store;
}

qint64 originX(const QString& mesh) {
    qint64 x = 0, y = 0;
    meshOrigin(mesh, x, y);
    return x;
}
qint64 originY(const QString& mesh) {
    qint64 x = 0, y = 0;
    meshOrigin(mesh, x, y);
    return y;
}

} // namespace

TEST(SectionLocation, PlaceOfASection) {
    const struct {
        const char* section;
        SectionPlace::Source source;
        qint64 x, y;
    } cases[] = {
        // The start node of the first link in link order, not in stored order.
        {"13300010010", SectionPlace::Source::FirstLink, originX(kMesh) + 100,
         originY(kMesh) + 200},
        {"13300020010", SectionPlace::Source::NodeMissing, 0, 0},
        {"13300030010", SectionPlace::Source::Unplaced, originX(kMesh) + 5000,
         originY(kMesh) + 6000},
        {"13399990010", SectionPlace::Source::Unknown, 0, 0},
    };
    for (const auto& c : cases) {
        const SectionPlace place = sectionPlace(locationStore(), c.section);
        EXPECT_EQ(place.source, c.source) << c.section;
        if (place.hasPoint()) {
            EXPECT_EQ(place.meshCode, kMesh);
            EXPECT_EQ(place.x, c.x) << c.section;
            EXPECT_EQ(place.y, c.y) << c.section;
        }
    }
    EXPECT_TRUE(isUnplacedSection(locationStore(), "13300030010"));
    EXPECT_FALSE(isUnplacedSection(locationStore(), "13300010010"));
}

TEST(SectionLocation, BoxOfARouteHoldsEveryKnownNodeOfItsLinks) {
    const std::optional<WorldBox> box = routeExtent(locationStore(), 13, 3, 1);
    ASSERT_TRUE(box);
    // The other mesh's node 0001 lies south-west of everything else; node
    // 0009 is unknown and left out.
    const WorldBox expected{std::min(originX(kMesh) + 100, originX(kOtherMesh) + 10),
                            std::min(originY(kMesh) + 50, originY(kOtherMesh) + 20),
                            std::max(originX(kMesh) + 1000, originX(kOtherMesh) + 10),
                            originY(kMesh) + 9500};
    EXPECT_EQ(*box, expected);

    EXPECT_FALSE(routeExtent(locationStore(), 13, 3, 5)); // a section without links
    EXPECT_FALSE(routeExtent(locationStore(), 13, 3, 9)); // no section at all
}
