/*
 * Runs the start-up checks against a complete temporary installation and then breaks one part of
 * it at a time. runStartupChecks first looks for the required files and user tables and reports
 * what is missing in one message; when that succeeds it opens the tables and hands them over in
 * result.data. Failures of the second step produce no message. Several tests call openTables
 * directly to see that a failed opening leaves the OpenedData closed and its datum table empty.
 */
#include "core/program_paths.h"
#include "core/required_files.h"
#include "data/sqlite_database.h"
#include "data/startup_checks.h"
#include "test_databases.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace m27 {
namespace {

// The expected message is this head, one entry per missing item, each ended by a CR LF pair, and
// then the tail. The comparisons are exact, so line ends count.
const QString kMissingHead = QStringLiteral("パラメータファイル、またはデータがありません。\r\n"
                                            "以下のファイルの有無を確認してください。\r\n\r\n");
const QString kMissingTail = QStringLiteral("\r\nプログラムを終了します。");

// Creates an empty file, or empties one that exists. A failed ASSERT leaves only this function,
// and the calling test carries on.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Changes a database file directly with SQL, bypassing TableStore, so that a test can bring about
// states such as a dropped table.
void execute(const QString& databasePath, const QString& sql) {
    SqliteDatabase db;
    QString error;
    ASSERT_TRUE(db.open(databasePath, SqliteDatabase::Access::ReadWrite, &error))
        << error.toStdString();
    ASSERT_TRUE(db.exec(sql, &error)) << error.toStdString();
}

// An installed tree: <root>/Bin with the program files and the user database,
// <root>/H27Data with every data-folder table and one mesh of the datum table.
class StartupChecks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tree.ok());
        bin = QDir::cleanPath(tree.programFolder());
        dataFolder = QDir::cleanPath(tree.dataFolder());
        userFolder = bin + QStringLiteral("/TBData");
        // The program folder is a setting of the whole process, and the list of required files
        // follows from it. TearDown clears it so that later tests do not look into this tree.
        setProgramFolder(bin);
        touch(bin + QStringLiteral("/MIRELO27"));
        touch(bin + QStringLiteral("/MIRELO27.ini"));
        touch(bin + QStringLiteral("/MIRELO27_P1.dat"));
        // Mesh 533945: corners 1 to 4 in both datums (DDDMMSS.s).
        execute(dataDatabase(),
                QStringLiteral("INSERT INTO TBJGDM (M2_CODE, NO, TD_ID, TD_KD, JGD_ID, JGD_KD) "
                               "VALUES ('533945', 1, 354000, 1393730, 354011.6, 1393718.4),"
                               "('533945', 2, 353500, 1393730, 353511.6, 1393718.4),"
                               "('533945', 3, 354000, 1394500, 354011.6, 1394448.4),"
                               "('533945', 4, 353500, 1394500, 353511.6, 1394448.4)"));
        // runStartupChecks takes the data folder from these settings, whereas openTables is given
        // it as an argument.
        settings.start.dataFolder = dataFolder;
    }
    void TearDown() override { setProgramFolder(QString()); }

    QString userDatabase() const { return userFolder + QStringLiteral("/TBData.sqlite"); }
    QString dataDatabase() const { return dataFolder + QStringLiteral("/H27Data.sqlite"); }

    test::TestDatabases tree;
    QString bin, dataFolder, userFolder;
    AppSettings settings;
    test::RecordedMessages messages;
};

// Two places work out the path of the user database, and this keeps them in agreement. It also
// fixes the database as the last entry of the list.
TEST_F(StartupChecks, RequiredUserDatabaseIsTheOneTheStoreOpens) {
    EXPECT_EQ(requiredFiles().last(), QDir::cleanPath(TableStore::userDatabasePath(userFolder)));
}

TEST_F(StartupChecks, CompleteTreeOpensEveryTableAndReadsTheDatumTable) {
    // A program folder copied from read-only media.
    for (const QString& file : requiredFiles())
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));

    const StartupResult result = runStartupChecks(settings);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_TRUE(result.filesPresent);
    ASSERT_TRUE(result.tablesOpen);
    ASSERT_NE(result.data, nullptr);
    EXPECT_TRUE(result.data->isOpen());
    EXPECT_EQ(result.data->dataFolder, dataFolder);
    EXPECT_EQ(result.data->store.rowCount(QStringLiteral("TBRank")), 0);
    // Entries and corners are both counted from 1. The four TBJGDM rows of the mesh form one
    // entry, and the latitude 353500 of corner 4 is read as 35 degrees, 35 minutes and 0 seconds,
    // about 35.5833 degrees.
    ASSERT_EQ(result.data->datum.count(), 1);
    EXPECT_EQ(result.data->datum.entry(1).meshCode, QStringLiteral("533945"));
    // Corner 4 (south-east) in decimal degrees: 35°35'00" N.
    EXPECT_NEAR(result.data->datum.entry(1).corner(4).tokyoLatitude, 35.0 + 35.0 / 60.0, 1e-9);
    // Write permission was taken from every required file above, so finding it here shows that the
    // checks gave it back.
    for (const QString& file : requiredFiles())
        EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner) << file.toStdString();
}

TEST_F(StartupChecks, DataFolderThatCannotBeOpenedFailsQuietly) {
    struct Case {
        const char* what;
        QString dir;
    };
    // The program folder stays complete in all three cases, so the file check passes and only the
    // opening of the tables can fail. In the last case the folder exists but holds no
    // H27Data.sqlite.
    const std::vector<Case> cases = {
        {"missing folder", tree.filePath(QStringLiteral("NoSuchFolder"))},
        {"empty value", QString()},
        {"folder without the database", bin},
    };
    for (const Case& c : cases) {
        settings.start.dataFolder = c.dir;
        const StartupResult result = runStartupChecks(settings);
        EXPECT_TRUE(result.filesPresent) << c.what;
        EXPECT_FALSE(result.tablesOpen) << c.what;
        EXPECT_EQ(result.data, nullptr) << c.what;
    }
    // The main window shows its failure screen; the checks themselves say nothing.
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(StartupChecks, DamagedDatabaseFileFailsAndClosesEverything) {
    QByteArray noise(8192, '\0');
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(27);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    // Only one database is damaged at a time; the other stays good, so each must be able to make
    // the opening fail alone.
    for (const QString& damaged : {dataDatabase(), userDatabase()}) {
        const QString keep = damaged + QStringLiteral(".keep");
        ASSERT_TRUE(QFile::copy(damaged, keep));
        {
            // The inner block ends the life of the file object, which closes it and puts the noise
            // on disk before openTables reads it.
            QFile file(damaged);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(noise);
        }
        OpenedData opened;
        EXPECT_FALSE(openTables(dataFolder, false, opened, userFolder)) << damaged.toStdString();
        EXPECT_FALSE(opened.isOpen());
        EXPECT_EQ(opened.datum.count(), 0);
        // QFile::rename does not replace an existing file, so the damaged one has to go first.
        ASSERT_TRUE(QFile::remove(damaged));
        ASSERT_TRUE(QFile::rename(keep, damaged));
    }
    // Both databases are back in place, so success here shows that the damage caused the failures
    // above and that nothing was left behind by them.
    OpenedData opened;
    EXPECT_TRUE(openTables(dataFolder, false, opened, userFolder));
}

TEST_F(StartupChecks, DatabaseCutShortFails) {
    QFile file(dataDatabase());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 4096);
    // The first half survives, so the file still begins like a proper database and the loss must
    // be noticed further in.
    ASSERT_TRUE(file.resize(file.size() / 2));
    file.close();
    OpenedData opened;
    EXPECT_FALSE(openTables(dataFolder, false, opened, userFolder));
    EXPECT_FALSE(opened.isOpen());
}

TEST_F(StartupChecks, MissingDataFolderTableFails) {
    OpenedData opened;
    // Opening once with the table present proves that the later failure comes from the DROP. The
    // data is closed first so that the change is not made under an open store.
    ASSERT_TRUE(openTables(dataFolder, false, opened, userFolder));
    opened.close();
    execute(dataDatabase(), QStringLiteral("DROP TABLE CMH27KAS"));
    EXPECT_FALSE(openTables(dataFolder, false, opened, userFolder));
    EXPECT_FALSE(opened.isOpen());
}

TEST_F(StartupChecks, RouteTableNeededOnlyWithTheRouteTableSwitch) {
    execute(dataDatabase(), QStringLiteral("DROP TABLE CEN_RSN"));
    // Of the three switch values tried, only 1 demands the route table; 0 and 2 start without it.
    settings.start.openRouteTable = 0;
    EXPECT_TRUE(runStartupChecks(settings).tablesOpen);
    settings.start.openRouteTable = 2;
    EXPECT_TRUE(runStartupChecks(settings).tablesOpen);
    settings.start.openRouteTable = 1;
    EXPECT_FALSE(runStartupChecks(settings).tablesOpen);

    QString error;
    SqliteDatabase db;
    ASSERT_TRUE(db.open(dataDatabase(), SqliteDatabase::Access::ReadWrite, &error));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE CEN_RSN (M2_CODE TEXT)"), &error));
    db.close();
    // A route table without the fields read by name is no route table.
    EXPECT_FALSE(runStartupChecks(settings).tablesOpen);

    // The table is built again from the program's own schema, one statement at a time, and the
    // same settings then succeed.
    execute(dataDatabase(), QStringLiteral("DROP TABLE CEN_RSN"));
    for (const QString& sql : createStatements(*findTable(kRouteTableName)))
        execute(dataDatabase(), sql);
    EXPECT_TRUE(runStartupChecks(settings).tablesOpen);
}

TEST_F(StartupChecks, MissingUserTablesAreListedAfterMissingFiles) {
    // The tables are dropped in one order and expected in the other, so the list follows the order
    // of the check.
    execute(userDatabase(), QStringLiteral("DROP TABLE TBSeekHis"));
    execute(userDatabase(), QStringLiteral("DROP TABLE TBProt"));
    ASSERT_TRUE(QFile::remove(bin + QStringLiteral("/MIRELO27_P1.dat")));

    const StartupResult result = runStartupChecks(settings);
    EXPECT_FALSE(result.filesPresent);
    EXPECT_FALSE(result.tablesOpen);
    EXPECT_EQ(result.data, nullptr);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.entries()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.lastText(), kMissingHead + bin + "/MIRELO27_P1.dat\r\n" + userDatabase() +
                                       " : TBProt\r\n" + userDatabase() + " : TBSeekHis\r\n" +
                                       kMissingTail);
}

// With the whole database gone, its path is listed alone, without an entry for each table in it.
TEST_F(StartupChecks, MissingUserDatabaseIsListedOnce) {
    ASSERT_TRUE(QFile::remove(userDatabase()));
    EXPECT_FALSE(checkRequiredFilesAndTables());
    EXPECT_EQ(messages.lastText(), kMissingHead + userDatabase() + "\r\n" + kMissingTail);
}

TEST_F(StartupChecks, NoFurtherStepAfterAFailedCheck) {
    // The data folder is fine, but a missing program file stops start-up
    // before any table is opened.
    ASSERT_TRUE(QFile::remove(bin + QStringLiteral("/MIRELO27")));
    const StartupResult result = runStartupChecks(settings);
    EXPECT_FALSE(result.filesPresent);
    EXPECT_FALSE(result.tablesOpen);
    EXPECT_EQ(result.data, nullptr);
    EXPECT_EQ(messages.lastText(), kMissingHead + bin + "/MIRELO27\r\n" + kMissingTail);
}

TEST_F(StartupChecks, ReopeningReplacesWhatWasOpen) {
    OpenedData opened;
    ASSERT_TRUE(openTables(dataFolder, false, opened, userFolder));
    // A second opening needs no close in between, and the datum count stays 1 instead of adding
    // up. A failed reopening drops the earlier data too.
    ASSERT_TRUE(openTables(dataFolder, false, opened, userFolder));
    EXPECT_EQ(opened.datum.count(), 1);
    EXPECT_FALSE(openTables(tree.filePath(QStringLiteral("gone")), false, opened, userFolder));
    EXPECT_FALSE(opened.isOpen());
    EXPECT_EQ(opened.datum.count(), 0);
}

} // namespace
} // namespace m27
