/*
 * Checks the functions that turn numeric codes into display names, using the shared read-only
 * census store. Lookups take plain integers while several tables hold zero-padded text, so the
 * expected values also cover the padding. A code that is unknown, negative or stored without a
 * name gives an empty text and not an error.
 */
#include "census_lookup_fixture.h"
#include "data/code_lookup.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::censusLookupStore;

TEST(CodeLookup, CodeText) {
    const TableStore& store = censusLookupStore();
    struct Case {
        // With textOnly false the name follows its code and a colon; with true it stands alone.
        // Code 5 of item 10801 has a row with an empty name, and the result is then fully empty,
        // not "5:".
        int item, code;
        bool textOnly;
        QString expected;
    } const cases[] = {
        // Code 0 of the observed/measured items reads "blank".
        {31101, 0, false, "空白:非観測"},
        {41101, 0, false, "空白:非計測"},
        {31101, 1, false, "1:観測"},
        {10601, 0, false, "0:不明"},
        {10601, 3, false, "3:一般国道"},
        {31101, 0, true, "非観測"},
        {10601, 3, true, "一般国道"},
        // A code without a name, an unknown code and an unknown item.
        {10801, 5, false, ""},
        {10801, 5, true, ""},
        {10601, 9, false, ""},
        {99999, 0, false, ""},
    };
    for (const Case& c : cases) {
        // Adds the item, code and flag to a failure message, since the loop reports the same
        // source line for each row.
        SCOPED_TRACE(testing::Message() << c.item << "/" << c.code << " " << c.textOnly);
        EXPECT_EQ(codeName(store, c.item, c.code, c.textOnly), c.expected);
    }
}

TEST(CodeLookup, CodesOfAnItemInCodeOrder) {
    const std::vector<CodeText> codes = codeTexts(censusLookupStore(), kItemRoadKindList);
    // ASSERT stops the test here if the size is wrong, because the lines below index into the
    // vector. The fixture stores these codes as 2, 1, 3, so finding 1 first proves the sorting.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0].code, 1);
    EXPECT_EQ(codes[0].text, QStringLiteral("高速自動車国道"));
    EXPECT_EQ(codes[2].text, QStringLiteral("主要地方道"));
    EXPECT_TRUE(codeTexts(censusLookupStore(), 12345).empty());
    EXPECT_EQ(separationItemId(2), 11403);
}

TEST(CodeLookup, PrefectureAndMunicipalityNames) {
    const TableStore& store = censusLookupStore();
    // The last argument chooses the form: 0 puts the padded code before the name, 1 gives the name
    // alone. The number 1 is padded to "01" to match the stored key.
    EXPECT_EQ(prefectureName(store, 1, 0), QStringLiteral("01:北海道"));
    EXPECT_EQ(prefectureName(store, 1, 1), QStringLiteral("北海道"));
    EXPECT_EQ(prefectureName(store, 13, 0), QStringLiteral("13:東京都"));
    EXPECT_EQ(prefectureName(store, 2, 0), QString()); // no name
    EXPECT_EQ(prefectureName(store, 47, 1), QString());
    EXPECT_EQ(prefectureName(store, -1, 0), QString());

    // Municipality codes are padded to five digits, so 1100 finds "01100".
    EXPECT_EQ(municipalityName(store, 1100, 0), QStringLiteral("01100:札幌市"));
    EXPECT_EQ(municipalityName(store, 13101, 1), QStringLiteral("千代田区"));
    EXPECT_EQ(municipalityName(store, 13102, 0), QString());
}

TEST(CodeLookup, PrefectureFollowedByMunicipality) {
    const TableStore& store = censusLookupStore();
    // 1100 is padded to "01100": prefecture "01".
    EXPECT_EQ(prefectureAndMunicipalityName(store, 1100), QStringLiteral("北海道札幌市"));
    EXPECT_EQ(prefectureAndMunicipalityName(store, 13101), QStringLiteral("東京都千代田区"));
    // An unknown municipality leaves the prefecture; an unknown prefecture
    // leaves nothing.
    EXPECT_EQ(prefectureAndMunicipalityName(store, 13999), QStringLiteral("東京都"));
    // Prefecture 47 has no row in the fixture, so the text is empty.
    EXPECT_EQ(prefectureAndMunicipalityName(store, 47201), QString());
    EXPECT_EQ(prefectureAndMunicipalityName(store, -5), QString());
}

TEST(CodeLookup, UnitAreaNames) {
    const TableStore& store = censusLookupStore();
    // Padded to "01001" for the lookup. Code 1002 has a row too, but its name is empty.
    EXPECT_EQ(unitAreaName(store, 1001), QStringLiteral("石狩"));
    EXPECT_EQ(unitAreaName(store, 1002), QString());
    EXPECT_EQ(unitAreaName(store, 47000), QString());
    // Codes without a name are not listed.
    const std::vector<CodeText> names = unitAreaNames(store);
    // The fixture holds three unit areas; 01002 drops out for its empty name, which leaves two.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].code, 1001);
    EXPECT_EQ(names[1].code, 13000);
    EXPECT_EQ(names[1].text, QStringLiteral("東京都"));
}

} // namespace
} // namespace m27
