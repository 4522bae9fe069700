/*
 * Checks how an item's estimate rule turns a census row into a value style, and how items are
 * found in the catalogue by name. The rule tests need no database, since they build their rows in
 * memory and pass them straight to estimateStyle. The lookup tests read the store that the fixture
 * hands out, so the fields, kinds and positions they expect hold for that fixture's rows.
 */
#include "census_lookup_fixture.h"
#include "data/item_catalogue.h"
#include "data/table_row.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::censusLookupStore;

// Values pair with the layout's column names by position, so both lists must keep the same order
// and length. For example censusRow("", "", "3", "", "") puts "3" into D05_1_2, the field rule 4
// is expected to read.
TableRow censusRow(const QString& volumeSurvey, const QString& speedCongestedUp,
                   const QString& speedCongestedDown, const QString& speedOffPeakUp,
                   const QString& speedOffPeakDown) {
    auto layout = std::make_shared<RowLayout>(
        QStringList{"A01", "C04", "D05_1_1", "D05_1_2", "D05_2_1", "D05_2_2"});
    return TableRow(layout,
                    {QString("01100040010"), volumeSurvey, speedCongestedUp, speedCongestedDown,
                     speedOffPeakUp, speedOffPeakDown},
                    1);
}

// The 9s in neighbouring speed fields prove that a rule ignores the other rules' fields: rule 5
// stays normal with "0" in its own field although the other three hold "9".
TEST(EstimateRule, StyleOfEachRule) {
    const auto I = ValueStyle::Italic;
    const auto N = ValueStyle::Normal;
    struct Case {
        int rule;
        TableRow row;
        ValueStyle expected;
    } const cases[] = {
        // Rule 0 and rules above 6 never mark a value, whatever the row says.
        {0, censusRow("2", "9", "9", "9", "9"), N},
        {7, censusRow("2", "9", "9", "9", "9"), N},
        {-1, censusRow("2", "9", "9", "9", "9"), N},
        // Rules 1 and 2: the traffic volume was estimated ("2"), not measured.
        {1, censusRow("2", "", "", "", ""), I},
        {2, censusRow("2", "", "", "", ""), I},
        {1, censusRow("1", "9", "9", "9", "9"), N},
        {2, censusRow("", "", "", "", ""), N},
        {1, censusRow("02", "", "", "", ""), N}, // the text must be "2" exactly
        // Rules 3 to 6: each its own travel-speed field, 2 and above.
        {3, censusRow("", "2", "", "", ""), I},
        {3, censusRow("2", "1", "9", "9", "9"), N},
        {4, censusRow("", "", "3", "", ""), I},
        {4, censusRow("", "9", "1", "9", "9"), N},
        {5, censusRow("", "", "", "2", ""), I},
        {5, censusRow("", "9", "9", "0", "9"), N},
        {6, censusRow("", "", "", "", "12"), I},
        {6, censusRow("", "9", "9", "9", ""), N},
        {6, censusRow("", "", "", "", "abc"), N},
    };
    for (const Case& c : cases) {
        // The trace gives the rule and C04 only. Both cases of rule 5 print an empty C04 and
        // differ in the expected style.
        SCOPED_TRACE(testing::Message()
                     << "rule " << c.rule << " C04 " << c.row.text("C04").toStdString());
        EXPECT_EQ(estimateStyle(c.rule, c.row), c.expected);
    }
}

// The layout holds A01 alone, so a rule that needs C04 or a speed field asks for a column the row
// lacks. That must read as not estimated.
TEST(EstimateRule, RowWithoutTheRuleFieldIsNormal) {
    auto layout = std::make_shared<RowLayout>(QStringList{"A01"});
    const TableRow row(layout, {QString("01100040010")}, 1);
    for (int rule = 0; rule <= 7; ++rule)
        EXPECT_EQ(estimateStyle(rule, row), ValueStyle::Normal) << rule;
}

TEST(ItemCatalogue, LooksItemsUpByName) {
    const TableStore& store = censusLookupStore();
    const std::optional<CatalogueItem> item =
        findCatalogueItem(store, QStringLiteral("混雑時旅行速度下り"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->field, QStringLiteral("D06_1_2"));
    EXPECT_EQ(item->estimateRule, 4);
    EXPECT_EQ(item->mLength, 8);
    EXPECT_EQ(item->kind, 4);

    EXPECT_EQ(catalogueItemField(store, QStringLiteral("昼間12時間交通量")),
              QStringLiteral("C_A3_11"));
    EXPECT_EQ(catalogueItemKind(store, QStringLiteral("昼間12時間交通量")), 3);
    // This item is in the catalogue, yet its kind is 0, the same answer an unknown name gets. A
    // caller that must tell the two apart needs findCatalogueItem.
    EXPECT_EQ(catalogueItemKind(store, QStringLiteral("混雑度")), 0);
}

// The last name is a catalogue name with one trailing space: names must match exactly, without
// trimming.
TEST(ItemCatalogue, MissingNameGivesEmptyAndZero) {
    const TableStore& store = censusLookupStore();
    // User items and unknown names are not in the catalogue.
    for (const QString& name : {QStringLiteral("独自調査"), QStringLiteral("存在しない"), QString(),
                                QStringLiteral("昼間12時間交通量 ")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(findCatalogueItem(store, name));
        EXPECT_EQ(catalogueItemField(store, name), QString());
        EXPECT_EQ(catalogueItemKind(store, name), 0);
    }
}

TEST(ItemCatalogue, ListsItemsInCatalogueOrder) {
    const QStringList names = catalogueItemNames(censusLookupStore());
    ASSERT_EQ(names.size(), 12);
    // Stored order, not name order.
    EXPECT_EQ(names.at(0), QStringLiteral("昼間12時間交通量"));
    EXPECT_EQ(names.at(1), QStringLiteral("24時間交通量"));
    EXPECT_EQ(names.at(6), QStringLiteral("混雑度"));
    EXPECT_EQ(names.at(8), QStringLiteral("車線数"));
}

} // namespace
} // namespace m27
