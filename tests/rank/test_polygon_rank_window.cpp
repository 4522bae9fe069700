#include "core/cp932_codec.h"
#include "rank/polygon_rank_window.h"
#include "rank_window_test_support.h"
#include "test_databases.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;

namespace {

const QString kName = QStringLiteral("人口密度");

struct PolygonRankWindowTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(databases.openWritable(store).ok);
        test::appendRow(store, "TBPolygon", {{"ID", 7}, {"NumParts", 1}, {"IsPolygon", true}});
        ASSERT_TRUE(savePolygonRankRows(
            store, kName,
            {{"0", "100", storedColor(255, 0, 0), "30", storedColor(0, 0, 255), "2"},
             {"100", "200", storedColor(0, 255, 0), "100", storedColor(0, 0, 0), "4"}}));
        window.setStore(&store);
        window.addSavedNames();
        QObject::connect(&window, &PolygonRankWindow::valuesChanged, [this] { ++valueChanges; });
    }
    // Enter goes to the cell being typed in, if any, else to the grid.
    void pressEnter() {
        QTableWidget* grid = window.classGrid();
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor ? editor : grid, &press);
    }
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = window.classGrid()->item(row, column);
        return item ? item->text() : QString();
    }
    QString status() const { return window.statusBar()->currentMessage(); }

    test::TestDatabases databases;
    TableStore store;
    PolygonRankWindow window{10};
    test::NamedRankWindowAnswers answers{window};
    int valueChanges = 0;
};

} // namespace

TEST_F(PolygonRankWindowTest, ChoosingANameFillsTheGridAndEnterWalksTheCellsOfAClass) {
    QTableWidget* grid = window.classGrid();
    ASSERT_EQ(grid->columnCount(), 7);
    // The column numbers used below follow this order: 1 and 2 are the bounds, 3 the fill colour,
    // 4 the transparency, 5 the outline colour and 6 the outline width.
    const QStringList headings = {"ﾗﾝｸ",    "範囲(以上)", "範囲(未満)", "色",
                                  "透明度", "枠線色",     "枠線幅"};
    const int widths[] = {30, 80, 80, 34, 50, 50, 50};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), headings[c]);
        EXPECT_EQ(grid->columnWidth(c), widths[c]);
    }

    window.nameChoice()->setCurrentIndex(0);
    window.show();
    EXPECT_EQ(status(), QStringLiteral("(人口密度)が表示されました。"));
    EXPECT_EQ(window.countEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("100"));
    EXPECT_EQ(grid->item(0, 3)->background().color(), QColor(255, 0, 0));
    // Rows beyond the class count are hidden, not removed.
    EXPECT_FALSE(grid->isRowHidden(1));
    EXPECT_TRUE(grid->isRowHidden(2));

    // setText alone does not emit textEdited, so the signal is raised by hand as if the user had
    // typed. The third class this opens is still empty and can receive the bound carried down
    // below.
    window.countEdit()->setText("3");
    emit window.countEdit()->textEdited("3");
    // Upper bound -> transparency, the next class starting at that bound;
    // transparency -> outline width -> the next class; else one to the right.
    grid->setCurrentCell(1, 2);
    pressEnter();
    EXPECT_EQ(grid->currentColumn(), 4);
    EXPECT_EQ(cell(2, 1), QStringLiteral("200"));
    // The carried bound has to reach the editor as well as the visible cell, because saving and
    // drawing work from the editor.
    EXPECT_EQ(window.editor().rows()[2].lowerText, QStringLiteral("200"));
    // From column 4 to 6: Enter passes over the outline colour in column 5, as it passed over the
    // fill colour before.
    pressEnter();
    EXPECT_EQ(grid->currentColumn(), 6);
    // The outline width ends class 2, so Enter goes on to the lower bound of class 3.
    pressEnter();
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 1);
    pressEnter();
    EXPECT_EQ(grid->currentColumn(), 2);
    // The last class: the upper bound fills no row below, and the outline
    // width goes nowhere.
    grid->setCurrentCell(2, 6);
    pressEnter();
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 6);
    grid->setCurrentCell(2, 3);
    // Enter passes over the colour columns but does not get stuck on one: from the fill colour it
    // moves one to the right.
    pressEnter();
    EXPECT_EQ(grid->currentColumn(), 4);

    // The draw takes the grid as typed.
    window.showMapBox()->click();
    EXPECT_TRUE(window.showMap());
    // The third class has only a lower bound and is still part of the set, since drawing does not
    // check the grid the way saving does.
    const PolygonRankSet set = window.rankSet();
    ASSERT_EQ(set.classes.size(), 3u);
    EXPECT_EQ(set.classes[1].look,
              (PolygonLook{storedColor(0, 255, 0), 100, storedColor(0, 0, 0), 4}));

    // A name without saved classes switches the map off.
    window.nameChoice()->setEditText(QStringLiteral("新規"));
    EXPECT_EQ(status(), QStringLiteral("(新規)は未登録です。"));
    // It was ticked above, so this shows the box being switched off along with the name.
    EXPECT_FALSE(window.showMapBox()->isChecked());
}

TEST_F(PolygonRankWindowTest, AClickOnAColourAsksForItAndLeavesTheSelectionWhereItWas) {
    window.nameChoice()->setCurrentIndex(0);
    window.show();
    QTableWidget* grid = window.classGrid();
    std::vector<StoredColor> asked;
    window.askColor = [&asked](StoredColor color) -> std::optional<StoredColor> {
        asked.push_back(color);
        return asked.size() == 1 ? std::optional(storedColor(9, 9, 9)) : std::nullopt;
    };
    grid->setCurrentCell(0, 4);
    test::clickCell(grid, 1, 5); // the outline colour of class 2, chosen
    test::clickCell(grid, 0, 3); // the fill of class 1, cancelled
    EXPECT_EQ(asked, (std::vector{storedColor(0, 0, 0), storedColor(255, 0, 0)}));
    EXPECT_EQ(window.editor().rows()[1].outline, storedColor(9, 9, 9));
    EXPECT_EQ(grid->item(1, 5)->background().color(), QColor(9, 9, 9));
    EXPECT_EQ(window.editor().rows()[0].fill, storedColor(255, 0, 0));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 4);
}

// isHidden tells whether a widget itself was hidden, so the panel parts are judged apart from the
// state of the window.
TEST_F(PolygonRankWindowTest, TheOutsidePanelFollowsItsBoxAndRefusesBadTransparency) {
    window.show();
    EXPECT_TRUE(window.othersSwatch()->isHidden());
    EXPECT_TRUE(window.othersTransparencyEdit()->isHidden());
    window.showOthersBox()->click();
    EXPECT_FALSE(window.othersSwatch()->isHidden());
    EXPECT_FALSE(window.othersTransparencyEdit()->isHidden());

    test::RecordedMessages messages;
    window.othersTransparencyEdit()->setText("60");
    emit window.othersTransparencyEdit()->textEdited("60");
    EXPECT_EQ(messages.count(), 0);
    // A valid value raises no message and is in the draw set straight away.
    EXPECT_EQ(window.rankSet().othersTransparency, 60);
    window.othersTransparencyEdit()->setText("150");
    emit window.othersTransparencyEdit()->textEdited("150");
    EXPECT_EQ(messages.lastText(), QStringLiteral("透明度は0～100の間の数字を入力してください。"));
    // A refused 150 does not bring back the earlier 60: the field and the draw set both go to 0.
    EXPECT_EQ(window.othersTransparencyEdit()->text(), QStringLiteral("0"));
    EXPECT_EQ(window.rankSet().othersTransparency, 0);

    // The settings come back as they were stored.
    PolygonRankSettings stored{0, true, storedColor(1, 2, 3), 35};
    // The 35 differs from the 0 left by the refusal, so the field must really have been rewritten
    // from the settings.
    window.applySettings(stored);
    EXPECT_EQ(window.othersTransparencyEdit()->text(), QStringLiteral("35"));
    PolygonRankSettings back;
    // Written into a fresh object, so a setting that was not stored would show up as a difference.
    window.storeSettings(back);
    EXPECT_EQ(back, stored);
}

TEST_F(PolygonRankWindowTest, AnImportFillsTheValueGridAndDeleteAllEmptiesIt) {
    const QString path = databases.filePath("values.csv");
    ASSERT_TRUE(cp932::writeLines(path, {"ID,データ", "7,12.5", "8,4"}).ok);
    window.importFile(path);
    EXPECT_EQ(status(), QStringLiteral("2件中 1件エラーがありました。"));
    ASSERT_EQ(answers.shownErrors.size(), 1u);
    EXPECT_EQ(answers.shownErrors[0].kind, ImportErrorKind::LinkData);
    EXPECT_EQ(answers.shownErrors[0].counts, (ImportCounts{2, 1, 0, 1}));
    EXPECT_EQ(valueChanges, 1);
    const QAbstractItemModel* model = window.dataView()->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("12.5"));

    window.deleteAllData();
    EXPECT_EQ(answers.questions, QStringList{QStringLiteral("取込データを全て削除します。\r\n"
                                                            "本当によろしいですか？")});
    EXPECT_EQ(status(), QStringLiteral("取込データを全て削除しました。"));
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(valueChanges, 2);

    test::RecordedMessages messages;
    window.deleteAllData();
    EXPECT_EQ(messages.lastText(), QStringLiteral("データが登録されていないため、\r\n"
                                                  "削除する必要はありません。"));
    EXPECT_EQ(valueChanges, 2);
}
