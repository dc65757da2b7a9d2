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

using chronik::bench::BenchBook;
using chronik::bench::benchEvent;

// SkipWithError only marks the run as failed and does not leave the benchmark loop, so callers
// break right after this call.
void fail(benchmark::State& state, const IoResult& r) {
    state.SkipWithError(r.reason().toStdString().c_str());
}

// The program's steady state: the previous write of the book left its dates in the program's
// BookDateIndex.
void BM_Book_Append(benchmark::State& state) {
    // get() ends the program if the book's size differs from records() * kSize, so each benchmark
    // here has to undo its insertions and deletions before the next one asks for the book.
    BenchBook& b = BenchBook::get(int(state.range(0)));
    // benchEvent gives each index its own day, so for 20,000 records this event is dated day
    // 25,000 while the book ends at day 19,999. It therefore lands behind all others, as record
    // records() + 1, which is the number the deletions below use.
    const EventRecord last = benchEvent(b.records() + 5000);
    BookDateIndex dates;
    // One write of the book first, as the program would have done before.
    if (!ereignis_einfuegen(b.folder(), b.book(), last, nullptr, &dates) ||
        !ereignis_loeschen(b.folder(), b.book(), b.records() + 1, &dates)) {
        state.SkipWithError("cannot prepare the book");
        return;
    }
    for (auto _ : state) {
        const IoResult r = ereignis_einfuegen(b.folder(), b.book(), last, nullptr, &dates);
        state.PauseTiming();
        // The deletion is untimed and gets the same date index as the insertion, so the index
        // follows the book back to its old state and the next append again finds its dates known.
        const IoResult back = ereignis_loeschen(b.folder(), b.book(), b.records() + 1, &dates);
        state.ResumeTiming();
        if (!r || !back) {
            // Reports the insertion's failure if there was one, otherwise that of the restoring
            // deletion.
            fail(state, r ? back : r);
            break;
        }
    }
}

// The first append after the book was changed by someone else: all 20,000 dates are read.
void BM_Book_AppendUncached(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    const EventRecord last = benchEvent(b.records() + 5000);
    BookDateIndex dates;
    for (auto _ : state) {
        const IoResult r = ereignis_einfuegen(b.folder(), b.book(), last, nullptr, &dates);
        state.PauseTiming();
        // The new event is the last record, so cutting the file to its old size removes it without
        // rewriting the book. The cut bypasses the date index, which then no longer matches the
        // file, and so the next append has to read the dates again. Deleting through the index
        // would turn this into BM_Book_Append.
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
    // The book starts on 01.01.1970, so this date puts the event at record 1 with all other
    // records behind it. The deletion of record 1 below relies on that place.
    first.Wann = QStringLiteral("01.01.1960");
    BookDateIndex dates;
    for (auto _ : state) {
        const IoResult r = ereignis_einfuegen(b.folder(), b.book(), first, nullptr, &dates);
        state.PauseTiming();
        const IoResult back = ereignis_loeschen(b.folder(), b.book(), 1, &dates);
        state.ResumeTiming();
        if (!r || !back) {
            fail(state, r ? back : r);
            break;
        }
    }
}

void BM_Book_DeleteFirst(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    // Kept so that each deletion can be undone. Its date is the earliest in the book, so inserting
    // it again makes it record 1 and the next iteration deletes the same event.
    EventRecord first;
    if (!ereignis_lesen(b.folder(), b.book(), 1, first)) {
        state.SkipWithError("cannot read record 1");
        return;
    }
    BookDateIndex dates;
    for (auto _ : state) {
        const IoResult r = ereignis_loeschen(b.folder(), b.book(), 1, &dates);
        state.PauseTiming();
        const IoResult back = ereignis_einfuegen(b.folder(), b.book(), first, nullptr, &dates);
        state.ResumeTiming();
        if (!r || !back) {
            fail(state, r ? back : r);
            break;
        }
    }
}

void BM_Book_Change(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    // Record numbers start at 1; with 20,000 records this is number 10,000, in the middle of the
    // book.
    const qint64 n = b.records() / 2;
    EventRecord rec;
    if (!ereignis_lesen(b.folder(), b.book(), n, rec)) {
        state.SkipWithError("cannot read the record");
        return;
    }
    int round = 0;
    BookDateIndex dates;
    for (auto _ : state) {
        // The running number makes the text differ in each iteration. The date stays as read, so
        // the record keeps its place. The altered text remains in the book afterwards: the size is
        // unchanged, so the check in BenchBook::get still passes.
        rec.Ereignis = QStringLiteral("geändert %1").arg(++round);
        qint64 number = 0;
        const IoResult r = ereignis_aendern(b.folder(), b.book(), n, rec, &number, &dates);
        // A successful change that reports another number means the record moved, which would be
        // different work from the one measured here, so it counts as a failure too.
        if (!r || number != n) {
            fail(state, r ? IoResult::failure(QStringLiteral("record moved")) : r);
            break;
        }
    }
}

// The yardstick for the writing benchmarks: the same bytes copied in 4 MB pieces with no record
// handling. The flush and the close are timed, the removal of the copy is not.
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
        // The last piece is usually shorter than the buffer, so n bytes are written and not the
        // buffer's size. Both the end of the file (0) and a read error (-1) end the loop.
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
    // Set anew by each scan, so the loop below can stop at the first one that did not reach the
    // last record.
    bool whole = true;
    const auto scan = [&] {
        EventBookReader reader(b.folder(), b.book());
        reader.open();
        EventLeading head;
        double sum = 0;
        while (reader.nextLeading(head)) {
            sum += head.Ausgaben;
        }
        // Using the sum keeps the compiler from dropping the work of the loop.
        benchmark::DoNotOptimize(sum);
        whole = reader.number() == b.records();
    }; // the same work as chronik::bench::scanLeading, with the check of the count
    // The memory of a scan does not grow with the book: one piece of it at a time.
    state.counters["peak_rss_growth_MB"] = chronik::bench::peakRssGrowthMb(scan);
    // The memory measurement above has already run one whole scan, so the timed scans do not
    // include the first pass over the book.
    for (auto _ : state) {
        scan();
        if (!whole) {
            state.SkipWithError("short read");
            break;
        }
    }
}

// The lower bound for the reading benchmarks: the bytes are fetched in 1 MB pieces and only
// counted, nothing is decoded.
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
            // Adding up the lengths makes the result depend on each decoded description.
            chars += rec.Beschreibung.size();
        }
        benchmark::DoNotOptimize(chars);
    }
}

} // namespace

// The writing benchmarks flush 211 MB to disk per iteration: a few iterations, real time.
BENCHMARK(BM_Book_Append)->Arg(20000)->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);
// Without a fixed iteration count the library repeats until its minimum time is reached. Real time
// is used because processor time leaves out the waiting for the disk.
BENCHMARK(BM_Book_AppendUncached)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_InsertFront)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_DeleteFirst)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_Change)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_CopyFile)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_ScanLeading)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_ReadWhole)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Book_ReadRecords)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
