/*
 * Fills a small item catalogue and census table, reads one item for all sections in a single call,
 * then asks for the numbers section by section. The item name leads through a TBFormat row to a
 * field of CMH27KAS; 利用者, which has no catalogue row here, is found by name among the TBKKNDat
 * rows. Each test writes through the store handed to fill and reads through a second store opened
 * afterwards.
 */
#include "data/section_item_numbers.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

TEST(SectionItemNumbers, EverySectionsNumberInOnePassAndNothingForWhatIsNoNumber) {
    test::TestDatabases databases;
    databases.fill([](TableStore& writer) {
        test::appendRow(writer, "TBFormat",
                        {{"Name", "昼間12時間交通量（合計）"}, {"FLD", "C_A3_11"}, {"KKN_ID", 3}});
        test::appendRow(writer, "TBFormat", {{"Name", "無い項目"}, {"FLD", "NO_SUCH"}});
        const char* census[][2] = {{"13300200010", "46250"}, {"13300200020", " 1234 "},
                                   {"13300200030", ""},      {"13300200040", "不明"},
                                   {"1330020005", "77"}, // ten characters
                                   {"A3300200060", "8.5"}};
        for (const auto& row : census)
            test::appendRow(writer, "CMH27KAS", {{"A01", row[0]}, {"C_A3_11", row[1]}});
        test::appendRow(writer, "TBKKNDat",
                        {{"SCT_NO", "13300200010"}, {"ITEM_Name", "利用者"}, {"ITEM_Dat", "-2.5"}});
        test::appendRow(writer, "TBKKNDat",
                        {{"SCT_NO", "13300200020"}, {"ITEM_Name", "他"}, {"ITEM_Dat", "9"}});
    });
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);

    bool ok = false;
    const SectionItemNumbers census =
        SectionItemNumbers::read(store, QStringLiteral("昼間12時間交通量（合計）"), &ok);
    EXPECT_TRUE(ok);
    // Six census rows go in, but the empty text and 不明 hold no number and take no entry, which
    // leaves four.
    EXPECT_EQ(census.size(), 4u);
    EXPECT_EQ(census.value(QStringLiteral("13300200010")), 46250.0);
    EXPECT_EQ(census.value("13300200020", 11), 1234.0); // the estimate's blank dropped
    EXPECT_EQ(census.value(QStringLiteral("13300200030")), std::nullopt);
    EXPECT_EQ(census.value(QStringLiteral("13300200040")), std::nullopt);
    // The ten-character number is found exactly as stored, without padding to eleven.
    EXPECT_EQ(census.value("1330020005", 10), 77.0);
    // A letter in front is part of the key, so keys cannot be treated as plain integers.
    EXPECT_EQ(census.value(QStringLiteral("A3300200060")), 8.5);
    EXPECT_EQ(census.value(QStringLiteral("13300200099")), std::nullopt);

    const SectionItemNumbers user = SectionItemNumbers::read(store, QStringLiteral("利用者"));
    EXPECT_EQ(user.size(), 1u);
    EXPECT_EQ(user.value(QStringLiteral("13300200010")), -2.5);
    // This section has a TBKKNDat row, but under the item name 他, so it must not show up here.
    EXPECT_EQ(user.value(QStringLiteral("13300200020")), std::nullopt);

    // A catalogue field the census table lacks reads nothing.
    EXPECT_EQ(SectionItemNumbers::read(store, QStringLiteral("無い項目")).size(), 0u);
}

TEST(SectionItemNumbers, FiveThousandSectionsAreEachFoundAndTheirNeighboursAreNot) {
    test::TestDatabases databases;
    databases.fill([](TableStore& writer) {
        test::appendRow(writer, "TBFormat", {{"Name", "延長"}, {"FLD", "A11"}});
        // The number is 13 followed by i * 10 in nine digits: i = 42 gives 13000000420. The step
        // of ten leaves 13000000421 unused, and the loop below asks for such gaps to catch a
        // search that settles for the nearest key.
        for (int i = 0; i < 5000; ++i)
            test::appendRow(
                writer, "CMH27KAS",
                {{"A01", QStringLiteral("13%1").arg(i * 10, 9, 10, QLatin1Char('0'))}, {"A11", i}});
    });
    TableStore store;
    ASSERT_TRUE(databases.open(store).ok);
    const SectionItemNumbers numbers = SectionItemNumbers::read(store, QStringLiteral("延長"));
    ASSERT_EQ(numbers.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(numbers.value(QStringLiteral("13%1").arg(i * 10, 9, 10, QLatin1Char('0'))),
                  double(i));
        ASSERT_EQ(numbers.value(QStringLiteral("13%1").arg(i * 10 + 1, 9, 10, QLatin1Char('0'))),
                  std::nullopt);
    }
}
