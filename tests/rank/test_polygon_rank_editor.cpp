/*
 * Checks the rules for saving, loading, clearing and drawing polygon rank sets on a
 * PolygonRankEditor without its window. The editor keeps the grid as typed text together with a
 * name, a class count and a list of names; the store is passed to the calls that need it. Saving
 * validates the counted rows and writes them under the name, selecting a name reads them back, and
 * rankSet turns the text into classes for the map. Questions to the user come in as callbacks,
 * which lets a test answer yes or no.
 */
#include "rank/polygon_rank_editor.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

const QString kName = QStringLiteral("人口密度");

// The messages fall into five kinds, reported in this order: no name, a range that is empty or
// wrong, a bound that is no number, a style left empty, and a style out of range. Transparency and
// width share the last two kinds instead of having one each.
const QString kNoName = QStringLiteral("ランク名が設定されていません。");
const QString kNoRange = QStringLiteral("ランク範囲指定が入力されていません。");
const QString kWrongRange = QStringLiteral("ランク範囲指定が間違っています。");
const QString kNotANumber =
    QStringLiteral("ランク範囲指定で整数または実数以外が入力されています。");
const QString kNoTransparency = QStringLiteral("透明度が入力されていません");
const QString kNoWidth = QStringLiteral("枠線幅が入力されていません。");
const QString kBadTransparency = QStringLiteral("透明度は0～100の間で入力してください。");
const QString kBadWidth = QStringLiteral("枠線幅は1～20ptで入力してください。");

// The colours are fixed, so two rows built here differ only in their four texts.
PolygonRankRow row(const QString& lower, const QString& upper, const QString& transparency,
                   const QString& width) {
    return {lower, upper, storedColor(255, 0, 0), transparency, storedColor(0, 0, 255), width};
}

struct PolygonRankEditorTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(databases.openWritable(store).ok); }
    // Fills one grid row cell by cell. The class count is left alone, which lets a test put text
    // in rows beyond it.
    void type(PolygonRankEditor& editor, int index, const PolygonRankRow& r) {
        editor.setCell(index, PolygonRankEditor::LowerColumn, r.lowerText);
        editor.setCell(index, PolygonRankEditor::UpperColumn, r.upperText);
        editor.setCell(index, PolygonRankEditor::TransparencyColumn, r.transparencyText);
        editor.setCell(index, PolygonRankEditor::OutlineWidthColumn, r.outlineWidthText);
        editor.setColor(index, PolygonRankEditor::FillColumn, r.fill);
        editor.setColor(index, PolygonRankEditor::OutlineColumn, r.outline);
    }

    test::TestDatabases databases;
    TableStore store;
};

} // namespace

// Because transparency and width share a kind, a row with both empty reports only the
// transparency, and so does a row with both out of range. An empty transparency next to a width of
// 30 gives two messages, since those are different kinds.
TEST(PolygonRankErrors, OnlyTheFirstMessageOfEachKindIsReportedInKindOrder) {
    struct Case {
        const char* what;
        QString name;
        std::vector<PolygonRankRow> rows;
        QStringList errors;
    };
    // The first case also fixes the limits: transparency 0 and 100 and widths 1 and 20 are
    // accepted. In the last case row 1 gives the empty transparency and the bad width, row 2 the
    // bound that is no number, and row 3 the empty bound. The wrong range and the transparency of
    // 200 in row 4 come too late for their kinds.
    const std::vector<Case> cases = {
        {"good ascending classes with a gap",
         kName,
         {row("0", "10", "0", "1"), row("20", "30.5", "100", "20")},
         {}},
        {"no name", "", {row("0", "10", "0", "1")}, {kNoName}},
        {"an empty bound", kName, {row("", "10", "0", "1")}, {kNoRange}},
        {"upper not above lower", kName, {row("10", "10", "0", "1")}, {kWrongRange}},
        {"overlapping the class above",
         kName,
         {row("0", "10", "0", "1"), row("5", "20", "0", "1")},
         {kWrongRange}},
        // The empty bound was met first: the wrong range of row 2 is the
        // same kind and is not reported.
        {"empty then wrong range",
         kName,
         {row("0", "", "0", "1"), row("9", "5", "0", "1")},
         {kNoRange}},
        // A bound that is no number skips the rest of its row.
        {"no number", kName, {row("a", "10", "", "")}, {kNotANumber}},
        {"empty styles", kName, {row("0", "10", "", "")}, {kNoTransparency}},
        {"empty width", kName, {row("0", "10", "5", " ")}, {kNoWidth}},
        {"styles out of range", kName, {row("0", "10", "101", "0")}, {kBadTransparency}},
        {"negative transparency", kName, {row("0", "10", "-1", "3")}, {kBadTransparency}},
        {"width out of range", kName, {row("0", "10", "50", "21")}, {kBadWidth}},
        // Text that is no number reads as 0: a transparency, not a width.
        {"words as styles", kName, {row("0", "10", "abc", "abc")}, {kBadWidth}},
        {"every kind, in kind order",
         "",
         {row("0", "10", "", "30"), row("x", "20", "", ""), row("5", "", "0", ""),
          row("1", "0", "200", "1")},
         {kNoName, kNoRange, kNotANumber, kNoTransparency, kBadWidth}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(polygonRankErrors(c.name, c.rows), c.errors);
    }
}

// Follows one set through its life: saved under a new name, loaded by a second editor, refused an
// overwrite and then overwritten.
TEST_F(PolygonRankEditorTest, SavedSetsLoadByNameAndAskBeforeTheyAreOverwritten) {
    PolygonRankEditor editor(10);
    // A name without saved classes is still taken as the editor's name, and the save below stores
    // under it.
    EXPECT_EQ(editor.selectName(store, kName), QStringLiteral("(人口密度)は未登録です。"));
    editor.setCountText("2");
    type(editor, 0, row("0", "100", "30", "2"));
    // Starts exactly where the class above ends. That is no overlap, because an upper bound does
    // not belong to its class.
    type(editor, 1, row("100", "200.5", "100", "20"));
    // Rows beyond the number of classes are not saved.
    type(editor, 2, row("500", "600", "0", "1"));

    // No question is needed while nothing is saved under the name, so the callback may be null
    // here.
    const RankSaveResult saved = editor.save(store, nullptr);
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.statusText, QStringLiteral("データを保存しました。"));
    // The editor's own list and the names in the store are separate, and a save has to update
    // both.
    EXPECT_EQ(editor.names(), QStringList{kName});
    EXPECT_EQ(polygonRankNames(store), QStringList{kName});
    const std::vector<PolygonRankRow> stored = loadPolygonRankRows(store, kName);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1], row("100", "200.5", "100", "20"));

    // Another editor (a later run) loads the set into its grid.
    PolygonRankEditor later(10);
    // Text in the fifth row, outside the two classes about to be loaded, shows whether loading
    // clears the whole grid or only the rows it fills.
    type(later, 4, row("1", "2", "3", "4"));
    EXPECT_EQ(later.selectName(store, kName), QStringLiteral("(人口密度)が表示されました。"));
    EXPECT_EQ(later.countText(), QStringLiteral("2"));
    EXPECT_EQ(later.shownRows(), 2);
    EXPECT_EQ(later.rows()[0], row("0", "100", "30", "2"));
    EXPECT_EQ(later.rows()[4], PolygonRankRow{}); // the loaded set replaced the grid

    // Overwriting asks; No keeps the saved classes.
    later.setCountText("1");
    type(later, 0, row("0", "1", "0", "1"));
    int asked = 0;
    // Answering no makes the save return without success, and both stored classes are still there
    // afterwards.
    EXPECT_FALSE(later
                     .save(store,
                           [&asked] {
                               ++asked;
                               return false;
                           })
                     .saved);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(loadPolygonRankRows(store, kName).size(), 2u);
    // The set now holds one class where it held two: an overwrite replaces the whole set, it does
    // not merge row by row.
    EXPECT_TRUE(later.save(store, [] { return true; }).saved);
    EXPECT_EQ(loadPolygonRankRows(store, kName), std::vector{row("0", "1", "0", "1")});
}

// Choosing a name has two outcomes: a saved name replaces the grid, an unknown one leaves it
// alone. The user can therefore fill in the classes first and name them afterwards.
TEST_F(PolygonRankEditorTest, AnUnsavedNameKeepsTheGridAndSwitchesTheMapOff) {
    PolygonRankEditor editor(10);
    type(editor, 0, row("0", "5", "0", "1"));
    editor.setShowMap(true);
    EXPECT_EQ(editor.selectName(store, QStringLiteral("新")), QStringLiteral("(新)は未登録です。"));
    EXPECT_FALSE(editor.showMap());
    // An empty name gives no status text at all, not the "not registered" one.
    EXPECT_EQ(editor.selectName(store, QString()), QString());
    // Typing the name to save under loses nothing typed.
    editor.selectName(store, QStringLiteral("新しい名前"));
    EXPECT_EQ(editor.rows()[0].upperText, QStringLiteral("5"));
    // No count was set in this test. The initial count cannot reach past the first row, because a
    // counted empty row would be refused for its missing bounds.
    EXPECT_TRUE(editor.save(store, nullptr).saved);
}

// Goes through a refused save, then a good one, then clearing with the answer no and with the
// answer yes.
TEST_F(PolygonRankEditorTest, ErrorsSaveNothingAndClearingMayDeleteTheSavedSet) {
    PolygonRankEditor editor(10);
    editor.selectName(store, kName);
    type(editor, 0, row("10", "5", "0", "1"));
    const RankSaveResult refused = editor.save(store, nullptr);
    EXPECT_FALSE(refused.saved);
    // The refusal is two fixed lines and a blank line, followed by the message for the failed
    // check, here the upper bound 5 below the lower bound 10.
    EXPECT_EQ(refused.errorText, QStringLiteral("以下のエラーにより保存できませんでした。\r\n"
                                                "修正後、再度実行してください。\r\n"
                                                "\r\nランク範囲指定が間違っています。"));
    // A refused save must not leave its name in the list, or the user could pick a set that does
    // not exist.
    EXPECT_TRUE(editor.names().isEmpty());
    EXPECT_FALSE(hasPolygonRankRows(store, kName));

    type(editor, 0, row("0", "5", "0", "1"));
    ASSERT_TRUE(editor.save(store, nullptr).saved);
    QStringList questions;
    // No: the grid is emptied, the saved set stays.
    EXPECT_TRUE(editor.clear(store, [&questions](const QString& q) {
        questions << q;
        return false;
    }));
    // The grid is emptied whatever the answer; the question only decides about the saved set. Both
    // answers make clear return true.
    EXPECT_EQ(editor.rows()[0], PolygonRankRow{});
    EXPECT_TRUE(hasPolygonRankRows(store, kName));
    // The name is kept after a no, which is why the second clear can ask about the same set again.
    EXPECT_EQ(editor.name(), kName);
    // Yes: deleted, the name dropped from the list and emptied.
    EXPECT_TRUE(editor.clear(store, [&questions](const QString& q) {
        questions << q;
        return true;
    }));
    // One question for each clear, the second one although the grid was already empty.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], QStringLiteral("ランク設定をクリアしました。\r\n\r\n"
                                           "登録済みのランク［人口密度］を削除しますか？"));
    EXPECT_FALSE(hasPolygonRankRows(store, kName));
    EXPECT_TRUE(editor.names().isEmpty());
    EXPECT_TRUE(editor.name().isEmpty());
    EXPECT_TRUE(polygonRankNames(store).isEmpty());
}

TEST_F(PolygonRankEditorTest, NamesAreListedOnceEachInNameOrder) {
    for (const char* name : {"b", "A", "c"})
        ASSERT_TRUE(savePolygonRankRows(store, name, {row("0", "1", "0", "1")}));
    PolygonRankEditor editor(10);
    // A name can be listed without being saved: "typed" never reaches the store.
    editor.addNames({QStringLiteral("c"), QStringLiteral("typed")});
    editor.addNames(polygonRankNames(store));
    // "c" arrives through both calls and is listed once. "A" and "b" come later than "typed" but
    // are sorted in before it, so adding does not simply append.
    EXPECT_EQ(editor.names(), (QStringList{"A", "b", "c", "typed"}));
}

// Drawing is more lenient than saving: rankSet works on a half-typed grid and fills in or limits
// what it cannot use as it stands.
TEST(PolygonRankEditor, TheDrawSetTakesTheCountedRowsAndKeepsBoundsBeingTyped) {
    PolygonRankEditor editor(10);
    // A count that is too high is cut to the editor's limit of 10 and reported.
    EXPECT_EQ(editor.setCountText("25"), QStringLiteral("ランクは10以内で設定して下さい。"));
    EXPECT_EQ(editor.countText(), QStringLiteral("10"));
    editor.setCountText("2");
    editor.setCell(0, PolygonRankEditor::LowerColumn, "0");
    editor.setCell(0, PolygonRankEditor::UpperColumn, "10");
    editor.setCell(0, PolygonRankEditor::TransparencyColumn, "30");
    editor.setCell(0, PolygonRankEditor::OutlineWidthColumn, "3");
    editor.setColor(0, PolygonRankEditor::FillColumn, storedColor(1, 2, 3));
    editor.setColor(0, PolygonRankEditor::OutlineColumn, storedColor(4, 5, 6));
    // Row 2 is being typed: its bounds are no numbers yet, its styles out
    // of range.
    editor.setCell(1, PolygonRankEditor::LowerColumn, "10");
    editor.setCell(1, PolygonRankEditor::UpperColumn, "2-");
    editor.setCell(1, PolygonRankEditor::TransparencyColumn, "250");
    editor.setCell(1, PolygonRankEditor::OutlineWidthColumn, "99");
    editor.showOthers = true;
    editor.othersColor = storedColor(7, 8, 9);
    // An empty text in return means that the value was accepted.
    EXPECT_EQ(editor.setOthersTransparencyText("45"), QString());

    PolygonRankSet previous;
    // The set drawn before supplies bounds that cannot be read now. The -1 values must not come
    // through, as row 1 has good numbers, while the 20 stands in for the unreadable "2-" in row 2.
    previous.classes = {{-1, -1, {}}, {10, 20, {}}};
    const PolygonRankSet set = editor.rankSet(previous);
    ASSERT_EQ(set.classes.size(), 2u);
    EXPECT_EQ(set.classes[0],
              (PolygonRankClass{0, 10, {storedColor(1, 2, 3), 30, storedColor(4, 5, 6), 3}}));
    EXPECT_EQ(set.classes[1].lower, 10);
    EXPECT_EQ(set.classes[1].upper, 20);
    // Styles are limited, not refused: 250 becomes 100 and the width 99 becomes 20.
    EXPECT_EQ(set.classes[1].look.transparency, 100);
    EXPECT_EQ(set.classes[1].look.outlineWidth, 20);
    EXPECT_TRUE(set.showOthers);
    EXPECT_EQ(set.othersColor, storedColor(7, 8, 9));
    EXPECT_EQ(set.othersTransparency, 45);

    // An outside transparency that is no number from 0 to 100 becomes 0.
    for (const char* bad : {"101", "-1", "", "abc", "5.5"}) {
        SCOPED_TRACE(bad);
        // Set back to 45 each time, so that the 0 below can only come from the refused text and
        // not from the round before.
        editor.setOthersTransparencyText("45");
        EXPECT_EQ(editor.setOthersTransparencyText(bad),
                  QStringLiteral("透明度は0～100の間の数字を入力してください。"));
        EXPECT_EQ(editor.othersTransparency(), 0);
    }
}
