// Reading the road shape files of a mesh: what a damaged or odd folder does.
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

} // namespace
} // namespace m27
