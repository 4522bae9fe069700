// The tool bar's search box on the generated national sample: the time from a
// typed text to its drop-down of matches, for each kind of text a user types.
#include "data/table_store.h"
#include "search/search_box.h"

#include <QCoreApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace m27;

TableStore& benchStore() {
    static std::unique_ptr<TableStore> store = [] {
        auto s = std::make_unique<TableStore>();
        const QDir root(qEnvironmentVariable("M27_BENCH_ROOT"));
        const StoreOpenResult opened = s->open(root.filePath(QStringLiteral("H27Data")),
                                               root.filePath(QStringLiteral("Bin/TBData")));
        if (!opened.ok) {
            std::fprintf(stderr, "set M27_BENCH_ROOT to an installed national sample (%s)\n",
                         qPrintable(opened.error));
            std::exit(1);
        }
        return s;
    }();
    return *store;
}

// A typed text: the first digits of a section number, a whole number in its
// written form, a unit number, a mesh code, part of a name.
const char* const kTexts[] = {"0130", "01-3-0500-0010", "0100030001", "533946", "市", "SA"};

void BM_SearchBoxSuggestions(benchmark::State& state) {
    TableStore& store = benchStore();
    const QString typed = QString::fromUtf8(kTexts[state.range(0)]);
    size_t found = 0;
    for (auto _ : state) {
        found = searchSuggestions(store, typed).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(typed.toStdString());
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_SearchBoxSuggestions)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
