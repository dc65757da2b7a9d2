// The bank statement import into a large book: 1,000 transactions spread over the book's dates,
// duplicates looked up, categories found, and the ticked ones inserted in one rewrite. work_per_read
// compares that with one whole read of the same book (target: at most 3).
#include "bench_books.h"
#include "import/statementimport.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using chronik::bench::PairedWithRead;

void BM_Import_Merge(benchmark::State& state) {
    using namespace chronik;
    const int records = int(state.range(0));
    const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
    const QString dir = (env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env)) +
                        QStringLiteral("/chronik-bench-import-%1").arg(records);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const storage::DataFolder folder(dir);
    const QString path = dir + QStringLiteral("/Bench.was");

    // Every 20th day of the book gets a transaction; every tenth of them is already in the book.
    import::Statement statement;
    for (int k = 0; k < 1000; ++k) {
        const int i = (k * records) / 1000;
        const storage::EventRecord e = chronik::bench::benchEvent(i);
        import::Transaction t;
        t.bookingDate = QDate(1970, 1, 1).addDays(i);
        t.cents = (k % 10 == 0)
                      ? (e.Ausgaben != 0 ? -std::llround(e.Ausgaben * 100) : std::llround(e.Einnahmen * 100))
                      : -(1000 + k);
        t.currency = QStringLiteral("EUR");
        t.name = QStringLiteral("Gegenseite %1").arg(k % 50);
        t.purpose = {QStringLiteral("Verwendungszweck %1").arg(k)};
        t.iban = QStringLiteral("DE02120300000000202051");
        statement.transactions.append(t);
    }
    const QLocale locale(QLocale::German, QLocale::Germany);
    PairedWithRead paired(path);
    int imported = 0;
    std::vector<double> prepares;
    for (auto _ : state) {
        state.PauseTiming();
        chronik::bench::writeBenchBook(path, records, chronik::bench::benchEvent);
        state.ResumeTiming();
        paired.run(state, [&] {
            const auto p0 = std::chrono::steady_clock::now();
            const import::Preparation prep =
                import::prepareImport(folder, QStringLiteral("Bench"), statement, import::PlaceChoice::Empty,
                                      2, QStringLiteral("EUR"), locale);
            prepares.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p0).count());
            int refused = 0;
            if (!import::importRows(folder, QStringLiteral("Bench"), prep.rows, nullptr, &imported,
                                    &refused)) {
                state.SkipWithError("the import failed");
            }
        });
    }
    paired.report(state);
    // The reading part (history, duplicates, categories); the rest is the one rewrite.
    std::sort(prepares.begin(), prepares.end());
    state.counters["prepare_ms"] = prepares.empty() ? 0.0 : prepares[prepares.size() / 2];
    state.counters["imported"] = imported;
    QDir(dir).removeRecursively();
}

} // namespace

BENCHMARK(BM_Import_Merge)->Arg(20000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
