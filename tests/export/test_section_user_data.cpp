// The user's own section items: the import with its error list, saving the
// values typed for a section, deleting, and the export that can be read back.
#include "core/cp932_codec.h"
#include "export/import_error_list.h"
#include "export/import_error_window.h"
#include "export/section_user_data.h"
#include "export/section_user_data_window.h"
#include "test_databases.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Names that a user item may not take: the import and the save both get this list, and both refuse
// an item called 混雑度.
const QStringList kCatalogue{"昼間12時間交通量", "混雑度"};
const QString kSection = QStringLiteral("13100010010");
// The leading zero matters: a file may give this number as the ten digits 1300020020. It also
// sorts before kSection, which the expected order of the export and the row selected in the
// window's data grid rely on.
const QString kOtherSection = QStringLiteral("01300020020");

// A tree whose census holds two sections and whose user tables start empty.
class UserDataTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can take an open store
    // for granted.
    void SetUp() override {
        ASSERT_TRUE(databases.ok());
        // The import refuses a section number that it cannot find, so both sections have to be in
        // the census before any test line can be stored.
        databases.fill([](TableStore& w) {
            for (const QString& section : {kSection, kOtherSection})
                test::appendRow(w, "CMH27SERCH", {{"SCT_NO", section}});
        });
        ASSERT_TRUE(databases.open(store).ok);
    }

    // The text is written as CP932 bytes and may hold only characters that code page has, because
    // the encoded result is dereferenced without a check. The file is closed when the function
    // returns, so the bytes are on disk before an import reads them.
    QString writeFile(const QString& name, const QString& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*cp932::encode(text));
        return path;
    }
    // A file that cannot be opened reads as an empty string, so a missing export shows up as a
    // failed comparison.
    QString readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? cp932::decode(file.readAll()) : QString();
    }
    // Each call overwrites in.csv, so an import sees only the text of its own call, while values
    // stored by earlier calls stay in the store.
    UserDataImportResult import(const QString& text, const UserDataImportProgress& progress = {}) {
        return importSectionUserData(store, writeFile("in.csv", text), kCatalogue, progress);
    }
    // Names come back in the order of the walk, which the comparisons rely on. Returning true from
    // the callback keeps the walk going to the last row.
    QStringList listedNames() {
        QStringList names;
        store.walkFrom("TBKKNHed", {}, {}, [&names](const TableRow& row) {
            names << row.text("ITEM_Name");
            return true;
        });
        return names;
    }

    // Declared before the store, so that the store is destroyed first, while the databases it was
    // opened on still exist.
    test::TestDatabases databases;
    TableStore store;
    QTemporaryDir dir;
};

// Keeps the order and any repeats, so a comparison checks the order and the number of the messages
// as well as their wording.
QStringList messagesOf(const ImportErrorList& list) {
    QStringList messages;
    for (const ImportErrorRow& row : list.rows)
        messages << row.message;
    return messages;
}

TEST_F(UserDataTest, RejectedLinesAreListedWithTheirReasonsAndStoreNothing) {
    // One character past the longest name accepted: the next test stores a name of 40 such
    // characters.
    const QString longName = QString(41, QChar(0x8DEF)); // 41 full-width characters
    // One line can earn several messages, listed in field order. A line that ends early is judged
    // as if its other fields were empty, so a lone section number lacks both name and value. The
    // value 12345678901 has 11 bytes, one over its limit.
    const struct {
        const char* line;
        QStringList messages;
    } cases[] = {
        {",メモ,1", {"基本区間番号が未入力"}},
        {"99999999999,メモ,1", {"存在しない基本区間番号が入力"}},
        {"13100010010,,1", {"項目名が未入力"}},
        {"13100010010,混雑度,1", {"表示データと同じ項目名が入力"}},
        {"13100010010,メモ,", {"データが未入力"}},
        {"13100010010,メモ,12345678901", {"データは10Byte以内で入力"}},
        {"13100010010", {"項目名が未入力", "データが未入力"}},
        {",,", {"基本区間番号が未入力", "項目名が未入力", "データが未入力"}},
        {"基本区間番号,項目名,データ", {}}, // a header on line 1 is skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const UserDataImportResult result = import(QString::fromUtf8(c.line) + "\r\n");
        EXPECT_EQ(messagesOf(result.errors), c.messages);
        // The counts are lines read, added, updated and error messages. The last counts messages,
        // not lines: ",," gives 1, 0, 0, 3. A skipped header still counts as a line read and gives
        // 1, 0, 0, 0.
        EXPECT_EQ(result.errors.counts, (ImportCounts{1, 0, 0, int(c.messages.size())}));
        EXPECT_EQ(store.rowCount("TBKKNDat"), 0);
        EXPECT_EQ(store.rowCount("TBKKNHed"), 0);
    }

    const UserDataImportResult tooLong = import("13100010010," + longName + ",1\r\n");
    ASSERT_EQ(tooLong.errors.rows.size(), 1u);
    // The second field stays empty for section data; a list of link data puts the link there.
    EXPECT_EQ(tooLong.errors.rows[0],
              (ImportErrorRow{"13100010010", {}, longName, 1, "項目名は40Byte以内で入力"}));
}

TEST_F(UserDataTest, GoodLinesAreStoredBesideBadOnesAndCountedAsAddedOrUpdated) {
    const QString fullWidth = QString(40, QChar(0x8DEF));
    const UserDataImportResult result =
        import("1300020020,交通量メモ,ａｂｃ\r\n"
               "13100010010,交通量メモ,1.5\r\n"
               "13100010010,交通量メモ,2\r\n"
               "13100010010,," +
               QString() + "\r\n" + "13100010010," + fullWidth + ",x\r\n");
    // Five lines: the first, second and fifth add a value, the third updates the second's because
    // section and item are the same, and the fourth gives two messages, for its missing name and
    // its missing value.
    EXPECT_EQ(result.errors.counts, (ImportCounts{5, 3, 1, 2}));
    EXPECT_TRUE(result.failure.isEmpty());
    EXPECT_EQ(result.errors.rows[0].lineNumber, 4);
    EXPECT_EQ(importStatusText(result.errors.counts), "5件中 2件エラーがありました。");

    // A ten-digit number is the section with a leading zero.
    EXPECT_EQ(sectionUserValues(store, kOtherSection),
              (std::vector<UserItemValue>{{"交通量メモ", "ａｂｃ"}}));
    // The later line wins: 2 has replaced 1.5.
    EXPECT_EQ(sectionUserValues(store, kSection),
              (std::vector<UserItemValue>{{"交通量メモ", "2"}, {fullWidth, "x"}}));
    // Both sections use 交通量メモ, yet the name is listed once.
    EXPECT_EQ(listedNames(), (QStringList{"交通量メモ", fullWidth}));
}

TEST_F(UserDataTest, AStoppedImportLeavesTheTablesAsTheyWere) {
    // A value stored beforehand tells tables put back as they were from tables merely emptied.
    ASSERT_TRUE(import("13100010010,前,1\r\n").failure.isEmpty());
    QString text;
    // Enough lines to pass the 1000 at which the callback below asks for a stop.
    for (int i = 0; i < 1200; ++i)
        text += QStringLiteral("13100010010,項目%1,%1\r\n").arg(i);
    int calls = 0;
    const UserDataImportResult stopped = import(text, [&calls](int lines) {
        ++calls;
        return lines < 1000;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sectionUserValues(store, kSection), (std::vector<UserItemValue>{{"前", "1"}}));
    EXPECT_EQ(listedNames(), QStringList{"前"});

    // A file that cannot be read is reported as a failure.
    const UserDataImportResult missing =
        importSectionUserData(store, dir.filePath("none.csv"), kCatalogue);
    EXPECT_FALSE(missing.failure.isEmpty());
}

// A write that fails in the middle of the file (here a trigger refuses the
// table's fourth row, as a full disk would) undoes the lines stored before
// it: the tables stay as they were, the failure is said, and no line counts
// as stored.
TEST_F(UserDataTest, AWriteFailingPartwayLeavesTheTablesAsTheyWere) {
    ASSERT_TRUE(import("13100010010,前,1\r\n").failure.isEmpty());
    // The stored row and the first two new lines make three rows, so the third line's insert is
    // refused. RAISE(ABORT) undoes only the statement that failed, so the two inserts before it
    // vanish only if the import rolls back its own transaction.
    ASSERT_TRUE(store
                    .execute(TableDatabase::UserFolder,
                             QStringLiteral("CREATE TRIGGER \"refuse_fourth\" BEFORE INSERT ON "
                                            "\"TBKKNDat\" WHEN (SELECT COUNT(*) FROM \"TBKKNDat\") "
                                            ">= 3 BEGIN SELECT RAISE(ABORT, 'disk is full'); END"))
                    .ok)
        << store.lastError().toStdString();
    QString text;
    for (int i = 0; i < 6; ++i)
        text += QStringLiteral("13100010010,項目%1,%1\r\n").arg(i);
    const UserDataImportResult failed = import(text);
    EXPECT_FALSE(failed.stopped);
    EXPECT_TRUE(failed.failure.contains(QStringLiteral("disk is full")))
        << failed.failure.toStdString();
    // Two lines had gone in before the failure, but they were undone and must not be counted.
    EXPECT_EQ(failed.errors.counts.added, 0);
    EXPECT_EQ(failed.errors.counts.updated, 0);
    EXPECT_EQ(sectionUserValues(store, kSection), (std::vector<UserItemValue>{{"前", "1"}}));
    EXPECT_EQ(listedNames(), QStringList{"前"});
}

TEST_F(UserDataTest, SavingReportsEachKindOfFaultOnceInOrder) {
    // The head shared by every refusal. It ends with a line break and each message starts with
    // one, which leaves a blank line between them.
    const QString refused = QStringLiteral(
        "以下のエラーにより保存できませんでした。\r\n修正後、再度実行してください。\r\n");
    // Repeated faults give one message per kind: 混雑度 stands twice in the second case and two
    // values lack a name in the third. The order follows the kind of fault, not the rows.
    const struct {
        const char* name;
        QString section;
        std::vector<UserItemValue> rows;
        QString messages;
    } cases[] = {
        {"no section", {}, {{"a", "1"}}, "\r\n基本区間番号が選択されていません。"},
        {"catalogue name and twice",
         kSection,
         {{"混雑度", "1"}, {"a", "1"}, {"a", "2"}, {"混雑度", "3"}},
         "\r\n表示データと同じ項目名が入力されています。\r\n同じ項目名が入力されています。"},
        {"value without name, name without value",
         kSection,
         {{"", "1"}, {"b", ""}, {"", "2"}},
         "\r\nデータが入力されていて項目名が未入力です。"
         "\r\n項目名が入力されていてデータが未入力です。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UserDataChange change = saveSectionUserValues(store, c.section, c.rows, kCatalogue);
        EXPECT_FALSE(change.changed);
        EXPECT_EQ(change.errorText, refused + c.messages);
        EXPECT_EQ(store.rowCount("TBKKNDat"), 0);
    }
}

TEST_F(UserDataTest, SavingReplacesTheSectionsValuesAndKeepsTheNameListExact) {
    ASSERT_TRUE(
        import("13100010010,a,1\r\n13100010010,b,2\r\n01300020020,b,3\r\n").failure.isEmpty());
    // The rows given replace all that the section had: a changes from 1 to 7, c is new, b is
    // dropped because it is absent, and the wholly blank row is ignored instead of refused.
    const UserDataChange saved =
        saveSectionUserValues(store, kSection, {{"c", "9"}, {"", ""}, {"a", "7"}}, kCatalogue);
    EXPECT_TRUE(saved.changed);
    EXPECT_EQ(saved.statusText, "入力データを保存しました。");
    EXPECT_EQ(sectionUserValues(store, kSection),
              (std::vector<UserItemValue>{{"a", "7"}, {"c", "9"}}));
    EXPECT_EQ(listedNames(), (QStringList{"a", "b", "c"})); // b stays: the other section has it

    EXPECT_TRUE(saveSectionUserValues(store, kSection, {}, kCatalogue).changed);
    EXPECT_TRUE(sectionUserValues(store, kSection).empty());
    // An empty list clears the section. Its names a and c go with it, since no other section uses
    // them.
    EXPECT_EQ(listedNames(), QStringList{"b"});

    // This was the last value under b, so the name leaves the list too.
    EXPECT_TRUE(removeSectionUserValue(store, kOtherSection, "b").changed);
    EXPECT_EQ(store.rowCount("TBKKNDat"), 0);
    EXPECT_TRUE(listedNames().isEmpty());

    ASSERT_TRUE(import("13100010010,a,1\r\n").failure.isEmpty());
    EXPECT_EQ(removeAllSectionUserValues(store).statusText, "入力データを全て削除しました。");
    EXPECT_EQ(store.rowCount("TBKKNDat") + store.rowCount("TBKKNHed"), 0);
}

TEST_F(UserDataTest, AnExportReadsBackWithItsHeaderReportedOnce) {
    const QString longName = QString(40, QChar(0x9577));
    ASSERT_TRUE(import("13100010010,a,1\r\n01300020020," + longName + ",2\r\n13100010010," +
                       longName + ",3\r\n")
                    .failure.isEmpty());

    const QString all = dir.filePath("all.csv");
    const UserDataExportResult every = exportSectionUserData(store, kAllUserItems, all);
    EXPECT_TRUE(every.failure.isEmpty());
    EXPECT_EQ(every.written, 3);
    // Lines are ordered by section number, then by item, and each ends with a comma that the
    // import has to accept when it reads the file back.
    EXPECT_EQ(readFile(all), "交通調査基本区間番号,項目名,データ\r\n"
                             "01300020020," +
                                 longName + ",2,\r\n13100010010,a,1,\r\n13100010010," + longName +
                                 ",3,\r\n");

    const QString one = dir.filePath("one.csv");
    EXPECT_EQ(exportSectionUserData(store, longName, one).written, 2);
    // Two values and the header make three line ends.
    EXPECT_EQ(readFile(one).count("\r\n"), 3);

    const UserDataImportResult back = importSectionUserData(store, all, kCatalogue);
    EXPECT_EQ(back.errors.counts, (ImportCounts{4, 0, 3, 1}));
    EXPECT_EQ(messagesOf(back.errors), QStringList{"存在しない基本区間番号が入力"});
}

TEST_F(UserDataTest, AStoppedExportLeavesNoFile) {
    QString text;
    for (int i = 0; i < 4500; ++i)
        text += QStringLiteral("13100010010,項目%1,%1\r\n").arg(i);
    ASSERT_TRUE(import(text).failure.isEmpty());
    const QString path = dir.filePath("out.csv");
    std::vector<int> seen;
    const UserDataExportResult stopped =
        exportSectionUserData(store, kAllUserItems, path, [&seen](int written, int total) {
            seen.push_back(written);
            EXPECT_EQ(total, 4500);
            return written < 4000;
        });
    EXPECT_TRUE(stopped.stopped);
    // Progress is reported every 2000 lines, and the refusal at 4000 ends the export before the
    // remaining 500.
    EXPECT_EQ(seen, (std::vector<int>{2000, 4000}));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(UserDataTest, TheEntryWindowEditsTheSectionShownAndListsImportErrors) {
    // Item b is imported before a, so the grid's order below shows sorting and not the order of
    // the file.
    ASSERT_TRUE(
        import("13100010010,b,2\r\n13100010010,a,1\r\n01300020020,a,5\r\n").failure.isEmpty());
    SectionUserDataWindow window;
    window.setStore(&store);
    window.setCatalogueNames(kCatalogue);
    int changes = 0;
    QObject::connect(&window, &SectionUserDataWindow::userItemsChanged, [&changes] { ++changes; });

    window.showSection(kSection);
    QTableWidget& grid = *window.entryGrid();
    ASSERT_EQ(grid.rowCount(), 3); // two items and a row to type into
    EXPECT_EQ(grid.item(0, 0)->text(), "a");
    EXPECT_EQ(grid.item(1, 1)->text(), "2");
    // Row 0 belongs to the other section, whose number sorts first.
    EXPECT_EQ(window.dataGrid()->currentIndex().row(), 1); // the section's first row

    // Enter goes from the item to the value, then to a new row's item.
    grid.setCurrentCell(2, 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&grid, &enter);
    EXPECT_EQ(grid.currentColumn(), 1);
    grid.closePersistentEditor(grid.item(2, 1));
    QCoreApplication::sendEvent(&grid, &enter);
    EXPECT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.currentRow(), 3);

    // The grid takes ownership of the items it is given.
    grid.setItem(2, 0, new QTableWidgetItem("c"));
    grid.setItem(2, 1, new QTableWidgetItem("3"));
    grid.item(1, 0)->setText(""); // b loses its name: a value without a name
    {
        test::RecordedMessages messages;
        window.save();
        EXPECT_TRUE(messages.lastText().endsWith("データが入力されていて項目名が未入力です。"));
    }
    // With name and value both empty the row counts as blank, so this save goes through and
    // removes b from the section.
    grid.item(1, 1)->setText("");
    window.save();
    EXPECT_EQ(window.statusBar()->currentMessage(), "入力データを保存しました。");
    // The refused save sent no signal.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(sectionUserValues(store, kSection),
              (std::vector<UserItemValue>{{"a", "1"}, {"c", "3"}}));
    EXPECT_EQ(listedNames(), (QStringList{"a", "c"}));
    EXPECT_EQ(grid.rowCount(), 3);

    std::vector<ImportErrorList> shown;
    // Takes the place of the window's own display of the errors, so the list can be examined and
    // the calls counted.
    window.showErrors = [&shown](const ImportErrorList& list) { shown.push_back(list); };
    window.importFile(writeFile("bad.csv", "13100010010,d,4\r\n99999999999,d,4\r\n"
                                           "13100010010,混雑度,\r\n13100010010,e,5\r\n"));
    ASSERT_EQ(shown.size(), 1u);
    // Items d and e are added. The unknown section gives one message, and the third line gives
    // two, for its catalogue name and its missing value.
    EXPECT_EQ(shown[0].counts, (ImportCounts{4, 2, 0, 3}));
    EXPECT_EQ(window.statusBar()->currentMessage(), "4件中 3件エラーがありました。");
    EXPECT_EQ(grid.rowCount(), 5); // a, c, d, e and the empty row
    EXPECT_TRUE(window.isEnabled());
}

TEST(ImportErrorList, EachKindShowsAndWritesItsColumns) {
    ImportErrorList list;
    list.rows = {{"13100010010", {}, "メモ", 3, "データが未入力"}};
    list.counts = {5, 2, 2, 1};
    EXPECT_EQ(importErrorCsvLines(list), (QStringList{"No,基本区間番号,項目名,行番号,メッセージ,",
                                                      "1,13100010010,メモ,3,データが未入力,"}));

    list.kind = ImportErrorKind::LinkData;
    list.rows = {{"533946", "0012-0345", "データ", 7, "データが未入力"}};
    EXPECT_EQ(importErrorCsvLines(list),
              (QStringList{"No,２次ﾒｯｼｭ,リンク,項目名,行番号,メッセージ,",
                           "1,533946,0012-0345,データ,7,データが未入力,"}));

    ImportErrorWindow window;
    window.setList(list);
    EXPECT_EQ(window.grid()->rowCount(), 1);
    // Hidden columns keep their index, so the line number is still found in column 4 below.
    EXPECT_TRUE(window.grid()->isColumnHidden(1));
    EXPECT_TRUE(window.grid()->isColumnHidden(2));
    EXPECT_FALSE(window.grid()->isColumnHidden(3));
    EXPECT_EQ(window.grid()->item(0, 4)->text(), "7");
    // Label 3 shows the error count, the only one of the four counts that is 1 here.
    EXPECT_EQ(window.countLabel(3)->text(), "1");

    QTemporaryDir dir;
    const QString path = dir.filePath("errors.csv");
    EXPECT_TRUE(window.writeCsv(path).isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares raw bytes, so the CP932 encoding, the half-width kana and the line end after the
    // last row are all checked.
    EXPECT_EQ(file.readAll(), *cp932::encode("No,２次ﾒｯｼｭ,リンク,項目名,行番号,メッセージ,\r\n"
                                             "1,533946,0012-0345,データ,7,データが未入力,\r\n"));
}

} // namespace
