// The search box: the written forms of numbers, and what a text may mean.
#include "search/search_box.h"
#include "search/search_box_widget.h"
#include "test_databases.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

// Built once on first use and shared by the tests, which only read it. All four sections carry C01
// 13000 and C02 200, so they form one unit, 13000 and 00200 joined as 1300000200. Only 13300010020
// has a row in SCTDRMTBL, which is why that unit resolves to it and not to 13300010010.
const TableStore& boxStore() {
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        for (const char* s : {"13300010010", "13300010020", "13300020010", "53394600010"})
            appendRow(w, "CMH27SERCH", {{"SCT_NO", s}, {"C01", 13000}, {"C02", 200}});
        appendRow(w, "SCTDRMTBL", {{"SCT_NO", "13300010020"}, {"M2_CODE", "533946"}});
        appendRow(w, "DRM_44",
                  {{"M2_CODE", "533946"}, {"KNJ_SST", "東京駅"}, {"XZ", 1}, {"YZ", 2}});
        appendRow(w, "DRM_44", {{"M2_CODE", "000000"}, {"KNJ_SST", "東京港"}}); // no place
        appendRow(
            w, "DRM_46",
            {{"M2_CODE", "533946"}, {"KNJ_NAME", "東京湾"}, {"ITEM", 3}, {"XZ", 5}, {"YZ", 6}});
        // Like 東京港 this row has no XZ or YZ, but its mesh code is not 000000 and it is expected
        // among the suggestions. The percent sign in the name lets the cases tell a literal % from
        // a wildcard.
        appendRow(w, "DRM_46", {{"M2_CODE", "533946"}, {"KNJ_NAME", "100%通り"}, {"ITEM", 2}});
    });
    return fixture->store;
}

QStringList textsOf(const std::vector<SearchSuggestion>& suggestions) {
    QStringList texts;
    for (const SearchSuggestion& s : suggestions)
        texts << s.text;
    return texts;
}

} // namespace

// Spaces and both hyphen forms drop out, and full-width digits become ASCII. One other character
// empties the whole result: 12a gives nothing, not 12. Zeros inside a group are kept, so 13000
// 00200 gives ten digits.
TEST(SearchBox, WrittenFormsOfANumber) {
    const struct {
        const char* typed;
        const char* digits;
    } cases[] = {
        {"13300010010", "13300010010"},
        {"13-3-0001-0010", "13300010010"},
        {"１３３０００１００１０", "13300010010"},
        {" 13000 00200 ", "1300000200"},
        {"13‐3‐0001", "1330001"},
        {"東京", ""},
        {"12a", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typedNumberDigits(QString::fromUtf8(c.typed)), QString::fromUtf8(c.digits))
            << c.typed;
}

TEST(SearchBox, WhatATextMayMean) {
    const struct {
        const char* typed;
        QStringList expected;
    } cases[] = {
        // A whole number, its beginning, and a form with separators.
        {"13300010010", {"交通調査基本区間 13300010010"}},
        {"1330001", {"交通調査基本区間 13300010010", "交通調査基本区間 13300010020"}},
        {"13-3-0002", {"交通調査基本区間 13300020010"}},
        // A unit: located through its section with links.
        {"1300000200", {"交通量調査単位区間 1300000200"}},
        // A mesh code comes first, then the sections it begins.
        {"533946", {"２次メッシュ 533946", "交通調査基本区間 53394600010"}},
        // Names: facilities, then places; a name without a place is left out.
        {"東京", {"施設 東京駅", "地名 東京湾"}},
        {"100%", {"地名 100%通り"}},
        {"%", {"地名 100%通り"}},
        {"_", {}},
        {"99999999999", {}},
    };
    // Whole lists are compared, so a wrong order or an extra entry fails too. As a wildcard, _
    // would match the names here; read literally it matches none.
    for (const auto& c : cases)
        EXPECT_EQ(textsOf(searchSuggestions(boxStore(), QString::fromUtf8(c.typed))), c.expected)
            << c.typed;

    const std::vector<SearchSuggestion> unit = searchSuggestions(boxStore(), "1300000200");
    // Ends the test on an empty result, because front() below needs an element.
    ASSERT_EQ(unit.size(), 1u);
    EXPECT_EQ(unit.front().sectionNo, "13300010020");
    EXPECT_EQ(unit.front().numberKind, SectionNumberKind::TrafficVolume);
    EXPECT_TRUE(searchSuggestions(boxStore(), QString(5000, u'東')).empty());
}

TEST(SearchBox, EnterGoesToTheFirstMatchOrSaysThereIsNone) {
    test::RecordedMessages messages;
    SearchBoxWidget box;
    box.setStore(&boxStore());
    QStringList chosen;
    QObject::connect(&box, &SearchBoxWidget::chosen,
                     [&](const SearchSuggestion& s) { chosen << s.text; });
    // 東京 has two suggestions, the station and the bay, and only the first is emitted.
    box.setText("東京");
    box.goToFirst();
    EXPECT_EQ(chosen, QStringList{"施設 東京駅"});
    box.setText("存在しない地名");
    box.goToFirst();
    // Still 1 from the first search: without a match the signal is not emitted and the message
    // appears instead.
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_EQ(messages.lastText(),
              "「存在しない地名」に該当する区間、メッシュ、地名、施設はありません。");
    EXPECT_EQ(box.maxLength(), SearchBoxWidget::kMostCharacters);
}
