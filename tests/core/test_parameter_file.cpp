/*
 * Checks how the parameter table is loaded from a comma-separated file, saved again, and turned
 * into the columns of the section list. loadParameterFile fills the rows and reports lines beyond
 * the capacity, while saveParameterFile replaces the file as a whole or leaves the old one and
 * shows a message. saveParameterColumnWidths joins the two: it reloads the table, sets the widths
 * by short name and saves. The fixture supplies a temporary folder, a message recorder and a file
 * path that does not exist until a test writes it.
 */
#include "core/parameter_file.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace m27 {
namespace {

const QString kInUseMessage =
    QStringLiteral("パラメータファイルが使用中のため、設定を保存できませんでした。\r\n"
                   "ファイルを閉じてから再度設定してください。\r\n\r\nファイル名：");

QByteArray sjis(const char* utf8) {
    // The few Japanese item names below, in code page 932, written out so
    // that the test does not depend on the codec it checks.
    static const QHash<QByteArray, QByteArray> table = {
        {"交通量", QByteArray("\x8c\xf0\x92\xca\x97\xca")},
        {"車線数", QByteArray("\x8e\xd4\x90\xfc\x90\x94")},
    };
    // A name that is not in the table gives empty bytes without any error, so add new names above
    // before using them.
    return table.value(QByteArray(utf8));
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, which fails the byte comparisons.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ParameterFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::RecordedMessages messages;
    // Built from dir, so it has to be declared after it: members are initialised in the order of
    // declaration.
    QString path = dir.filePath(QStringLiteral("MIRELO27_P1.dat"));
};

TEST_F(ParameterFile, LoadsFieldsAndSavesTheSameBytes) {
    // Each line has fourteen fields. In the first one, the closing 2,1,1,0,1,3 holds the italic
    // rule 2, then in third and fourth place the list column 1 and its width 0, and at the end the
    // multi-selection column 3.
    const QByteArray file = "1,0,1,0,B01,7," + sjis("交通量") + "," + sjis("交通量") +
                            ",2,1,1,0,1,3\r\n"
                            "2,1,0,1,C02,3," +
                            sjis("車線数") + ",LN,0,1,0,80,0,0\r\n";
    writeBytes(path, file);

    ParameterTable table;
    const ParameterLoadResult loaded = loadParameterFile(table, path);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.ignoredLines, 0);
    ASSERT_EQ(table.count(), 2);

    // Rows are counted from 1 by position. The number field comes from the file and merely happens
    // to agree here.
    const ParameterRow& first = table.row(1);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.useFlag, 1);
    EXPECT_EQ(first.textKind, 0);
    EXPECT_EQ(first.fieldName, QStringLiteral("B01"));
    EXPECT_EQ(first.numberWidth, 7);
    EXPECT_EQ(first.itemName, QStringLiteral("交通量"));
    EXPECT_EQ(first.shortName, QStringLiteral("交通量"));
    EXPECT_EQ(first.italicRule, 2);
    EXPECT_EQ(first.sectionListColumn, 1);
    EXPECT_EQ(first.sectionListWidth, 0);
    EXPECT_EQ(first.multiSelectionColumn, 3);
    const ParameterRow& second = table.row(2);
    EXPECT_EQ(second.headerDataFlag, 1);
    EXPECT_EQ(second.textKind, 1);
    EXPECT_EQ(second.itemName, QStringLiteral("車線数"));
    EXPECT_EQ(second.shortName, QStringLiteral("LN"));
    EXPECT_EQ(second.sectionListWidth, 80);

    ASSERT_TRUE(saveParameterFile(table, path));
    EXPECT_EQ(readBytes(path), file);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ParameterFile, TrailingEmptyLineAddsARowOfZeros) {
    // The second line break closes an empty line, which counts as a row. Nothing follows it, so
    // there is no third row.
    writeBytes(path, "1,0,1,0,B01,7,A,a,0,1,1,0,1,1\r\n\r\n");
    ParameterTable table;
    ASSERT_TRUE(loadParameterFile(table, path).ok);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.row(2), ParameterRow{});

    // Saved and read again, the empty row stays a row.
    ASSERT_TRUE(saveParameterFile(table, path));
    EXPECT_EQ(readBytes(path),
              QByteArray("1,0,1,0,B01,7,A,a,0,1,1,0,1,1\r\n0,0,0,0,,0,,,0,0,0,0,0,0\r\n"));
    ParameterTable again;
    ASSERT_TRUE(loadParameterFile(again, path).ok);
    EXPECT_EQ(again, table);
}

TEST_F(ParameterFile, ExtraFieldsAreDroppedAndMissingOnesRead0OrEmpty) {
    // The first line has sixteen fields, two more than a row holds, and the second stops after
    // five.
    writeBytes(path, "1,0,1,0,B01,7,A,a,0,1,1,60,1,1,99,extra\r\n"
                     "2,0,1,0,C01\r\n"
                     "x,,1,0,D01,abc,B,b,0,1,2,0,1,2\n"); // a lone LF also ends a line
    ParameterTable table;
    ASSERT_TRUE(loadParameterFile(table, path).ok);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.row(1).multiSelectionColumn, 1);
    EXPECT_EQ(table.row(1).sectionListWidth, 60);

    // Comparing with a default row that has only these fields set covers all the missing ones at
    // once.
    ParameterRow shortRow;
    shortRow.number = 2;
    shortRow.useFlag = 1;
    shortRow.fieldName = QStringLiteral("C01");
    EXPECT_EQ(table.row(2), shortRow);

    // The letter, the empty field and the word each read as 0 and still take up their place, so
    // the list column after them is 2.
    EXPECT_EQ(table.row(3).number, 0);
    EXPECT_EQ(table.row(3).headerDataFlag, 0);
    EXPECT_EQ(table.row(3).numberWidth, 0);
    EXPECT_EQ(table.row(3).sectionListColumn, 2);
}

TEST_F(ParameterFile, KeepsTheFirst200RowsAndCountsTheRest) {
    QByteArray file;
    for (int i = 1; i <= 203; ++i)
        file += QByteArray::number(i) + ",0,1,0,F,1,N,n,0,0,0,0,0,0\r\n";
    writeBytes(path, file);
    ParameterTable table;
    const ParameterLoadResult loaded = loadParameterFile(table, path);
    // Too many lines do not make the load fail. The 203 lines leave 200 rows and a count of 3.
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(table.count(), ParameterTable::kCapacity);
    EXPECT_EQ(table.row(200).number, 200);
    EXPECT_EQ(loaded.ignoredLines, 3);
}

TEST_F(ParameterFile, UnreadableFileLeavesTheTable) {
    ParameterTable table;
    // Filled beforehand, so that a load which cleared the table before opening the file would be
    // noticed.
    table.rows.resize(3);
    table.row(1).number = 1;
    const ParameterTable before = table;
    EXPECT_FALSE(loadParameterFile(table, dir.filePath(QStringLiteral("none.dat"))).ok);
    EXPECT_EQ(table, before);
}

TEST_F(ParameterFile, CommasAndQuotesInTextsAreRemovedOnSave) {
    ParameterTable table;
    ParameterRow row;
    row.number = 1;
    row.fieldName = QStringLiteral("B01");
    // The file has no quoting, so a comma kept inside a text would split it and push the later
    // fields out of place.
    row.itemName = QStringLiteral("台数,\"昼間\"");
    row.shortName = QStringLiteral("a,b");
    row.sectionListColumn = 4;
    table.rows << row;
    ASSERT_TRUE(saveParameterFile(table, path));

    ParameterTable again;
    ASSERT_TRUE(loadParameterFile(again, path).ok);
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(again.row(1).itemName, QStringLiteral("台数昼間"));
    EXPECT_EQ(again.row(1).shortName, QStringLiteral("ab"));
    EXPECT_EQ(again.row(1).sectionListColumn, 4); // later fields did not shift
}

TEST_F(ParameterFile, FileThatCannotBeReplacedIsReportedAndKept) {
    ParameterTable table;
    table.rows.resize(1);
    table.row(1).number = 1;

    // A folder in the file's place cannot be replaced, whoever runs the test.
    const QString blocked = dir.filePath(QStringLiteral("blocked.dat"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    EXPECT_FALSE(saveParameterFile(table, blocked));
    ASSERT_EQ(messages.count(), 1);
    // A file that cannot be replaced is reported as information, whereas text that cannot be
    // encoded is an error.
    EXPECT_EQ(messages.entries()[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.lastText(), kInUseMessage + QDir::toNativeSeparators(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(table.count(), 1);
}

TEST_F(ParameterFile, FailedSaveLeavesTheOldFile) {
    const QByteArray old = "1,0,1,0,B01,7,A,a,0,1,1,0,1,1\r\n";
    writeBytes(path, old);
    ParameterTable table;
    ASSERT_TRUE(loadParameterFile(table, path).ok);
    table.row(1).sectionListWidth = 120;
    // Twenty rows take far more than the 16 bytes allowed below, so the write is bound to fail
    // part way.
    table.rows.resize(20);

    bool saved = true;
    {
        // The block ends the life of the limit before the checks that follow.
        test::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        saved = saveParameterFile(table, path);
    }
    EXPECT_FALSE(saved);
    // The old bytes must survive, which rules out opening the file itself for writing and cutting
    // it short.
    EXPECT_EQ(readBytes(path), old);
    // The table keeps the unsaved changes, so the save can be tried again.
    EXPECT_EQ(table.count(), 20);
    EXPECT_EQ(messages.lastText(), kInUseMessage + QDir::toNativeSeparators(path));
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("MIRELO27_P1.dat")});
}

TEST_F(ParameterFile, UnencodableTextIsNamedAndNothingIsWritten) {
    const QByteArray old = "1,0,1,0,B01,7,A,a,0,1,1,0,1,1\r\n";
    writeBytes(path, old);
    ParameterTable table;
    table.rows.resize(1);
    // This character has no form in code page 932. Here it stops the save, while IniFile would
    // store a question mark.
    table.row(1).itemName = QStringLiteral("😀");
    EXPECT_FALSE(saveParameterFile(table, path));
    EXPECT_EQ(readBytes(path), old);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.entries()[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("😀")));
}

// Sets just the fields that the section list depends on and leaves the others at their defaults.
ParameterRow listRow(const char* shortName, int setNo, int width) {
    ParameterRow row;
    row.shortName = QString::fromUtf8(shortName);
    row.sectionListColumn = setNo;
    row.sectionListWidth = width;
    return row;
}

TEST(SectionListColumns, LaidOutBySetNumberWithDefaultWidth) {
    ParameterTable table;
    // Column 0 keeps a row out of the list, and 21 is beyond the columns that can be shown, so two
    // of the four rows remain.
    table.rows << listRow("hidden", 0, 90) << listRow("second", 2, 0) << listRow("first", 1, 70)
               << listRow("too far", 21, 40);
    const QVector<SectionListColumn> columns = sectionListColumns(table);
    ASSERT_EQ(columns.size(), 3);
    // The first column is fixed and does not come from the table, so set number 1 lands at index
    // 1.
    EXPECT_EQ(columns[0].header, QStringLiteral("基本区間番号"));
    EXPECT_EQ(columns[0].width, 86);
    EXPECT_EQ(columns[1].header, QStringLiteral("first"));
    EXPECT_EQ(columns[1].width, 70);
    EXPECT_EQ(columns[2].header, QStringLiteral("second"));
    // A width of 0 stands for the default of 50.
    EXPECT_EQ(columns[2].width, 50);
}

TEST(SectionListColumns, AGapInSetNumbersLeavesAnEmptyColumn) {
    ParameterTable table;
    table.rows << listRow("a", 1, 60) << listRow("c", 3, 60);
    const QVector<SectionListColumn> columns = sectionListColumns(table);
    // Two shown rows make three columns; the one set to 3 falls outside them.
    ASSERT_EQ(columns.size(), 3);
    // The set number is the index itself; columns are not moved up to close a gap.
    EXPECT_EQ(columns[1].header, QStringLiteral("a"));
    EXPECT_TRUE(columns[2].header.isEmpty());
    EXPECT_EQ(columns[2].width, 50);
}

TEST_F(ParameterFile, ClosingReloadsThenStoresColumnWidthsByShortName) {
    // Two rows share the short name dup, but only the first of them is shown in the list.
    writeBytes(path, "1,0,1,0,B01,7,A,dup,0,1,1,0,1,1\r\n"
                     "2,0,1,0,B02,7,B,dup,0,1,0,0,1,0\r\n"
                     "3,0,1,0,B03,7,C,other,0,1,2,55,1,0\r\n");
    ParameterTable table;
    ASSERT_TRUE(loadParameterFile(table, path).ok);
    // A choice applied in the item window but never saved is dropped.
    table.row(2).sectionListColumn = 3;

    ASSERT_TRUE(saveParameterColumnWidths(
        table, {{QStringLiteral("dup"), 111}, {QStringLiteral("other"), 77}}, path));
    // The width 111 goes to the first dup row alone, and the second keeps 0. The list column 3 set
    // in memory does not reach the file.
    EXPECT_EQ(readBytes(path), QByteArray("1,0,1,0,B01,7,A,dup,0,1,1,111,1,1\r\n"
                                          "2,0,1,0,B02,7,B,dup,0,1,0,0,1,0\r\n"
                                          "3,0,1,0,B03,7,C,other,0,1,2,77,1,0\r\n"));
    // The caller's table was reloaded too, not just the file kept free of the change.
    EXPECT_EQ(table.row(2).sectionListColumn, 0);
}

TEST_F(ParameterFile, ClosingWithoutAFileWritesNothing) {
    ParameterTable table;
    table.rows.resize(2);
    // With no file to reload, the call fails before saving, so the two rows in memory do not
    // become a new file.
    EXPECT_FALSE(saveParameterColumnWidths(table, {{QStringLiteral("x"), 1}}, path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace m27
