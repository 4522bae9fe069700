/*
 * Checks the text forms of section and unit numbers, the fields and index that belong to each
 * section kind, and the record of which index a table is using. The number and kind functions are
 * tried with tables of inputs and expected results, and SCOPED_TRACE names the input when one
 * fails. The index tests differ: one TableIndexState is carried through a chain of switches, so
 * every expectation there depends on the calls before it and their order matters.
 */
#include "data/section_kind.h"
#include "data/section_number.h"
#include "data/table_index_state.h"
#include "data/table_row.h"

#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(SectionNumber, RouteKeyPadsEachPart) {
    // The parts take two, one and four digits: 1, 1 and 4 become 01, 1 and 0004.
    EXPECT_EQ(routeKey(1, 1, 4), QStringLiteral("0110004"));
    EXPECT_EQ(routeKey(47, 3, 1234), QStringLiteral("4731234"));
    // The route key is the start of every section number of the route.
    EXPECT_EQ(sectionRouteKey(QStringLiteral("01100040010")), routeKey(1, 1, 4));
}

TEST(SectionNumber, DisplayForms) {
    // An eleven-digit number is cut after 2, 3 and 7 digits: 01100040010 gives 01, 1, 0004 and
    // 0010. The two suffix digits are joined, tens first, to make the last part.
    struct Case {
        QString sectionNumber, suffix10, suffix01, display, withSuffix;
    } const cases[] = {
        {"01100040010", "0", "1", "01-1-0004-0010-01", "01100040010-01"},
        {"47312340999", "1", "2", "47-3-1234-0999-12", "47312340999-12"},
        // A short number gives short parts instead of reading past its end.
        {"0110", "", "", "01-1-0--", "0110-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sectionNumber.toStdString());
        EXPECT_EQ(sectionDisplayNumber(c.sectionNumber, c.suffix10, c.suffix01), c.display);
        EXPECT_EQ(sectionNumberWithSuffix(c.sectionNumber, c.suffix10, c.suffix01), c.withSuffix);
    }
    // The placeholder constant must keep the same layout as a displayed number, so a change to the
    // display form has to be made in both.
    EXPECT_EQ(kSectionNumberPlaceholder, sectionDisplayNumber("00000000000", "0", "0"));
}

// Missing digits are filled with zeros on the left, and a number that already has eleven digits
// comes back unchanged.
TEST(SectionNumber, TypedSectionNumberIsPaddedToElevenDigits) {
    EXPECT_EQ(padSectionNumber("1234"), QStringLiteral("00000001234"));
    EXPECT_EQ(padSectionNumber("1100040010"), QStringLiteral("01100040010"));
    EXPECT_EQ(padSectionNumber("01100040010"), QStringLiteral("01100040010"));
}

TEST(UnitNumber, TextForms) {
    EXPECT_EQ(unitNumberText(47000, 67800), QStringLiteral("47000-67800"));
    EXPECT_EQ(unitNumberText(1001, 10), QStringLiteral("01001-00010"));
    EXPECT_EQ(unitNumberText(0, 0), QStringLiteral("00000-00000"));
    // The info panel's "no unit" (-1, -1) keeps its sign.
    EXPECT_EQ(unitNumberText(-1, -1), QStringLiteral("-00001--00001"));
    // The key is the text form without the hyphen: two halves of five digits, 01001 and 00010.
    EXPECT_EQ(unitNumberKey({1001, 10}), QStringLiteral("0100100010"));
}

TEST(UnitNumber, ParsesTypedNumbers) {
    // An empty expected value means the text is refused. The hyphen is accepted between two groups
    // of five digits, so 4700-067800 fails although it has ten digits. In 167800 the padding gives
    // 0000167800, which splits into 00001 and 67800.
    struct Case {
        QString typed;
        std::optional<UnitNumber> expected;
    } const cases[] = {
        {"4700067800", UnitNumber{47000, 67800}},
        {"0100100010", UnitNumber{1001, 10}},
        // Fewer digits are padded on the left before the split.
        {"67800", UnitNumber{0, 67800}},
        {"167800", UnitNumber{1, 67800}},
        {"47000-67800", UnitNumber{47000, 67800}},
        {" 4700067800 ", UnitNumber{47000, 67800}},
        {"", std::nullopt},
        {"47000678001", std::nullopt},
        {"47000a7800", std::nullopt},
        {"-4700067800", std::nullopt},
        {"4700-067800", std::nullopt},
        {"４７０００６７８００", std::nullopt}, // full-width digits are not typed digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(parseUnitNumber(c.typed), c.expected);
    }
}

TEST(SectionKind, FieldsAndIndexOfEachKind) {
    // Two results differ here: no value means the kind has no index setting at all, while an empty
    // name, as for kind 1, means the table is read without a named index.
    struct Case {
        int kind;
        QString prefix, first, second;
        std::optional<QString> index;
    } const cases[] = {
        {0, "", "", "", std::nullopt},
        {1, "", "", "", QString()},
        {2, "B", "B01", "B02", QStringLiteral("IDX_DORKKN")},
        {3, "C", "C01", "C02", QStringLiteral("IDX_TRFKKN")},
        {4, "D", "D01", "D02", QStringLiteral("IDX_SPDKKN")},
        {5, "", "", "", QStringLiteral("IDX_ROSEN")},
        {6, "", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(unitFieldPrefix(c.kind), c.prefix);
        EXPECT_EQ(unitFirstField(c.kind), c.first);
        EXPECT_EQ(unitSecondField(c.kind), c.second);
        EXPECT_EQ(sectionKindIndexName(c.kind), c.index);
        // The kinds with unit fields are exactly those with a field prefix, which are 2, 3 and 4.
        EXPECT_EQ(isUnitKind(c.kind), !c.prefix.isEmpty());
    }
}

TEST(SectionKind, UnitOfRowReadsTheKindsFields) {
    // The six field values all differ, so reading the wrong pair of fields for a kind shows up at
    // once.
    auto layout = std::make_shared<RowLayout>(
        QStringList{"SCT_NO", "B01", "B02", "C01", "C02", "D01", "D02"});
    const TableRow row(
        layout,
        {QString("01100040010"), qint64(1), qint64(2), qint64(3), qint64(4), qint64(5), qint64(6)},
        1);
    EXPECT_EQ(unitOfRow(row, 2), (UnitNumber{1, 2}));
    EXPECT_EQ(unitOfRow(row, 3), (UnitNumber{3, 4}));
    EXPECT_EQ(unitOfRow(row, 4), (UnitNumber{5, 6}));
    // Kind 1 has no unit fields to read and yields the zero unit.
    EXPECT_EQ(unitOfRow(row, 1), (UnitNumber{0, 0}));
}

TEST(SectionKind, ItemsShownPerKind) {
    // An item of kind 3 (traffic) has a value on basic sections and traffic
    // units only.
    EXPECT_TRUE(itemShownForKind(3, 1));
    EXPECT_FALSE(itemShownForKind(3, 2));
    EXPECT_TRUE(itemShownForKind(3, 3));
    EXPECT_FALSE(itemShownForKind(3, 4));
    // Kind 0 in the catalogue counts as 1.
    EXPECT_TRUE(itemShownForKind(0, 1));
    EXPECT_FALSE(itemShownForKind(0, 2));
}

TEST(TableIndexState, SwitchesOnlyWhenTheIndexDiffers) {
    TableIndexState state;
    EXPECT_EQ(state.activeIndex("CMH27KAS"), QString());
    // The result says whether the index changed. A new state already has no index, so asking for
    // none changes nothing.
    EXPECT_FALSE(switchIndex(state, "CMH27KAS", QString()));
    EXPECT_TRUE(switchIndex(state, "CMH27KAS", "IDX_TRFKKN"));
    // Table and index names are compared without regard to case, and the spelling given first is
    // kept.
    EXPECT_FALSE(switchIndex(state, "cmh27kas", "idx_trfkkn"));
    EXPECT_EQ(state.activeIndex("CMH27KAS"), QStringLiteral("IDX_TRFKKN"));
    EXPECT_TRUE(switchIndex(state, "CMH27KAS", QString()));
    EXPECT_EQ(state.activeIndex("CMH27KAS"), QString());
}

TEST(TableIndexState, KindIndexes) {
    TableIndexState state;
    EXPECT_TRUE(switchToKindIndex(state, "CMH27SERCH", 4));
    EXPECT_EQ(state.activeIndex("CMH27SERCH"), QStringLiteral("IDX_SPDKKN"));
    EXPECT_TRUE(switchToKindIndex(state, "CMH27SERCH", 5));
    EXPECT_EQ(state.activeIndex("CMH27SERCH"), QStringLiteral("IDX_ROSEN"));
    // Kinds outside 1 to 5 leave the table as it is.
    EXPECT_FALSE(switchToKindIndex(state, "CMH27SERCH", 0));
    EXPECT_FALSE(switchToKindIndex(state, "CMH27SERCH", 6));
    EXPECT_EQ(state.activeIndex("CMH27SERCH"), QStringLiteral("IDX_ROSEN"));
    EXPECT_TRUE(switchToKindIndex(state, "CMH27SERCH", 1));
    EXPECT_EQ(state.activeIndex("CMH27SERCH"), QString());

    // The census table has no route order.
    EXPECT_TRUE(switchToKindIndex(state, "CMH27KAS", 2));
    EXPECT_FALSE(switchToKindIndex(state, "CMH27KAS", 5));
    EXPECT_EQ(state.activeIndex("CMH27KAS"), QStringLiteral("IDX_DORKKN"));
}

} // namespace
} // namespace m27
