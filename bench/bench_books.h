#pragma once
// The benchmark books are written by the program's own crash-safe writer, as the program writes a
// whole book. How a file was written decides how the page cache holds it (the writer's aligned
// pieces give large cached blocks, a file written record by record is cached page by page and reads
// several times slower), so the figures are those of a book the program itself rewrote.
#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"
#include "core/text/datetext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace chronik::bench {

inline void writeBenchBook(const QString& path, int records,
                           const std::function<storage::EventRecord(int)>& event) {
    storage::SafeWriter w(path);
    if (!w.open()) {
        qFatal("cannot write the benchmark book");
    }
    for (int i = 0; i < records; ++i) {
        if (!w.write(event(i).encode())) {
            qFatal("cannot write the benchmark book");
        }
    }
    if (!w.commit()) { // flushed to disk: the first benchmark that flushes does not pay for it
        qFatal("cannot write the benchmark book");
    }
}

// The leading-field scan of BM_Book_ScanLeading on the given book.
inline void scanLeading(const storage::DataFolder& folder, const QString& book) {
    storage::EventBookReader reader(folder, book);
    reader.open();
    storage::EventLeading head;
    double sum = 0;
    while (reader.nextLeading(head)) {
        sum += head.Ausgaben;
    }
    benchmark::DoNotOptimize(sum);
}

// One whole read of the file at path, as BM_Book_ReadWhole reads it: ordinary reads of 1 MB into one
// buffer, nothing decoded. The bytes read.
inline qint64 readWhole(const QString& path) {
    std::vector<char> buf(1 << 20);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return 0;
    }
    qint64 total = 0;
    qint64 n = 0;
    while ((n = in.read(buf.data(), qint64(buf.size()))) > 0) {
        total += n;
    }
    benchmark::DoNotOptimize(total);
    return total;
}

// A benchmark's work timed side by side with one whole read of the same book. The targets compare a
// view of a book with that read; two benchmarks run one after the other on two files see the page
// cache in different states, which moves their ratio by more than the difference being measured.
// Each iteration here does the work and then reads the book (outside the benchmark's time); the
// counters give both medians and their ratio. The read comes second so that it, not the work, finds
// the book's lines still in the processor's cache: the ratio errs on the high side.
class PairedWithRead {
public:
    explicit PairedWithRead(QString path) : path_(std::move(path)) {}

    // Call inside the loop, in place of the work: work() runs timed, the read after it untimed.
    void run(benchmark::State& state, const std::function<void()>& work) {
        const auto w0 = Clock::now();
        work();
        const auto w1 = Clock::now();
        state.PauseTiming();
        const auto r0 = Clock::now();
        readWhole(path_);
        const auto r1 = Clock::now();
        state.ResumeTiming();
        reads_.push_back(std::chrono::duration<double, std::milli>(r1 - r0).count());
        works_.push_back(std::chrono::duration<double, std::milli>(w1 - w0).count());
    }
    void report(benchmark::State& state) {
        if (reads_.empty()) {
            return;
        }
        const double read = median(reads_);
        const double work = median(works_);
        state.counters["read_same_book_ms"] = read;
        state.counters["work_ms"] = work;
        state.counters["work_per_read"] = work / read;
    }

private:
    using Clock = std::chrono::steady_clock;
    static double median(std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    QString path_;
    std::vector<double> reads_;
    std::vector<double> works_;
};

inline storage::EventRecord benchEvent(int i) {
    storage::EventRecord e;
    e.Ereignis = QStringLiteral("Ereignis %1").arg(i);
    e.Rubrik = QStringLiteral("Rubrik %1").arg(i % 40);
    e.Wo = QStringLiteral("Ort %1").arg(i % 300);
    e.Ausgaben = (i % 3) ? 0.0 : 12.34 * (i % 100);
    e.Einnahmen = (i % 3) ? 5.5 * (i % 50) : 0.0;
    e.Termin = (i % 10) ? QStringLiteral("  .  .    ") : QStringLiteral("01.01.2030");
    // One event per day from 1970 on: every date is unique, so a changed record keeps its place.
    e.Wann = text::formatDate(QDate(1970, 1, 1).addDays(i));
    e.Vorlauf = i % 14;
    e.Beschreibung = QString(100 + i % 900, QChar('a' + i % 26));
    return e;
}

// The book of the storage, list and export benchmarks: 20,000 events (about 211 MB) with amounts,
// reminders and descriptions of 100 to 1000 characters, written once per run into a folder on disk
// (CHRONIK_BENCH_DIR, or the system's temporary folder). The benchmarks that compare themselves
// with a whole read read this same file, so both see it cached the same way.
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
        folder_ = storage::DataFolder(dir_);
        writeBenchBook(path(), records, benchEvent);
    }
    ~BenchBook() { QDir(dir_).removeRecursively(); }

    const storage::DataFolder& folder() const { return folder_; }
    QString book() const { return QStringLiteral("Bench"); }
    QString path() const { return dir_ + QStringLiteral("/Bench.was"); }
    qint64 size() const { return qint64(records_) * storage::EventRecord::kSize; }
    int records() const { return records_; }
    // A file beside the book (an export, a copy).
    QString fileBeside(const QString& name) const { return dir_ + QLatin1Char('/') + name; }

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
    storage::DataFolder folder_;
};

// A field of /proc/self/status in kB (0 where there is none).
inline long statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

// How far the resident memory (mapped file pages included) rose above its size before while work
// ran, in MB.
inline double peakRssGrowthMb(const std::function<void()>& work) {
    QFile reset(QStringLiteral("/proc/self/clear_refs")); // "5" resets the peak to the present size
    if (reset.open(QIODevice::WriteOnly)) {
        reset.write("5");
    }
    reset.close();
    const long before = statusKb("VmRSS:");
    work();
    // The peak counter is updated lazily by the kernel; the present size bounds it from below.
    return double(std::max(statusKb("VmHWM:"), statusKb("VmRSS:")) - before) / 1024.0;
}

} // namespace chronik::bench
