#include "census_lookup_fixture.h"
#include "data/value_lookup.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

using namespace test;

struct ValueCase {
    QString item;
    QString sectionNumber;
    int kind;
    QString text;
    ValueStyle style;
};

void expectValues(const std::vector<ValueCase>& cases) {
    const TableStore& store = censusLookupStore();
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item.toStdString() << " "
                                        << c.sectionNumber.toStdString() << " kind " << c.kind);
        // Start from the other style, so that a lookup that leaves it alone
        // shows.
        ValueStyle style = c.style == ValueStyle::Italic ? ValueStyle::Normal : ValueStyle::Italic;
        EXPECT_EQ(itemValue(store, c.sectionNumber, c.item, c.kind, &style), c.text);
        EXPECT_EQ(style, c.style);
    }
}

const auto I = ValueStyle::Italic;
const auto N = ValueStyle::Normal;

TEST(ValueLookup, EstimatedValuesAreItalicWithOneTrailingBlank) {
    expectValues({
        {"昼間12時間交通量", kSectionEstimated, 1, "12345 ", I},
        {"24時間交通量", kSectionEstimated, 1, "20000 ", I},
        {"混雑時旅行速度上り", kSectionEstimated, 1, "456 ", I},
        {"混雑時旅行速度下り", kSectionEstimated, 1, "300 ", I},
        {"非混雑時旅行速度上り", kSectionEstimated, 1, "500 ", I},
        {"非混雑時旅行速度下り", kSectionEstimated, 1, "510 ", I},
        // Rule 0 and a rule above 6 never mark a value.
        {"混雑度", kSectionEstimated, 1, "1.25", N},
        {"区間延長", kSectionEstimated, 1, "123", N},
    });
}

TEST(ValueLookup, MeasuredValuesAreBare) {
    expectValues({
        {"昼間12時間交通量", kSectionMeasured, 1, "777", N},
        {"24時間交通量", kSectionMeasured, 1, "888", N},
        {"混雑時旅行速度上り", kSectionMeasured, 1, "400", N},
        {"混雑時旅行速度下り", kSectionMeasured, 1, "410", N},
        {"非混雑時旅行速度上り", kSectionMeasured, 1, "420", N},
        {"非混雑時旅行速度下り", kSectionMeasured, 1, "430", N},
    });
}

TEST(ValueLookup, EstimatedButEmptyValueGetsNoBlank) {
    // The style is still judged on the section's row.
    expectValues({
        {"昼間12時間小型車", kSectionEstimated, 1, "", I},
        {"昼間12時間小型車", kSectionMeasured, 1, "", N},
    });
}

TEST(ValueLookup, UnitLayersSeeOnlyTheirOwnItems) {
    expectValues({
        // A traffic item (kind 3) on basic sections and traffic units ...
        {"昼間12時間交通量", kSectionEstimated, 1, "12345 ", I},
        {"昼間12時間交通量", kSectionEstimated, 3, "12345 ", I},
        // ... but not on road-condition or travel-speed units.
        {"昼間12時間交通量", kSectionEstimated, 2, "", N},
        {"昼間12時間交通量", kSectionEstimated, 4, "", N},
        {"車線数", kSectionEstimated, 2, "4", N},
        {"車線数", kSectionEstimated, 3, "", N},
        // Kind 0 in the catalogue belongs to basic sections only.
        {"混雑度", kSectionEstimated, 2, "", N},
    });
}

TEST(ValueLookup, UserItemsAreReadWhateverTheKind) {
    expectValues({
        {"独自調査", kSectionEstimated, 1, "42", N},
        {"独自調査", kSectionEstimated, 2, "42", N},
        {"独自調査", kSectionMeasured, 4, "7", N},
        {"独自調査", kSectionTieA, 1, "", N},
        // A user item named like a catalogue item is answered from the census.
        {"混雑度", kSectionEstimated, 1, "1.25", N},
    });
}

TEST(ValueLookup, MissingSectionOrItemGivesEmpty) {
    expectValues({
        {"昼間12時間交通量", kSectionMissing, 1, "", N},
        {"存在しない項目", kSectionEstimated, 1, "", N},
        {"昼間12時間交通量", QString(), 1, "", N},
        {QString(), kSectionEstimated, 1, "", N},
        // A catalogue field the census table lacks reads as no value ...
        {"欠けた項目", kSectionEstimated, 1, "", N},
        // ... and a field name is never read as SQL.
        {"引用符\"項目", kSectionEstimated, 1, "", N},
    });
    // No style asked for: still answers.
    EXPECT_EQ(itemValue(censusLookupStore(), kSectionEstimated, "混雑度", 1),
              QStringLiteral("1.25"));
}

TEST(ValueLookup, ReaderGivesTheSameValuesOverManySections) {
    const ItemValueReader reader(censusLookupStore(), "昼間12時間交通量", 3);
    EXPECT_FALSE(reader.isUserItem());
    ValueStyle style = ValueStyle::Normal;
    EXPECT_EQ(reader.value(kSectionEstimated, &style), QStringLiteral("12345 "));
    EXPECT_EQ(style, ValueStyle::Italic);
    EXPECT_EQ(reader.value(kSectionMeasured, &style), QStringLiteral("777"));
    EXPECT_EQ(style, ValueStyle::Normal);
    EXPECT_EQ(reader.value(kSectionMissing, &style), QString());

    const ItemValueReader user(censusLookupStore(), "独自調査", 3);
    EXPECT_TRUE(user.isUserItem());
    EXPECT_EQ(user.value(kSectionMeasured), QStringLiteral("7"));
}

TEST(ValueLookup, CensusRowOfASection) {
    const std::optional<TableRow> row = censusSectionRow(censusLookupStore(), kSectionMeasured);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("F11"), QStringLiteral("県道五号"));
    EXPECT_EQ(row->integer("A06"), 6);
    EXPECT_FALSE(censusSectionRow(censusLookupStore(), kSectionMissing));
}

} // namespace
} // namespace m27
