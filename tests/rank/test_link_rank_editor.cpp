/*
 * Works a link rank editor the way a user would, by picking a name, typing cells, saving,
 * overwriting and clearing, and checks the store after the steps that could change it. Questions
 * to the user are passed in as callbacks, so a test answers yes or no through the return value and
 * can count how often it was asked. Classes are stored by name and origin together, which is why
 * the fixture saves a User set under the same name as the LinkLevel sets.
 */
#include "rank/link_rank_editor.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

// The expected messages spell this name out, so changing it here alone breaks those comparisons.
const QString kName = QStringLiteral("渋滞長");

struct LinkRankEditorTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(databases.openWritable(store).ok);
        // A census item of the same name: its classes are not the link set's.
        saveRankClasses(store, kName, RankClassOrigin::User,
                        {{"1", "0", "1", "1", storedColor(1, 1, 1)}});
    }
    // Rows count from 0, and columns 1 to 3 are lower limit, upper limit and width. The colour is
    // not touched, so a typed class keeps the one its row already had.
    void typeClass(LinkRankEditor& editor, int row, const QString& lower, const QString& upper,
                   const QString& width) {
        editor.setCell(row, 1, lower);
        editor.setCell(row, 2, upper);
        editor.setCell(row, 3, width);
    }
    // Reads the store and not the editor, so it shows what was really saved. The result is empty
    // when the name has no LinkLevel classes.
    std::vector<StoredRankClass> saved(const QString& name) const {
        return loadRankClasses(store, name, RankClassOrigin::LinkLevel);
    }

    test::TestDatabases databases;
    TableStore store;
};

} // namespace

TEST_F(LinkRankEditorTest, ANameNeedsNoSavedClassesToBeShownButLoadingOneWithoutSwitchesOff) {
    LinkRankEditor editor(10);
    editor.setShowMap(true);
    EXPECT_TRUE(editor.showMap());
    // The name does have classes, but of User origin, so for this editor it counts as not
    // registered and the map switch goes off.
    EXPECT_EQ(editor.selectName(store, kName), QStringLiteral("(渋滞長)は未登録です。"));
    EXPECT_FALSE(editor.showMap());
    editor.setShowMap(true);
    EXPECT_TRUE(editor.showMap());
    EXPECT_EQ(editor.selectName(store, QString()), QString());
}

TEST_F(LinkRankEditorTest, SavingChecksTheNameFirstAndNotTheNumberOfClasses) {
    LinkRankEditor editor(10);
    editor.selectName(store, QString());
    editor.setCountText(QString()); // one row shown, no number of classes
    // Lower limit 10 above upper limit 5 and a blank width give two errors, and the empty name
    // gives a third, listed first. The missing number of classes is not reported.
    typeClass(editor, 0, "10", "5", "");
    const RankSaveResult refused = editor.save(store, nullptr);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.errorText, QStringLiteral("以下のエラーにより保存できませんでした。\r\n"
                                                "修正後、再度実行してください。\r\n"
                                                "\r\nランク名が設定されていません。"
                                                "\r\nランク範囲指定が間違っています。"
                                                "\r\n線幅が入力されていません。"));
    EXPECT_TRUE(editor.names().isEmpty());

    editor.selectName(store, kName);
    editor.setCountText(QString());
    typeClass(editor, 0, "0", "10", "3");
    // No LinkLevel set exists under this name yet, so there is nothing to overwrite and a null
    // question is enough.
    const RankSaveResult result = editor.save(store, nullptr);
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.statusText, QStringLiteral("データを保存しました。"));
    ASSERT_EQ(saved(kName).size(), 1u);
    // No colour was typed, so the row is saved with white.
    EXPECT_EQ(saved(kName)[0], (StoredRankClass{"1", "0", "10", "3", storedColor(255, 255, 255)}));
    EXPECT_EQ(editor.names(), QStringList{kName});
    // The census item's classes of the same name are untouched.
    EXPECT_EQ(loadRankClasses(store, kName, RankClassOrigin::User)[0].upperText, "1");
}

TEST_F(LinkRankEditorTest, OverwritingAsksAndTheNameIsListedEvenAfterNo) {
    ASSERT_TRUE(saveRankClasses(store, kName, RankClassOrigin::LinkLevel,
                                {{"1", "0", "10", "1", storedColor(0, 0, 255)},
                                 {"2", "10", "20", "2", storedColor(255, 0, 0)}}));
    LinkRankEditor editor(10);
    EXPECT_EQ(editor.selectName(store, kName), QStringLiteral("(渋滞長)が表示されました。"));
    EXPECT_EQ(editor.countText(), "2");
    // Changes the upper limit of the second class from 20 to 30.
    editor.setCell(1, 2, "30");

    int asked = 0;
    // The comma operator counts the question first and then returns false as the answer.
    EXPECT_FALSE(editor.save(store, [&] { return ++asked, false; }).saved);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(saved(kName)[1].upperText, "20");
    EXPECT_EQ(editor.names(), QStringList{kName});

    // After the refusal the store still has 20 but the editor keeps 30, so saving again without
    // retyping writes 30.
    EXPECT_TRUE(editor.save(store, [&] { return ++asked, true; }).saved);
    EXPECT_EQ(saved(kName)[1].upperText, "30");

    // The set a draw takes: its name, the classes in order, widths in
    // hundredths of a millimetre.
    const RankSet set = editor.rankSet({});
    EXPECT_EQ(set.item, kName);
    ASSERT_EQ(set.classes.size(), 2u);
    // The saved width 2 comes out as 50, which is half a millimetre, while the limits 10 and 30
    // keep their values as numbers.
    EXPECT_EQ(set.classes[1], (RankClass{10, 30, 50, storedColor(255, 0, 0)}));
    EXPECT_TRUE(set.field.isEmpty());
}

TEST_F(LinkRankEditorTest, ClearingAsksWhetherToDeleteTheSavedSet) {
    ASSERT_TRUE(saveRankClasses(store, kName, RankClassOrigin::LinkLevel,
                                {{"1", "0", "10", "1", storedColor(0, 0, 255)}}));
    LinkRankEditor editor(10);
    editor.setNames({"b", kName, "A"});
    // Names come back sorted, not in the order they were given.
    EXPECT_EQ(editor.names(), (QStringList{"A", "b", kName}));
    editor.selectName(store, kName);

    QStringList questions;
    // Answering no still blanks the grid, but the saved classes and the selected name stay.
    EXPECT_TRUE(editor.clear(store, [&](const QString& q) { return questions << q, false; }));
    EXPECT_EQ(editor.rows()[0], RankGridRow{});
    EXPECT_EQ(saved(kName).size(), 1u);
    EXPECT_EQ(editor.name(), kName);

    // The grid is already blank, yet the question comes again because the set is still stored.
    // Answering yes deletes it, drops the name from the list and leaves no name selected.
    EXPECT_TRUE(editor.clear(store, [&](const QString& q) { return questions << q, true; }));
    EXPECT_EQ(questions,
              QStringList(2, QStringLiteral("ランク設定をクリアしました。\r\n\r\n"
                                            "登録済みのランク［渋滞長］を削除しますか？")));
    EXPECT_TRUE(saved(kName).empty());
    EXPECT_EQ(editor.names(), (QStringList{"A", "b"}));
    EXPECT_TRUE(editor.name().isEmpty());

    // Nothing saved under the name: nothing to ask.
    editor.selectName(store, "A");
    EXPECT_TRUE(editor.clear(store, [&](const QString& q) { return questions << q, true; }));
    // The count stays at 2, so this clear succeeded without asking.
    EXPECT_EQ(questions.size(), 2);
}
