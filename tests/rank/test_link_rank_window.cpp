#include "core/cp932_codec.h"
#include "rank/link_rank_window.h"
#include "rank/paged_table_model.h"
#include "rank_window_test_support.h"
#include "test_databases.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;

namespace {

struct LinkRankWindowTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(databases.openWritable(store).ok);
        test::appendRow(store, "DRM_22",
                        {{"M2_CODE", "533946"}, {"ND_1", "0001"}, {"ND_2", "0002"}});
        window.setStore(&store);
        QObject::connect(&window, &LinkRankWindow::linkDataChanged, [this] { ++dataChanges; });
    }
    QString status() const { return window.statusBar()->currentMessage(); }
    int dataRows() const { return window.dataView()->model()->rowCount(); }

    test::TestDatabases databases;
    TableStore store;
    LinkRankWindow window{10};
    test::NamedRankWindowAnswers answers{window};
    int dataChanges = 0;
};

} // namespace

TEST_F(LinkRankWindowTest, AnImportFillsTheDataGridAndListsTheRejectedLines) {
    const QString path = databases.filePath("links.csv");
    ASSERT_TRUE(cp932::writeLines(path, {"533946,1,2,12.5", "533946,1,3,4"}).ok);
    window.importFile(path);
    EXPECT_EQ(status(), QStringLiteral("2件中 1件エラーがありました。"));
    ASSERT_EQ(answers.shownErrors.size(), 1u);
    EXPECT_EQ(answers.shownErrors[0].kind, ImportErrorKind::LinkData);
    EXPECT_EQ(answers.shownErrors[0].counts, (ImportCounts{2, 1, 0, 1}));
    EXPECT_EQ(answers.shownErrors[0].rows[0].second, QStringLiteral("0001-0003"));
    EXPECT_EQ(dataChanges, 1);
    ASSERT_EQ(dataRows(), 1);
    const QAbstractItemModel* model = window.dataView()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("２次メッシュ"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("0001"));
    EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("12.5"));

    window.deleteAllData();
    EXPECT_EQ(answers.questions, QStringList{QStringLiteral("取込データを全て削除します。\r\n"
                                                            "本当によろしいですか？")});
    EXPECT_EQ(status(), QStringLiteral("取込データを全て削除しました。"));
    EXPECT_EQ(dataRows(), 0);
    EXPECT_EQ(dataChanges, 2);

    // Nothing left: nothing to ask.
    test::RecordedMessages messages;
    window.deleteAllData();
    EXPECT_EQ(messages.lastText(), QStringLiteral("データが登録されていないため、\r\n"
                                                  "削除する必要はありません。"));
    EXPECT_EQ(answers.questions.size(), 1);
    EXPECT_EQ(dataChanges, 2);
}

TEST_F(LinkRankWindowTest, TypingANameLoadsItsClassesAndSavingListsIt) {
    // The second class, 20 to 40, is the one looked for in the grid below: row 1, column 2 holds
    // its upper bound.
    ASSERT_TRUE(saveRankClasses(store, "旅行速度", RankClassOrigin::LinkLevel,
                                {{"1", "0", "20", "2", storedColor(255, 0, 0)},
                                 {"2", "20", "40", "4", storedColor(0, 0, 255)}}));
    window.setNames({"旅行速度"});
    window.show();
    // Changing the edit text is enough to load the set; neither Enter nor a pick from the list is
    // needed.
    window.nameChoice()->setEditText("旅行速度");
    EXPECT_EQ(status(), QStringLiteral("(旅行速度)が表示されました。"));
    EXPECT_EQ(window.countEdit()->text(), "2");
    EXPECT_EQ(window.classGrid()->item(1, 2)->text(), "40");

    // Ticked first, so that the unsaved name chosen next can be seen to untick it.
    window.showMapBox()->click();
    EXPECT_TRUE(window.switches().showMap);
    window.nameChoice()->setEditText("新しいランク");
    EXPECT_EQ(status(), QStringLiteral("(新しいランク)は未登録です。"));
    EXPECT_FALSE(window.showMapBox()->isChecked());

    // The number of classes stays from the set before.
    EXPECT_EQ(window.countEdit()->text(), "2");
    // QLineEdit::setText does not emit textEdited, so the signal is raised by hand to stand for a
    // user's typing.
    window.countEdit()->setText("1");
    emit window.countEdit()->textEdited("1");
    window.classGrid()->item(0, 1)->setText("0");
    window.classGrid()->item(0, 2)->setText("5");
    window.classGrid()->item(0, 3)->setText("1");
    window.saveButton()->click();
    EXPECT_EQ(status(), QStringLiteral("データを保存しました。"));
    ASSERT_EQ(window.nameChoice()->count(), 2);
    // The new name is listed ahead of the older one and stays the current text, so refilling the
    // list must not change the choice.
    EXPECT_EQ(window.nameChoice()->itemText(0), QStringLiteral("新しいランク"));
    EXPECT_EQ(window.nameChoice()->currentText(), QStringLiteral("新しいランク"));
    EXPECT_EQ(loadRankClasses(store, "新しいランク", RankClassOrigin::LinkLevel).size(), 1u);
}

TEST_F(LinkRankWindowTest, APickedLinkPutsTheDataGridOnItsRowBeyondTheFirstPage) {
    // Three pages of data; the link sought lies on the third.
    const int rows = 2 * PagedTableModel::kPageRows + 20;
    // A page is 500 rows, so this writes 1020 rows and the third page holds rows 1000 to 1019. One
    // transaction covers them all.
    ASSERT_TRUE(store
                    .transaction(TableDatabase::UserFolder,
                                 [&] {
                                     // The node is padded to four digits so that its text order is
                                     // its number order, and LINK_Dat repeats i. Grid row i
                                     // therefore shows the value i.
                                     for (int i = 0; i < rows; ++i)
                                         test::appendRow(store, "TBLINKDat",
                                                         {{"M2_CODE", "533946"},
                                                          {"ND_1", QStringLiteral("%1").arg(
                                                                       i, 4, 10, QChar('0'))},
                                                          {"ND_2", "0002"},
                                                          {"LINK_Dat", QString::number(i)}});
                                     return true;
                                 })
                    .ok);
    // The rows were written straight to the table, so the store is set again for the window to
    // start from them.
    window.setStore(&store);
    // Row 1007, the eighth row of the third page.
    const int wanted = 2 * PagedTableModel::kPageRows + 7;
    const QString node = QStringLiteral("%1").arg(wanted, 4, 10, QChar('0'));
    ASSERT_TRUE(window.showLinkRow("533946", node, "0002"));
    // selectedRows lists only rows selected across all their columns, so a single selected cell
    // would not pass.
    const QModelIndexList selected = window.dataView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), wanted);
    EXPECT_EQ(window.dataView()->model()->index(wanted, 3).data().toString(),
              QString::number(wanted));

    // A link without data, inside and past the table's keys, leaves the grid.
    EXPECT_FALSE(window.showLinkRow("533946", node, "0003"));
    EXPECT_FALSE(window.showLinkRow("999999", "0001", "0002"));
    // value(0) gives an invalid index with row -1 when nothing is selected, so a lost selection
    // fails the check instead of reading past the list.
    EXPECT_EQ(window.dataView()->selectionModel()->selectedRows().value(0).row(), wanted);
}
