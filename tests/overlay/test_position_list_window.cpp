// The position list: its rows and headings, and the buttons' work once their
// dialogs are answered.
#include "overlay/position_list_window.h"
#include "overlay/position_marker_window.h"
#include "overlay_test_support.h"
#include "test_support.h"

#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;

namespace {

class PositionListTest : public test::UserTablesTest {
protected:
    void SetUp() override {
        test::UserTablesTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        PositionMarker beta{{"533945", 10, 20, "Beta"}, {}, {{"備考", "b"}}};
        beta.style.shape = int(MarkerShape::Square);
        beta.style.filled = true;
        beta.style.fontStyle = "1010";
        beta.style.fontColor = storedColor(0, 0, 255);
        beta.style.pointerColor = storedColor(0, 255, 0);
        PositionMarker quote{{"533945", 30, 40, "O'Hare"}, {}, {{"備考", "q"}}};
        quote.style.shape = int(MarkerShape::Triangle);
        const PositionMarker alpha{{"533946", 10, 20, "Alpha"}, {}, {}};
        for (const PositionMarker& m : {beta, quote, alpha})
            ASSERT_TRUE(savePositionMarker(store, m.key, m));

        window.setStore(&store);
        window.setMarkerWindow(&markerWindow);
        QObject::connect(&window, &PositionListWindow::markersChanged, [this] { ++changes; });
        window.refresh();
    }

    QString cellText(int row, int column) const {
        return test::cellText(*window.grid(), row, column);
    }
    QStringList names() const {
        QStringList listed;
        for (const PositionMarkerKey& key : window.keys())
            listed << key.name;
        return listed;
    }

    PositionMarkerWindow markerWindow;
    PositionListWindow window;
    int changes = 0;
};

TEST_F(PositionListTest, RowsListTheMarkersByNameWithTheirStyle) {
    EXPECT_EQ(names(), (QStringList{"Alpha", "Beta", "O'Hare"}));
    ASSERT_EQ(window.grid()->rowCount(), 3);
    const QStringList beta{"Beta", "ＭＳ Ｐゴシック", "9", "6", "", "四角", "有"};
    const QStringList quote{"O'Hare", "ＭＳ Ｐゴシック", "9", "6", "", "三角", "無"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(cellText(1, column), beta[column]) << column;
        EXPECT_EQ(cellText(2, column), quote[column]) << column;
    }
    EXPECT_EQ(cellText(0, 5), "丸");
    // The face in the label's colour and style; the pointer colour as a swatch.
    const QTableWidgetItem* face = window.grid()->item(1, 1);
    EXPECT_EQ(face->foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(face->font().bold());
    EXPECT_FALSE(face->font().italic());
    EXPECT_TRUE(face->font().underline());
    EXPECT_EQ(window.grid()->item(1, 4)->background().color(), QColor(0, 255, 0));

    const auto [upper, lower] = test::headingRows(*window.grid());
    EXPECT_EQ(upper, (QStringList{"位置名", "位置フォント", "位置フォント", "ポインタ", "ポインタ",
                                  "ポインタ", "ポインタ"}));
    EXPECT_EQ(lower, (QStringList{"位置名", "名", "ｻｲｽﾞ", "ｻｲｽﾞ", "色", "形状", "塗潰"}));

    PositionMarkerKey shown;
    QObject::connect(&window, &PositionListWindow::showMarkerRequested,
                     [&shown](const PositionMarkerKey& key) { shown = key; });
    window.showRow(2);
    EXPECT_EQ(shown, (PositionMarkerKey{"533945", 30, 40, "O'Hare"}));
}

TEST_F(PositionListTest, DeletingAsksFirstAndTakesTheItemsAlong) {
    {
        // This recorder answers every question with no. Its block ends before the next one is
        // made, so the second deletion meets only the yes.
        test::RecordedMessages no(false);
        window.removeRow(2);
        EXPECT_EQ(no.lastText(), "位置名：O'Hare を削除します。\r\nよろしいですか？");
        EXPECT_EQ(store.rowCount("TBProt"), 3);
    }
    test::RecordedMessages yes(true);
    window.removeRow(2);
    EXPECT_EQ(names(), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(positionItemValue(store, {"533945", 30, 40, "O'Hare"}, "備考"), "");
    // What is left is Beta's 備考; the deletion took the item of O'Hare and no other.
    EXPECT_EQ(store.rowCount("TBProtItem"), 1);
    EXPECT_EQ(window.statusBar()->currentMessage(), "O'Hare を削除しました。");

    window.removeAll();
    EXPECT_EQ(yes.lastText(), "位置データを全て削除します。\r\n本当によろしいですか？");
    EXPECT_EQ(store.rowCount("TBProt"), 0);
    EXPECT_EQ(store.rowCount("TBProtItem"), 0);
    EXPECT_TRUE(window.keys().empty());
    EXPECT_EQ(window.grid()->rowCount(), 1); // one blank row
    EXPECT_EQ(window.statusBar()->currentMessage(), "全て削除しました。");
    // One for the single deletion and one for deleting all. The refused question announced
    // nothing.
    EXPECT_EQ(changes, 2);

    // The grid still has its blank row 0, but there is no key behind it. All three actions must
    // report the empty list, each with one message and without asking anything.
    const int before = yes.count();
    window.editRow(0);
    window.removeRow(0);
    window.removeAll();
    ASSERT_EQ(yes.count(), before + 3);
    for (int i = before; i < yes.count(); ++i)
        EXPECT_EQ(yes.entries()[i].text, "登録済みの位置データがありません。");
}

TEST_F(PositionListTest, AnEditSavesWhatTheRegistrationWindowHoldsWhenConfirmed) {
    test::RecordedMessages messages;
    // Row -1 stands for no selection, which gets a message of its own, unlike an empty list.
    window.editRow(-1);
    EXPECT_EQ(messages.lastText(), "編集する位置データを選択してください");

    // Stands in for running the dialog: it receives the window already filled with the chosen
    // marker and returns the dialog's result.
    window.runMarkerWindow = [](PositionMarkerWindow& w) {
        EXPECT_EQ(w.mode(), MarkerWindowMode::EditFromList);
        EXPECT_EQ(w.nameEdit()->text(), "O'Hare");
        // The name is changed before the refusal, to show that text typed into the window is not
        // enough to alter the store.
        w.nameEdit()->setText("Gamma");
        return int(QDialog::Rejected);
    };
    window.editRow(2);
    EXPECT_EQ(names(), (QStringList{"Alpha", "Beta", "O'Hare"}));
    EXPECT_EQ(changes, 0);

    window.runMarkerWindow = [](PositionMarkerWindow& w) {
        w.nameEdit()->setText("Gamma");
        return int(QDialog::Accepted);
    };
    window.editRow(2);
    // Still three markers: the edit moves O'Hare to its new key instead of adding a copy, and its
    // item and shape go with it.
    EXPECT_EQ(names(), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(positionItemValue(store, {"533945", 30, 40, "Gamma"}, "備考"), "q");
    EXPECT_EQ(loadPositionMarker(store, {"533945", 30, 40, "Gamma"})->style.shape,
              int(MarkerShape::Triangle));
    EXPECT_EQ(changes, 1);
}

TEST_F(PositionListTest, AnImportListsItsRejectedLinesOrReportsItsCounts) {
    std::vector<ImportErrorList> shown;
    window.showErrors = [&shown](const ImportErrorList& list) { shown.push_back(list); };
    test::RecordedMessages messages;

    window.importFile(writeFile("35.7,139.7,Delta\r\n0,139.7,Bad\r\n"), {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].counts, (ImportCounts{2, 1, 0, 1}));
    EXPECT_EQ(shown[0].kind, ImportErrorKind::PositionData);
    EXPECT_EQ(window.statusBar()->currentMessage(), "2件中 1件追加 0件更新しました。");
    EXPECT_EQ(names(), (QStringList{"Alpha", "Beta", "Delta", "O'Hare"}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(messages.count(), 0);

    window.importFile(writeFile("35.7,139.7,Delta\r\n"), {});
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(messages.lastText(), "1件中 0件追加 1件更新しました。");

    const QString out = dir.filePath("out.csv");
    window.exportFile(out);
    EXPECT_EQ(window.statusBar()->currentMessage(), "4 / 4 出力しました。");
    EXPECT_EQ(messages.lastText(), "出力が終了しました。");
    EXPECT_TRUE(QFile::exists(out));
}

} // namespace
