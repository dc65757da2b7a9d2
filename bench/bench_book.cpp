// Event book storage on a book of 20,000 events (about 211 MB) in a folder on disk: the folder named
// by CHRONIK_BENCH_DIR, or the system's temporary folder. The book is written once per run.
#include "bench_books.h"
#include "core/storage/eventbook.h"
#include "core/text/datetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace chronik::storage;

namespace {

EventRecord benchEvent(int i) {
    EventRecord e;
    e.Ereignis = QStringLiteral("Ereignis %1").arg(i);
    e.Rubrik = QStringLiteral("Rubrik %1").arg(i % 40);
    e.Wo = QStringLiteral("Ort %1").arg(i % 300);
    e.Ausgaben = (i % 3) ? 0.0 : 12.34 * (i % 100);
    e.Einnahmen = (i % 3) ? 5.5 * (i % 50) : 0.0;
    e.Termin = (i % 10) ? QStringLiteral("  .  .    ") : QStringLiteral("01.01.2030");
    // One event per day from 1970 on: every date is unique, so a changed record keeps its place.
    e.Wann = chronik::text::formatDate(QDate(1970, 1, 1).addDays(i));
    e.Vorlauf = i % 14;
    e.Beschreibung = QString(100 + i % 900, QChar('a' + i % 26));
    return e;
}

class BenchBook {
  public:
    static BenchBook& get(int records) {
        static std::map<int, std::unique_ptr<BenchBook>> books;
        auto& b = books[records];
        if (!b) {
            b = std::make_unique<BenchBook>(records);
        }
        return b->restore();
    }

    explicit BenchBook(int records) : records_(records) {
        const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
        const QString base = env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
        dir_ = base + QStringLiteral("/chronik-bench-book-%1").arg(records);
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
        folder_ = DataFolder(dir_);
        chronik::bench::writeBenchBook(path(), records, benchEvent);
    }
    ~BenchBook() {
        QDir(dir_).removeRecursively();
    }

    const DataFolder& folder() const {
        return folder_;
    }
    QString book() const {
        return QStringLiteral("Bench");
    }
    QString path() const {
        return dir_ + QStringLiteral("/Bench.was");
    }
    qint64 size() const {
        return qint64(records_) * EventRecord::kSize;
    }
    int records() const {
        return records_;
    }

    // Checks that the previous benchmark left the book as it was.
    BenchBook& restore() {
        if (QFileInfo(path()).size() != size()) {
            qFatal("the benchmark book was not restored");
        }
        return *this;
    }

  private:
    int records_;
    QString dir_;
    DataFolder folder_;
};

void fail(benchmark::State& state, const IoResult& r) {
    state.SkipWithError(r.reason().toStdString().c_str());
}

// The program's steady state: the previous write of the book left its dates in the cache.
void BM_Book_Append(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    const EventRecord last = benchEvent(b.records() + 5000);
    // One write of the book first, as the program would have done before.
    if (!ereignis_einfuegen(b.folder(), b.book(), last) ||
        !ereignis_loeschen(b.folder(), b.book(), b.records() + 1)) {
        state.SkipWithError("cannot prepare the book");
        return;
    }
    for (auto _ : state) {
        const IoResult r = ereignis_einfuegen(b.folder(), b.book(), last);
        state.PauseTiming();
        const IoResult back = ereignis_loeschen(b.folder(), b.book(), b.records() + 1);
        state.ResumeTiming();
        if (!r || !back) {
            fail(state, r ? back : r);
            break;
        }
    }
}

// The first append after the book was changed by someone else: all 20,000 dates are read.
void BM_Book_AppendUncached(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    const EventRecord last = benchEvent(b.records() + 5000);
    for (auto _ : state) {
        const IoResult r = ereignis_einfuegen(b.folder(), b.book(), last);
        state.PauseTiming();
        QFile::resize(b.path(), b.size());
        state.ResumeTiming();
        if (!r) {
            fail(state, r);
            break;
        }
    }
}

void BM_Book_InsertFront(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    EventRecord first = benchEvent(0);
    first.Wann = QStringLiteral("01.01.1960");
    for (auto _ : state) {
        const IoResult r = ereignis_einfuegen(b.folder(), b.book(), first);
        state.PauseTiming();
        const IoResult back = ereignis_loeschen(b.folder(), b.book(), 1);
        state.ResumeTiming();
        if (!r || !back) {
            fail(state, r ? back : r);
            break;
        }
    }
}

void BM_Book_DeleteFirst(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    EventRecord first;
    if (!ereignis_lesen(b.folder(), b.book(), 1, first)) {
        state.SkipWithError("cannot read record 1");
        return;
    }
    for (auto _ : state) {
        const IoResult r = ereignis_loeschen(b.folder(), b.book(), 1);
        state.PauseTiming();
        const IoResult back = ereignis_einfuegen(b.folder(), b.book(), first);
        state.ResumeTiming();
        if (!r || !back) {
            fail(state, r ? back : r);
            break;
        }
    }
}

void BM_Book_Change(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    const qint64 n = b.records() / 2;
    EventRecord rec;
    if (!ereignis_lesen(b.folder(), b.book(), n, rec)) {
        state.SkipWithError("cannot read the record");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        rec.Ereignis = QStringLiteral("geändert %1").arg(++round);
        qint64 number = 0;
        const IoResult r = ereignis_aendern(b.folder(), b.book(), n, rec, &number);
        if (!r || number != n) {
            fail(state, r ? IoResult::failure(QStringLiteral("record moved")) : r);
            break;
        }
    }
}

void BM_Book_CopyFile(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    const QString copy = b.path() + QStringLiteral(".copy");
    std::vector<char> buf(4 << 20);
    for (auto _ : state) {
        QFile in(b.path());
        QFile out(copy);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            state.SkipWithError("cannot copy");
            break;
        }
        qint64 n;
        while ((n = in.read(buf.data(), qint64(buf.size()))) > 0) {
            out.write(buf.data(), n);
        }
#ifdef Q_OS_UNIX
        ::fsync(out.handle());
#endif
        out.close();
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
}

void BM_Book_ScanLeading(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    bool whole = true;
    const auto scan = [&] {
        EventBookReader reader(b.folder(), b.book());
        reader.open();
        EventLeading head;
        double sum = 0;
        while (reader.nextLeading(head)) {
            sum += head.Ausgaben;
        }
        benchmark::DoNotOptimize(sum);
        whole = reader.number() == b.records();
    };
    // The memory of a scan does not grow with the book: at most one mapped window of it.
    state.counters["peak_rss_growth_MB"] = chronik::bench::peakRssGrowthMb(scan);
    for (auto _ : state) {
        scan();
        if (!whole) {
            state.SkipWithError("short read");
            break;
        }
    }
}

void BM_Book_ReadWhole(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    std::vector<char> buf(1 << 20);
    for (auto _ : state) {
        QFile in(b.path());
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            state.SkipWithError("cannot read");
            break;
        }
        qint64 total = 0, n;
        while ((n = in.read(buf.data(), qint64(buf.size()))) > 0) {
            total += n;
        }
        benchmark::DoNotOptimize(total);
    }
}

// All records with their descriptions, decoded: what a view that needs the descriptions pays.
void BM_Book_ReadRecords(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    for (auto _ : state) {
        EventBookReader reader(b.folder(), b.book());
        reader.open();
        EventRecord rec;
        qint64 chars = 0;
        while (reader.next(rec)) {
            chars += rec.Beschreibung.size();
        }
        benchmark::DoNotOptimize(chars);
    }
}

} // namespace

// The writing benchmarks flush 211 MB to disk per iteration: a few iterations, real time.
BENCHMARK(BM_Book_Append)->Arg(20000)->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_AppendUncached)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_InsertFront)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_DeleteFirst)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_Change)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_CopyFile)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_ScanLeading)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_ReadWhole)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_ReadRecords)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
