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
    return table.value(QByteArray(utf8));
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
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
    QString path = dir.filePath(QStringLiteral("MIRELO27_P1.dat"));
};

TEST_F(ParameterFile, LoadsFieldsAndSavesTheSameBytes) {
    const QByteArray file = "1,0,1,0,B01,7," + sjis("交通量") + "," + sjis("交通量") +
                            ",2,1,1,0,1,3\r\n"
                            "2,1,0,1,C02,3," +
                            sjis("車線数") + ",LN,0,1,0,80,0,0\r\n";
    writeBytes(path, file);

    ParameterTable table;
    const ParameterLoadResult loaded = PROC_PARA_LOAD(table, path);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.ignoredLines, 0);
    ASSERT_EQ(table.count(), 2);

    const TPARA& first = table.row(1);
    EXPECT_EQ(first.No, 1);
    EXPECT_EQ(first.USE_FLG, 1);
    EXPECT_EQ(first.MOJI_FLG, 0);
    EXPECT_EQ(first.FieldName, QStringLiteral("B01"));
    EXPECT_EQ(first.LEN, 7);
    EXPECT_EQ(first.ItemName, QStringLiteral("交通量"));
    EXPECT_EQ(first.ItemName_SHT, QStringLiteral("交通量"));
    EXPECT_EQ(first.FS_FLG, 2);
    EXPECT_EQ(first.KKNList_Set_No, 1);
    EXPECT_EQ(first.KKNList_ItemWidth, 0);
    EXPECT_EQ(first.KKNMLTI_Set_No, 3);
    const TPARA& second = table.row(2);
    EXPECT_EQ(second.HEDDAT_FLG, 1);
    EXPECT_EQ(second.MOJI_FLG, 1);
    EXPECT_EQ(second.ItemName, QStringLiteral("車線数"));
    EXPECT_EQ(second.ItemName_SHT, QStringLiteral("LN"));
    EXPECT_EQ(second.KKNList_ItemWidth, 80);

    ASSERT_TRUE(PROC_PARA_SAVE(table, path));
    EXPECT_EQ(readBytes(path), file);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(ParameterFile, TrailingEmptyLineAddsARowOfZeros) {
    writeBytes(path, "1,0,1,0,B01,7,A,a,0,1,1,0,1,1\r\n\r\n");
    ParameterTable table;
    ASSERT_TRUE(PROC_PARA_LOAD(table, path).ok);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.row(2), TPARA{});

    // Saved and read again, the empty row stays a row.
    ASSERT_TRUE(PROC_PARA_SAVE(table, path));
    EXPECT_EQ(readBytes(path),
              QByteArray("1,0,1,0,B01,7,A,a,0,1,1,0,1,1\r\n0,0,0,0,,0,,,0,0,0,0,0,0\r\n"));
    ParameterTable again;
    ASSERT_TRUE(PROC_PARA_LOAD(again, path).ok);
    EXPECT_EQ(again, table);
}

TEST_F(ParameterFile, ExtraFieldsAreDroppedAndMissingOnesRead0OrEmpty) {
    writeBytes(path, "1,0,1,0,B01,7,A,a,0,1,1,60,1,1,99,extra\r\n"
                     "2,0,1,0,C01\r\n"
                     "x,,1,0,D01,abc,B,b,0,1,2,0,1,2\n"); // a lone LF also ends a line
    ParameterTable table;
    ASSERT_TRUE(PROC_PARA_LOAD(table, path).ok);
    ASSERT_EQ(table.count(), 3);
    EXPECT_EQ(table.row(1).KKNMLTI_Set_No, 1);
    EXPECT_EQ(table.row(1).KKNList_ItemWidth, 60);

    TPARA shortRow;
    shortRow.No = 2;
    shortRow.USE_FLG = 1;
    shortRow.FieldName = QStringLiteral("C01");
    EXPECT_EQ(table.row(2), shortRow);

    EXPECT_EQ(table.row(3).No, 0);
    EXPECT_EQ(table.row(3).HEDDAT_FLG, 0);
    EXPECT_EQ(table.row(3).LEN, 0);
    EXPECT_EQ(table.row(3).KKNList_Set_No, 2);
}

TEST_F(ParameterFile, KeepsTheFirst200RowsAndCountsTheRest) {
    QByteArray file;
    for (int i = 1; i <= 203; ++i)
        file += QByteArray::number(i) + ",0,1,0,F,1,N,n,0,0,0,0,0,0\r\n";
    writeBytes(path, file);
    ParameterTable table;
    const ParameterLoadResult loaded = PROC_PARA_LOAD(table, path);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(table.count(), ParameterTable::kCapacity);
    EXPECT_EQ(table.row(200).No, 200);
    EXPECT_EQ(loaded.ignoredLines, 3);
}

TEST_F(ParameterFile, UnreadableFileLeavesTheTable) {
    ParameterTable table;
    table.rows.resize(3);
    table.row(1).No = 1;
    const ParameterTable before = table;
    EXPECT_FALSE(PROC_PARA_LOAD(table, dir.filePath(QStringLiteral("none.dat"))).ok);
    EXPECT_EQ(table, before);
}

TEST_F(ParameterFile, CommasAndQuotesInTextsAreRemovedOnSave) {
    ParameterTable table;
    TPARA row;
    row.No = 1;
    row.FieldName = QStringLiteral("B01");
    row.ItemName = QStringLiteral("台数,\"昼間\"");
    row.ItemName_SHT = QStringLiteral("a,b");
    row.KKNList_Set_No = 4;
    table.rows << row;
    ASSERT_TRUE(PROC_PARA_SAVE(table, path));

    ParameterTable again;
    ASSERT_TRUE(PROC_PARA_LOAD(again, path).ok);
    ASSERT_EQ(again.count(), 1);
    EXPECT_EQ(again.row(1).ItemName, QStringLiteral("台数昼間"));
    EXPECT_EQ(again.row(1).ItemName_SHT, QStringLiteral("ab"));
    EXPECT_EQ(again.row(1).KKNList_Set_No, 4); // later fields did not shift
}

TEST_F(ParameterFile, FileThatCannotBeReplacedIsReportedAndKept) {
    ParameterTable table;
    table.rows.resize(1);
    table.row(1).No = 1;

    // A folder in the file's place cannot be replaced, whoever runs the test.
    const QString blocked = dir.filePath(QStringLiteral("blocked.dat"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    EXPECT_FALSE(PROC_PARA_SAVE(table, blocked));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.entries()[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.lastText(), kInUseMessage + QDir::toNativeSeparators(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(table.count(), 1);
}

TEST_F(ParameterFile, FailedSaveLeavesTheOldFile) {
    const QByteArray old = "1,0,1,0,B01,7,A,a,0,1,1,0,1,1\r\n";
    writeBytes(path, old);
    ParameterTable table;
    ASSERT_TRUE(PROC_PARA_LOAD(table, path).ok);
    table.row(1).KKNList_ItemWidth = 120;
    table.rows.resize(20);

    bool saved = true;
    {
        test::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        saved = PROC_PARA_SAVE(table, path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(path), old);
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
    table.row(1).ItemName = QStringLiteral("😀");
    EXPECT_FALSE(PROC_PARA_SAVE(table, path));
    EXPECT_EQ(readBytes(path), old);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.entries()[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("😀")));
}

TPARA listRow(const char* shortName, int setNo, int width) {
    TPARA row;
    row.ItemName_SHT = QString::fromUtf8(shortName);
    row.KKNList_Set_No = setNo;
    row.KKNList_ItemWidth = width;
    return row;
}

TEST(SectionListColumns, LaidOutBySetNumberWithDefaultWidth) {
    ParameterTable table;
    table.rows << listRow("hidden", 0, 90) << listRow("second", 2, 0) << listRow("first", 1, 70)
               << listRow("too far", 21, 40);
    const QVector<SectionListColumn> columns = PROC_KKNLIST_COL_SET(table);
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].header, QStringLiteral("基本区間番号"));
    EXPECT_EQ(columns[0].width, 86);
    EXPECT_EQ(columns[1].header, QStringLiteral("first"));
    EXPECT_EQ(columns[1].width, 70);
    EXPECT_EQ(columns[2].header, QStringLiteral("second"));
    EXPECT_EQ(columns[2].width, 50);
}

TEST(SectionListColumns, AGapInSetNumbersLeavesAnEmptyColumn) {
    ParameterTable table;
    table.rows << listRow("a", 1, 60) << listRow("c", 3, 60);
    const QVector<SectionListColumn> columns = PROC_KKNLIST_COL_SET(table);
    // Two shown rows make three columns; the one set to 3 falls outside them.
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[1].header, QStringLiteral("a"));
    EXPECT_TRUE(columns[2].header.isEmpty());
    EXPECT_EQ(columns[2].width, 50);
}

TEST_F(ParameterFile, ClosingReloadsThenStoresColumnWidthsByShortName) {
    writeBytes(path, "1,0,1,0,B01,7,A,dup,0,1,1,0,1,1\r\n"
                     "2,0,1,0,B02,7,B,dup,0,1,0,0,1,0\r\n"
                     "3,0,1,0,B03,7,C,other,0,1,2,55,1,0\r\n");
    ParameterTable table;
    ASSERT_TRUE(PROC_PARA_LOAD(table, path).ok);
    // A choice applied in the item window but never saved is dropped.
    table.row(2).KKNList_Set_No = 3;

    ASSERT_TRUE(saveParameterColumnWidths(
        table, {{QStringLiteral("dup"), 111}, {QStringLiteral("other"), 77}}, path));
    EXPECT_EQ(readBytes(path), QByteArray("1,0,1,0,B01,7,A,dup,0,1,1,111,1,1\r\n"
                                          "2,0,1,0,B02,7,B,dup,0,1,0,0,1,0\r\n"
                                          "3,0,1,0,B03,7,C,other,0,1,2,77,1,0\r\n"));
    EXPECT_EQ(table.row(2).KKNList_Set_No, 0);
}

TEST_F(ParameterFile, ClosingWithoutAFileWritesNothing) {
    ParameterTable table;
    table.rows.resize(2);
    EXPECT_FALSE(saveParameterColumnWidths(table, {{QStringLiteral("x"), 1}}, path));
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace m27
