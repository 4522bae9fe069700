// Picking a census segment with a million segments in the link buffer: the
// index build after a draw, a click through the index (with and without the
// candidate list of a basic-section pick) and the linear scan it replaces.
//
// The buffer is made up like a wide view's: 40 x 30 second meshes walked
// south to north, west to east, a third of them sea without roads, the rest
// with about 1,200 segments each along random polylines; 60 % of the
// segments on census roads, 3 % recorded twice (links shared by sections).
#include "core/mesh_code.h"
#include "map/link_spatial_index.h"
#include "map/pick.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace m27;

constexpr int kMeshColumns = 40;
constexpr int kMeshRows = 30;
constexpr int kFirstLatCode = 50;
constexpr int kFirstLonCode = 35;

const LinkBuffer& millionSegments() {
    static const LinkBuffer buffer = [] {
        LinkBuffer b;
        b.setInitialLength(1'100'000);
        b.reset();
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> local(0, 10000);
        std::uniform_int_distribution<int> step(-120, 120);
        std::uniform_int_distribution<int> percent(0, 99);
        LinkRecord r;
        for (int row = 0; row < kMeshRows; ++row)
            for (int col = 0; col < kMeshColumns; ++col) {
                if (percent(rng) < 33)
                    continue; // sea
                const int lat = kFirstLatCode + row / 8, lon = kFirstLonCode + col / 8;
                r.meshCode.set(
                    QStringLiteral("%1%2%3%4").arg(lat).arg(lon).arg(row % 8).arg(col % 8));
                int x = local(rng), y = local(rng);
                for (int k = 0; k < 1250; ++k) {
                    const int p = percent(rng);
                    if (p < 3) {
                        b.append(r);
                        continue;
                    }
                    if (p < 8) {
                        x = local(rng);
                        y = local(rng);
                        r.sectionNo.set(percent(rng) < 60
                                            ? QStringLiteral("1330010%1").arg(k % 9000 + 1000)
                                            : QString());
                    }
                    const int x2 = std::clamp(x + step(rng), 0, 10000);
                    const int y2 = std::clamp(y + step(rng), 0, 10000);
                    r.localStartX = qint16(x);
                    r.localStartY = qint16(y);
                    r.localEndX = qint16(x2);
                    r.localEndY = qint16(y2);
                    b.append(r);
                    x = x2;
                    y = y2;
                }
            }
        return b;
    }();
    return buffer;
}

const LinkSpatialIndex& builtIndex() {
    static const LinkSpatialIndex index = [] {
        LinkSpatialIndex i;
        i.build(millionSegments());
        return i;
    }();
    return index;
}

// Clicks anywhere over the view, sea included.
std::vector<std::pair<double, double>> clicks(int count) {
    std::mt19937 rng(7);
    qint64 x0 = 0, y0 = 0;
    meshOrigin(QStringLiteral("%1%2%3%4").arg(kFirstLatCode).arg(kFirstLonCode).arg(0).arg(0), x0,
               y0);
    std::uniform_real_distribution<double> dx(0, kMeshColumns * 10000.0);
    std::uniform_real_distribution<double> dy(0, kMeshRows * 10000.0);
    std::vector<std::pair<double, double>> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(std::round(double(x0) + dx(rng)), std::round(double(y0) + dy(rng)));
    return out;
}

// The index of the main window is rebuilt after every draw, in the memory
// of the previous build.
void BM_IndexRebuild(benchmark::State& state) {
    const LinkBuffer& buffer = millionSegments();
    LinkSpatialIndex index;
    index.build(buffer);
    for (auto _ : state) {
        index.build(buffer);
        benchmark::DoNotOptimize(index.size());
    }
    state.counters["segments"] = buffer.count();
    state.counters["census"] = index.size();
}
BENCHMARK(BM_IndexRebuild)->Unit(benchmark::kMillisecond);

// The first build, memory taken from the system.
void BM_IndexFirstBuild(benchmark::State& state) {
    const LinkBuffer& buffer = millionSegments();
    for (auto _ : state) {
        LinkSpatialIndex index;
        index.build(buffer);
        benchmark::DoNotOptimize(index.size());
    }
}
BENCHMARK(BM_IndexFirstBuild)->Unit(benchmark::kMillisecond);

void BM_PickIndexed(benchmark::State& state) {
    const LinkSpatialIndex& index = builtIndex();
    const auto points = clicks(1000);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[k++ % points.size()];
        benchmark::DoNotOptimize(index.nearest(x, y));
    }
}
BENCHMARK(BM_PickIndexed)->Unit(benchmark::kMicrosecond);

// A whole pickSegment of a basic-section pick: nearest record and candidate
// list, from a pixel.
void BM_LinkSelectBasicSection(benchmark::State& state) {
    const LinkBuffer& buffer = millionSegments();
    const LinkSpatialIndex& index = builtIndex();
    const auto points = clicks(1000);
    ViewGeometry g;
    g.pixelsPerUnitX = g.pixelsPerUnitY =
        1.0; // one world unit per pixel, image placed on each click
    g.imageWidth = 2000;
    g.imageHeight = 2000;
    std::size_t k = 0;
    CurrentSection found;
    for (auto _ : state) {
        const auto& [x, y] = points[k++ % points.size()];
        g.originX = qint64(x) - 1000;
        g.originY = qint64(y) - 1000;
        benchmark::DoNotOptimize(pickSegment(index, buffer, g, QPoint(1000, 1000), 1, found));
    }
}
BENCHMARK(BM_LinkSelectBasicSection)->Unit(benchmark::kMicrosecond);

void BM_PickLinearScan(benchmark::State& state) {
    const LinkBuffer& buffer = millionSegments();
    const auto points = clicks(50);
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[k++ % points.size()];
        benchmark::DoNotOptimize(nearestCensusSegmentLinear(buffer, x, y));
    }
}
BENCHMARK(BM_PickLinearScan)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
