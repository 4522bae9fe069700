// Choosing and ordering the shown items: which rows the lists hold, the
// selection that follows each move, the limit, and what apply and save write.
#include "core/parameter_file.h"
#include "test_support.h"
#include "views/item_choice_editor.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

namespace {

ParameterRow item(const char* shortName, int listChoosable, int listColumn, int multiChoosable,
                  int multiColumn) {
    ParameterRow row;
    row.fieldName = QStringLiteral("F");
    row.itemName = QString::fromUtf8(shortName);
    row.shortName = QString::fromUtf8(shortName);
    row.sectionListChoosable = listChoosable;
    row.sectionListColumn = listColumn;
    row.multiSelectionChoosable = multiChoosable;
    row.multiSelectionColumn = multiColumn;
    return row;
}

// Section list: 車線数 and 延長 free, 混雑度 then 交通量 chosen; 区間長 not
// choosable although it has a column. The multiple selection chooses
// differently, so that mixing up the targets shows.
ParameterTable smallTable() {
    ParameterTable table;
    table.rows = {item("車線数", 1, 0, 1, 2), item("区間長", 0, 3, 0, 0),
                  item("交通量", 1, 2, 1, 0), item("混雑度", 1, 1, 0, 0), item("延長", 1, 0, 1, 1)};
    for (int i = 0; i < table.count(); ++i)
        table.rows[i].number = i + 1;
    return table;
}

QStringList texts(std::initializer_list<const char*> utf8) {
    QStringList list;
    for (const char* text : utf8)
        list.append(QString::fromUtf8(text));
    return list;
}

} // namespace

TEST(ItemChoiceEditor, FillsEachTargetFromItsOwnColumns) {
    const ParameterTable table = smallTable();
    ItemChoiceEditor list(ItemChoiceTarget::SectionList, 10);
    list.fill(table);
    EXPECT_EQ(list.availableTexts(), texts({"001 車線数", "004 延長"}));
    EXPECT_EQ(list.chosenTexts(), texts({"003 混雑度", "002 交通量"}));
    EXPECT_EQ(list.availableCurrent(), 0);
    EXPECT_EQ(list.chosenCurrent(), 0);

    ItemChoiceEditor multi(ItemChoiceTarget::MultiSelection, 10);
    multi.fill(table);
    EXPECT_EQ(multi.availableTexts(), texts({"002 交通量"}));
    EXPECT_EQ(multi.chosenTexts(), texts({"003 延長", "001 車線数"}));
}

TEST(ItemChoiceEditor, ChoosingStopsAtTheLimitAndWithoutASelection) {
    ParameterTable table;
    for (int i = 0; i < 11; ++i)
        table.rows.append(item("項目", 1, 0, 0, 0));
    ItemChoiceEditor editor(ItemChoiceTarget::SectionList, 10);
    editor.fill(table);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(editor.choose().isEmpty()) << i;
    EXPECT_EQ(editor.choose(), QStringLiteral("10項目まで選択可能です。"));
    EXPECT_EQ(editor.chosen().size(), 10);
    EXPECT_EQ(editor.available().size(), 1);

    editor.setChosenCurrent(-1);
    EXPECT_EQ(editor.release(), QStringLiteral("解除する項目が指定されていません。"));
    editor.releaseAll();
    EXPECT_EQ(editor.available().size(), 11);
    EXPECT_EQ(editor.availableTexts().front(), QStringLiteral("001 項目"));
    EXPECT_EQ(editor.availableTexts().back(), QStringLiteral("011 項目"));
    editor.setAvailableCurrent(-1);
    EXPECT_EQ(editor.choose(), QStringLiteral("選択する項目が指定されていません。"));
    EXPECT_TRUE(editor.chosen().isEmpty());
}

TEST(ItemChoiceEditor, MovedEntriesAreSelectedWhereTheyLandAndTheListTheyLeftFollows) {
    ItemChoiceEditor editor(ItemChoiceTarget::SectionList, 10);
    editor.fill(smallTable());

    // The last available entry goes: the one before it is selected.
    editor.setAvailableCurrent(1);
    ASSERT_TRUE(editor.choose().isEmpty());
    EXPECT_EQ(editor.chosenTexts(), texts({"003 混雑度", "002 交通量", "004 延長"}));
    EXPECT_EQ(editor.chosenCurrent(), 2);
    EXPECT_EQ(editor.availableCurrent(), 0);

    // 混雑度 goes back between 車線数 and nothing else, in ordinal order; the
    // chosen list selects the entry now at its place.
    editor.setChosenCurrent(0);
    ASSERT_TRUE(editor.release().isEmpty());
    EXPECT_EQ(editor.availableTexts(), texts({"001 車線数", "003 混雑度"}));
    EXPECT_EQ(editor.availableCurrent(), 1);
    EXPECT_EQ(editor.chosenTexts(), texts({"002 交通量", "004 延長"}));
    EXPECT_EQ(editor.chosenCurrent(), 0);

    // Releasing the last chosen entry selects the one before it; releasing
    // the only one leaves nothing selected.
    editor.setChosenCurrent(1);
    ASSERT_TRUE(editor.release().isEmpty());
    EXPECT_EQ(editor.availableTexts(), texts({"001 車線数", "003 混雑度", "004 延長"}));
    EXPECT_EQ(editor.chosenCurrent(), 0);
    ASSERT_TRUE(editor.release().isEmpty());
    EXPECT_EQ(editor.chosenCurrent(), -1);
}

TEST(ItemChoiceEditor, MovesWithinTheChosenList) {
    ParameterTable table;
    for (const char* name : {"A", "B", "C", "D"})
        table.rows.append(item(name, 1, int(table.rows.size()) + 1, 0, 0));
    enum Move { Top, Up, Down, Bottom };
    const struct {
        int current;
        Move move;
        const char* order;
        int selected;
    } cases[] = {
        {2, Top, "CABD", 0},    {2, Up, "ACBD", 1},     {1, Down, "ACBD", 2},
        {1, Bottom, "ACDB", 3}, {0, Up, "ABCD", 0},     {0, Top, "ABCD", 0},
        {3, Down, "ABCD", 3},   {3, Bottom, "ABCD", 3}, {-1, Down, "ABCD", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " " << int(c.move));
        ItemChoiceEditor editor(ItemChoiceTarget::SectionList, 10);
        editor.fill(table);
        editor.setChosenCurrent(c.current);
        switch (c.move) {
        case Top:
            editor.moveToTop();
            break;
        case Up:
            editor.moveUp();
            break;
        case Down:
            editor.moveDown();
            break;
        case Bottom:
            editor.moveToBottom();
            break;
        }
        QString order;
        for (const auto& entry : editor.chosen())
            order += entry.text.back();
        EXPECT_EQ(order, QString::fromLatin1(c.order));
        EXPECT_EQ(editor.chosenCurrent(), c.selected);
    }
}

TEST(ItemChoiceEditor, ApplyNumbersTheChosenAndClearsEveryOtherRowOfItsTarget) {
    ParameterTable table = smallTable();
    const ParameterTable before = table;
    ItemChoiceEditor editor(ItemChoiceTarget::MultiSelection, 10);
    editor.fill(table);
    // Chosen: 延長, 車線数; choose 交通量 and move it to the top.
    ASSERT_TRUE(editor.choose().isEmpty());
    editor.moveToTop();
    editor.apply(table);

    const int expected[] = {3, 0, 1, 0, 2};
    for (int i = 0; i < table.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.rows[i].multiSelectionColumn, expected[i]);
        // The section list's columns are not the target's.
        EXPECT_EQ(table.rows[i].sectionListColumn, before.rows[i].sectionListColumn);
    }

    // A row that has a column although it cannot be chosen loses it.
    ParameterTable listTable = smallTable();
    ItemChoiceEditor list(ItemChoiceTarget::SectionList, 10);
    list.fill(listTable);
    list.apply(listTable);
    EXPECT_EQ(listTable.rows[1].sectionListColumn, 0);
    EXPECT_EQ(listTable.rows[3].sectionListColumn, 1);
    EXPECT_EQ(listTable.rows[2].sectionListColumn, 2);
}

TEST(ItemChoiceEditor, SaveWritesTheAppliedTable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MIRELO27_P1.dat"));
    ParameterTable table = smallTable();
    ItemChoiceEditor editor(ItemChoiceTarget::SectionList, 10);
    editor.fill(table);
    editor.releaseAll();
    ASSERT_TRUE(editor.choose().isEmpty());
    ASSERT_TRUE(editor.save(table, path));
    ParameterTable read;
    ASSERT_TRUE(loadParameterFile(read, path).ok);
    EXPECT_EQ(read, table);
    EXPECT_EQ(read.rows[0].sectionListColumn, 1);
    EXPECT_EQ(read.rows[3].sectionListColumn, 0);

    // A file that cannot be replaced: the message, and nothing written.
    RecordedMessages messages;
    const QString held = dir.filePath(QStringLiteral("held"));
    ASSERT_TRUE(QDir().mkpath(held));
    EXPECT_FALSE(editor.save(table, held));
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("パラメータファイルが使用中のため")));
    EXPECT_TRUE(QFileInfo(held).isDir());
}
