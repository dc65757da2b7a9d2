// The event list on a book of 20,000 events in a folder on disk (CHRONIK_BENCH_DIR or the system's
// temporary folder): the rows built and handed to the grid, and the "#" export of the rows shown,
// against the same bytes written in one write.
#include "bench_books.h"
#include "core/events/eventexport.h"
#include "core/events/eventlist.h"
#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"
#include "core/text/datetext.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace chronik;

namespace {

bool guiApp() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "chronik_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // kept to the end of the process
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QLocale german() {
    return QLocale(QLocale::German, QLocale::Germany);
}

using bench::BenchBook;

// Bytes of the heap in use (glibc), 0 elsewhere.
std::size_t heapInUse() {
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

std::unique_ptr<ui::FilterGrid> listGrid() {
    auto g = std::make_unique<ui::FilterGrid>(german(), QCollator(german()));
    g->grid().setColCount(events::kListColumns);
    g->resize(1280, 800);
    return g;
}

void fillWholeBook(ui::FilterGrid& view, const BenchBook& book) {
    events::ListContent c = events::collectListRows(book.folder(), book.book(), {}, german());
    events::putListRows(view.grid(), std::move(c.rows));
    // The widths as the list window fits them after filling.
    grid::Grid& g = view.grid();
    events::applyListColumns(g, events::listColumns());
    g.colInfoSet(-1);
    view.colSetMaxWidths(false, false, true);
}

void BM_EventList_FillWholeBook(benchmark::State& state) {
    if (!guiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    BenchBook& book = BenchBook::get(int(state.range(0)));
    // Memory of the list: the heap the filled grid holds, and the resident growth (peak included)
    // while one whole book is listed. Resident growth can stay small when freed pages are reused,
    // so the heap figure is the one to compare.
    double growthMb = 0;
    double heapMb = 0;
    {
        auto view = listGrid();
        growthMb = bench::peakRssGrowthMb([&] {
            const std::size_t heapBefore = heapInUse();
            fillWholeBook(*view, book);
            heapMb = double(heapInUse() - heapBefore) / (1024.0 * 1024.0);
        });
    }
    // The list window keeps its grid for the run, as here: the first fill also measures the
    // width bounds of the grid's fonts once (first_fill_ms), the later ones are timed.
    auto view = listGrid();
    const auto f0 = std::chrono::steady_clock::now();
    fillWholeBook(*view, book);
    const double firstFillMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
    bench::PairedWithRead paired(book.path());
    for (auto _ : state) {
        paired.run(state, [&] { fillWholeBook(*view, book); });
        benchmark::DoNotOptimize(view->gridModel()->rowCount());
    }
    paired.report(state);
    state.counters["first_fill_ms"] = firstFillMs;
    state.counters["list_rss_growth_MB"] = growthMb;
    state.counters["list_heap_MB"] = heapMb;
}

void BM_EventList_Export(benchmark::State& state) {
    if (!guiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    BenchBook& book = BenchBook::get(int(state.range(0)));
    auto view = listGrid();
    fillWholeBook(*view, book);
    const grid::Grid& g = view->grid();
    bench::PairedWithRead paired(book.path());
    for (auto _ : state) {
        storage::IoResult r = storage::IoResult::success();
        paired.run(state, [&] {
            r = events::writeExport(
                book.fileBeside(QStringLiteral("liste.csv")), g.rowCount() - 1,
                [&](qsizetype row, int c) -> const QString& { return g.cell(c, 1 + static_cast<int>(row)); });
        });
        if (!r) {
            state.SkipWithError("export failed");
            break;
        }
    }
    paired.report(state);
    state.counters["bytes"] = double(QFileInfo(book.fileBeside(QStringLiteral("liste.csv"))).size());
}

// The reference: the same bytes written in one write, through the same crash-safe replacement.
void BM_EventList_ExportOneWrite(benchmark::State& state) {
    if (!guiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    BenchBook& book = BenchBook::get(int(state.range(0)));
    auto view = listGrid();
    fillWholeBook(*view, book);
    const grid::Grid& g = view->grid();
    const QByteArray data = events::exportBytes(g.rowCount() - 1, [&](qsizetype r, int c) -> const QString& {
        return g.cell(c, 1 + static_cast<int>(r));
    });
    for (auto _ : state) {
        if (!storage::writeWholeFile(book.fileBeside(QStringLiteral("liste.csv")), data)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.counters["bytes"] = double(data.size());
}

} // namespace

BENCHMARK(BM_EventList_FillWholeBook)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventList_Export)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventList_ExportOneWrite)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
