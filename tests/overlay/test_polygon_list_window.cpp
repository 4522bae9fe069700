// The polygon list: its rows and headings, the buttons' work once their
// dialogs are answered, and the GIS import's steps around the file reader.
#include "data/polygon_data.h"
#include "overlay/polygon_list_window.h"
#include "overlay/polygon_style_window.h"
#include "overlay_test_support.h"
#include "test_support.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Expected as the last message of a finished import, and in the missing-file check as the text
// that must not appear.
const QString kDone = "ﾎﾟﾘｺﾞﾝデータの取込が完了しました。";

// Builds a record with one part of three vertices: `at`, a point 10 to its side in x, and a point
// 10 away in y. The anchor is the first vertex. The style keeps its defaults unless the caller
// changes it, and partCount has to match the number of lists in parts.
PolygonRecord polygon(int id, bool isPolygon, const QString& name, const MeshLocalPoint& at) {
    PolygonRecord r;
    r.id = id;
    r.isPolygon = isPolygon;
    r.name = name;
    r.partCount = 1;
    r.parts = {{at, {at.meshCode, at.x + 10, at.y}, {at.meshCode, at.x, at.y + 10}}};
    r.anchor = at;
    return r;
}

// Seeds the store with polygons 2 and 5 and replaces the window's two dialogs with hooks, so a
// test can drive the list without a modal window. Tests set styleAnswer and adjustStyle before the
// action and read changes, styleRuns and shownErrors after it.
class PolygonListTest : public test::UserTablesTest {
protected:
    void SetUp() override {
        test::UserTablesTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the seeding below would go on with a store that was not prepared.
        ASSERT_FALSE(HasFatalFailure());
        PolygonRecord area = polygon(2, true, "池袋", {"533945", 100, 200});
        area.style.fillColor = storedColor(0, 255, 0);
        area.style.transparency = 30;
        area.style.outlineStyle = int(PolygonOutline::None);
        area.style.outlineColor = storedColor(0, 0, 255);
        area.style.outlineWidth = 3;
        // Polygon 5 keeps the default style, which is what the row expected for it shows:
        // transparency 0, a solid outline and width 1.
        ASSERT_TRUE(appendPolygons(store, {area, polygon(5, false, "川", {"533946", 1, 2})}));

        window.setStore(&store);
        QObject::connect(&window, &PolygonListWindow::polygonsChanged, [this] { ++changes; });
        // Stands in for running the dialog. Capturing `this` makes it read adjustStyle and
        // styleAnswer at the moment of the call, so a test may set them after SetUp and change
        // them between two edits.
        window.runStyleWindow = [this](PolygonStyleWindow& style) {
            ++styleRuns;
            if (adjustStyle)
                adjustStyle(style);
            return styleAnswer;
        };
        window.showErrors = [this](const ImportErrorList& list) { shownErrors.push_back(list); };
        window.refresh();
    }

    QString cellText(int row, int column) const {
        return test::cellText(*window.grid(), row, column);
    }

    PolygonListWindow window;
    int changes = 0;
    int styleRuns = 0;
    int styleAnswer = QDialog::Accepted;
    std::function<void(PolygonStyleWindow&)> adjustStyle;
    std::vector<ImportErrorList> shownErrors;
};

TEST_F(PolygonListTest, RowsListThePolygonsByIdWithTheirFillAndOutline) {
    EXPECT_EQ(window.ids(), (std::vector<int>{2, 5}));
    ASSERT_EQ(window.grid()->rowCount(), 2);
    // Columns 3 and 6 are the colours. Their text is empty because the cell background carries the
    // value, which is checked separately below.
    const QStringList area{"2", "池袋", "ポリゴン", "", "30", "なし", "", "3"};
    const QStringList line{"5", "川", "ポリライン", "", "0", "実線", "", "1"};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(cellText(0, column), area[column]) << column;
        EXPECT_EQ(cellText(1, column), line[column]) << column;
    }
    EXPECT_EQ(window.grid()->item(0, 3)->background().color(), QColor(0, 255, 0));
    EXPECT_EQ(window.grid()->item(0, 6)->background().color(), QColor(0, 0, 255));

    // Group headings are repeated in the upper row, 塗潰 over columns 3 and 4 and 枠線 over 5 to 7.
    // Columns 0 to 2 carry the same text in both rows.
    const auto [upper, lower] = test::headingRows(*window.grid());
    EXPECT_EQ(upper,
              (QStringList{"ﾎﾟﾘｺﾞﾝID", "名称", "形状", "塗潰", "塗潰", "枠線", "枠線", "枠線"}));
    EXPECT_EQ(lower, (QStringList{"ﾎﾟﾘｺﾞﾝID", "名称", "形状", "色", "透明度", "枠線のスタイル",
                                  "色", "太さ"}));

    MeshLocalPoint shown;
    QObject::connect(&window, &PolygonListWindow::showPolygonRequested,
                     [&shown](const MeshLocalPoint& anchor) { shown = anchor; });
    // Row 1 holds polygon 5, so the signal must carry that polygon's anchor and not its id or row.
    window.showRow(1);
    EXPECT_EQ(shown, (MeshLocalPoint{"533946", 1, 2}));
}

TEST_F(PolygonListTest, EditingRewritesTheStyleOnly) {
    {
        test::RecordedMessages messages;
        // Row -1 means nothing is selected. The message must come before the style window is run,
        // hence the zero runs.
        window.editRow(-1);
        EXPECT_EQ(messages.lastText(), "編集するポリゴンデータを選択してください");
        EXPECT_EQ(styleRuns, 0);
    }
    adjustStyle = [](PolygonStyleWindow& style) {
        EXPECT_EQ(style.mode(), PolygonStyleMode::Edit);
        EXPECT_EQ(style.transparencyEdit()->text(), "30"); // the stored style is shown
        style.outlineWidthEdit()->setText("7");
    };
    window.editRow(0);
    // Read back from the store, not from the grid, to prove the edit was written. The checks after
    // it show that the untouched style field, the name and the three vertices survive the rewrite.
    const std::optional<PolygonRecord> area = loadPolygon(store, 2);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->style.outlineWidth, 7);
    EXPECT_EQ(area->style.transparency, 30);
    EXPECT_EQ(area->name, "池袋");
    EXPECT_EQ(area->parts[0].size(), 3u);
    // The test does not call refresh() after the edit, so the window has to update its own row.
    EXPECT_EQ(cellText(0, 7), "7");
    EXPECT_EQ(changes, 1);

    // On a rejected dialog the 2 typed into it is dropped: the store keeps the 7 of the first edit
    // and no second change signal is sent.
    styleAnswer = QDialog::Rejected;
    adjustStyle = [](PolygonStyleWindow& style) { style.outlineWidthEdit()->setText("2"); };
    window.editRow(0);
    EXPECT_EQ(loadPolygon(store, 2)->style.outlineWidth, 7);
    EXPECT_EQ(changes, 1);
}

TEST_F(PolygonListTest, DeletingAsksFirstAndTakesTheVerticesAlong) {
    {
        // This recorder answers the question with no. The block ends it before the one that
        // answers yes is created.
        test::RecordedMessages no(false);
        window.removeRow(0);
        EXPECT_EQ(no.lastText(), "ID：2 を削除します。\r\nよろしいですか？");
        EXPECT_EQ(polygonCount(store), 2);
    }
    test::RecordedMessages yes(true);
    window.removeRow(0);
    EXPECT_EQ(window.ids(), std::vector<int>{5});
    // The two polygons had three vertices each, six in all. The three left belong to polygon 5.
    EXPECT_EQ(polygonVertexCount(store), 3);
    EXPECT_EQ(window.statusBar()->currentMessage(), "2 を削除しました。");

    window.removeAll();
    EXPECT_EQ(yes.lastText(), "ポリゴンデータを全て削除します。\r\n本当によろしいですか？");
    EXPECT_EQ(polygonCount(store), 0);
    EXPECT_EQ(polygonVertexCount(store), 0);
    EXPECT_EQ(window.grid()->rowCount(), 1); // one blank row
    EXPECT_EQ(window.statusBar()->currentMessage(), "全て削除しました。");
    // One signal for the single removal and one for removing all. The declined removal sent none.
    EXPECT_EQ(changes, 2);

    // With nothing left every button says so.
    window.editRow(0);
    // Row 0 still exists as the blank row, yet the answer is that no data is registered, not the
    // request to select a polygon.
    EXPECT_EQ(yes.lastText(), "登録済みのポリゴンデータがありません。");
}

TEST_F(PolygonListTest, ACsvImportListsItsRejectedLinesAndReportsCompletion) {
    const QString path = writeFile("9,1,新,ポリゴン,9,255,ＭＳ 明朝,0,255,0,0,255,1,533945,1,2,\r\n"
                                   "x,1,悪,ポリゴン,9,255,ＭＳ 明朝,0,255,0,0,255,1,533945,1,2,\r\n"
                                   "END\r\n9,1,1,35.5,139.5,\r\nEND\r\n");
    test::RecordedMessages messages;
    window.importCsvFile(path);
    // One bad line does not stop the import: polygon 9 is added beside the stored 2 and 5, and
    // completion is still reported.
    EXPECT_EQ(window.ids(), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(messages.lastText(), kDone);
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(shownErrors.size(), 1u);
    EXPECT_EQ(shownErrors[0].kind, ImportErrorKind::PolygonData);
    ASSERT_EQ(shownErrors[0].rows.size(), 1u);
    EXPECT_EQ(shownErrors[0].rows[0].message, "IDが整数以外");
    // Written out, the list leaves out the column it has no value for.
    EXPECT_EQ(importErrorCsvLines(shownErrors[0]),
              (QStringList{"No,ID,項目名,行番号,メッセージ,", "1,x,ID,2,IDが整数以外,"}));

    // A file that cannot be read says so and not that the import finished.
    test::RecordedMessages failure;
    window.importCsvFile(dir.filePath("missing.csv"));
    // At least one message is required first. With none recorded the loop below would pass without
    // checking anything.
    ASSERT_GE(failure.count(), 1);
    for (const test::RecordedMessages::Entry& entry : failure.entries())
        EXPECT_NE(entry.text, kDone);
}

// Adds hooks for opening and reading a shapefile. A test chooses what opening yields through
// opened_ and what reading yields through outcome, then looks in `given` for the options the
// window passed on.
class PolygonGisImportTest : public PolygonListTest {
protected:
    void SetUp() override {
        PolygonListTest::SetUp();
        path = dir.filePath("areas.shp");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These bytes are not a real shapefile. Neither hook parses them, so the tests depend on
        // the path and on opened_ alone.
        file.write("shape");
        window.openGisFile = [this](const QString& opened, QString* error) {
            EXPECT_EQ(opened, path);
            // An empty opened_ plays a refused file: the reason goes out through `error` and no
            // file is returned.
            if (!opened_)
                *error = "シェープタイプが異なります。";
            return opened_;
        };
        window.readGisFile = [this](TableStore&, const PolygonFile&,
                                    const PolygonFileImportOptions& options, const DatumTable&,
                                    const PolygonImportProgress&) {
            // Nothing is written to the store here. The result is whatever the test put into
            // outcome, whose 3 is the number the status bar reports.
            given.push_back(options);
            return outcome;
        };
    }

    QString path;
    std::optional<PolygonFile> opened_;
    PolygonFileImportResult outcome{true, false, 3, {}};
    std::vector<PolygonFileImportOptions> given;
};

TEST_F(PolygonGisImportTest, TheStyleWindowChoicesReachTheReader) {
    PolygonFile file;
    file.path = path;
    file.hasAttributes = true;
    file.fields = {{"NAME", 'C', 10, 0}, {"CODE", 'N', 5, 0}};
    file.declaresWorldDatum = true;
    opened_ = file;
    adjustStyle = [](PolygonStyleWindow& style) {
        EXPECT_EQ(style.mode(), PolygonStyleMode::Import);
        EXPECT_TRUE(style.worldDatum()); // as the file declares
        EXPECT_TRUE(style.nameFieldChoice()->isEnabled());
        // Two fields give three choices, because one entry stands before them. Choice 2 is
        // therefore field 1, CODE, the nameField expected below.
        EXPECT_EQ(style.nameFieldChoice()->count(), 3);
        style.nameFieldChoice()->setCurrentIndex(2);
        style.outlineWidthEdit()->setText("5");
    };
    test::RecordedMessages messages;
    window.importGisFile(path);
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].nameField, 1);
    EXPECT_TRUE(given[0].worldDatum);
    EXPECT_EQ(given[0].style.outlineWidth, 5);
    EXPECT_EQ(window.statusBar()->currentMessage(), "3 件登録。");
    EXPECT_EQ(messages.lastText(), kDone);
    EXPECT_EQ(changes, 1);
}

TEST_F(PolygonGisImportTest, AShapefileWithoutItsDbfAsksAndAFailureIsNoCompletion) {
    // hasAttributes is left at its default, which makes the window ask about the missing .dbf file
    // before the style window opens.
    PolygonFile file;
    file.path = path;
    opened_ = file;
    {
        // Declined: nothing read, the import ends as the list always ends it.
        test::RecordedMessages no(false);
        window.importGisFile(path);
        ASSERT_EQ(no.count(), 2);
        EXPECT_EQ(no.entries()[0].text, "項目ファイル（.dbf）が存在しません。\r\n"
                                        "ポリゴンデータのみで取込を継続しますか？");
        EXPECT_EQ(no.lastText(), kDone);
        EXPECT_TRUE(given.empty());
        EXPECT_EQ(styleRuns, 0);
    }
    {
        test::RecordedMessages yes(true);
        adjustStyle = [](PolygonStyleWindow& style) {
            EXPECT_FALSE(style.nameFieldChoice()->isEnabled());
            EXPECT_FALSE(style.worldDatum()); // the file declares nothing
        };
        window.importGisFile(path);
        ASSERT_EQ(given.size(), 1u);
        // With the name choice disabled no field is picked, and the reader is told so by -1.
        EXPECT_EQ(given[0].nameField, -1);
    }
    test::RecordedMessages messages;
    // The reader now fails after the .dbf question has been passed. Its text must be the last
    // message, with no completion after it.
    outcome = {false, false, 0, "ポリゴンデータを書き込めませんでした。"};
    window.importGisFile(path);
    EXPECT_EQ(messages.lastText(), "ポリゴンデータを書き込めませんでした。");
    // Three imports have run by now: declined, successful and failed. The successful one alone
    // signals a change.
    EXPECT_EQ(changes, 1);

    opened_.reset(); // a refused file: its reason alone
    test::RecordedMessages refused;
    window.importGisFile(path);
    // Exactly one message means that neither the .dbf question nor the completion text appears
    // once opening has failed.
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.lastText(), "シェープタイプが異なります。");
}

} // namespace
