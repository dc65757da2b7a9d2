// Opening "Erfassen" on a large book: the book summary and the pick lists, on a book whose every
// event has its own name and place (the case where the lists grow with the book).
#include "bench_books.h"
#include "core/events/picklists.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace chronik::bench {
namespace {

// benchEvent already numbers the event names but repeats its places after 300 events, so only Wo
// is replaced here; the 40 values of Rubrik stay as they are.
class DistinctBook {
public:
    // The library may call a benchmark function several times while it looks for an iteration
    // count. The static map writes the book once per size and keeps it until the program ends,
    // when the destructor removes the folder.
    static DistinctBook& get(int records) {
        static std::map<int, std::unique_ptr<DistinctBook>> books;
        auto& b = books[records];
        if (!b) {
            b = std::make_unique<DistinctBook>(records);
        }
        return *b;
    }
    explicit DistinctBook(int records) {
        const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
        const QString base = env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
        dir_ = base + QStringLiteral("/chronik-bench-distinct-%1").arg(records);
        // Clears what an interrupted earlier run may have left behind.
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
        folder_ = storage::DataFolder(dir_);
        writeBenchBook(dir_ + QStringLiteral("/Bench.was"), records, [](int i) {
            storage::EventRecord e = benchEvent(i);
            e.Wo = QStringLiteral("Ort %1").arg(i);
            return e;
        });
    }
    ~DistinctBook() { QDir(dir_).removeRecursively(); }
    const storage::DataFolder& folder() const { return folder_; }
    QString path() const { return dir_ + QStringLiteral("/Bench.was"); }

private:
    QString dir_;
    storage::DataFolder folder_;
};

// Opening "Erfassen" again on an unchanged book: the summary and the pick lists are kept by the
// book's path and file identity, so the open reads nothing.
void BM_Capture_Open(benchmark::State& state) {
    DistinctBook& b = DistinctBook::get(int(state.range(0)));
    const QString book = QStringLiteral("Bench");
    events::EventPickLists lists(QLocale(QLocale::German, QLocale::Germany));
    storage::BookSummaryKeeper keeper;
    storage::BookSummary summary;
    // The first open reads the book.
    summary = keeper.read(b.folder(), book, summary);
    lists.fill(b.folder(), book);
    PairedWithRead paired(b.path());
    for (auto _ : state) {
        paired.run(state, [&] {
            summary = keeper.read(b.folder(), book, summary);
            lists.fill(b.folder(), book);
        });
    }
    benchmark::DoNotOptimize(lists.capture.ereignisse.size());
    paired.report(state);
}

// The open after the book changed from outside (its file touched: a new change time): everything is
// read again.
void BM_Capture_OpenAfterChange(benchmark::State& state) {
    DistinctBook& b = DistinctBook::get(int(state.range(0)));
    const QString book = QStringLiteral("Bench");
    events::EventPickLists lists(QLocale(QLocale::German, QLocale::Germany));
    storage::BookSummaryKeeper keeper;
    storage::BookSummary summary = keeper.read(b.folder(), book, storage::BookSummary());
    lists.fill(b.folder(), book);
    PairedWithRead paired(b.path());
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile f(b.path());
            f.open(QIODevice::ReadWrite);
            f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        }
        state.ResumeTiming();
        paired.run(state, [&] {
            summary = keeper.read(b.folder(), book, summary);
            lists.fill(b.folder(), book);
        });
    }
    benchmark::DoNotOptimize(lists.capture.ereignisse.size());
    paired.report(state);
}

} // namespace

// A fixed count: each timed open is paired with an untimed whole read of tens of milliseconds, which
// the library's own choice of count (by the timed part alone) would repeat tens of thousands of times.
BENCHMARK(BM_Capture_Open)->Arg(20000)->UseRealTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Capture_OpenAfterChange)
    ->Arg(20000)
    ->UseRealTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace chronik::bench
