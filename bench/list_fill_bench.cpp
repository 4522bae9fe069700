// Filling the route list and the section list from the generated national
// sample: the whole route list (every route, as the list opens without a
// filter), the route list window filled and scrolled to its end, the section
// list of the route with most sections with the sample's chosen item columns,
// and the box of that route that a double-click fits into the view.
#include "core/parameter_file.h"
#include "data/section_location.h"
#include "data/table_store.h"
#include "views/route_list.h"
#include "views/route_list_window.h"
#include "views/section_list.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace m27;

// One sample shared by the benchmarks below. benchData() opens the store, loads the parameters and
// picks the route on its first call; each benchmark fetches it ahead of its timing loop, so none
// of that setup is measured.
struct ListBenchData {
    TableStore store;
    ParameterTable parameters;
    qint32 prefecture = 0; // the route with most sections
    qint32 roadKind = 0;
    qint32 route = 0;
    int sections = 0;
};

// The static is initialised by the first call alone, so the sample is opened only once a benchmark
// body really runs. A failed open or query ends the process with status 1, so callers always get a
// filled object.
ListBenchData& benchData() {
    static std::unique_ptr<ListBenchData> data = [] {
        auto d = std::make_unique<ListBenchData>();
        const QString root = qEnvironmentVariable("M27_BENCH_ROOT");
        const QDir dir(root);
        const StoreOpenResult opened = d->store.open(dir.filePath(QStringLiteral("H27Data")),
                                                     dir.filePath(QStringLiteral("Bin/TBData")));
        if (!opened.ok) {
            std::fprintf(stderr, "set M27_BENCH_ROOT to an installed national sample (%s)\n",
                         qPrintable(opened.error));
            std::exit(1);
        }
        loadParameterFile(d->parameters, dir.filePath(QStringLiteral("Bin/MIRELO27_P1.dat")));
        // ORDER BY 4 sorts on the fourth result column, the COUNT(*). A route number found in two
        // prefectures forms two groups: with counts of 90 and 40, the row with 90 comes back.
        // Among equal counts, which one comes first is left open.
        const QueryResult largest =
            d->store.query(TableDatabase::DataFolder,
                           QStringLiteral("SELECT PREF, DR_CD, RSN_NO, COUNT(*) FROM CMH27SERCH "
                                          "GROUP BY PREF, DR_CD, RSN_NO ORDER BY 4 DESC LIMIT 1"));
        // An empty table still gives a successful query, and front() on no rows would be
        // undefined.
        if (!largest.ok || largest.rows.empty())
            std::exit(1);
        const TableRow& row = largest.rows.front();
        d->prefecture = qint32(row.integer(0));
        d->roadKind = qint32(row.integer(1));
        d->route = qint32(row.integer(2));
        d->sections = int(row.integer(3));
        return d;
    }();
    return *data;
}

void BM_RouteListAllRoutes(benchmark::State& state) {
    ListBenchData& d = benchData();
    size_t rows = 0;
    for (auto _ : state) {
        rows = routeRows(d.store, {}).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_RouteListAllRoutes)->Unit(benchmark::kMillisecond);

void BM_RouteListWindowFilledAndScrolled(benchmark::State& state) {
    ListBenchData& d = benchData();
    RouteListWindow window;
    window.setStore(&d.store);
    window.setChoices({QStringLiteral("00 全て")}, {QStringLiteral("0:全て")});
    window.show();
    // The same window is refilled each time, so its construction and first show stay out of the
    // figure. No event loop runs here; processEvents() delivers the pending layout and paint
    // events inside the timed iteration.
    for (auto _ : state) {
        window.startUp();
        window.grid().scrollToBottom();
        QApplication::processEvents();
    }
    state.counters["rows"] = double(window.model().rowCount());
}
BENCHMARK(BM_RouteListWindowFilledAndScrolled)->Unit(benchmark::kMillisecond);

void BM_SectionListLargestRoute(benchmark::State& state) {
    ListBenchData& d = benchData();
    // Worked out once, so the loop times the reading of rows and not the column layout.
    const QVector<SectionListColumnItem> columns = sectionListLayout(d.parameters);
    size_t rows = 0;
    for (auto _ : state) {
        rows = sectionListRows(d.store, columns, d.prefecture, d.roadKind, d.route).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    state.counters["columns"] = double(columns.size());
}
BENCHMARK(BM_SectionListLargestRoute)->Unit(benchmark::kMillisecond);

void BM_RouteBoxLargestRoute(benchmark::State& state) {
    ListBenchData& d = benchData();
    for (auto _ : state)
        benchmark::DoNotOptimize(routeExtent(d.store, d.prefecture, d.roadKind, d.route));
    // Counted by the query in benchData(), not by routeExtent().
    state.counters["sections"] = double(d.sections);
}
BENCHMARK(BM_RouteBoxLargestRoute)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, whose constructor picks the platform plugin. A value already
    // set is kept, so the window can also be timed on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Takes the benchmark flags it knows out of argv; whatever is left counts as unrecognised and
    // ends the run with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
