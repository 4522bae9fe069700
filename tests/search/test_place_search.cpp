// Facilities and places by part of their name, the mesh search's checks and
// the saved views.
#include "core/mesh_code.h"
#include "search/place_search.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

// The static fixture is filled on first use and shared by the tests that only read. A row added
// here can therefore change the expected hits or counts of several tests.
const TableStore& nameStore() {
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        appendRow(w, "CDPREF", {{"PREF", "13"}, {"NAME", "東京都"}});
        appendRow(w, "CDSKTS", {{"SKTS_CD", "13101"}, {"SKTSNAME", "千代田区"}});
        const struct {
            const char* name;
            const char* city;
        } facilities[] = {{"東京駅", "13101"},   {"東京都庁", "13104"}, {"新東京病院", ""},
                          {"100%会館", "13101"}, {"1000会館", "13101"}, {"A_B倉庫", ""},
                          {"AxB倉庫", ""},       {"O'Hare館", ""}};
        for (const auto& f : facilities)
            appendRow(w, "DRM_44",
                      {{"M2_CODE", "533946"},
                       {"KNJ_SST", f.name},
                       {"GYOUSEI", f.city},
                       {"XZ", 10},
                       {"YZ", 20}});
        // One row more than the limit is the smallest number that makes a search report
        // truncation.
        for (int i = 0; i < kMostFacilityHits + 1; ++i)
            appendRow(w, "DRM_44",
                      {{"M2_CODE", "533946"},
                       {"KNJ_SST", QStringLiteral("公園%1").arg(i, 3, 10, QChar('0'))}});
        // The same station three times in one municipality, once in another;
        // a railway is not a municipality name.
        for (const char* city : {"13101", "13101", "13101", "13104"})
            appendRow(
                w, "DRM_46",
                {{"M2_CODE", "533946"}, {"KNJ_NAME", "東京駅"}, {"GYOUSEI", city}, {"ITEM", 5}});
        // Kind 0 in the searches below finds rows with ITEM 1, and kind 4 finds those with ITEM 5.
        appendRow(w, "DRM_46", {{"M2_CODE", "533946"}, {"KNJ_NAME", "千代田区"}, {"ITEM", 1}});
    });
    return fixture->store;
}

QStringList texts(const PlaceSearchResult& result) {
    QStringList list;
    for (const PlaceHit& hit : result.hits)
        list << hit.text;
    return list;
}

} // namespace

TEST(PlaceSearch, FacilitiesByPartOfTheirNameWithTypedWildcardsTakenLiterally) {
    const struct {
        const char* part;
        QStringList expected;
    } cases[] = {
        {"東京", {"新東京病院", "東京都庁（東京都）", "東京駅（東京都千代田区）"}},
        {"100%", {"100%会館（東京都千代田区）"}},
        {"A_B", {"A_B倉庫"}},
        {"O'H", {"O'Hare館"}},
        {"\"", {}},
        {"存在しない", {}},
    };
    for (const auto& c : cases) {
        const PlaceSearchResult result = searchFacilities(nameStore(), c.part);
        // The lists are compared in order. The label follows the municipality code: 13101 gives
        // prefecture and municipality, 13104 has no row in CDSKTS and gives the prefecture alone,
        // and an empty code adds nothing to the name.
        EXPECT_EQ(texts(result), c.expected) << c.part;
        EXPECT_FALSE(result.truncated);
    }
    const PlaceSearchResult parks = searchFacilities(nameStore(), "公園");
    EXPECT_EQ(parks.hits.size(), size_t(kMostFacilityHits));
    EXPECT_TRUE(parks.truncated);

    // The point is the origin of the hit's mesh plus the stored XZ and YZ, here 10 and 20. A hit
    // with mesh 000000 has no such origin and yields no point.
    const std::optional<WorldPointHit> point =
        placeHitPoint(searchFacilities(nameStore(), "東京駅").hits.front());
    ASSERT_TRUE(point);
    qint64 x = 0, y = 0;
    meshOrigin("533946", x, y);
    EXPECT_EQ(point->x, x + 10);
    EXPECT_EQ(point->y, y + 20);
    EXPECT_FALSE(placeHitPoint({"x", "000000", 0, 0}));
}

TEST(PlaceSearch, PlacesOfOneKindListARepeatedNameOncePerMunicipality) {
    // Four station rows shrink to two hits: the three rows of 13101 become one, and the row of
    // 13104 stays separate because its municipality differs, even though the name is the same.
    EXPECT_EQ(texts(searchPlaces(nameStore(), "東京", 4)),
              (QStringList{"東京駅（東京都千代田区）", "東京駅（東京都）"}));
    // The station name contains the text, but it is stored under another kind, so kind 0 finds
    // nothing.
    EXPECT_TRUE(searchPlaces(nameStore(), "東京", 0).hits.empty());
    EXPECT_EQ(searchPlaces(nameStore(), "千代田", 0).hits.size(), 1u);
}

TEST(PlaceSearch, MeshSearchChecksScaleThenCode) {
    const struct {
        const char* mesh;
        const char* scale;
        bool ok;
        const char* message;
    } cases[] = {
        {"533946", "25000", true, ""},
        {"533946", "1000", false, "縮尺は 1/2500 以上で指定してください。"},
        {"533946", "20000000", false, "縮尺は 1/12000000 以下で指定してください。"},
        {"303599", "25000", false,
         "正しい２次メッシュコードを指定してください。\r\n（303600～684677）"},
        {"684678", "25000", false,
         "正しい２次メッシュコードを指定してください。\r\n（303600～684677）"},
        {"abc", "25000", false,
         "正しい２次メッシュコードを指定してください。\r\n（303600～684677）"},
    };
    for (const auto& c : cases) {
        const MeshSearchCheck check = checkMeshSearch(c.mesh, c.scale, 2500, 12000000);
        EXPECT_EQ(check.ok, c.ok) << c.mesh << " " << c.scale;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.mesh << " " << c.scale;
    }
    // The offered scales run from the largest denominator to the smallest and are padded with
    // blanks to nine characters, so whoever reads a chosen text must allow for leading blanks.
    EXPECT_EQ(meshSearchScaleTexts().front(), "  1000000");
    EXPECT_EQ(meshSearchScaleTexts().back(), "     3500");
}

TEST(PlaceSearch, SavedViewsAreReplacedRenamedAndDeletedByName) {
    // This test writes, so it opens databases of its own instead of using the shared name store.
    test::TestDatabases databases;
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    ASSERT_TRUE(saveView(store, {"駅前", 1, 2, 25000}));
    ASSERT_TRUE(saveView(store, {"庁舎", 3, 4, 5000000})); // beyond the limits: kept as is
    ASSERT_TRUE(saveView(store, {"駅前", 5, 6, 10000}));   // replaces
    EXPECT_EQ(savedViewNames(store), (QStringList{"庁舎", "駅前"}));
    EXPECT_EQ(*savedView(store, "駅前"), (SavedView{"駅前", 5, 6, 10000}));
    EXPECT_EQ(savedView(store, "庁舎")->scale, 5000000);

    EXPECT_FALSE(renameSavedView(store, "駅前", "駅前")); // its own name is a duplicate
    EXPECT_FALSE(renameSavedView(store, "駅前", "庁舎"));
    EXPECT_TRUE(renameSavedView(store, "駅前", "北口"));
    // Renaming changes only the name: the origin 5 comes from the view that replaced the first 駅前.
    EXPECT_EQ(savedView(store, "北口")->originX, 5);
    EXPECT_TRUE(deleteSavedView(store, "庁舎"));
    EXPECT_EQ(savedViewNames(store), QStringList{"北口"});
}
