/*
 * Exercises a RankEditor directly against a writable test store, with no window involved. The
 * fixture puts one item and its two default classes into the store; each test then selects the
 * item in its own editor, edits rows or loads the defaults, and reads the outcome back with
 * loadRankClasses. User classes and default classes of one item are separate sets in the store, so
 * the tests also watch which of the two a save touches.
 */
#include "rank/rank_editor.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

const QString kItem = QStringLiteral("昼間12時間交通量");

struct RankEditorTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(databases.openWritable(store).ok);
        test::appendRow(store, QStringLiteral("TBFormat"),
                        {{"Name", kItem}, {"FLD", "C_A3_11"}, {"CHK_Flg", 1}, {"KKN_ID", 3}});
        // Only the Default origin is filled, so every test starts without user classes. The
        // refused map display and the first save without a question both depend on that.
        saveRankClasses(store, kItem, RankClassOrigin::Default,
                        {{"1", "0", "5000", "1", storedColor(0, 0, 255)},
                         {"2", "5000", "20000", "4", storedColor(255, 0, 0)}});
    }
    test::TestDatabases databases;
    TableStore store;
};

} // namespace

TEST_F(RankEditorTest, AnItemWithoutSavedClassesCannotBeShownEvenWithDefaults) {
    RankEditor editor(10);
    EXPECT_EQ(editor.selectItem(store, kItem), QStringLiteral("(昼間12時間交通量)は未登録です。"));
    EXPECT_EQ(editor.setShowMap(store, true),
              QStringLiteral("項目：昼間12時間交通量 はランクが保存されていないため、\r\n"
                             "ランク表示することはできません。"));
    EXPECT_FALSE(editor.showMap());
    EXPECT_EQ(editor.selectItem(store, QString()), QString());

    // The defaults fill the grid but count only once saved.
    editor.selectItem(store, kItem);
    EXPECT_EQ(editor.loadDefaults(store), QStringLiteral("(昼間12時間交通量)を初期化しました。"));
    EXPECT_EQ(editor.shownRows(), 2);
    EXPECT_EQ(editor.rows()[1].upperText, QStringLiteral("20000"));
    // Showing is still refused although the grid now holds two complete rows, because the check
    // goes by what is stored under the item and not by what the grid holds.
    EXPECT_FALSE(editor.setShowMap(store, true).isEmpty());
    const RankEditor::SaveResult saved = editor.save(store, [] { return true; });
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.statusText, QStringLiteral("データを保存しました。"));
    EXPECT_TRUE(editor.setShowMap(store, true).isEmpty());
    EXPECT_TRUE(editor.showMap());
}

TEST_F(RankEditorTest, OverwritingAsksAndNoLeavesTheSavedClasses) {
    RankEditor editor(10);
    editor.selectItem(store, kItem);
    editor.loadDefaults(store);
    ASSERT_TRUE(editor.save(store, nullptr).saved); // nothing saved yet: no question

    // Columns 1, 2 and 3 are the lower bound, upper bound and width. The shared bound moves in
    // both rows, giving 0 to 1000 and 1000 to 20000; lowering only the second row's bound would
    // overlap 0 to 5000 and be refused.
    editor.setCell(0, 2, QStringLiteral("1000"));
    editor.setCell(1, 1, QStringLiteral("1000"));
    int asked = 0;
    EXPECT_FALSE(editor.save(store, [&] { return ++asked, false; }).saved);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::User)[0].upperText,
              QStringLiteral("5000"));

    EXPECT_TRUE(editor.save(store, [&] { return ++asked, true; }).saved);
    EXPECT_EQ(asked, 2);
    const std::vector<StoredRankClass> stored =
        loadRankClasses(store, kItem, RankClassOrigin::User);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].upperText, QStringLiteral("1000"));
    EXPECT_EQ(stored[1].number, QStringLiteral("2"));
    // The defaults stay as delivered.
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::Default)[0].upperText,
              QStringLiteral("5000"));

    // A grid with errors is not saved and nothing is asked.
    editor.setCell(1, 3, QString());
    // The callback would agree, yet the count stays at 2: the grid is checked before the question
    // is put.
    const RankEditor::SaveResult refused = editor.save(store, [&] { return ++asked, true; });
    EXPECT_FALSE(refused.saved);
    EXPECT_TRUE(refused.errorText.endsWith(QStringLiteral("\r\n線幅が入力されていません。")));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::User).size(), 2u);
}

TEST_F(RankEditorTest, TheNumberOfClassesStaysWithinTheMostAllowed) {
    RankEditor editor(10);
    editor.selectItem(store, kItem);
    EXPECT_EQ(editor.setCountText(QStringLiteral("25")),
              QStringLiteral("ランクは10以内で設定して下さい。"));
    EXPECT_EQ(editor.countText(), QStringLiteral("10"));
    EXPECT_EQ(editor.shownRows(), 10);
    // Zero is raised to one row without a message, whereas 25 is cut to ten with one.
    EXPECT_EQ(editor.setCountText(QStringLiteral("0")), QString());
    EXPECT_EQ(editor.shownRows(), 1);
    EXPECT_EQ(editor.setCountText(QStringLiteral("3")), QString());
    EXPECT_EQ(editor.shownRows(), 3);

    // A draw takes the rows shown, with the item's census field.
    editor.setRow(0, {"0", "10", "2", storedColor(1, 2, 3)});
    editor.style = RankStyle::Color;
    const RankSet set = editor.rankSet(&store, {});
    EXPECT_EQ(set.item, kItem);
    EXPECT_EQ(set.field, QStringLiteral("C_A3_11"));
    ASSERT_EQ(set.classes.size(), 3u);
    EXPECT_EQ(set.classes[0], (RankClass{0, 10, 50, storedColor(1, 2, 3)}));
}
