/*
 * Drives the rank window through its own widgets, with key, mouse and click events, against
 * temporary databases, then checks the grid, the status bar and the stored classes. The fixture
 * saves two classes for one item before the window gets the store and shows that item; a second
 * item has no classes. Two hooks on the window, confirmOverwrite and askColor, are replaced with
 * lambdas that count or record the calls and give prepared answers, so no dialog has to be
 * operated.
 */
#include "rank/rank_class_grid.h"
#include "rank/rank_window.h"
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
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;

namespace {

const QString kItem = QStringLiteral("昼間12時間交通量（合計）");

struct RankWindowTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(databases.openWritable(store).ok);
        test::appendRow(store, "TBFormat", {{"Name", kItem}, {"FLD", "C_A3_11"}, {"KKN_ID", 3}});
        saveRankClasses(store, kItem, RankClassOrigin::User,
                        {{"1", "0", "5000", "1", storedColor(0, 0, 255)},
                         {"2", "5000", "20000", "4", storedColor(255, 0, 0)}});
        window.setStore(&store);
        window.setItems({kItem, QStringLiteral("利用者の項目")});
        window.itemChoice()->setCurrentIndex(0);
        window.show();
    }
    // sendEvent delivers the key straight to the grid and returns once it is handled, so the new
    // current cell can be checked on the next line.
    void pressEnter() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(window.classGrid(), &press);
    }
    // QTableWidget gives a null item for a cell never filled; it reads as empty text here.
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = window.classGrid()->item(row, column);
        return item ? item->text() : QString();
    }

    // Destruction runs in reverse order: the window goes before the store it points to, and the
    // store before the folder that holds its databases.
    test::TestDatabases databases;
    TableStore store;
    RankWindow window{10};
};

} // namespace

TEST_F(RankWindowTest, OpeningShowsTheSavedClassesAndEnterWalksTheGrid) {
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("(昼間12時間交通量（合計）)が表示されました。"));
    EXPECT_EQ(window.countEdit()->text(), QStringLiteral("2"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("20000"));
    EXPECT_FALSE(window.classGrid()->isRowHidden(1));
    EXPECT_TRUE(window.classGrid()->isRowHidden(2));

    // A third class: from the width of the second to the next row's lower
    // bound, which takes the upper bound above it.
    window.countEdit()->setText(QStringLiteral("3"));
    // setText does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand.
    emit window.countEdit()->textEdited(QStringLiteral("3"));
    EXPECT_FALSE(window.classGrid()->isRowHidden(2));
    // Enter on column 3 of row 1 goes to column 1 of row 2, passing over column 0, and copies the
    // 20000 from row 1's upper bound.
    window.classGrid()->setCurrentCell(1, 3);
    pressEnter();
    EXPECT_EQ(window.classGrid()->currentRow(), 2);
    EXPECT_EQ(window.classGrid()->currentColumn(), 1);
    EXPECT_EQ(cell(2, 1), QStringLiteral("20000"));
    // The editor's rows must hold the carried bound too, not just the grid cell.
    EXPECT_EQ(window.editor().rows()[2].lowerText, QStringLiteral("20000"));
    pressEnter();
    EXPECT_EQ(window.classGrid()->currentColumn(), 2);

    // Too many classes are put back to the most allowed.
    window.countEdit()->setText(QStringLiteral("25"));
    emit window.countEdit()->textEdited(QStringLiteral("25"));
    EXPECT_EQ(window.countEdit()->text(), QStringLiteral("10"));
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("ランクは10以内で設定して下さい。"));
}

TEST_F(RankWindowTest, SavingAsksBeforeOverwritingAndAnItemWithoutClassesCannotBeShown) {
    test::RecordedMessages messages;
    int asked = 0;
    // The comma expression counts the call, then answers no.
    window.confirmOverwrite = [&] { return ++asked, false; };
    // Both cells change because the classes share this bound: the first ends at 4000 where the
    // second begins.
    window.classGrid()->item(0, 2)->setText(QStringLiteral("4000"));
    window.classGrid()->item(1, 1)->setText(QStringLiteral("4000"));
    window.saveButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::User)[0].upperText,
              QStringLiteral("5000"));
    window.confirmOverwrite = [&] { return ++asked, true; };
    // The refusal left the edits in the grid, so a second click stores 4000 without retyping.
    window.saveButton()->click();
    EXPECT_EQ(loadRankClasses(store, kItem, RankClassOrigin::User)[0].upperText,
              QStringLiteral("4000"));
    EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("データを保存しました。"));
    EXPECT_EQ(messages.count(), 0);

    window.itemChoice()->setCurrentIndex(1);
    // Selecting an index from code does not emit activated, hence the explicit signal.
    emit window.itemChoice()->activated(1);
    window.showMapBox()->click();
    EXPECT_FALSE(window.showMapBox()->isChecked());
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("項目：利用者の項目 はランクが保存されていないため、\r\n"
                             "ランク表示することはできません。"));
}

TEST_F(RankWindowTest, ColourClicksAskTheHookFromTheClassOrOutsideColour) {
    std::vector<StoredColor> asked;
    // One answer is used up per call, in order: a colour for the class, a cancel, then a colour
    // for the outside. A fourth call would read from an empty vector.
    std::vector<std::optional<StoredColor>> answers = {storedColor(9, 9, 9), std::nullopt,
                                                       storedColor(1, 2, 3)};
    window.askColor = [&](StoredColor color) {
        asked.push_back(color);
        const std::optional<StoredColor> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    test::clickCell(window.classGrid(), 1, RankClassGrid::kColorColumn);
    EXPECT_EQ(window.editor().rows()[1].color, storedColor(9, 9, 9));
    EXPECT_EQ(window.classGrid()->item(1, RankClassGrid::kColorColumn)->background().color(),
              QColor(9, 9, 9));

    // The swatch shows while the outside is drawn; cancelling keeps its colour.
    window.showOthersBox()->click();
    ASSERT_FALSE(window.othersSwatch()->isHidden());
    for (int click = 0; click < 2; ++click) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.othersSwatch(), &release);
    }
    // The hook gets the current colour each time: red from the second class, then 192,192,192
    // twice, because the cancelled first swatch click changed nothing.
    EXPECT_EQ(asked, (std::vector{storedColor(255, 0, 0), storedColor(192, 192, 192),
                                  storedColor(192, 192, 192)}));
    EXPECT_EQ(window.othersSwatch()->pixmap().toImage().pixelColor(0, 0), QColor(1, 2, 3));
    RankSettings settings;
    window.storeSettings(settings);
    EXPECT_EQ(settings.othersColor, storedColor(1, 2, 3));
    EXPECT_TRUE(settings.colorOthers);
}
