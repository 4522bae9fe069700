/*
 * Generates a tiny sample data tree and checks it from the outside: files by their bytes and
 * digests, tables by SQL, road shapes through the road file reader. One tree and one open store
 * serve all the fixture's tests, so these must not write to them; tests that need another seed or
 * write into a folder make their own. Many checks count the rows that break a rule and expect 0.
 * An empty table would pass these too, which is why some are paired with a check that rows exist.
 */
#include "core/cp932_codec.h"
#include "core/display_settings.h"
#include "core/mesh_code.h"
#include "core/road_file_cipher.h"
#include "core/road_shape_format.h"
#include "data/table_store.h"
#include "sample/sample_generator.h"
#include "test_databases.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace m27 {
namespace {

// The tiny sample, built once for all tests of this file.
class SampleTree : public ::testing::Test {
protected:
    // The tree must be complete before the store opens it. Size and seed are repeated in the test
    // that compares two runs, and must stay the same there.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir();
        ASSERT_TRUE(dir_->isValid());
        sample::SampleOptions options;
        options.size = sample::SampleSize::Tiny;
        options.seed = 1;
        options.outDir = dir_->path();
        const sample::SampleResult r = sample::generateSample(options);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        store_ = new TableStore();
        const StoreOpenResult opened = test::openProgramTree(*store_, dir_->path());
        ASSERT_TRUE(opened.ok) << opened.error.toStdString();
    }
    // The store goes first, because deleting the QTemporaryDir removes the folder with the
    // databases the store has open.
    static void TearDownTestSuite() {
        delete store_;
        delete dir_;
        store_ = nullptr;
        dir_ = nullptr;
    }

    // Uses EXPECT, since GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value. A failed query is reported with its text and the test goes on with the rows of the
    // result.
    static std::vector<TableRow> rows(const QString& sql) {
        const QueryResult r = store_->query(TableDatabase::DataFolder, sql);
        EXPECT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
        return r.rows;
    }
    // Reads the first column of the first row. An empty result gives -1, which COUNT(*) never
    // returns, so it cannot pass for the 0 that many checks expect.
    static qint64 count(const QString& sql) {
        const auto r = rows(sql);
        return r.empty() ? -1 : r.front().integer(0);
    }

    // One link put together from its lines: the mesh comes from the file name, the link's data
    // from its line number 1, and the points from that line and those that continue it.
    struct ShapeLink {
        QString mesh;
        RoadShapeLine first;
        std::vector<QPoint> points;
    };
    // Every link of every road shape file, read back as the viewer reads it.
    static std::vector<ShapeLink> shapeLinks() {
        std::vector<ShapeLink> links;
        const QDir folder(QDir(dir_->path()).filePath("DRMData"));
        for (const QString& name : folder.entryList({"*.txt"}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            // The whole file is unscrambled before it is split, as line ends can be found only in
            // the plain text.
            const QByteArray text = unscrambleRoadFile(file.readAll());
            const QList<QByteArray> lines = text.split('\n');
            for (QByteArray line : lines) {
                // Splitting at the line feed leaves the carriage return on each line, and an empty
                // piece after the last one.
                if (line.endsWith('\r'))
                    line.chop(1);
                if (line.isEmpty())
                    continue;
                const RoadShapeLine l = readRoadShapeLine(line);
                // Line number 1 starts a new link; a higher number continues the link added last.
                // The order of lines within a file therefore matters.
                if (l.lineNumber == 1)
                    links.push_back({name.left(6), l, {}});
                EXPECT_FALSE(links.empty()) << name.toStdString();
                // The count on the link's first line limits the points taken, so whatever a line
                // holds beyond it is ignored. With a count of 3, a fourth point is dropped.
                for (const QPoint& p : l.shapePoints)
                    if (int(links.back().points.size()) < links.back().first.pointCount)
                        links.back().points.push_back(p);
            }
        }
        return links;
    }

    // Null before SetUpTestSuite has run and again after TearDownTestSuite.
    static QTemporaryDir* dir_;
    static TableStore* store_;
};

QTemporaryDir* SampleTree::dir_ = nullptr;
TableStore* SampleTree::store_ = nullptr;

// Keys are paths relative to the root, so trees in different temporary folders can be compared.
// The map sorts them, which makes the result independent of the order in which the folder is
// walked.
std::map<QString, QByteArray> fileDigests(const QString& root) {
    std::map<QString, QByteArray> digests;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        digests[QDir(root).relativeFilePath(path)] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return digests;
}

TEST_F(SampleTree, SameSeedGivesTheSameFilesAndAnotherSeedOtherData) {
    QTemporaryDir again, other;
    sample::SampleOptions options;
    options.size = sample::SampleSize::Tiny;
    options.seed = 1;
    options.outDir = again.path();
    ASSERT_TRUE(sample::generateSample(options).ok);
    options.seed = 2;
    options.outDir = other.path();
    ASSERT_TRUE(sample::generateSample(options).ok);

    const auto first = fileDigests(dir_->path());
    EXPECT_EQ(first, fileDigests(again.path()));
    const auto changed = fileDigests(other.path());
    // Another seed may change what the files hold, but not how many there are.
    ASSERT_EQ(first.size(), changed.size());
    int differing = 0;
    for (const auto& [name, digest] : first)
        differing += changed.count(name) && changed.at(name) != digest;
    // More than half of the files must differ: of 21 files at least 11, as 21 / 2 is 10. The rest
    // may be the same for both seeds.
    EXPECT_GT(differing, int(first.size()) / 2);
}

TEST_F(SampleTree, TreeHoldsTheProgramFilesInTheirFormats) {
    const QDir bin(QDir(dir_->path()).filePath("Bin"));
    const cp932::ReadResult parameterFile = cp932::readLines(bin.filePath("MIRELO27_P1.dat"));
    ASSERT_TRUE(parameterFile.ok);
    ASSERT_GT(parameterFile.lines.size(), 40);
    for (int i = 0; i < parameterFile.lines.size(); ++i) {
        // split keeps empty fields, so 14 parts mean exactly 13 commas, whatever stands between
        // them.
        const QStringList f = parameterFile.lines[i].split(',');
        ASSERT_EQ(f.size(), 14) << parameterFile.lines[i].toStdString();
        // The first field numbers the lines from 1 without gaps, so a line inserted or removed
        // without renumbering fails here.
        EXPECT_EQ(f[0].toInt(), i + 1);
        EXPECT_FALSE(f[4].isEmpty());
    }
    // Line ends are checked on the raw bytes, because the lines read above are already split.
    QFile raw(bin.filePath("MIRELO27_P1.dat"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().endsWith("\r\n"));
    const cp932::ReadResult ini = cp932::readLines(bin.filePath("MIRELO27.ini"));
    ASSERT_TRUE(ini.ok);
    EXPECT_TRUE(ini.lines.contains("[FM_MAP]"));

    // The item catalogue is filled and names fields of the census table.
    const QueryResult catalogue =
        store_->query(TableDatabase::UserFolder, "SELECT FLD FROM TBFormat");
    ASSERT_TRUE(catalogue.ok);
    ASSERT_GT(catalogue.rows.size(), 10u);
    // A catalogue item is of use only if its FLD is a column of this table; fieldIndex must give a
    // position, not a negative number.
    const TableDef* census = findTable("CMH27KAS");
    for (const TableRow& row : catalogue.rows)
        EXPECT_GE(census->fieldIndex(row.text(0)), 0) << row.text(0).toStdString();
    // Rank classes are kept for catalogue items only, and the daytime volume
    // has classes saved by the user.
    const QueryResult ranked = store_->query(
        TableDatabase::UserFolder,
        "SELECT DISTINCT Name FROM TBRank WHERE Name NOT IN (SELECT Name FROM TBFormat)");
    ASSERT_TRUE(ranked.ok);
    EXPECT_TRUE(ranked.rows.empty());
    EXPECT_GT(store_->rowsEqual("TBRank", {QStringLiteral("昼間12時間交通量（合計）"), 1}).size(),
              1u);
}

TEST_F(SampleTree, SectionsLinksAndUnitsReferToEachOther) {
    // The checks for 0 below would also hold for empty tables, so first make sure that there are
    // sections.
    EXPECT_GT(count("SELECT COUNT(*) FROM CMH27SERCH"), 50);
    // Every section of the link table and of the section ends is listed.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM SCTDRMTBL WHERE SCT_NO NOT IN (SELECT SCT_NO FROM CMH27SERCH)"),
        0);
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM KCEN_H27OD WHERE SCT_NO NOT IN (SELECT SCT_NO FROM CMH27SERCH)"),
        0);
    // A link is identified by its mesh and both nodes in stored order. A row that names the nodes
    // the other way round finds no match and is counted.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM SCTDRMTBL s WHERE NOT EXISTS (SELECT 1 FROM DRM_22 d WHERE "
              "d.M2_CODE = s.M2_CODE AND d.ND_1 = s.ND_1 AND d.ND_2 = s.ND_2)"),
        0);
    // Both directions of every placed section.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT SCT_NO FROM SCTDRMTBL GROUP BY SCT_NO "
                    "HAVING MIN(UPDW) <> 1 OR MAX(UPDW) <> 2)"),
              0);
    // Each unit number of the section-end tables (kinds 2, 3, 4) resolves to
    // a section through the unit index of its kind.
    const char* const unitIndexes[] = {"IDX_DORKKN", "IDX_TRFKKN", "IDX_SPDKKN"};
    // The array starts at kind 2, so kind 3 takes entry 1, IDX_TRFKKN.
    for (int kind = 2; kind <= 4; ++kind) {
        const QString table = sectionEndTableName(kind);
        const auto units = rows(QStringLiteral("SELECT DISTINCT SCT_NO FROM %1").arg(table));
        ASSERT_FALSE(units.empty()) << table.toStdString();
        for (const TableRow& u : units) {
            const QString n = u.text(0);
            // The number is cut into two halves of five digits, so its length must be right first.
            // "1234500010" becomes the key 12345 and 10, without the leading zeros.
            ASSERT_EQ(n.size(), 10);
            EXPECT_TRUE(store_
                            ->find("CMH27SERCH", {n.left(5).toInt(), n.mid(5).toInt()},
                                   QLatin1String(unitIndexes[kind - 2]))
                            .has_value())
                << table.toStdString() << " " << n.toStdString();
        }
    }
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM CMH27TRFHED h WHERE NOT EXISTS (SELECT 1 FROM CMH27SERCH s "
              "WHERE s.C01 = h.THKSS AND s.C02 = h.KUKAN)"),
        0);
    // Sections without links have a position of their own.
    EXPECT_GE(count("SELECT COUNT(*) FROM SCTUNPOS"), 1);
    // A section is placed either by its links or by a position here, never by both.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SCTUNPOS WHERE SCT_NO IN (SELECT SCT_NO FROM SCTDRMTBL)"),
              0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM SCTUNPOS WHERE SCT_NO NOT IN (SELECT SCT_NO FROM CMH27SERCH)"),
        0);
    // Routes list their first section.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM CMH27MNG WHERE SCT_NO NOT IN (SELECT SCT_NO FROM CMH27SERCH)"),
        0);
}

TEST_F(SampleTree, LabelPointsAndEndsLieInTheirMeshOnTheirLinks) {
    // The last query relies on SQLite giving 1 or 0 for a comparison: SUM(OBS = 2) is the number
    // of label rows in a group. A section with two labels has the sum 2 and is counted as an
    // error.
    for (const QString& table : sectionEndTableNames()) {
        // Only label rows are tested for their coordinates. Both 0 and 10000 are allowed, as a
        // point on the edge still belongs to the mesh.
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT COUNT(*) FROM %1 WHERE OBS = 2 AND (OBS_X < 0 OR OBS_X > 10000 "
                            "OR OBS_Y < 0 OR OBS_Y > 10000)")
                            .arg(table)),
                  0);
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT COUNT(*) FROM %1 o WHERE NOT EXISTS (SELECT 1 FROM DRM_22 d "
                            "WHERE d.M2_CODE = o.M2_CODE AND d.ND_1 = o.ND_1 AND d.ND_2 = o.ND_2)")
                            .arg(table)),
                  0);
        // One label, one start and one end per section or unit.
        EXPECT_EQ(count(QStringLiteral(
                            "SELECT COUNT(*) FROM (SELECT SCT_NO FROM %1 GROUP BY SCT_NO HAVING "
                            "SUM(OBS = 2) <> 1 OR SUM(ORG = 1) <> 1 OR SUM(DST = 2) <> 1)")
                            .arg(table)),
                  0);
    }
}

TEST_F(SampleTree, ShapeFilesCarryKnownLinksAndSections) {
    const auto links = shapeLinks();
    ASSERT_GT(links.size(), 500u);
    std::set<QString> sections;
    for (const TableRow& r : rows("SELECT SCT_NO FROM CMH27SERCH"))
        sections.insert(r.text(0));
    // For each link the number of different sections on it. DISTINCT matters because a section
    // with several rows on the same link, such as one for each direction, must count once.
    std::map<std::tuple<QString, QString, QString>, int> sharedBy;
    for (const TableRow& r :
         rows("SELECT M2_CODE, ND_1, ND_2, COUNT(DISTINCT SCT_NO) FROM SCTDRMTBL "
              "GROUP BY M2_CODE, ND_1, ND_2"))
        sharedBy[{r.text(0), r.text(1), r.text(2)}] = int(r.integer(3));
    int census = 0;
    for (const ShapeLink& l : links) {
        ASSERT_TRUE(store_->find("DRM_22", {l.mesh, l.first.node1, l.first.node2}).has_value())
            << l.mesh.toStdString() << " " << l.first.node1.toStdString() << "-"
            << l.first.node2.toStdString();
        // shapeLinks stops at the stated count, so a difference here means that the lines held too
        // few points.
        ASSERT_EQ(int(l.points.size()), l.first.pointCount);
        ASSERT_GE(l.first.pointCount, 2);
        for (const QPoint& p : l.points) {
            ASSERT_TRUE(p.x() >= 0 && p.x() <= 10000 && p.y() >= 0 && p.y() <= 10000);
        }
        // A link off the census network has no section number and must then state 0 sections. It
        // has nothing to look up in the section tables.
        if (l.first.sectionNo.isEmpty()) {
            EXPECT_EQ(l.first.sectionCount, 0);
            continue;
        }
        ++census;
        EXPECT_TRUE(sections.count(l.first.sectionNo)) << l.first.sectionNo.toStdString();
        // operator[] gives 0 for a link that the table does not list, and that fails the lower
        // bound of 1 below.
        const int shared = sharedBy[{l.mesh, l.first.node1, l.first.node2}];
        EXPECT_EQ(l.first.sectionCount, shared);
        EXPECT_TRUE(shared >= 1 && shared <= 3);
    }
    EXPECT_GT(census, 100);
}

TEST_F(SampleTree, EveryCodeUsedHasAName) {
    // Pairs an item number of CDITEM with a census column that uses its codes. Several columns may
    // share an item, and B23 is listed under two items, so its codes need a name in both.
    const std::vector<std::pair<int, QString>> coded = {
        {10401, "A04"},     {10601, "A06"},     {10801, "A08"},    {10901, "A09"},
        {11002, "A10_1_1"}, {11002, "A10_2_1"}, {11301, "A13"},    {11501, "A15"},
        {11601, "A16"},     {11701, "A17"},     {21901, "B19_3"},  {22001, "B20"},
        {22201, "B22_1"},   {22201, "B22_2"},   {22301, "B23"},    {22304, "B23"},
        {22401, "B24_1"},   {22402, "B24_2"},   {22501, "B25"},    {22601, "B26"},
        {22701, "B27"},     {22801, "B28"},     {22901, "B29"},    {23001, "B30"},
        {30501, "C05"},     {31101, "C04"},     {31601, "C11"},    {41101, "D05_1_1"},
        {41101, "D05_1_2"}, {41101, "D05_2_1"}, {41101, "D05_2_2"}};
    for (const auto& [item, field] : coded) {
        // An empty text means that no code was given and is passed over. The cast drops leading
        // zeros, so "01" finds code 1. arg(field) fills both places of %1 before arg(item) fills
        // %2.
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM CMH27KAS k WHERE k.%1 <> '' AND NOT EXISTS "
                                 "(SELECT 1 FROM CDITEM c WHERE c.IT_ID = %2 AND c.IT_CODE = "
                                 "CAST(k.%1 AS INTEGER))")
                      .arg(field)
                      .arg(item)),
            0)
            << field.toStdString();
    }
    // Here the item itself depends on another column: with 2 in A13, the code in A14_1 is looked
    // up under 11403.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM CMH27KAS k WHERE NOT EXISTS (SELECT 1 FROM CDITEM c WHERE "
              "c.IT_ID = 11401 + CAST(k.A13 AS INTEGER) AND c.IT_CODE = CAST(k.A14_1 AS INTEGER))"),
        0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM CMH27TRFHED h WHERE NOT EXISTS (SELECT 1 FROM CDITEM c WHERE "
              "c.IT_ID = 30701 AND c.IT_CODE = CAST(h.WZ AS INTEGER))"),
        0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CMH27KAS WHERE A02 NOT IN (SELECT SKTS_CD FROM CDSKTS)"),
              0);
    // The code table holds text with leading zeros, so the number is padded before the comparison:
    // 1101 becomes '01101'. Without this, codes below 10000 would not be found.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DRM_22 WHERE printf('%05d', BORD) NOT IN (SELECT SKTS_CD "
                    "FROM CDSKTS)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CMH27SERCH WHERE printf('%02d', PREF) NOT IN (SELECT "
                    "PREF FROM CDPREF)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CMH27SERCH WHERE printf('%05d', B01) NOT IN (SELECT NO "
                    "FROM CDTHKSS)"),
              0);
    // The prefecture table covers the whole country, although the sample's roads lie in four
    // meshes only.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CDPREF"), 47);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CDITEM WHERE IT_ID = 10602"), 7);
}

TEST_F(SampleTree, EdgeNodesMeetTheNeighbouringMesh) {
    std::set<std::tuple<int, int, int>> nodes; // mesh, x, y
    for (const TableRow& r : rows("SELECT M2_CODE, ND_X, ND_Y FROM DRM_21"))
        nodes.insert({int(r.integer(0)), int(r.integer(1)), int(r.integer(2))});
    // Two by two meshes. Inside this block the mesh to the east is 1 higher and the one to the
    // north 10 higher. These steps do not hold in general, as the last two digits run from 0 to 7
    // each.
    const std::set<int> meshes = {533935, 533936, 533945, 533946};
    int edgeNodes = 0;
    for (const auto& [mesh, x, y] : nodes) {
        const int east = mesh + 1, north = mesh + 10;
        // A point on a shared edge is stored in both meshes: x 10000 in one is x 0 in its eastern
        // neighbour, with the same y. On the outer edge of the block there is no neighbour to ask.
        if (x == 10000 && meshes.count(east)) {
            ++edgeNodes;
            EXPECT_TRUE(nodes.count({east, 0, y})) << mesh << " " << x << "," << y;
        }
        if (y == 10000 && meshes.count(north)) {
            // A node in the north-east corner of 533935 touches two neighbours and is counted
            // twice.
            ++edgeNodes;
            EXPECT_TRUE(nodes.count({north, x, 0})) << mesh << " " << x << "," << y;
        }
        // The same edges seen from the other side, which finds nodes missing in the western or
        // southern mesh. They are not counted again.
        if (x == 0 && meshes.count(mesh - 1)) {
            EXPECT_TRUE(nodes.count({mesh - 1, 10000, y})) << mesh << " " << x << "," << y;
        }
        if (y == 0 && meshes.count(mesh - 10)) {
            EXPECT_TRUE(nodes.count({mesh - 10, x, 10000})) << mesh << " " << x << "," << y;
        }
    }
    // Without nodes on the shared edges the loop would have checked nothing.
    EXPECT_GT(edgeNodes, 20);
}

TEST_F(SampleTree, CountsAndValuesAreConsistent) {
    // The daytime hours of both directions add up to the 12-hour volume of
    // the unit's sections, and 24-hour counts to the 24-hour volume.
    const auto units =
        rows("SELECT h.THKSS, h.KUKAN, h.HF, (SELECT SUM(CAST(S_0 AS INTEGER)) FROM CMH27TRFDAT d "
             "WHERE d.THKSS = h.THKSS AND d.KUKAN = h.KUKAN AND d.HH BETWEEN 7 AND 18), "
             "(SELECT SUM(CAST(S_0 AS INTEGER)) FROM CMH27TRFDAT d WHERE d.THKSS = h.THKSS AND "
             "d.KUKAN = h.KUKAN) FROM CMH27TRFHED h WHERE h.UD = 1");
    ASSERT_FALSE(units.empty());
    int allDay = 0;
    // Columns 0 and 1 are the unit's key, 2 is HF, 3 the sum of hours 7 to 18, both included and
    // so twelve hours, and 4 the sum of all its hours. Taking rows with UD = 1 alone visits a unit
    // once, while the sums still span both directions.
    for (const TableRow& u : units) {
        const auto census =
            rows(QStringLiteral("SELECT C_A3_11, C_D3_11 FROM CMH27KAS WHERE C01 = %1 AND C02 = %2")
                     .arg(u.integer(0))
                     .arg(u.integer(1)));
        ASSERT_FALSE(census.empty());
        EXPECT_EQ(u.integer(3), census.front().integer(0));
        // Only units with HF 2 have the sum of all hours compared with the 24-hour volume.
        if (u.integer(2) == 2) {
            ++allDay;
            EXPECT_EQ(u.integer(4), census.front().integer(1));
        }
    }
    EXPECT_GT(allDay, 0);
    // Magnitudes a road engineer expects.
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM CMH27KAS WHERE CAST(C_D3_11 AS REAL) / CAST(C_A3_11 AS REAL) "
              "NOT BETWEEN 1.2 AND 1.65"),
        0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CMH27KAS WHERE CAST(E13_1 AS REAL) NOT BETWEEN 4 AND 36"),
              0);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM CMH27KAS WHERE CAST(D06_1_1 AS REAL) NOT BETWEEN 5 AND 95"), 0);
    // The volumes are stored as text and need the cast: compared as text, "9000" would be greater
    // than "50000".
    EXPECT_GT(count("SELECT MAX(CAST(C_A3_11 AS INTEGER)) FROM CMH27KAS WHERE A06 <= 2"), 50000);
    EXPECT_LT(count("SELECT MIN(CAST(C_A3_11 AS INTEGER)) FROM CMH27KAS WHERE A06 >= 6"), 20000);
    // FY2010 numbers lead to the FY2010 values.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CMH27KAS WHERE A01_H22 <> '' AND A01_H22 NOT IN (SELECT "
                    "A01 FROM CMH22KAS)"),
              0);
    // The datum corners: four per mesh, the world datum about 11.6 seconds
    // north and west of the Tokyo datum around Tokyo.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBJGDM"), 16);
    // Turns degrees, minutes and seconds packed into one number into seconds. 353940.5 is 35
    // degrees, 39 minutes and 40.5 seconds, which gives 126000 + 2340 + 40.5 = 128380.5. Packed
    // values must not be subtracted directly: 354000 - 353950 is 50, but the two lie 10 seconds
    // apart.
    const auto seconds = [](double packed) {
        const double d = std::trunc(packed / 10000);
        const double m = std::trunc((packed - d * 10000) / 100);
        return d * 3600 + m * 60 + (packed - d * 10000 - m * 100);
    };
    for (const TableRow& r : rows("SELECT TD_ID, JGD_ID, TD_KD, JGD_KD FROM TBJGDM")) {
        // World datum minus Tokyo datum: positive for the latitude, negative for the longitude
        // below.
        EXPECT_NEAR(seconds(r.real(1)) - seconds(r.real(0)), 11.65, 0.2);
        EXPECT_NEAR(seconds(r.real(3)) - seconds(r.real(2)), -11.6, 0.2);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TBAREA"), 12);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DRM_11"), 4);
}

TEST_F(SampleTree, EveryRegionHasAPictureOfItsFrameShowingTheSampleRoads) {
    // The sample's meshes, in world units.
    constexpr qint64 kFar = std::numeric_limits<qint64>::max();
    // Each bound starts at the far end of the opposite side, so the first mesh sets all four.
    qint64 west = kFar, south = kFar, east = -kFar, north = -kFar;
    for (const TableRow& r : rows("SELECT M2_CODE FROM DRM_11")) {
        qint64 x = 0, y = 0;
        ASSERT_TRUE(meshOrigin(r.text(0), x, y));
        west = std::min(west, x), south = std::min(south, y);
        // The origin is the south-west corner, so one mesh size is added to reach the east and
        // north sides.
        east = std::max(east, x + kMeshUnits), north = std::max(north, y + kMeshUnits);
    }
    // Anything neither background nor sea is a road.
    const DisplaySettings display;
    // qRgb sets the alpha to 255, as QImage::pixel does for Format_RGB32, so the colours can be
    // compared directly with pixels.
    const auto rgbOf = [](StoredColor c) { return qRgb(colorRed(c), colorGreen(c), colorBlue(c)); };
    // These are the default display colours. A picture drawn with others would have its whole
    // background taken for roads.
    const QRgb background = rgbOf(display.backgroundColor), sea = rgbOf(display.areaWaterColor);

    const auto areas =
        rows("SELECT AREA_NO, BMP, SV_X, SV_Y, Scale, X_HI, Y_HI FROM TBAREA ORDER BY AREA_NO");
    ASSERT_EQ(areas.size(), 12u);
    std::map<qint64, int> roadPixels;
    for (const TableRow& area : areas) {
        const qint64 no = area.integer(0);
        const QByteArray bytes = area.blob(1);
        EXPECT_TRUE(bytes.startsWith("BM")) << no; // a Windows bitmap
        const QImage picture = QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull()) << no;
        ASSERT_EQ(picture.size(), QSize(680, 620)) << no;
        // Pixels to world as the wide-area window reads the picture.
        const double perUnit = 1.0 / double(area.integer(4)) * 1000 / 25.4 * 96;
        const double xPixelsPerUnit = perUnit * area.real(5),
                     yPixelsPerUnit = perUnit * area.real(6);
        const double margin = 3; // [px] half a road line and rounding
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                if (c == background || c == sea)
                    continue;
                ++roadPixels[no];
                const double wx = double(area.integer(2)) + x / xPixelsPerUnit;
                // Picture rows count downwards and world y upwards, so the row is subtracted from
                // the height. SV_Y belongs to the lower edge, and row 0 lies 620 pixels above it.
                const double wy = double(area.integer(3)) + (picture.height() - y) / yPixelsPerUnit;
                // ASSERT ends the test at the first stray pixel; a picture has 421600, and each
                // could otherwise report a failure.
                ASSERT_TRUE(
                    wx > west - margin / xPixelsPerUnit && wx < east + margin / xPixelsPerUnit &&
                    wy > south - margin / yPixelsPerUnit && wy < north + margin / yPixelsPerUnit)
                    << "region " << no << " pixel " << x << "," << y;
            }
        }
    }
    // The sample lies around Tokyo: the Kanto picture shows its roads, the
    // pictures far from it show none.
    EXPECT_GT(roadPixels[3], 50);
    // A region without road pixels has no entry in the map, and operator[] gives 0 for it.
    EXPECT_EQ(roadPixels[1], 0);
    EXPECT_EQ(roadPixels[12], 0);
}

// Works in folders of its own, because it writes into them and generates over what is there.
TEST(SampleOutput, AFolderInUseIsRefusedAndAForeignTreeKeepsItsUserData) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Bin/TBData"));
    const QString ini = dir.filePath("Bin/MIRELO27.ini");
    const QString user = dir.filePath("Bin/TBData/TBData.sqlite");
    const QByteArray iniBytes = "[FM_MAP]\r\nScale=50000\r\n";
    // Plain text is enough, as the test compares the bytes and never opens the file as a database.
    const QByteArray userBytes = "the user's own tables";
    for (const auto& [path, bytes] : {std::pair{ini, iniBytes}, std::pair{user, userBytes}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as empty, so a deleted file fails the comparisons below
    // as well.
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    sample::SampleOptions options;
    options.size = sample::SampleSize::Tiny;
    options.outDir = dir.path();
    const sample::SampleResult refused = sample::generateSample(options);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains("--force")) << refused.error.toStdString();
    // The refusal must come before anything is written, so not even the data folder may exist.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("H27Data")));

    // Forced into a tree the generator did not make: data and shapes are
    // written, the user tables and the settings stay as they were.
    options.force = true;
    ASSERT_TRUE(sample::generateSample(options).ok);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("H27Data/H27Data.sqlite")));
    EXPECT_FALSE(QDir(dir.filePath("DRMData")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Bin/MIRELO27_P1.dat"))); // was missing
    EXPECT_EQ(contents(ini), iniBytes);
    EXPECT_EQ(contents(user), userBytes);
    // The marker must not appear in a foreign tree, or that tree would look like one the generator
    // had made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(sample::kSampleMarkerFileName)));

    // A tree the generator made is remade whole when forced.
    QTemporaryDir own;
    // force is still set from above. The first run fills an empty folder, the second one meets the
    // generator's own tree.
    options.outDir = own.path();
    ASSERT_TRUE(sample::generateSample(options).ok);
    const QString ownIni = own.filePath("Bin/MIRELO27.ini");
    const QByteArray generated = contents(ownIni);
    {
        // The inner block closes the file, so the changed text is on disk before the generator
        // runs again.
        QFile file(ownIni);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(iniBytes);
    }
    ASSERT_TRUE(sample::generateSample(options).ok);
    // Both runs use the same options and seed, so the settings file must come back exactly as
    // first generated, unlike in the foreign tree.
    EXPECT_EQ(contents(ownIni), generated);
}

} // namespace
} // namespace m27
