// The category chooser, an exact category search and the totals of every category on the book of
// 20,000 events, each against one whole read of the same book.
#include "bench_books.h"
#include "core/events/categorychoice.h"
#include "core/events/eventlist.h"
#include "core/events/totals.h"
#include "ui/widgets/filtergrid.h"

#include <QApplication>
#include <QCollator>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

using namespace chronik;

namespace {

QLocale german() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// Gives true only if the running application is a QApplication. One is created when there is none
// yet; if a plain QCoreApplication already exists, the cast gives null and the caller has to skip.
bool haveGuiApp() {
    if (!QCoreApplication::instance()) {
        // A platform set from outside wins; otherwise the run needs no display. This has to come
        // before the QApplication is constructed, which reads the variable.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static rather than locals.
        static int argc = 1;
        static char name[] = "chronik_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // kept to the end of the process
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

// The result size is kept outside the loop, so the counter shows the number of the last iteration.
void BM_Chooser_Categories(benchmark::State& state) {
    bench::BenchBook& book = bench::BenchBook::get(int(state.range(0)));
    bench::PairedWithRead paired(book.path());
    qsizetype n = 0;
    for (auto _ : state) {
        paired.run(state, [&] {
            n = events::chooserCategories(book.folder(), book.book(), german()).categories.size();
        });
        benchmark::DoNotOptimize(n);
    }
    paired.report(state);
    state.counters["categories"] = double(n);
}

void BM_Search_Text(benchmark::State& state) {
    bench::BenchBook& book = bench::BenchBook::get(int(state.range(0)));
    events::ListFilter filter;
    filter.mode = events::ListMode::Search;
    filter.criterion.kind = events::SearchKind::Rubrik;
    filter.criterion.exact = true;
    filter.criterion.value = QStringLiteral("rubrik 7");
    bench::PairedWithRead paired(book.path());
    qsizetype rows = 0;
    for (auto _ : state) {
        paired.run(state, [&] {
            rows = events::collectListRows(book.folder(), book.book(), filter, german()).rows.size();
        });
        // Keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(rows);
    }
    paired.report(state);
    state.counters["rows"] = double(rows);
}

void BM_Totals_AllCategories(benchmark::State& state) {
    // SkipWithError does not leave the function, so the return must follow before a widget is
    // made.
    if (!haveGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    bench::BenchBook& book = bench::BenchBook::get(int(state.range(0)));
    events::TotalsCriteria criteria;
    criteria.period = events::TotalsPeriod::YearRange;
    criteria.yearFrom = QStringLiteral("1970");
    criteria.yearTo = QStringLiteral("2100");
    // The totals window keeps its grid for the run and fits the widths after each fill, as here;
    // the first fill also measures the width bounds of the grid's fonts (first_fill_ms).
    auto view = std::make_unique<ui::FilterGrid>(german(), QCollator(german()));
    view->grid().setColCount(events::kTotalsColumns);
    view->resize(1280, 800);
    // One lambda serves the first fill and the timed loop, so both do the same work: collect, move
    // the rows into the grid, apply the columns, fit the widths.
    const auto fill = [&] {
        events::TotalsContent c = events::collectTotals(book.folder(), book.book(), criteria, german());
        events::putTotalsRows(view->grid(), std::move(c.rows));
        grid::Grid& g = view->grid();
        events::applyListColumns(g, events::totalsColumns());
        g.colInfoSet(-1);
        view->colSetMaxWidths(false, false, true);
    };
    // The first fill runs before the paired loop and is timed by itself, so its one-off cost stays
    // out of the iterations.
    const auto f0 = std::chrono::steady_clock::now();
    fill();
    const double firstFillMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
    bench::PairedWithRead paired(book.path());
    int rows = 0;
    for (auto _ : state) {
        paired.run(state, fill);
        rows = view->grid().rowCount();
        benchmark::DoNotOptimize(rows);
    }
    paired.report(state);
    state.counters["first_fill_ms"] = firstFillMs;
    state.counters["rows"] = double(rows);
}

} // namespace

// The argument arrives as state.range(0) and selects the book. With UseRealTime, wall-clock time
// instead of CPU time decides how many iterations run.
BENCHMARK(BM_Chooser_Categories)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Search_Text)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Totals_AllCategories)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
