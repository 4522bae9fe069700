// The section export over an installed national sample (M27_BENCH_ROOT):
// every basic section in layout 0 to CSV and to a GeoPackage, and in the same
// run the floor, the scan the export reads (the directory joined to the
// census table, every field read as text) without building or writing a line.
#include "core/parameter_file.h"
#include "data/table_store.h"
#include "export/section_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace m27;

// The rows the basic-section export reads, in its order.
const QString kScan = QStringLiteral("SELECT K.* FROM CMH27SERCH S JOIN CMH27KAS K "
                                     "ON K.A01 = S.SCT_NO ORDER BY S.PREF, S.DR_CD, "
                                     "S.RSN_NO, S.SCT_NO");

struct ExportBenchData {
    TableStore store;
    ParameterTable parameters;
    QTemporaryDir output;
};

ExportBenchData& benchData() {
    static std::unique_ptr<ExportBenchData> data = [] {
        auto d = std::make_unique<ExportBenchData>();
        const QDir dir(qEnvironmentVariable("M27_BENCH_ROOT"));
        const StoreOpenResult opened = d->store.open(dir.filePath(QStringLiteral("H27Data")),
                                                     dir.filePath(QStringLiteral("Bin/TBData")));
        if (!opened.ok) {
            std::fprintf(stderr, "set M27_BENCH_ROOT to an installed national sample (%s)\n",
                         qPrintable(opened.error));
            std::exit(1);
        }
        loadParameterFile(d->parameters, dir.filePath(QStringLiteral("Bin/MIRELO27_P1.dat")));
        // One scan first, so that every figure reads the tables from the
        // page cache.
        d->store.queryEach(TableDatabase::DataFolder, kScan, {},
                           [](const TableRow&) { return true; });
        return d;
    }();
    return *data;
}

void BM_ScanFloor(benchmark::State& state) {
    ExportBenchData& d = benchData();
    qint64 rows = 0;
    for (auto _ : state) {
        rows = 0;
        qint64 characters = 0;
        d.store.queryEach(TableDatabase::DataFolder, kScan, {}, [&](const TableRow& row) {
            for (int field = 0; field < row.fieldCount(); ++field)
                characters += row.text(field).size();
            ++rows;
            return true;
        });
        benchmark::DoNotOptimize(characters);
    }
    state.counters["rows"] = double(rows);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScanFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void exportTo(benchmark::State& state, const QString& fileName, bool alongRoads = false) {
    ExportBenchData& d = benchData();
    const QString path = d.output.filePath(fileName);
    ExportOptions options;
    if (alongRoads)
        options.roadShapeFolder =
            QDir(qEnvironmentVariable("M27_BENCH_ROOT")).filePath(QStringLiteral("DRMData"));
    qint64 rows = 0;
    for (auto _ : state) {
        const ExportResult result =
            exportSections(d.store, d.parameters, ExportRange{}, options, path);
        if (!result.written) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
        rows = result.counters.sections;
    }
    state.counters["rows"] = double(rows);
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}

void BM_ExportBasicSectionsCsv(benchmark::State& state) {
    exportTo(state, QStringLiteral("sections.csv"));
}
BENCHMARK(BM_ExportBasicSectionsCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportBasicSectionsGeoPackage(benchmark::State& state) {
    exportTo(state, QStringLiteral("sections.gpkg"));
}
BENCHMARK(BM_ExportBasicSectionsGeoPackage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with each link along its shape points, read from the road shape
// files of every mesh with a census section.
void BM_ExportBasicSectionsGeoPackageAlongRoads(benchmark::State& state) {
    exportTo(state, QStringLiteral("roads.gpkg"), true);
}
BENCHMARK(BM_ExportBasicSectionsGeoPackageAlongRoads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
