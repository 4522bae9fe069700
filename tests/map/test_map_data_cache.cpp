// Reading the road shape files of a mesh: what a damaged or odd folder does.
#include "core/mesh_code.h"
#include "core/road_file_cipher.h"
#include "map/map_data_cache.h"
#include "road_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace m27 {
namespace {

using test::RoadFixture;

constexpr int kGroup = 3;

TEST(MapDataCache, EmptyLinesCostNothingAndOddFilesAreRefusedByName) {
    RoadFixture f;
    const QString mesh = QStringLiteral("533946");
    const QString path = QDir(f.drmFolder()).filePath(roadShapeFileName(mesh, kGroup));
    const int index = 1000; // any cell: the cache keys on it
    {
        // Four megabytes of empty lines: no link, and held in next to nothing.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray plain;
        for (int i = 0; i < 2 * 1024 * 1024; ++i)
            plain += "\r\n";
        file.write(scrambleRoadFile(plain));
    }
    MapDataCache cache(&f.store(), f.drmFolder());
    QString error;
    const auto decoded = cache.roadMesh(index, mesh, kGroup, &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_TRUE(decoded->links.empty());
    EXPECT_LT(decoded->byteSize(), std::size_t(1024 * 1024));

    // A pipe in the file's place: refused at once, naming the file.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    MapDataCache fresh(&f.store(), f.drmFolder());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(fresh.roadMesh(index, mesh, kGroup, &error));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();

    // No folder at all: said, with the folder.
    MapDataCache nowhere(&f.store(), f.drmFolder() + QStringLiteral("/missing"));
    error.clear();
    EXPECT_FALSE(nowhere.roadMesh(index, mesh, kGroup, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing"))) << error.toStdString();
}

// The files of a draw read on the second thread are the files the draw would
// have read itself, whichever thread gets to each first; a missing file stays
// missing and a file that cannot be read keeps its message.
TEST(MapDataCache, FilesReadAheadAreTheFilesTheDrawWouldRead) {
    RoadFixture f;
    std::vector<RoadMeshRequest> requests;
    for (int i = 0; i < 40; ++i) {
        const QString mesh = QString::number(533900 + i);
        QList<RoadShapeLink> links;
        for (int k = 0; k <= i; ++k)
            links.append(test::shapeLink(QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0')),
                                         QStringLiteral("9999"), QString(),
                                         {QPoint(k, 0), QPoint(k, 100 + i), QPoint(50, 50)}));
        if (i % 10 != 7) // every tenth file from the eighth on is missing
            f.writeShapeFile(mesh, kGroup, links);
        requests.push_back({1000 + i, mesh, kGroup});
    }
    const QString damaged = QDir(f.drmFolder()).filePath(roadShapeFileName("533939", kGroup));
    ASSERT_TRUE(QFile::remove(damaged));
    ASSERT_TRUE(QDir().mkdir(damaged)); // a folder in the file's place

    // Asked in order, with a jump ahead and a file asked twice.
    MapDataCache cache(&f.store(), f.drmFolder());
    cache.readAhead(requests);
    std::vector<int> order;
    for (int i = 0; i < 40; ++i)
        order.push_back(i == 5 ? 30 : i);
    for (int i : order) {
        const RoadMeshRequest& r = requests[std::size_t(i)];
        QString error;
        const auto mesh = cache.roadMesh(r.meshIndex, r.meshCode, r.group, &error);
        const RoadMeshFile direct = readRoadMeshFile(f.drmFolder(), r.meshCode, r.group);
        SCOPED_TRACE(r.meshCode.toStdString());
        EXPECT_EQ(error, direct.error);
        ASSERT_EQ(bool(mesh), bool(direct.mesh));
        if (i % 10 == 7 || i == 39) {
            EXPECT_FALSE(mesh);
            EXPECT_EQ(direct.missing, i != 39);
            continue;
        }
        ASSERT_EQ(mesh->links.size(), std::size_t(i + 1));
        ASSERT_EQ(mesh->points.size(), direct.mesh->points.size());
        for (std::size_t p = 0; p < mesh->points.size(); ++p)
            ASSERT_TRUE(mesh->points[p].x == direct.mesh->points[p].x &&
                        mesh->points[p].y == direct.mesh->points[p].y);
        EXPECT_EQ(mesh->links.back().maxY, 100 + i);
    }
    cache.stopReadingAhead();
    EXPECT_TRUE(cache.holdsRoadMesh(1000 + 20, kGroup));
    EXPECT_FALSE(cache.holdsRoadMesh(1000 + 39, kGroup)); // the unreadable one is not kept
}

// A wide first draw reads the whole section directory at once instead of a
// query per mesh: the sections it holds are found wherever their links lie,
// and one it lacks is still missing. Rows as delivered are read straight
// from the statement; a row holding other types (a real, a text in a number
// field) is read as any row is, and both give what the fields say.
TEST(MapDataCache, AWideFirstDrawFindsSectionsThroughTheWholeDirectory) {
    RoadFixture f;
    f.add("CMH27SERCH", {{"SCT_NO", "13300100010"},
                         {"PREF", 13},
                         {"DR_CD", 3},
                         {"RSN_NO", 20},
                         {"KNR_CD", 1},
                         {"B01", 13001},
                         {"D02", 9}});
    f.add("CMH27SERCH", {{"SCT_NO", "14300100020"}, {"PREF", 14}, {"DR_CD", 4}, {"RSN_NO", 7}});
    const QString insert = QStringLiteral(
        "INSERT INTO \"CMH27SERCH\" (\"SCT_NO\", \"PREF\", \"DR_CD\", \"RSN_NO\", \"C01\") "
        "VALUES (?, ?, ?, ?, ?)");
    ASSERT_TRUE(f.store()
                    .execute(TableDatabase::DataFolder, insert,
                             {QStringLiteral(" 15300100030  "), 15, 3, 44, 15002})
                    .ok);
    ASSERT_TRUE(f.store()
                    .execute(TableDatabase::DataFolder, insert,
                             {QStringLiteral("16300100040"), 3.6, QStringLiteral("x7"), 8, 16003})
                    .ok);
    MapDataCache cache(&f.store(), f.drmFolder());
    std::vector<RoadMeshRequest> requests;
    for (int i = 0; i <= int(MapDataCache::kWholeDirectoryFiles); ++i)
        requests.push_back({i, QString::number(400000 + i), kGroup}); // no such files
    cache.readAhead(requests);
    cache.stopReadingAhead();
    struct Case {
        const char* number;
        qint32 prefecture, roadKind, route, management, roadUnitFirst, trafficUnitFirst,
            speedUnitSecond;
    };
    // No SCTDRMTBL row places any section in the mesh asked with.
    MeshTableRows rows;
    for (const Case& c :
         {Case{"13300100010", 13, 3, 20, 1, 13001, 0, 9}, Case{"14300100020", 14, 4, 7, 0, 0, 0, 0},
          Case{"15300100030", 15, 3, 44, 0, 0, 15002, 0},  // blanks trimmed
          Case{"16300100040", 4, 0, 8, 0, 0, 16003, 0}}) { // 3.6 and "x7"
        SCOPED_TRACE(c.number);
        FixedText<11> number;
        number.set(c.number, 11);
        const SectionAttributes* found = cache.section(number, rows, QStringLiteral("533946"));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->prefecture, c.prefecture);
        EXPECT_EQ(found->roadKind, c.roadKind);
        EXPECT_EQ(found->routeNumber, c.route);
        EXPECT_EQ(found->managementCode, c.management);
        EXPECT_EQ(found->roadUnitFirst, c.roadUnitFirst);
        EXPECT_EQ(found->trafficUnitFirst, c.trafficUnitFirst);
        EXPECT_EQ(found->speedUnitSecond, c.speedUnitSecond);
    }
    FixedText<11> number;
    number.set("13300100099", 11);
    EXPECT_FALSE(cache.section(number, rows, QStringLiteral("533946")));
}

TEST(MapDataCache, LandMeshesAreKnownWhenAskedOneByOneAndThroughTheWholeList) {
    RoadFixture f;
    // Land: every fifth of 100 meshes around Tokyo.
    std::vector<int> cells;
    for (int k = 0; k < 100; ++k) {
        const QString code = QStringLiteral("%1%2%3").arg(5339 + k / 64).arg(k % 64 / 8).arg(k % 8);
        cells.push_back(*meshIndex(code));
        if (k % 5 == 0)
            f.addLand(code);
    }
    MapDataCache cache(&f.store(), f.drmFolder());
    // Asked one by one, a mesh is looked up when it is asked: land added
    // after the first question is found.
    ASSERT_FALSE(cache.hasLandData(cells[1]));
    f.addLand(QStringLiteral("533800"));
    EXPECT_TRUE(cache.hasLandData(*meshIndex(QStringLiteral("533800"))));
    cache.clear();
    // A city view asks a few meshes one by one; a wide view asks past the
    // limit and the whole list is read; answers already given stay right.
    for (int round = 0; round < 2; ++round) {
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(cache.hasLandData(cells[std::size_t(k)]), k % 5 == 0)
                << "round " << round << ", mesh "
                << meshCodeOfIndex(cells[std::size_t(k)]).toStdString();
    }
    EXPECT_FALSE(cache.hasLandData(-1));
    EXPECT_FALSE(cache.hasLandData(kMeshCellCount));
    // The data changed: the cache forgets what it knew.
    f.addLand(meshCodeOfIndex(cells[1]));
    EXPECT_FALSE(cache.hasLandData(cells[1]));
    cache.clear();
    EXPECT_TRUE(cache.hasLandData(cells[1]));
}

} // namespace
} // namespace m27
