// Opening "Erfassen" on a large book: the book summary and the pick lists, on a book whose every
// event has its own name and place (the case where the lists grow with the book).
#include "bench_books.h"
#include "core/events/picklists.h"

#include <QLocale>

namespace chronik::bench {
namespace {

class DistinctBook {
public:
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

// One whole read of the file in 1 MB pieces: what the book's bytes cost to fetch.
double wholeReadMs(const QString& path) {
    static constexpr qint64 kPiece = 1 << 20;
    QByteArray buf(kPiece, Qt::Uninitialized);
    const auto t0 = std::chrono::steady_clock::now();
    QFile in(path);
    qint64 total = 0;
    if (in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qint64 n;
        while ((n = in.read(buf.data(), kPiece)) > 0) {
            total += n;
        }
    }
    benchmark::DoNotOptimize(total);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_Capture_Open(benchmark::State& state) {
    DistinctBook& b = DistinctBook::get(int(state.range(0)));
    const QString book = QStringLiteral("Bench");
    events::EventPickLists lists(QLocale(QLocale::German, QLocale::Germany));
    storage::BookSummary summary;
    std::vector<double> works, reads;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        summary = storage::buch_einlesen(b.folder(), book, summary);
        lists.fill(b.folder(), book);
        works.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        reads.push_back(wholeReadMs(b.path()));
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(lists.capture.ereignisse.size());
    state.counters["read_same_book_ms"] = median(reads);
    state.counters["work_ms"] = median(works);
    state.counters["work_per_read"] = median(works) / median(reads);
}

} // namespace

BENCHMARK(BM_Capture_Open)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace chronik::bench
