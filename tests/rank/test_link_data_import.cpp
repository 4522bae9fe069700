/*
 * Feeds CSV lines of link values through the importer into a writable test store, then checks both
 * the error report and the rows that end up in the table. The fixture puts the known links in
 * first, because a line is accepted only if its mesh and node pair exist there. Each test writes
 * its own CP932 file, imports it and reads the table back in key order. Googletest builds a new
 * fixture for each test, so the value table starts out empty every time.
 */
#include "core/cp932_codec.h"
#include "rank/link_data_import.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

// A road map of three links in mesh 533946 and an empty link value table.
struct LinkDataImportTest : ::testing::Test {
    // Node numbers are stored here as four digits with leading zeros, while most test files write
    // them short, as in 12 and 345. The import has to pad them to find these rows. A failed ASSERT
    // here keeps the test body from running on an unopened store.
    void SetUp() override {
        ASSERT_TRUE(databases.openWritable(store).ok);
        for (const auto& [node1, node2] :
             {std::pair{"0012", "0345"}, std::pair{"0001", "0002"}, std::pair{"0003", "0004"}})
            test::appendRow(store, "DRM_22",
                            {{"M2_CODE", "533946"}, {"ND_1", node1}, {"ND_2", node2}});
    }
    // The counter gives every file of a test a new name, links1.csv, then links2.csv, so a second
    // import never overwrites the first file. EXPECT is used because ASSERT cannot appear in a
    // function that returns a value.
    QString writeFile(const QStringList& lines) {
        const QString path = databases.filePath(QStringLiteral("links%1.csv").arg(++files));
        EXPECT_TRUE(cp932::writeLines(path, lines).ok);
        return path;
    }
    // Every stored row as "mesh/node1/node2=value", in key order.
    QStringList storedRows() const {
        QStringList rows;
        store.walkFrom("TBLINKDat", {}, {}, [&rows](const TableRow& row) {
            rows << QStringLiteral("%1/%2/%3=%4")
                        .arg(row.text("M2_CODE"), row.text("ND_1"), row.text("ND_2"),
                             row.text("LINK_Dat"));
            // Returning true keeps the walk going to the next row.
            return true;
        });
        return rows;
    }

    // Declared before the store, so it is destroyed after it: members go in reverse order.
    test::TestDatabases databases;
    TableStore store;
    int files = 0;
};

} // namespace

TEST_F(LinkDataImportTest, EachLineIsCheckedAndOnlyGoodLinesAreStored) {
    const QString link = QStringLiteral("リンク番号");
    const QString data = QStringLiteral("データ");
    const QString noLink = QStringLiteral("存在しないリンク番号が入力");
    const QString empty = QStringLiteral("データが未入力");
    const QString notANumber = QStringLiteral("データが整数または実数以外");
    const QString tooLong = QStringLiteral("データは10Byte以内で入力");
    // One line can fail both the link check and the value check. The link error is then expected
    // before the data error, as for the header and the blank line.
    struct Case {
        QString line;
        std::vector<ImportErrorRow> errors; // line number filled in below
    };
    // Order matters: a case's position gives its line number, and the last case repeats the link
    // of the second one to force an update. The value limit is tested on both sides, with 11
    // digits refused and 10 digits stored.
    const std::vector<Case> cases = {
        // A header line is data like any other: no such link, no number.
        {"２次メッシュ,ノード１,ノード２,データ",
         {{"２次メッシュ", "ノード１-ノード２", link, 0, noLink},
          {"２次メッシュ", "ノード１-ノード２", data, 0, notANumber}}},
        {"533946,12,345,1.5", {}},
        {"533946,1,2,-3.25", {}},
        {"533946,3,4,12345678901", {{"533946", "0003-0004", data, 0, tooLong}}},
        {"533946,3,4,1234567890", {}},
        {"533946,3,4,", {{"533946", "0003-0004", data, 0, empty}}},
        {"533946,3,4", {{"533946", "0003-0004", data, 0, empty}}},
        {"533946,3,4,１２", {{"533946", "0003-0004", data, 0, notANumber}}},
        {"533946,3,4,1.5.2", {{"533946", "0003-0004", data, 0, notANumber}}},
        {"533946,5,4,7", {{"533946", "0005-0004", link, 0, noLink}}},
        // A short mesh code is padded before it is looked up.
        {"33946,12,345,8", {{"033946", "0012-0345", link, 0, noLink}}},
        {"", {{"000000", "0000-0000", link, 0, noLink}, {"000000", "0000-0000", data, 0, empty}}},
        // Commas inside quotes do not split the value.
        {"533946,12,345,\"2,000\"", {}},
    };
    QStringList lines;
    std::vector<ImportErrorRow> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        lines << cases[i].line;
        for (ImportErrorRow row : cases[i].errors) {
            row.lineNumber = int(i) + 1;
            expected.push_back(row);
        }
    }
    const LinkDataImport result = importLinkData(store, writeFile(lines));
    ASSERT_TRUE(result.stored());
    EXPECT_EQ(result.report.kind, ImportErrorKind::LinkData);
    // Nine of the 13 lines are bad, but the header and the blank line give two errors each, so 11
    // rows are expected. The size is asserted first because the loop below indexes both lists.
    ASSERT_EQ(result.report.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].lineNumber);
        EXPECT_EQ(result.report.rows[i], expected[i]);
    }
    // The link 533946 12 345 is stored twice: added, then updated.
    EXPECT_EQ(result.report.counts, (ImportCounts{int(cases.size()), 3, 1, int(expected.size())}));
    EXPECT_EQ(storedRows(), (QStringList{"533946/0001/0002=-3.25", "533946/0003/0004=1234567890",
                                         "533946/0012/0345=2000"}));
}

TEST_F(LinkDataImportTest, ImportingALinkAgainUpdatesItsValue) {
    const LinkDataImport first = importLinkData(store, writeFile({"533946,12,345,1.5"}));
    // The counts are lines read, rows added, rows updated and errors, in that order. The status
    // text uses the first three.
    EXPECT_EQ(first.report.counts, (ImportCounts{1, 1, 0, 0}));
    EXPECT_EQ(importStatusText(first.report.counts),
              QStringLiteral("1件中 1件追加 0件更新しました。"));

    // The padded 0012,0345 names the same link as 12,345 in the first file, so this line updates
    // and the other one adds.
    const LinkDataImport second =
        importLinkData(store, writeFile({"533946,0012,0345,2", "533946,1,2,3"}));
    EXPECT_EQ(second.report.counts, (ImportCounts{2, 1, 1, 0}));
    EXPECT_EQ(storedRows(), (QStringList{"533946/0001/0002=3", "533946/0012/0345=2"}));
}

TEST_F(LinkDataImportTest, AnImportThatCannotFinishStoresNothing) {
    // One row is stored beforehand, so the last check can tell an import that kept nothing from
    // one that wiped the table.
    ASSERT_TRUE(importLinkData(store, writeFile({"533946,1,2,1"})).stored());

    const LinkDataImport missing = importLinkData(store, databases.filePath("missing.csv"));
    EXPECT_TRUE(missing.readFailed);
    EXPECT_FALSE(missing.stored());

    // Stopped after the first 500 lines: those are not kept either.
    QStringList lines;
    // All 700 lines are valid, so nothing but the callback can end this import. They use link
    // 0003-0004, which has no value yet, so a kept line would show up as an extra row.
    for (int i = 0; i < 700; ++i)
        lines << QStringLiteral("533946,3,4,%1").arg(i);
    QList<int> reported;
    const LinkDataImport stopped = importLinkData(store, writeFile(lines), [&](int done) {
        reported << done;
        // The call with 0 lines done returns true and the call with 500 returns false. No further
        // call follows for the other 200 lines.
        return done < kImportProgressLines;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(reported, (QList<int>{0, 500}));
    EXPECT_EQ(storedRows(), QStringList{"533946/0001/0002=1"});
}

// An emptied table has to answer like one that was never filled, so hasLinkData is checked before
// the import as well as after the deletion.
TEST_F(LinkDataImportTest, DeleteAllEmptiesTheTable) {
    EXPECT_FALSE(hasLinkData(store));
    ASSERT_TRUE(importLinkData(store, writeFile({"533946,1,2,1", "533946,3,4,2"})).stored());
    EXPECT_TRUE(hasLinkData(store));
    EXPECT_TRUE(deleteAllLinkData(store).ok);
    EXPECT_FALSE(hasLinkData(store));
}
