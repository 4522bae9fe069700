// Drawing the map from the generated national sample: the cached draw, the
// first draw, the straightforward way (every shape file read and unscrambled
// at each draw) and the floor (the same segments drawn straight from memory
// with QPainter in integer coordinates), in four views; and picking a census
// segment among the segments of the widest view.
#include "core/mesh_code.h"
#include "core/tile_settings.h"
#include "data/polygon_data.h"
#include "data/table_store.h"
#include "map/centred_view.h"
#include "map/draw_style.h"
#include "map/huge_pages.h"
#include "map/link_spatial_index.h"
#include "map/map_engine.h"
#include "map/pick.h"
#include "map/position_marker_layer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <tuple>

namespace {

using namespace m27;

struct BenchData {
    QString root;
    TableStore store;
    std::unique_ptr<MeshGroundSizeTable> groundSize;
    QString densestMesh; // most road shape bytes of all groups
    qint64 japanX = 0;   // centre of all meshes with road files
    qint64 japanY = 0;
};

BenchData& benchData() {
    static std::unique_ptr<BenchData> data = [] {
        auto d = std::make_unique<BenchData>();
        d->root = qEnvironmentVariable("M27_BENCH_ROOT");
#ifdef M27_BENCH_DEFAULT_ROOT
        if (d->root.isEmpty())
            d->root = QStringLiteral(M27_BENCH_DEFAULT_ROOT);
#endif
        const QDir root(d->root);
        if (!QFileInfo::exists(root.filePath(QStringLiteral("H27Data/H27Data.sqlite")))) {
#ifdef M27_TOOL_PATH
            std::fprintf(stderr, "generating the national sample into %s\n", qPrintable(d->root));
            QProcess::execute(QStringLiteral(M27_TOOL_PATH),
                              {QStringLiteral("sample"), QStringLiteral("--size"),
                               QStringLiteral("national"), QStringLiteral("--force"),
                               QStringLiteral("--out"), d->root});
#endif
        }
        const StoreOpenResult opened = d->store.open(root.filePath(QStringLiteral("H27Data")),
                                                     root.filePath(QStringLiteral("Bin/TBData")));
        if (!opened.ok) {
            std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(d->root),
                         qPrintable(opened.error));
            std::exit(1);
        }
        d->groundSize = std::make_unique<MeshGroundSizeTable>(d->store);
        QHash<QString, qint64> bytes;
        qint64 minX = std::numeric_limits<qint64>::max(), minY = minX, maxX = 0, maxY = 0;
        const QFileInfoList files =
            QDir(root.filePath(QStringLiteral("DRMData"))).entryInfoList(QDir::Files);
        for (const QFileInfo& f : files) {
            const QString mesh = f.fileName().left(6);
            bytes[mesh] += f.size();
            qint64 x = 0, y = 0;
            if (meshOrigin(mesh, x, y)) {
                minX = qMin(minX, x), minY = qMin(minY, y);
                maxX = qMax(maxX, x + kMeshUnits), maxY = qMax(maxY, y + kMeshUnits);
            }
        }
        qint64 best = -1;
        for (auto it = bytes.begin(); it != bytes.end(); ++it) {
            if (it.value() > best || (it.value() == best && it.key() < d->densestMesh)) {
                best = it.value();
                d->densestMesh = it.key();
            }
        }
        d->japanX = (minX + maxX) / 2;
        d->japanY = (minY + maxY) / 2;
        std::fprintf(stderr, "sample %s: %lld shape files, densest mesh %s\n", qPrintable(d->root),
                     (long long)files.size(), qPrintable(d->densestMesh));
        return d;
    }();
    return *data;
}

enum class View { Dense20000, Tokyo200000, Japan12M, JapanAllGroups };

RenderSnapshot snapshotOf(View view) {
    BenchData& d = benchData();
    qint64 x = 0, y = 0;
    meshOrigin(d.densestMesh, x, y);
    x += kMeshUnits / 2;
    y += kMeshUnits / 2;
    RenderSnapshot s;
    switch (view) {
    case View::Dense20000:
        s = centredSnapshot(x, y, 20000, QSize(1920, 1080), 96, d.groundSize->lookup());
        s.sectionNumbers = true; // section numbers at every observation point
        break;
    case View::Tokyo200000: {
        // Around Tokyo station, whatever mesh is densest.
        qint64 tx = 0, ty = 0;
        meshOrigin(QStringLiteral("533946"), tx, ty);
        s = centredSnapshot(tx + kMeshUnits / 2, ty + kMeshUnits / 2, 200000, QSize(1920, 1080), 96,
                            d.groundSize->lookup());
        break;
    }
    case View::Japan12M:
        s = centredSnapshot(d.japanX, d.japanY, 12000000, QSize(1920, 1080), 96,
                            d.groundSize->lookup());
        s.roadGroups = {true, true, true, false, false};
        break;
    case View::JapanAllGroups:
        s = centredSnapshot(d.japanX, d.japanY, 12000000, QSize(1920, 1080), 96,
                            d.groundSize->lookup());
        break;
    }
    return s;
}

QString drmFolder() {
    return QDir(benchData().root).filePath(QStringLiteral("DRMData"));
}

// The engine with the roads alone, as the benchmarks measure them (the sea
// fill included); budgets 0 keep nothing cached.
std::unique_ptr<MapEngine> roadEngine(std::size_t budget = MapDataCache::kDefaultMeshBudget,
                                      std::size_t rowsBudget = MapDataCache::kDefaultRowsBudget) {
    TileSettings tiles;
    tiles.diskCache = false;
    auto engine = std::make_unique<MapEngine>(&benchData().store, drmFolder(), tiles, nullptr,
                                              budget, rowsBudget);
    engine->setBaseLayersUsed(false);
    return engine;
}

void report(benchmark::State& state, const RenderFrame& frame) {
    state.counters["segments"] = double(frame.linkBuffer.count());
}

// Redraws of a view whose meshes are all cached. With imageShown the draw
// is shown as in the viewer: its map widget holds the finished image when
// the next draw starts and is shown the cleared image once the draw begins
// (a redraw this short shows nothing more).
void cachedDraws(benchmark::State& state, View view, bool imageShown) {
    const RenderSnapshot s = snapshotOf(view);
    const auto engine = roadEngine();
    MapRenderer& renderer = engine->renderer();
    RenderFrame frame;
    renderer.drawMap(s, frame); // fills the cache
    QImage shown;
    bool started = false;
    RenderControl control;
    if (imageShown) {
        control.started = [&](const QString&, const QString&) { started = true; };
        control.showDrawing = [&](const QImage& drawing) {
            if (started)
                shown = drawing;
            started = false;
        };
    }
    for (auto _ : state) {
        if (imageShown)
            shown = frame.image;
        renderer.drawMap(s, frame, control);
    }
    report(state, frame);
}

void BM_CachedDraw(benchmark::State& state, View view) {
    cachedDraws(state, view, false);
}

void BM_CachedDrawShown(benchmark::State& state, View view) {
    cachedDraws(state, view, true);
}

void BM_FirstDraw(benchmark::State& state, View view) {
    const RenderSnapshot s = snapshotOf(view);
    RenderFrame frame;
    for (auto _ : state) {
        const auto engine = roadEngine();
        MapRenderer& renderer = engine->renderer();
        RenderFrame fresh;
        renderer.drawMap(s, fresh);
        state.PauseTiming();
        frame = std::move(fresh);
        dropSpareImagePixels(); // as in a new process
        state.ResumeTiming();
    }
    report(state, frame);
}

// Every shape file read and unscrambled, every per-mesh row queried, at
// each draw: caches too small to keep anything.
void BM_StraightforwardDraw(benchmark::State& state, View view) {
    const RenderSnapshot s = snapshotOf(view);
    const auto engine = roadEngine(0, 0);
    MapRenderer& renderer = engine->renderer();
    RenderFrame frame;
    for (auto _ : state)
        renderer.drawMap(s, frame);
    report(state, frame);
}

// The recorded segments drawn straight from memory, one pen per colour, on
// a cleared image of the same size (a segment shared by several sections is
// recorded, and drawn, once for each). With distinctOnly each colour's lines
// are drawn once however often they were recorded: the least the painter
// can be given for the same pixels.
void drawFloor(benchmark::State& state, View view, bool distinctOnly) {
    const RenderSnapshot s = snapshotOf(view);
    const auto engine = roadEngine();
    MapRenderer& renderer = engine->renderer();
    RenderFrame frame;
    renderer.drawMap(s, frame);
    std::map<StoredColor, std::vector<QLine>> byColor;
    for (const LinkRecord& r : frame.linkBuffer)
        byColor[r.color].push_back(QLine(r.startX, r.startY, r.endX, r.endY));
    double lineCount = 0;
    for (auto& [color, colorLines] : byColor) {
        if (distinctOnly) {
            const auto key = [](const QLine& l) {
                return std::tuple(l.x1(), l.y1(), l.x2(), l.y2());
            };
            std::sort(colorLines.begin(), colorLines.end(),
                      [&](const QLine& a, const QLine& b) { return key(a) < key(b); });
            colorLines.erase(std::unique(colorLines.begin(), colorLines.end()), colorLines.end());
        }
        lineCount += double(colorLines.size());
    }
    state.counters["lines"] = lineCount;
    const int width = lineWidthToPixels(s.display.roadLineWidth, s.dpi);
    QImage image(s.geometry.imageWidth, s.geometry.imageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(colorOf(s.display.backgroundColor));
        QPainter painter(&image);
        for (const auto& [color, lines] : byColor) {
            painter.setPen(QPen(colorOf(color), width, Qt::SolidLine, Qt::SquareCap));
            painter.drawLines(lines.data(), int(lines.size()));
        }
    }
    report(state, frame);
}

void BM_Floor(benchmark::State& state, View view) {
    drawFloor(state, view, false);
}

void BM_FloorDistinct(benchmark::State& state, View view) {
    drawFloor(state, view, true);
}

// A click on the map after a draw of all Japan with every group: the pick
// index rebuilt over the draw's records, then census-segment picks at
// pixels spread over the image.
void BM_PickAfterWidestDraw(benchmark::State& state) {
    const RenderSnapshot s = snapshotOf(View::JapanAllGroups);
    const auto engine = roadEngine();
    RenderFrame frame;
    engine->renderer().drawMap(s, frame);
    LinkSpatialIndex index;
    index.build(frame.linkBuffer);
    std::vector<QPoint> clicks;
    for (int i = 0; i < 997; ++i)
        clicks.push_back(
            QPoint((i * 389) % s.geometry.imageWidth, (i * 211) % s.geometry.imageHeight));
    std::size_t k = 0;
    CurrentSection found;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pickSegment(index, frame.linkBuffer, s.geometry,
                                             clicks[k++ % clicks.size()], 1, found));
    }
    report(state, frame);
    state.counters["census"] = double(index.size());
}

void BM_PickIndexBuildAfterWidestDraw(benchmark::State& state) {
    const RenderSnapshot s = snapshotOf(View::JapanAllGroups);
    const auto engine = roadEngine();
    RenderFrame frame;
    engine->renderer().drawMap(s, frame);
    LinkSpatialIndex index;
    for (auto _ : state)
        index.build(frame.linkBuffer);
    report(state, frame);
}

// Peak resident memory with every mesh of the sample decoded and cached.
// Run it alone (--benchmark_filter=PeakMemory): the figure is the process's.
void BM_PeakMemoryAllCached(benchmark::State& state) {
    const RenderSnapshot s = snapshotOf(View::JapanAllGroups);
    const auto engine = roadEngine();
    MapRenderer& renderer = engine->renderer();
    RenderFrame frame;
    for (auto _ : state)
        renderer.drawMap(s, frame);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["cache_MB"] = double(engine->cache().meshBytes()) / (1024.0 * 1024.0);
    report(state, frame);
}

// The rank map of the daytime traffic volume in colour mode, sections
// outside the classes in grey, so that the same links are drawn as without
// ranks. The first draw of an item reads its values once for every section.
RenderSnapshot withDaytimeVolumeRanks(RenderSnapshot s) {
    s.rank.showMap = true;
    RankSet& set = s.rankSet;
    set.item = QStringLiteral("昼間12時間交通量（合計）");
    set.style = RankStyle::Color;
    set.showOthers = true;
    set.classes = {{0, 4000, 25, storedColor(0, 112, 255)},
                   {4000, 10000, 50, storedColor(0, 176, 80)},
                   {10000, 20000, 75, storedColor(230, 200, 0)},
                   {20000, 40000, 100, storedColor(255, 128, 0)},
                   {40000, 9999999, 150, storedColor(230, 0, 0)}};
    return s;
}

void BM_CachedRankDraw(benchmark::State& state, View view) {
    const RenderSnapshot s = withDaytimeVolumeRanks(snapshotOf(view));
    const auto engine = roadEngine();
    MapRenderer& renderer = engine->renderer();
    RenderFrame frame;
    renderer.drawMap(s, frame); // fills the cache and reads the item's values
    for (auto _ : state)
        renderer.drawMap(s, frame);
    report(state, frame);
}

// Reading the item's values for every section, as the first rank draw of an
// item does.
void BM_RankValuesRead(benchmark::State& state) {
    std::size_t sections = 0;
    for (auto _ : state)
        sections =
            SectionItemNumbers::read(benchData().store, QStringLiteral("昼間12時間交通量（合計）"))
                .size();
    state.counters["sections"] = double(sections);
}

// A copy of the tree's user database holding a benchmark's overlays.
struct OverlayBenchData {
    QTemporaryDir userFolder;
    TableStore store;
};

// 10,000 position markers over the nine meshes around Tokyo station, all in
// the 1:200000 view, each a filled symbol with its name.
OverlayBenchData& markerData() {
    static std::unique_ptr<OverlayBenchData> data = [] {
        auto d = std::make_unique<OverlayBenchData>();
        const QDir root(benchData().root);
        QFile::copy(root.filePath(QStringLiteral("Bin/TBData/TBData.sqlite")),
                    d->userFolder.filePath(QStringLiteral("TBData.sqlite")));
        if (!d->store.open(root.filePath(QStringLiteral("H27Data")), d->userFolder.path()).ok)
            std::exit(1);
        const QStringList meshes = {"533935", "533936", "533937", "533945", "533946",
                                    "533947", "533955", "533956", "533957"};
        d->store.transaction(TableDatabase::UserFolder, [&] {
            for (int i = 0; i < 10000; ++i) {
                PositionMarker m;
                m.key = {meshes[i % meshes.size()], (i * 7919) % 10000, (i * 104729) % 10000,
                         QStringLiteral("地点%1").arg(i)};
                m.style.shape = i % 3;
                m.style.filled = i % 2 == 0;
                if (!savePositionMarker(d->store, m.key, m))
                    return false;
            }
            return true;
        });
        return d;
    }();
    return *data;
}

void cachedMarkerDraw(benchmark::State& state, bool markersShown) {
    RenderSnapshot s = snapshotOf(View::Tokyo200000);
    s.display.showPositionMarkers = s.display.showPositionNames = markersShown;
    TileSettings tiles;
    tiles.diskCache = false;
    MapEngine engine(&markerData().store, drmFolder(), tiles);
    engine.setBaseLayersUsed(false);
    RenderFrame frame;
    engine.renderer().drawMap(s, frame); // fills the caches, the markers' too
    for (auto _ : state)
        engine.renderer().drawMap(s, frame);
    report(state, frame);
    state.counters["markers"] = double(frame.markerBuffer.count());
}

// The same draw with the markers switched off and on: the difference is
// what 10,000 markers cost.
void BM_CachedDrawMarkersOff(benchmark::State& state) {
    cachedMarkerDraw(state, false);
}
void BM_CachedDrawMarkersOn(benchmark::State& state) {
    cachedMarkerDraw(state, true);
}

void BM_MarkerPick(benchmark::State& state) {
    RenderSnapshot s = snapshotOf(View::Tokyo200000);
    s.display.showPositionMarkers = true;
    TileSettings tiles;
    tiles.diskCache = false;
    MapEngine engine(&markerData().store, drmFolder(), tiles);
    engine.setBaseLayersUsed(false);
    RenderFrame frame;
    engine.renderer().drawMap(s, frame);
    int i = 0;
    for (auto _ : state) {
        const QPoint at((i * 37) % 1920, (i * 53) % 1080);
        benchmark::DoNotOptimize(frame.markerBuffer.nearest(at));
        ++i;
    }
    state.counters["markers"] = double(frame.markerBuffer.count());
}

// 10,000 polygons of 50 vertices over the same nine meshes, all in the
// 1:200000 view: rough circles 300 to 1,000 world units across (a district
// or a study area), each named, a quarter opaque, half translucent at 30 to
// 70 %, a quarter lines. Kept in a copy of the tree's user database.
OverlayBenchData& polygonData() {
    static std::unique_ptr<OverlayBenchData> data = [] {
        auto d = std::make_unique<OverlayBenchData>();
        const QDir root(benchData().root);
        QFile::copy(root.filePath(QStringLiteral("Bin/TBData/TBData.sqlite")),
                    d->userFolder.filePath(QStringLiteral("TBData.sqlite")));
        if (!d->store.open(root.filePath(QStringLiteral("H27Data")), d->userFolder.path()).ok)
            std::exit(1);
        const QStringList meshes = {"533935", "533936", "533937", "533945", "533946",
                                    "533947", "533955", "533956", "533957"};
        std::vector<PolygonRecord> records;
        for (int i = 0; i < 10000; ++i) {
            PolygonRecord r;
            r.id = i + 1;
            r.isPolygon = i % 4 != 3;
            r.name = QStringLiteral("区域%1").arg(i);
            r.style.transparency = i % 4 == 0 ? 0 : 30 + (i * 13) % 41;
            r.style.fillColor = storedColor((i * 37) % 256, (i * 91) % 256, 200);
            r.style.outlineColor = storedColor(200, 0, (i * 53) % 256);
            r.style.outlineWidth = 1 + i % 3;
            const QString mesh = meshes[i % meshes.size()];
            const int cx = 600 + (i * 7919) % 8800, cy = 600 + (i * 104729) % 8800;
            const int radius = 150 + (i * 31) % 350;
            std::vector<MeshLocalPoint> ring;
            for (int k = 0; k < 50; ++k) {
                const double a = 2 * M_PI * k / 49; // the 50th closes the ring
                const double wobble = 1 + 0.15 * std::sin(5 * a + i);
                ring.push_back({mesh, cx + int(radius * wobble * std::cos(a)),
                                cy + int(radius * wobble * std::sin(a))});
            }
            r.anchor = {mesh, cx, cy};
            r.parts = {ring};
            r.partCount = 1;
            records.push_back(std::move(r));
        }
        if (!appendPolygons(d->store, records))
            std::exit(1);
        return d;
    }();
    return *data;
}

void cachedPolygonDraw(benchmark::State& state, bool polygonsShown, bool namesShown) {
    RenderSnapshot s = snapshotOf(View::Tokyo200000);
    s.display.showPolygons = polygonsShown;
    s.display.showPolygonNames = namesShown;
    TileSettings tiles;
    tiles.diskCache = false;
    MapEngine engine(&polygonData().store, drmFolder(), tiles);
    engine.setBaseLayersUsed(false);
    RenderFrame frame;
    engine.renderer().drawMap(s, frame); // fills the caches, the polygons' too
    for (auto _ : state)
        engine.renderer().drawMap(s, frame);
    report(state, frame);
    state.counters["polygons"] = double(engine.polygons().polygons().size());
}

// The same draw with the polygons switched off, on without and with their
// names: the differences are what 10,000 polygons and their names cost.
void BM_CachedDrawPolygonsOff(benchmark::State& state) {
    cachedPolygonDraw(state, false, false);
}
void BM_CachedDrawPolygonsOn(benchmark::State& state) {
    cachedPolygonDraw(state, true, false);
}
void BM_CachedDrawPolygonsAndNamesOn(benchmark::State& state) {
    cachedPolygonDraw(state, true, true);
}

// Reading the 10,000 polygons and their 500,000 vertices from the tables,
// as the first draw after a change does.
void BM_PolygonsRead(benchmark::State& state) {
    PolygonLayer layer(&polygonData().store);
    for (auto _ : state) {
        layer.forgetPolygons();
        benchmark::DoNotOptimize(layer.polygons().size());
    }
}

#define M27_VIEW_BENCH(fn, view)                                                                   \
    BENCHMARK_CAPTURE(fn, view, View::view)->Unit(benchmark::kMillisecond)->UseRealTime()

M27_VIEW_BENCH(BM_CachedDraw, Dense20000);
M27_VIEW_BENCH(BM_CachedDrawShown, Dense20000);
M27_VIEW_BENCH(BM_FirstDraw, Dense20000);
M27_VIEW_BENCH(BM_StraightforwardDraw, Dense20000);
M27_VIEW_BENCH(BM_Floor, Dense20000);
M27_VIEW_BENCH(BM_FloorDistinct, Dense20000);
M27_VIEW_BENCH(BM_CachedDraw, Tokyo200000);
M27_VIEW_BENCH(BM_CachedDrawShown, Tokyo200000);
M27_VIEW_BENCH(BM_FirstDraw, Tokyo200000);
M27_VIEW_BENCH(BM_StraightforwardDraw, Tokyo200000);
M27_VIEW_BENCH(BM_Floor, Tokyo200000);
M27_VIEW_BENCH(BM_FloorDistinct, Tokyo200000);
M27_VIEW_BENCH(BM_CachedRankDraw, Tokyo200000);
BENCHMARK(BM_RankValuesRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CachedDrawMarkersOff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CachedDrawMarkersOn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MarkerPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CachedDrawPolygonsOff)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CachedDrawPolygonsOn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CachedDrawPolygonsAndNamesOn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PolygonsRead)->Unit(benchmark::kMillisecond)->UseRealTime();
M27_VIEW_BENCH(BM_CachedDraw, Japan12M);
M27_VIEW_BENCH(BM_FirstDraw, Japan12M);
M27_VIEW_BENCH(BM_StraightforwardDraw, Japan12M);
M27_VIEW_BENCH(BM_Floor, Japan12M);
M27_VIEW_BENCH(BM_FloorDistinct, Japan12M);
M27_VIEW_BENCH(BM_CachedDraw, JapanAllGroups);
M27_VIEW_BENCH(BM_FirstDraw, JapanAllGroups);
M27_VIEW_BENCH(BM_Floor, JapanAllGroups);
M27_VIEW_BENCH(BM_FloorDistinct, JapanAllGroups);
BENCHMARK(BM_PickAfterWidestDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickIndexBuildAfterWidestDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeakMemoryAllCached)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
