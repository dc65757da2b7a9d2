// The filter grid with 50,000 rows of an event list: filling the grid and its view, the automatic
// column widths, sorting by an amount and by a date, the plain collator-key sort they are measured
// against, and a filter.
#include "bench_books.h"
#include "core/grid/grid.h"
#include "core/grid/sortkeys.h"
#include "core/text/numbers.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"

#include <QApplication>
#include <QCollatorSortKey>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>

namespace {

using chronik::grid::Grid;
using chronik::ui::FilterGrid;

QLocale german() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// A widget application for the view; the benchmark main creates none.
bool ensureGuiApp() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "chronik_bench";
        static char* argv[] = {name, nullptr};
        // Kept to the end of the process: destroying it among the static destructors would
        // outlive parts of Qt it needs.
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

const QStringList kTitles{"Rubrik", "Ereignis", "Wo", "Wann", "Ausgaben", "Einnahmen", "Termin", "Vorlauf"};

// Rows as an event list shows them: category, name, place, date, expense, income, reminder, lead.
const std::vector<QStringList>& eventRows(int n) {
    static std::vector<QStringList> rows;
    if (static_cast<int>(rows.size()) == n) {
        return rows;
    }
    const QStringList rubriken{"Haus",   "Auto",    "Gehalt", "Versicherung", "Urlaub", "Gesundheit",
                               "Garten", "Steuern", "Kinder", "Geschenke",    "Bank",   "Freizeit"};
    const QStringList names{"Miete",
                            "T\u00DCV",
                            "Lohn",
                            "Haftpflicht",
                            "Flug",
                            "Zahnarzt",
                            "Rasen m\u00E4hen",
                            "Einkommensteuer",
                            "Schulgeld",
                            "Geburtstag",
                            "Kontof\u00FChrung",
                            "Kino",
                            "\u00D6lwechsel"};
    const QStringList orte{
        "Berlin",          "Hamburg", "M\u00FCnchen", "K\u00F6ln", "Frankfurt am Main", "Stuttgart",
        "D\u00FCsseldorf", "Leipzig", "Berlin-Mitte", "Bonn",      "N\u00FCrnberg"};
    QRandomGenerator rng(20240305);
    const QLocale de = german();
    rows.clear();
    rows.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QDate d = QDate(2000, 1, 1).addDays(rng.bounded(9000));
        const bool income = rng.bounded(5) == 0;
        const double amount = rng.bounded(250000) / 100.0;
        const QString termin = rng.bounded(3) == 0
                                   ? d.addDays(rng.bounded(60)).toString(QStringLiteral("dd.MM.yyyy"))
                                   : QStringLiteral("  .  .    ");
        rows.push_back(QStringList{
            rubriken.at(rng.bounded(rubriken.size())),
            names.at(rng.bounded(names.size())) + QStringLiteral(" ") + QString::number(rng.bounded(400)),
            orte.at(rng.bounded(orte.size())),
            d.toString(QStringLiteral("dd.MM.yyyy")),
            chronik::text::formatMoney(income ? 0.0 : -amount, de),
            chronik::text::formatMoney(income ? amount : 0.0, de),
            termin,
            QString::number(rng.bounded(15)),
        });
    }
    return rows;
}

void fill(Grid& g, const std::vector<QStringList>& rows) {
    g.beginUpdate();
    g.setColCount(static_cast<int>(kTitles.size()));
    g.setRowCount(static_cast<int>(rows.size()) + 1);
    g.setFixedCols(0);
    g.setRowCells(0, kTitles);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Own copies, as a window formats every text anew.
        QStringList cells;
        cells.reserve(rows[r].size());
        for (const QString& t : rows[r]) {
            cells.append(QString(t.constData(), t.size()));
        }
        g.setRowCells(static_cast<int>(r) + 1, cells);
    }
    g.colInfoC(3).typ = QLatin1Char('D');
    g.colInfoC(4).typ = QLatin1Char('C');
    g.colInfoC(5).typ = QLatin1Char('C');
    g.colInfoC(6).typ = QLatin1Char('D');
    g.colInfoC(7).typ = QLatin1Char('I');
    g.endUpdate();
}

std::unique_ptr<FilterGrid> makeView() {
    auto v = std::make_unique<FilterGrid>(german(), QCollator(german()));
    v->resize(900, 600);
    return v;
}

void BM_Grid_Fill(benchmark::State& state) {
    if (!ensureGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    const auto& rows = eventRows(static_cast<int>(state.range(0)));
    // Memory of the cells: resident growth of one filled grid with its view, peak included.
    // Measured on the first run only: later runs reuse the heap the first one freed.
    static double growthMb = -1;
    if (growthMb < 0) {
        std::unique_ptr<FilterGrid> v;
        growthMb = chronik::bench::peakRssGrowthMb([&] {
            v = makeView();
            fill(v->grid(), rows);
        });
    }
    for (auto _ : state) {
        auto v = makeView();
        fill(v->grid(), rows);
        benchmark::DoNotOptimize(v->gridModel()->rowCount());
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MB"] = growthMb;
}
BENCHMARK(BM_Grid_Fill)->Arg(50000)->Unit(benchmark::kMillisecond);

// The automatic column widths of a filled view: every cell measured in its column's font.
void BM_Grid_AutoWidths(benchmark::State& state) {
    if (!ensureGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    const auto& rows = eventRows(static_cast<int>(state.range(0)));
    int total = 0;
    for (auto _ : state) {
        // A new view each time: the widths of a list shown for the first time.
        state.PauseTiming();
        auto v = makeView();
        fill(v->grid(), rows);
        state.ResumeTiming();
        total = v->colSetMaxWidths(false, false, true);
        state.PauseTiming();
        v.reset();
        state.ResumeTiming();
    }
    state.counters["total_width"] = total;
}
BENCHMARK(BM_Grid_AutoWidths)->Arg(50000)->Unit(benchmark::kMillisecond);

void sortBench(benchmark::State& state, const QString& col) {
    if (!ensureGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    const auto& rows = eventRows(static_cast<int>(state.range(0)));
    auto v = makeView();
    for (auto _ : state) {
        state.PauseTiming();
        fill(v->grid(), rows);
        state.ResumeTiming();
        v->grid().sortiere(col, true, 0, true);
    }
}

void BM_Grid_SortCurrency(benchmark::State& state) {
    sortBench(state, QStringLiteral("4;"));
}
BENCHMARK(BM_Grid_SortCurrency)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Grid_SortDate(benchmark::State& state) {
    sortBench(state, QStringLiteral("3;"));
}
BENCHMARK(BM_Grid_SortDate)->Arg(50000)->Unit(benchmark::kMillisecond);

// The yardstick: a stable sort of the same rows by precomputed collator keys of their work lines.
void BM_Grid_KeysStableSort(benchmark::State& state) {
    const auto& rows = eventRows(static_cast<int>(state.range(0)));
    const QLocale de = german();
    QCollator coll(de);
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString line =
            chronik::grid::workLine(chronik::grid::sortKey(QLatin1Char('C'), rows[i].at(4), de),
                                    static_cast<int>(i) + 1) +
            rows[i].join(QLatin1Char('\n'));
        keys.push_back(coll.sortKey(line));
    }
    std::vector<int> order(rows.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_Grid_KeysStableSort)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Grid_Filter(benchmark::State& state) {
    if (!ensureGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    const auto& rows = eventRows(static_cast<int>(state.range(0)));
    auto v = makeView();
    fill(v->grid(), rows);
    v->grid().setFilterEd(true);
    int shown = 0;
    for (auto _ : state) {
        v->grid().setFilter(QStringLiteral("Ausgaben<=-100;Wo~Berlin"));
        shown = v->grid().rowCount();
        v->grid().setFilter(QString());
    }
    state.counters["rows_shown"] = shown;
}
BENCHMARK(BM_Grid_Filter)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace
