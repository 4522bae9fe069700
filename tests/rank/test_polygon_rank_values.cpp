/*
 * Checks the import of polygon values from CSV files and the paged grid model that shows them. The
 * import skips the first line, checks each further line against the polygons in TBPolygon, and
 * adds to or updates TBPolygonDat with the good ones while the report collects the errors. The
 * fixture therefore stores polygons first, writes a numbered file for each import and reads the
 * value table back as text. The last test passes a table longer than one page through the model
 * and then empties it.
 */
#include "core/cp932_codec.h"
#include "rank/polygon_value_import.h"
#include "rank/polygon_value_model.h"
#include "test_databases.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

const QString kId = QStringLiteral("ID");
const QString kData = QStringLiteral("データ");

// Polygons 1, 2 and 30 and an empty value table.
struct PolygonValueImportTest : ::testing::Test {
    // The polygons have to be there before an import, since a line with any other ID is rejected.
    void SetUp() override {
        ASSERT_TRUE(databases.openWritable(store).ok);
        for (int id : {1, 2, 30})
            test::appendRow(store, "TBPolygon", {{"ID", id}, {"NumParts", 1}, {"IsPolygon", true}});
    }
    // The counter gives each call a new file name, so a test can import several files. A failed
    // write uses EXPECT because ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QStringList& lines) {
        const QString path = databases.filePath(QStringLiteral("values%1.csv").arg(++files));
        EXPECT_TRUE(cp932::writeLines(path, lines).ok);
        return path;
    }
    // Every stored value as "ID=value", by ID.
    QStringList storedValues() const {
        QStringList values;
        // Starts without a key, so the walk begins at the first row; returning true carries it on
        // to the next.
        store.walkFrom("TBPolygonDat", {}, {}, [&values](const TableRow& row) {
            values << QStringLiteral("%1=%2").arg(row.text("ID"), row.text("Dat"));
            return true;
        });
        return values;
    }

    test::TestDatabases databases;
    TableStore store;
    int files = 0;
};

// Builds an expected report row that names only the column at fault. The two leading texts stay
// empty, as they do in the rows this import reports.
ImportErrorRow error(const QString& check, int line, const QString& message) {
    return {QString(), QString(), check, line, message};
}

} // namespace

TEST_F(PolygonValueImportTest, EachLineIsCheckedAndOnlyGoodLinesAreStored) {
    struct Case {
        QString line;
        std::vector<ImportErrorRow> errors; // line number filled in below
    };
    // The ID and the value are checked separately, so one line can give two errors. The value may
    // take 10 bytes: "1234567890" passes and one digit more is refused.
    const std::vector<Case> cases = {
        {"1,12.5", {}},
        {"2,-3.25", {}},
        {",5", {error(kId, 0, "IDが未入力")}},
        {" ,", {error(kId, 0, "IDが未入力"), error(kData, 0, "データが未入力")}},
        {"1.5,5", {error(kId, 0, "データが整数以外")}},
        {"abc,xyz",
         {error(kId, 0, "データが整数以外"), error(kData, 0, "データが整数または実数以外")}},
        {"3,5", {error(kId, 0, "登録されていないポリゴンのIDが入力")}},
        {"30", {error(kData, 0, "データが未入力")}},
        {"30,12345678901", {error(kData, 0, "データは10Byte以内で入力")}},
        {"30,１２", {error(kData, 0, "データが整数または実数以外")}},
        {"30,1234567890", {}},
        // Commas inside quotes do not split the value.
        {"2,\"2,000\"", {}},
        {"", {error(kId, 0, "IDが未入力"), error(kData, 0, "データが未入力")}},
    };
    QStringList lines{"ポリゴンID,データ"};
    std::vector<ImportErrorRow> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        lines << cases[i].line;
        // Copied, not referenced, because the line number is filled in here while the cases stay
        // constant.
        for (ImportErrorRow row : cases[i].errors) {
            row.lineNumber = int(i) + 1; // counted from the line after the header
            expected.push_back(row);
        }
    }
    const ValueImport result = importPolygonValues(store, writeFile(lines));
    ASSERT_TRUE(result.stored());
    EXPECT_EQ(result.report.kind, ImportErrorKind::LinkData);
    // The 13 lines give 12 errors, but only 9 lines are bad: the error count goes by message, not
    // by line. The 4 good lines make 3 additions and 1 update.
    EXPECT_EQ(result.report.rows, expected);
    // Polygon 2 is added and then updated by its second line.
    EXPECT_EQ(result.report.counts, (ImportCounts{int(cases.size()), 3, 1, int(expected.size())}));
    // The quoted "2,000" is stored without its comma, in place of the earlier -3.25.
    EXPECT_EQ(storedValues(), (QStringList{"1=12.5", "2=2000", "30=1234567890"}));
}

TEST_F(PolygonValueImportTest, TheHeaderIsAlwaysSkippedAndEndStopsTheFile) {
    // Data on the first line is lost; the lines after "END" are not read.
    const ValueImport result =
        importPolygonValues(store, writeFile({"1,5", "2,6", "END,", "30,7", "x,y"}));
    ASSERT_TRUE(result.stored());
    // Only "2,6" is counted; neither the header nor the END line is.
    EXPECT_EQ(result.report.counts, (ImportCounts{1, 1, 0, 0}));
    EXPECT_EQ(storedValues(), QStringList{"2=6"});

    // A second import updates; "END" must be the whole first field.
    const ValueImport again =
        importPolygonValues(store, writeFile({"ID,Dat", "2,7", "END ,1", "end,1", "1,8"}));
    // "END ," with a blank and "end" in small letters are ordinary lines whose ID is no whole
    // number. They give the two errors, 2 is updated and 1 is added.
    EXPECT_EQ(again.report.counts, (ImportCounts{4, 1, 1, 2}));
    EXPECT_EQ(storedValues(), (QStringList{"1=8", "2=7"}));
}

TEST_F(PolygonValueImportTest, NothingIsStoredWhenTheFileCannotBeReadOrTheImportIsStopped) {
    // An older value that both failing imports must leave as it is.
    test::appendRow(store, "TBPolygonDat", {{"ID", 1}, {"Dat", "9"}});
    const ValueImport missing = importPolygonValues(store, databases.filePath("none.csv"));
    EXPECT_TRUE(missing.readFailed);
    EXPECT_EQ(storedValues(), QStringList{"1=9"});

    // Progress at 0 and every 500 lines; stopping at 1000 keeps nothing.
    QStringList lines{"header"};
    // Odd lines go to polygon 1 and even ones to polygon 2. All are valid, so only the stop can
    // keep them out of the table.
    for (int i = 0; i < 1200; ++i)
        lines << QStringLiteral("%1,%2").arg(i % 2 ? 1 : 2).arg(i);
    std::vector<int> reported;
    const ValueImport stopped = importPolygonValues(store, writeFile(lines), [&](int done) {
        reported.push_back(done);
        return done < 1000;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(reported, (std::vector<int>{0, 500, 1000}));
    // The 1000 lines already handled are dropped as well: a stopped import is undone as a whole.
    EXPECT_EQ(storedValues(), QStringList{"1=9"});
}

TEST_F(PolygonValueImportTest, TheValueGridPagesThroughTheTableByIdAndDeleteAllEmptiesIt) {
    EXPECT_FALSE(hasPolygonValues(store));
    // IDs are numbers: 1, 2, 30 order by value, not as text; then a page
    // more from 100 on.
    QStringList lines{"header", "30,3", "2,2", "1,1"};
    // With 500 rows to a page these are IDs 100 to 599, each with its own ID as the value. That
    // makes 503 values in all.
    ASSERT_TRUE(store.transaction(TableDatabase::UserFolder, [&] {
        for (int id = 100; id < 100 + PagedTableModel::kPageRows; ++id) {
            test::appendRow(store, "TBPolygon", {{"ID", id}, {"NumParts", 1}, {"IsPolygon", true}});
            lines << QStringLiteral("%1,%1").arg(id);
        }
        return true;
    }));
    ASSERT_TRUE(importPolygonValues(store, writeFile(lines)).stored());

    PolygonValueModel model;
    model.setStore(&store);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("ﾎﾟﾘｺﾞﾝID"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("データ"));
    ASSERT_EQ(model.rowCount(), PagedTableModel::kPageRows);
    // As text, 100 and 101 would follow 1, and 30 would not be the third row.
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("30"));
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    // The second fetch brings the 3 rows left over from the first page.
    ASSERT_EQ(model.rowCount(), PagedTableModel::kPageRows + 3);
    EXPECT_EQ(model.index(model.rowCount() - 1, 1).data().toString(), QStringLiteral("599"));
    EXPECT_FALSE(model.canFetchMore({}));

    EXPECT_TRUE(hasPolygonValues(store));
    EXPECT_TRUE(deleteAllPolygonValues(store));
    EXPECT_FALSE(hasPolygonValues(store));
    // The deletion went past the model, which needs a reload to notice it.
    model.reload();
    EXPECT_EQ(model.rowCount(), 0);
}
