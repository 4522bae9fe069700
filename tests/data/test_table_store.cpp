/*
 * Exercises TableStore on SQLite files in test folders: lookups, walks, writes, transactions and
 * the checks made on opening. The fixture fills the tables through a separate writer and then
 * opens store_ on the same folders, since a store opened that way refuses writes to data tables
 * such as CMH27KAS. Several tests rely on rows having been stored in another order than that of
 * their keys. The TableStoreOpen tests prepare their own folders, alter them through a writer or
 * directly in the file, and look at what open reports.
 */
#include "data/table_store.h"
#include "test_databases.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Literals here may hold Japanese text in UTF-8, which fromLatin1 would break into wrong
// characters.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// A data folder and a user table folder with a few hand-made rows: two
// sections on one route sharing a link, a second route, section ends stored
// out of key order, and rank classes saved in an order that is not sorted.
class TableStoreTest : public ::testing::Test {
protected:
    // The order counts: folders, then rows through the writer, then store_, which could not add
    // the data rows itself. A failed ASSERT here is fatal, so gtest skips the test body.
    void SetUp() override {
        ASSERT_TRUE(databases_.ok());
        databases_.fill([&](TableStore& writer) { fillRows(writer); });
        const StoreOpenResult opened = databases_.open(store_);
        ASSERT_TRUE(opened.ok) << opened.error.toStdString();
    }

    void fillRows(TableStore& writer) {
        // ASSERT returns only from this lambda. After a failed row the rest are still tried, but
        // the fatal failure keeps the test body from running.
        const auto add = [&](const char* table, const FieldValues& values) {
            const WriteResult r = writer.append(QString::fromLatin1(table), values);
            ASSERT_TRUE(r.ok) << table << ": " << r.error.toStdString();
        };
        // Sections 13-3-0001-0010 and -0020 on route 13/3/1, and 13-3-0002-0010.
        const struct {
            const char* sectionNumber;
            int route;
            int roadUnit;
        } sections[] = {{"13300010020", 1, 200}, {"13300010010", 1, 100}, {"13300020010", 2, 300}};
        // Section 0020 is stored before 0010, so a lookup that gives 0010 first has gone by key.
        // B02 and D02 differ for each section, such as 100 and 101, while C02 is 900 for all
        // three, so they share one key in IDX_TRFKKN.
        for (const auto& section : sections) {
            add("CMH27SERCH", {{"SCT_NO", section.sectionNumber},
                               {"PREF", 13},
                               {"DR_CD", 3},
                               {"RSN_NO", section.route},
                               {"KNR_CD", 4},
                               {"B01", 13000},
                               {"B02", section.roadUnit},
                               {"C01", 13000},
                               {"C02", 900},
                               {"D01", 13000},
                               {"D02", section.roadUnit + 1},
                               {"SCT_NO10", "0"},
                               {"SCT_NO01", "0"}});
            add("CMH27KAS", {{"A01", section.sectionNumber},
                             {"A06", 3},
                             {"A07", section.route},
                             {"C_A3_11", "12345"}});
        }
        // Section 0010 has links 1 and 2 up, 1 down; link (533946, 0001, 0002) belongs to all
        // three sections.
        const struct {
            const char* sectionNumber;
            int direction;
            int linkOrder;
            const char* node1;
            const char* node2;
        } links[] = {{"13300010010", 1, 2, "0002", "0003"},
                     {"13300010010", 1, 1, "0001", "0002"},
                     {"13300010010", 2, 1, "0003", "0001"},
                     {"13300010020", 1, 1, "0001", "0002"},
                     {"13300020010", 1, 1, "0001", "0002"}};
        // For section 0010, link order 2 goes in before 1, which again keeps key order and stored
        // order apart.
        for (const auto& link : links) {
            add("SCTDRMTBL", {{"SCT_NO", link.sectionNumber},
                              {"SCT_NO10", "0"},
                              {"SCT_NO01", "0"},
                              {"M2_CODE", "533946"},
                              {"UPDW", link.direction},
                              {"LINKJUN", link.linkOrder},
                              {"ND_1", link.node1},
                              {"ND_2", link.node2}});
        }
        // Leaving out 3 and 4 gives findNearest a gap to jump, and storing 5 first makes key order
        // visible in a walk.
        for (int route : {5, 1, 2})
            add("CMH27MNG", {{"PREF", 13},
                             {"DR_CD", 3},
                             {"RSN_NO", route},
                             {"RSN_NAME", s("路線%1").arg(route)}});
        add("CMH27MNG", {{"PREF", 14}, {"DR_CD", 1}, {"RSN_NO", 1}, {"RSN_NAME", s("横浜線")}});
        // Section ends of one link, stored in this order: the walk keeps it.
        for (int obs : {2, 0, 1})
            add("KCEN_H27OD", {{"M2_CODE", "533946"},
                               {"ND_1", "0001"},
                               {"ND_2", "0002"},
                               {"SCT_NO", "13300010010"},
                               {"OBS", obs}});
        add("SCTUNPOS",
            {{"SCT_NO", "01100010010"}, {"M2_CODE", "644142"}, {"SV_X", 10}, {"SV_Y", 20}});
        // Classes saved as 1, 2, 10: the walk must not sort them as text.
        for (const char* rank : {"1", "2", "10"})
            add("TBRank", {{"Name", s("交通量")}, {"Init_Flg", 1}, {"RankNo", rank}});
        // Same name but the other Init_Flg: a lookup on both key fields must leave this row out.
        // The table now has four rows.
        add("TBRank", {{"Name", s("交通量")}, {"Init_Flg", 0}, {"RankNo", "1"}});
        add("TBKKNDat", {{"SCT_NO", "13300010010"}, {"ITEM_Name", s("騒音")}, {"ITEM_Dat", "65"}});
        add("TBKKNDat", {{"SCT_NO", "13300010010"}, {"ITEM_Name", s("人口")}, {"ITEM_Dat", "9"}});
        add("TBKKNHed", {{"ITEM_Name", s("騒音")}});
        add("TBKKNHed", {{"ITEM_Name", s("人口")}});
    }

    // Members are destroyed in reverse order of declaration, so store_ goes before the folders it
    // was opened on.
    test::TestDatabases databases_;
    TableStore store_;
};

// One field of each row, in the order the store returned the rows, for the checks on order.
QStringList texts(const std::vector<TableRow>& rows, const char* field) {
    QStringList values;
    for (const TableRow& row : rows)
        values << row.text(QString::fromLatin1(field));
    return values;
}

} // namespace

// find takes values for the key fields from the left. Fewer values than the key has fields are
// allowed and give the first match in key order. A third argument names an index to use instead of
// the key.
TEST_F(TableStoreTest, ExactLookupOnFullAndLeadingKey) {
    // Full primary key.
    auto row = store_.find(QStringLiteral("SCTDRMTBL"), {"13300010010", "0", "0", 1, 2});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("ND_1"), QStringLiteral("0002"));

    // Leading fields: the first link of the section in key order (up, order 1),
    // although it was stored second.
    row = store_.find(QStringLiteral("SCTDRMTBL"), {"13300010010", "0", "0"});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->integer("UPDW"), 1);
    EXPECT_EQ(row->integer("LINKJUN"), 1);
    EXPECT_EQ(row->text("ND_2"), QStringLiteral("0002"));

    // A named index: the three sections of one shared link, in key order.
    const auto sections =
        store_.rowsEqual(QStringLiteral("SCTDRMTBL"), {"533946", "0001", "0002"}, "NODE_IDX");
    // NODE_IDX does not tell these sections apart; rows that are equal on it come back in the
    // order of the table's key.
    EXPECT_EQ(texts(sections, "SCT_NO"),
              QStringList({"13300010010", "13300010020", "13300020010"}));

    // A unit index on the section directory finds the unit's first section.
    row = store_.find(QStringLiteral("CMH27SERCH"), {13000, 900}, QStringLiteral("IDX_TRFKKN"));
    ASSERT_TRUE(row);
    // All three sections match 13000/900, and 13300010020 was stored first. Getting 0010 shows
    // that the tie is settled by SCT_NO.
    EXPECT_EQ(row->text("SCT_NO"), QStringLiteral("13300010010"));
    // Fields by position: the road layer reads the first eleven this way.
    EXPECT_EQ(row->integer(1), 13);
    // Positions count from 0: 3 is RSN_NO and 6 is B02, which is 100 for section 0010.
    EXPECT_EQ(row->integer(3), 1);
    EXPECT_EQ(row->integer(6), 100);

    // Nothing found is no error.
    EXPECT_FALSE(store_.find(QStringLiteral("CMH27KAS"), {"99999999999"}));
    EXPECT_FALSE(store_.find(QStringLiteral("CMH27SERCH"), {-1, -1}, QStringLiteral("IDX_DORKKN")));
    // Key values are taken as the field's type: a mesh code given as a number.
    EXPECT_TRUE(store_.find(QStringLiteral("SCTDRMTBL"), {533946, "0001"}, "NODE_IDX"));
}

// findNearest gives the first row whose key is equal to or above the given values. walkFrom starts
// at such a place and hands over row after row until the callback returns false.
TEST_F(TableStoreTest, NearestKeyAndWalkForwardWhileTheLeadingPartMatches) {
    // Route list: nearest route not below 13/3/3 is 13/3/5.
    auto nearest = store_.findNearest(QStringLiteral("CMH27MNG"), {13, 3, 3});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->integer("RSN_NO"), 5);
    // Nothing under PREF 13 has a DR_CD of 4 or more, so the search runs on into the next PREF and
    // lands on 14/1/1.
    nearest = store_.findNearest(QStringLiteral("CMH27MNG"), {13, 4});
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->integer("PREF"), 14);
    // The highest PREF is 14, so no key lies at or above 47 and the result is empty.
    EXPECT_FALSE(store_.findNearest(QStringLiteral("CMH27MNG"), {47}));

    // Sections of route 13/3/1 on IDX_ROSEN: walk from the nearest key and stop
    // when the route changes.
    QStringList route;
    store_.walkFrom(QStringLiteral("CMH27SERCH"), {13, 3, 1}, QStringLiteral("IDX_ROSEN"),
                    [&](const TableRow& row) {
                        // Returning false ends the walk. After the two sections of route 1 the
                        // index goes on to route 2, whose row is turned away here before it is
                        // collected.
                        if (row.integer("RSN_NO") != 1)
                            return false;
                        route << row.text("SCT_NO");
                        return true;
                    });
    EXPECT_EQ(route, QStringList({"13300010010", "13300010020"}));

    // The whole route table in key order.
    QStringList all;
    // An empty key starts at the first row, and an empty index name means the table's own key. The
    // routes were stored as 5, 1, 2 and come back as 1, 2, 5.
    store_.walkFrom(QStringLiteral("CMH27MNG"), {}, {}, [&](const TableRow& row) {
        all << QStringLiteral("%1/%2").arg(row.integer("PREF")).arg(row.integer("RSN_NO"));
        return true;
    });
    EXPECT_EQ(all, QStringList({"13/1", "13/2", "13/5", "14/1"}));
    // first also goes by key: it gives route 1, although route 5 was stored before it.
    EXPECT_EQ(store_.first(QStringLiteral("CMH27MNG"))->integer("RSN_NO"), 1);
    EXPECT_EQ(store_.last(QStringLiteral("CMH27MNG"))->integer("PREF"), 14);
    EXPECT_EQ(store_.rowCount(QStringLiteral("CMH27MNG")), 4);
}

// The keys of these two tables may repeat. Among equal keys the stored order stands; sorting
// RankNo as text would give 1, 10, 2 instead.
TEST_F(TableStoreTest, RowsSharingAKeyKeepTheirStoredOrder) {
    const auto ends = store_.rowsEqual(QStringLiteral("KCEN_H27OD"), {"533946", "0001", "0002"});
    EXPECT_EQ(texts(ends, "OBS"), QStringList({"2", "0", "1"}));
    const auto classes = store_.rowsEqual(QStringLiteral("TBRank"), {s("交通量"), 1});
    EXPECT_EQ(texts(classes, "RankNo"), QStringList({"1", "2", "10"}));
}

// A lookup inside the callback must not move the running walk. With one cursor shared between
// them, the walk could lose its place and visit the wrong number of rows.
TEST_F(TableStoreTest, WalkMayLookUpTheSameTableInsideItsLoop) {
    int visited = 0;
    store_.walkFrom(QStringLiteral("CMH27SERCH"), {}, {}, [&](const TableRow& row) {
        const auto again = store_.find(QStringLiteral("CMH27SERCH"), {row.text("SCT_NO")});
        EXPECT_TRUE(again);
        EXPECT_EQ(again->text("SCT_NO"), row.text("SCT_NO"));
        ++visited;
        return true;
    });
    EXPECT_EQ(visited, 3);
}

// The refusal has to hold for each way of writing tried here: append, edit, remove, empty and SQL
// text. SCTUNPOS lies in the same database and still takes writes, so the rule goes by table and
// not by file.
TEST_F(TableStoreTest, DataFolderTablesRefuseWritesExceptUnplacedSections) {
    const qint64 before = store_.rowCount(QStringLiteral("CMH27KAS"));
    WriteResult r = store_.append(QStringLiteral("CMH27KAS"), {{"A01", "99999999999"}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("read-only"))) << r.error.toStdString();

    // edit and remove address a row by its id. A row that exists is needed, as a made-up id could
    // make them fail for another reason.
    const auto row = store_.find(QStringLiteral("CMH27KAS"), {"13300010010"});
    ASSERT_TRUE(row);
    EXPECT_FALSE(store_.edit(QStringLiteral("CMH27KAS"), row->rowId(), {{"C_A3_11", "1"}}).ok);
    EXPECT_FALSE(store_.remove(QStringLiteral("CMH27KAS"), row->rowId()).ok);
    EXPECT_FALSE(store_.empty(QStringLiteral("CMH27KAS")).ok);
    // SQL cannot get round it either.
    const char* statements[] = {"DELETE FROM CMH27KAS",
                                "UPDATE CMH27KAS SET C_A3_11 = '0'",
                                "INSERT INTO CMH27KAS (A01) VALUES ('1')",
                                "DROP TABLE CMH27KAS",
                                "CREATE TABLE X (A)",
                                "ALTER TABLE CMH27KAS ADD COLUMN Z",
                                "PRAGMA writable_schema = 1"};
    for (const char* sql : statements) {
        r = store_.execute(TableDatabase::DataFolder, QString::fromLatin1(sql));
        EXPECT_FALSE(r.ok) << sql;
    }
    // A reported failure is not enough. The row count and the stored value show that nothing was
    // carried out before the error.
    EXPECT_EQ(store_.rowCount(QStringLiteral("CMH27KAS")), before);
    EXPECT_EQ(store_.find(QStringLiteral("CMH27KAS"), {"13300010010"})->text("C_A3_11"),
              QStringLiteral("12345"));

    // The unplaced-section table takes appends, edits and deletes.
    r = store_.append(QStringLiteral("SCTUNPOS"),
                      {{"SCT_NO", "13300030010"}, {"M2_CODE", "533946"}, {"SV_X", 1}, {"SV_Y", 2}});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    auto unplaced = store_.find(QStringLiteral("SCTUNPOS"), {"13300030010"});
    ASSERT_TRUE(unplaced);
    ASSERT_TRUE(store_.edit(QStringLiteral("SCTUNPOS"), unplaced->rowId(), {{"SV_X", 500}}).ok);
    EXPECT_EQ(store_.find(QStringLiteral("SCTUNPOS"), {"13300030010"})->integer("SV_X"), 500);
    EXPECT_TRUE(store_
                    .execute(TableDatabase::DataFolder,
                             QStringLiteral("DELETE FROM SCTUNPOS WHERE SCT_NO = ?"),
                             {"13300030010"})
                    .ok);
    EXPECT_FALSE(store_.find(QStringLiteral("SCTUNPOS"), {"13300030010"}));
    EXPECT_EQ(store_.rowCount(QStringLiteral("SCTUNPOS")), 1);
}

// Covers a repeated key within a batch, a value of the wrong type and a fault inside a
// transaction. After each of them the table must read as before.
TEST_F(TableStoreTest, FailedWritesLeaveTheTableAsItWas) {
    const auto before =
        texts(store_.rowsEqual(QStringLiteral("TBKKNDat"), {"13300010010"}), "ITEM_Name");
    // The second row repeats the key of the first: nothing of the batch stays.
    WriteResult r =
        store_.appendRows(QStringLiteral("TBKKNDat"),
                          {{{"SCT_NO", "13300010020"}, {"ITEM_Name", "A"}, {"ITEM_Dat", "1"}},
                           {{"SCT_NO", "13300010020"}, {"ITEM_Name", "A"}, {"ITEM_Dat", "2"}},
                           {{"SCT_NO", "13300010020"}, {"ITEM_Name", "B"}, {"ITEM_Dat", "3"}}});
    // The first row and the third, B, would be valid on their own, yet neither is kept: a batch is
    // stored whole or not at all.
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(store_.rowsEqual(QStringLiteral("TBKKNDat"), {"13300010020"}).empty());

    // A value that does not fit its field fails before anything is written.
    r = store_.append(QStringLiteral("TBPosition"), {{"POS_NAME", "x"}, {"POS_SCALE", "abc"}});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(store_.find(QStringLiteral("TBPosition"), {"x"}));

    // Saving a section's values: delete its rows, append the new ones. A
    // failure in the middle brings the deleted rows back.
    r = store_.transaction(TableDatabase::UserFolder, [&] {
        if (!store_.removeEqual(QStringLiteral("TBKKNDat"), {"13300010010"}).ok)
            return false;
        // Neither append result is looked at and the callback returns true, though the second
        // append repeats the key of the first. The transaction has to notice the failed write
        // itself, report it and roll everything back, the delete included.
        store_.append(QStringLiteral("TBKKNDat"),
                      {{"SCT_NO", "13300010010"}, {"ITEM_Name", "C"}, {"ITEM_Dat", "1"}});
        store_.append(QStringLiteral("TBKKNDat"),
                      {{"SCT_NO", "13300010010"}, {"ITEM_Name", "C"}, {"ITEM_Dat", "2"}});
        return true;
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(texts(store_.rowsEqual(QStringLiteral("TBKKNDat"), {"13300010010"}), "ITEM_Name"),
              before);

    // The same work without the fault stands.
    r = store_.transaction(TableDatabase::UserFolder, [&] {
        // Here the results are passed on: if the delete or the append fails, the callback returns
        // false and the work is not kept.
        return store_.removeEqual(QStringLiteral("TBKKNDat"), {"13300010010"}).ok &&
               store_
                   .append(QStringLiteral("TBKKNDat"),
                           {{"SCT_NO", "13300010010"}, {"ITEM_Name", "C"}, {"ITEM_Dat", "1"}})
                   .ok;
    });
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(texts(store_.rowsEqual(QStringLiteral("TBKKNDat"), {"13300010010"}), "ITEM_Name"),
              QStringList({"C"}));
}

// Values reach SQLite as bound parameters and not as part of the SQL text, so quotes, semicolons
// and comment marks in them have no meaning there.
TEST_F(TableStoreTest, BoundValuesAreStoredAndFoundLiterally) {
    const QString name = s("O'Brien\"; DROP TABLE TBPosition; -- 表示 ' OR '1'='1");
    ASSERT_TRUE(
        store_
            .append(QStringLiteral("TBPosition"),
                    {{"POS_NAME", name}, {"POS_ORG_X", 1}, {"POS_ORG_Y", 2}, {"POS_SCALE", 3}})
            .ok);
    const auto row = store_.find(QStringLiteral("TBPosition"), {name});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("POS_NAME"), name);

    QueryResult q =
        store_.query(TableDatabase::UserFolder,
                     QStringLiteral("SELECT POS_SCALE FROM TBPosition WHERE POS_NAME = ?"), {name});
    ASSERT_TRUE(q.ok) << q.error.toStdString();
    ASSERT_EQ(q.rows.size(), 1u);
    // Field names of a result row are found without regard to case: the column is POS_SCALE.
    EXPECT_EQ(q.rows.front().integer("pos_scale"), 3);
    // The text as a pattern finds only itself.
    q = store_.query(TableDatabase::UserFolder,
                     QStringLiteral("SELECT * FROM TBPosition WHERE POS_NAME LIKE '%' || ? || '%'"),
                     {QStringLiteral("' OR '1'='1")});
    // The bound text is the tail of the stored name and holds neither % nor _, so LIKE sees no
    // wildcard in it.
    ASSERT_TRUE(q.ok) << q.error.toStdString();
    EXPECT_EQ(q.rows.size(), 1u);
    q = store_.query(TableDatabase::UserFolder,
                     QStringLiteral("SELECT * FROM TBPosition WHERE POS_NAME = ?"),
                     {QStringLiteral("x' OR '1'='1")});
    // Pasted into the SQL text, this value would make the condition true for each row. As a bound
    // value it equals no name.
    EXPECT_TRUE(q.rows.empty());
    EXPECT_EQ(store_.rowCount(QStringLiteral("TBPosition")), 1);

    // Two statements in one text are refused, and so is a count of values
    // that does not match the placeholders.
    EXPECT_FALSE(store_
                     .execute(TableDatabase::UserFolder,
                              QStringLiteral("DELETE FROM TBPosition; DELETE FROM TBRank"))
                     .ok);
    EXPECT_FALSE(store_
                     .query(TableDatabase::UserFolder,
                            QStringLiteral("SELECT * FROM TBPosition WHERE POS_NAME = ?"), {})
                     .ok);
    // Not even the first of the two DELETEs has run: TBPosition still has its one row and TBRank
    // its four.
    EXPECT_EQ(store_.rowCount(QStringLiteral("TBPosition")), 1);
    EXPECT_EQ(store_.rowCount(QStringLiteral("TBRank")), 4);
}

TEST_F(TableStoreTest, FieldTypesRoundTrip) {
    // The 123 milliseconds would expose a stored form that keeps whole seconds only.
    const QDateTime when(QDate(2015, 9, 17), QTime(8, 30, 5, 123));
    ASSERT_TRUE(
        store_
            .append(QStringLiteral("TBSeekHis"),
                    {{"SK_ID", "KKN_SCT"}, {"SK_IDX", 1}, {"SK_Data", "1"}, {"SK_Date", when}})
            .ok);
    ASSERT_TRUE(store_
                    .append(QStringLiteral("TBPolygon"),
                            {{"ID", 7}, {"IsPolygon", true}, {"Name", s("区域")}})
                    .ok);
    EXPECT_EQ(store_.find(QStringLiteral("TBSeekHis"), {"KKN_SCT", 1})->dateTime("SK_Date"), when);
    const auto polygon = store_.find(QStringLiteral("TBPolygon"), {7});
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(polygon->boolean("IsPolygon"));
    EXPECT_EQ(polygon->text("Name"), s("区域"));
    // N_F_SIZE was not given, so it is null, and integer() reads null as 0. A caller who must tell
    // unset from 0 has to ask isNull.
    EXPECT_TRUE(polygon->isNull("N_F_SIZE"));
    EXPECT_EQ(polygon->integer("N_F_SIZE"), 0);

    // The same row edited through a key: only the fields given change.
    ASSERT_TRUE(store_.editEqual(QStringLiteral("TBPolygon"), {7}, {{"IsPolygon", false}}).ok);
    const auto edited = store_.find(QStringLiteral("TBPolygon"), {7});
    EXPECT_FALSE(edited->boolean("IsPolygon"));
    EXPECT_EQ(edited->text("Name"), s("区域"));
}

// close drops the password along with the connection, so it does not carry over to a later open. A
// lookup on the closed store finds nothing instead of crashing.
TEST_F(TableStoreTest, TablePasswordLivesOnlyWhileOpen) {
    store_.setTablePassword(QStringLiteral("secret"));
    EXPECT_TRUE(store_.hasTablePassword());
    store_.close();
    EXPECT_FALSE(store_.hasTablePassword());
    EXPECT_FALSE(store_.isOpen());
    EXPECT_FALSE(store_.find(QStringLiteral("CMH27KAS"), {"13300010010"}));
}

// --- Opening ------------------------------------------------------------

// Both databases with every table and no rows.
using Folders = test::TestDatabases;

// open lists all the missing tables at once, not just the first: data tables before user tables,
// each group in a fixed order.
TEST(TableStoreOpen, ReportsMissingTablesInCheckOrder) {
    Folders folders;
    {
        // The block ends the writer's life before the store opens the same files.
        TableStore writer;
        ASSERT_TRUE(folders.openWritable(writer).ok);
        // The drops run TBSeekHis, TBProt, CMH27ALL and the report below runs the other way round,
        // so its order comes from the check and not from the order of the drops.
        for (const char* table : {"TBSeekHis", "TBProt"})
            ASSERT_TRUE(
                writer
                    .execute(TableDatabase::UserFolder,
                             QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(table)))
                    .ok);
        ASSERT_TRUE(
            writer.execute(TableDatabase::DataFolder, QStringLiteral("DROP TABLE CMH27ALL")).ok);
    }
    TableStore store;
    const StoreOpenResult result = store.open(folders.dataFolder(), folders.userFolder());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.missingTables, QStringList({"CMH27ALL", "TBProt", "TBSeekHis"}));
    EXPECT_FALSE(store.isOpen());

    // The route-plate table is expected only when asked for.
    Folders complete;
    {
        TableStore writer;
        ASSERT_TRUE(complete.openWritable(writer).ok);
        ASSERT_TRUE(
            writer.execute(TableDatabase::DataFolder, QStringLiteral("DROP TABLE CEN_RSN")).ok);
    }
    // The same store object can be opened after a failed attempt. Under the default options the
    // missing CEN_RSN goes unmentioned.
    EXPECT_TRUE(store.open(complete.dataFolder(), complete.userFolder()).ok);
    StoreOpenOptions withRoutes;
    withRoutes.withRouteTable = true;
    const StoreOpenResult routes =
        store.open(complete.dataFolder(), complete.userFolder(), withRoutes);
    EXPECT_FALSE(routes.ok);
    EXPECT_EQ(routes.missingTables, QStringList({"CEN_RSN"}));
}

// Extra columns are accepted and can be used by name, while a column that the definition names and
// the file lacks makes open fail.
TEST(TableStoreOpen, CensusTableMayCarryMoreFieldsButNoneOfTheNamedOnesLess) {
    Folders folders;
    {
        TableStore writer;
        ASSERT_TRUE(folders.openWritable(writer).ok);
        ASSERT_TRUE(writer
                        .execute(TableDatabase::DataFolder,
                                 QStringLiteral("ALTER TABLE CMH27KAS ADD COLUMN \"G01_2\""))
                        .ok);
    }
    TableStore store;
    ASSERT_TRUE(store.open(folders.dataFolder(), folders.userFolder()).ok);
    EXPECT_TRUE(store.columnNames(QStringLiteral("CMH27KAS")).contains(QStringLiteral("G01_2")));
    // The given name is trimmed and compared without regard to case, and the answer is the
    // spelling in the file. G01 is only the start of G01_2 and matches nothing.
    EXPECT_EQ(store.storedFieldName(QStringLiteral("CMH27KAS"), QStringLiteral(" g01_2 ")),
              QStringLiteral("G01_2"));
    EXPECT_EQ(store.storedFieldName(QStringLiteral("CMH27KAS"), QStringLiteral("G01")), QString());
    // A quoted name that is no field is not taken for one.
    EXPECT_EQ(store.storedFieldName(QStringLiteral("CMH27KAS"), QStringLiteral("\"A01\"")),
              QString());
    // Closed first, so that this store is not reading the tables while the writer alters them.
    store.close();

    {
        TableStore writer;
        ASSERT_TRUE(folders.openWritable(writer).ok);
        for (const char* sql : {"ALTER TABLE CMH27KAS DROP COLUMN C_A3_11",
                                "ALTER TABLE DRM_11 DROP COLUMN LEN_RIGHT"})
            ASSERT_TRUE(writer.execute(TableDatabase::DataFolder, QString::fromLatin1(sql)).ok)
                << sql;
    }
    const StoreOpenResult lacking = store.open(folders.dataFolder(), folders.userFolder());
    EXPECT_FALSE(lacking.ok);
    // Written as table.field in the order of the check: DRM_11 comes first although its column was
    // dropped second.
    EXPECT_EQ(lacking.missingFields, QStringList({"DRM_11.LEN_RIGHT", "CMH27KAS.C_A3_11"}));
    EXPECT_FALSE(store.isOpen());
}

// SQLite keeps text in a number column when it cannot convert it, so a declared type does not
// vouch for the contents. One fault of each kind is set up: a wrong type on an empty table, and a
// wrong value under a number type.
TEST(TableStoreOpen, NumberFieldsThatHoldTextFailTheOpen) {
    // The section directory with its road kind declared as text, and a mesh
    // size that is a word: the map would read both as 0.
    Folders folders;
    {
        TableStore writer;
        ASSERT_TRUE(folders.openWritable(writer).ok);
        const TableDef& directory = *findTable(QStringLiteral("CMH27SERCH"));
        QStringList columns;
        // Rebuilds the table from its definition with only DR_CD changed, so that no other field
        // of it gives cause for a report.
        for (const FieldDef& field : directory.fields)
            columns << quotedIdentifier(field.name) + QStringLiteral(" ") +
                           (field.name == QLatin1String("DR_CD") ? QStringLiteral("TEXT")
                                                                 : sqlTypeName(field));
        // The drop comes first, as the new table takes the same name. '9245' is given as text too
        // but becomes a number on storing, so LEN_RIGHT is not reported, while 'abc' stays text.
        for (const QString& sql :
             {QStringLiteral("DROP TABLE CMH27SERCH"),
              QStringLiteral("CREATE TABLE CMH27SERCH (%1)").arg(columns.join(", ")),
              QStringLiteral("INSERT INTO DRM_11 (M2_CODE, LEN_BOTTOM, LEN_RIGHT) "
                             "VALUES ('533946', 'abc', '9245')")})
            ASSERT_TRUE(writer.execute(TableDatabase::DataFolder, sql).ok) << sql.toStdString();
    }
    TableStore store;
    const StoreOpenResult damaged = store.open(folders.dataFolder(), folders.userFolder());
    EXPECT_FALSE(damaged.ok);
    EXPECT_EQ(damaged.damagedFields, QStringList({"DRM_11.LEN_BOTTOM", "CMH27SERCH.DR_CD"}));
    EXPECT_TRUE(damaged.error.contains("CMH27SERCH.DR_CD"));

    // The importer and the generator still open it, so that a table can be
    // delivered again over the damaged one.
    TableStore writer;
    EXPECT_TRUE(folders.openWritable(writer).ok);
}

// Five kinds of damage on two databases make ten runs, each on fresh folders. In each of them open
// must give an error text and leave the store closed.
TEST(TableStoreOpen, DamagedOrMissingFilesGiveACleanError) {
    enum class Damage { RandomBytes, Truncated, CutMidPage, Missing, MissingFolder };
    for (Damage damage : {Damage::RandomBytes, Damage::Truncated, Damage::CutMidPage,
                          Damage::Missing, Damage::MissingFolder}) {
        for (bool damageUser : {false, true}) {
            // Numbers the runs: CutMidPage (2) on the user database is 2 * 2 + 1 = 5.
            SCOPED_TRACE(int(damage) * 2 + int(damageUser));
            Folders folders;
            // Enough rows that the file spans many pages.
            {
                TableStore writer;
                ASSERT_TRUE(folders.openWritable(writer).ok);
                std::vector<FieldValues> rows;
                // Padding to eleven digits gives keys in the form of section numbers: 1 becomes
                // 00000000001, the key looked for at the end.
                for (int i = 0; i < 2000; ++i)
                    rows.push_back(
                        {{"SCT_NO", QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'))},
                         {"ITEM_Name", s("項目")},
                         {"ITEM_Dat", i}});
                ASSERT_TRUE(writer.appendRows(QStringLiteral("TBKKNDat"), rows).ok);
                std::vector<FieldValues> links;
                for (int i = 0; i < 2000; ++i)
                    links.push_back(
                        {{"SCT_NO", QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0'))},
                         {"SCT_NO10", "0"},
                         {"SCT_NO01", "0"},
                         {"UPDW", 1},
                         {"LINKJUN", 1},
                         {"M2_CODE", "533946"}});
                ASSERT_TRUE(writer.appendRows(QStringLiteral("SCTDRMTBL"), links).ok);
            }
            QString folder = damageUser ? folders.userFolder() : folders.dataFolder();
            const QString path = damageUser ? TableStore::userDatabasePath(folder)
                                            : TableStore::dataDatabasePath(folder);
            QFile file(path);
            const qint64 size = file.size();
            switch (damage) {
            case Damage::RandomBytes: {
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QByteArray noise(8192, '\0');
                // The fixed seed gives the same bytes in each run, so a failure can be repeated.
                QRandomGenerator generator(27);
                for (char& c : noise)
                    c = char(generator.bounded(256));
                file.write(noise);
                file.close();
                break;
            }
            case Damage::Truncated:
                // Half the size, rounded down to a multiple of 4096: 100000 gives 50000, then 12 *
                // 4096 = 49152. With pages of that size whole pages are missing but none is cut.
                ASSERT_TRUE(file.resize(size / 2 / 4096 * 4096));
                break;
            case Damage::CutMidPage:
                // SQLite page sizes are powers of two from 512 up, so taking off 1000 bytes leaves
                // an incomplete page at the end.
                ASSERT_TRUE(file.resize(size - 1000));
                break;
            case Damage::Missing:
                ASSERT_TRUE(file.remove());
                break;
            case Damage::MissingFolder:
                ASSERT_TRUE(QDir(folder).removeRecursively());
                break;
            }
            TableStore store;
            const StoreOpenResult result = store.open(folders.dataFolder(), folders.userFolder());
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.error.isEmpty());
            EXPECT_FALSE(store.isOpen());
            // The store stays usable: reads find nothing, writes fail.
            EXPECT_FALSE(store.find(QStringLiteral("TBKKNDat"), {"00000000001"}));
            // TBKKNDat and TBPosition are user tables, so in the runs that damage the data file
            // their own file was left alone. They are out of reach all the same: one bad database
            // keeps the whole store closed.
            EXPECT_FALSE(store.append(QStringLiteral("TBPosition"), {{"POS_NAME", "a"}}).ok);
        }
    }
}

// Damage far back in the file need not show on opening, so both outcomes are allowed: open fails
// with an error text, or it succeeds and the walk meets the damage.
TEST(TableStoreOpen, PageDamageInsideATableFailsItsReadsCleanly) {
    Folders folders;
    {
        TableStore writer;
        ASSERT_TRUE(folders.openWritable(writer).ok);
        std::vector<FieldValues> rows;
        for (int i = 0; i < 5000; ++i)
            rows.push_back({{"M2_CODE", "533946"},
                            {"ND", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                            {"ND_X", i},
                            {"ND_Y", i}});
        ASSERT_TRUE(writer.appendRows(QStringLiteral("DRM_21"), rows).ok);
    }
    // Overwrite the last pages (the newest rows of the node table) with noise.
    const QString path = TableStore::dataDatabasePath(folders.dataFolder());
    QFile file(path);
    const qint64 size = file.size();
    // ReadWrite keeps the existing content. WriteOnly alone would empty the file, but the pages in
    // front have to stay as they are.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The last 8 * 4096 = 32768 bytes are replaced and the size stays the same, so the length
    // gives no hint of the damage.
    file.seek(size - 8 * 4096);
    file.write(QByteArray(8 * 4096, '\x5a'));
    file.close();

    TableStore store;
    const StoreOpenResult result = store.open(folders.dataFolder(), folders.userFolder());
    if (result.ok) {
        // Opening reads only the first rows; walking the whole table meets the
        // damage and ends with an error instead of a crash.
        int rows = 0;
        const bool walked = store.walkFrom(QStringLiteral("DRM_21"), {}, {}, [&](const TableRow&) {
            ++rows;
            return true;
        });
        // The outcome ruled out is a walk that reports success and has delivered all 5000 rows,
        // although the end of the file was overwritten.
        EXPECT_FALSE(walked && rows == 5000);
        if (!walked) {
            EXPECT_FALSE(store.lastError().isEmpty());
        }
    } else {
        EXPECT_FALSE(result.error.isEmpty());
    }
}
