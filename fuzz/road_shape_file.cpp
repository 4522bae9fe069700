// The road shape files. The input is a file's plain text: it is scrambled,
// written into a scratch DRMData folder and read back whole through the map
// data cache, as a draw reads it. The input is also taken as stored bytes as
// they stand, which unscramble to anything at all. Either way the decoded
// links must account for every point they hold.
#include "core/road_file_cipher.h"
#include "fuzz_support.h"
#include "map/map_data_cache.h"
#include "map/road_mesh_decoder.h"

#include <QDir>

using namespace m27;

namespace {

void checkMesh(const DecodedRoadMesh& mesh) {
    quint64 next = 0;
    for (const DecodedLink& link : mesh.links) {
        if (link.firstPoint != next)
            fuzz::fail("a link's points do not follow those of the link before");
        if (link.walked < 1 || qint64(link.walked) > std::max<qint64>(1, link.pointCount))
            fuzz::fail("a link walked more points than it has");
        next += link.walked;
        if (next > mesh.points.size())
            fuzz::fail("a link's points run past the decoded points");
        for (quint64 k = link.firstPoint; k < next; ++k) {
            const LocalPoint& p = mesh.points[k];
            if (p.x < link.minX || p.x > link.maxX || p.y < link.minY || p.y > link.maxY)
                fuzz::fail("a point lies outside its link's bounding box");
        }
    }
    if (next != mesh.points.size())
        fuzz::fail("points belong to no link");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::start(argc, argv);
    if (!QDir().mkpath(fuzz::scratchPath(QStringLiteral("DRMData"))))
        fuzz::fail("no scratch DRMData folder");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString folder = fuzz::scratchPath(QStringLiteral("DRMData"));
    static const QString meshCode = QStringLiteral("533946");
    static MapDataCache cache(nullptr, folder);
    const QByteArray input = fuzz::inputBytes(data, size);

    const QByteArray stored = scrambleRoadFile(input);
    if (stored.size() != input.size() || unscrambleRoadFile(stored) != input)
        fuzz::fail("unscrambling does not give back the scrambled text");
    fuzz::writeFile(QDir(folder).filePath(roadShapeFileName(meshCode, 1)), stored);
    cache.clear();
    QString error;
    const std::shared_ptr<const DecodedRoadMesh> mesh = cache.roadMesh(0, meshCode, 1, &error);
    if (!mesh)
        fuzz::fail("the road shape file in the scratch folder could not be read");
    checkMesh(*mesh);

    checkMesh(decodeRoadMesh(unscrambleRoadFile(input)));
    return 0;
}
