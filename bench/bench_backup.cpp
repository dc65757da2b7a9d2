// The backup's copy: the data folder holding the 20,000-event book and the setting files backed up
// by hand (the whole folder) and automatically (the five kinds of files), each compared with
// BM_Book_CopyFile of the same book; and a folder of 2,000 small files.
#include "bench_books.h"

#include "core/backup/copyengine.h"
#include "core/backup/copyplan.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <vector>

namespace {

using chronik::bench::BenchBook;
using namespace chronik::backup;

QString benchBase() {
    const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
    return env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
}

// The setting files beside the book, as a data folder holds them.
void addSettingFiles(const BenchBook& b) {
    for (const char* name : {"Bench.sti", "Ereignis.opt", "farben.frb", "Drucker.drk", "Datenbild.dtb",
                             "Version.ver", "Termin.trm"}) {
        const QString path = b.fileBeside(QString::fromLatin1(name));
        if (!QFileInfo::exists(path)) {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) {
                f.write(QByteArray(744, 'x'));
            }
        }
    }
}

void copyOnce(benchmark::State& state, const CopyPlan& plan) {
    CopyEngine engine(plan);
    const CopyOutcome outcome = engine.run();
    if (!outcome.io) {
        state.SkipWithError(qPrintable(outcome.io.reason()));
    }
}

// The plain copy of BM_Book_CopyFile: 4 MB reads and writes, flushed to disk, then removed.
void plainCopy(const QString& from, const QString& to) {
    std::vector<char> buf(4 << 20);
    QFile in(from);
    QFile out(to);
    if (in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
        out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        qint64 n;
        while ((n = in.read(buf.data(), qint64(buf.size()))) > 0) {
            out.write(buf.data(), n);
        }
#ifdef Q_OS_UNIX
        ::fsync(out.handle());
#endif
    }
    out.close();
    QFile::remove(to);
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Each iteration backs up (timed) and then, untimed, copies the book plainly as BM_Book_CopyFile
// does: on a busy machine the ratio of the two medians is steadier than two separate benchmarks.
void runBackup(benchmark::State& state, const std::function<CopyPlan(const QString&)>& planFor,
               const QString& book = QString()) {
    using Clock = std::chrono::steady_clock;
    const QString target = benchBase() + QStringLiteral("/chronik-bench-backup");
    double growth = 0;
    bool measured = false;
    std::vector<double> works;
    std::vector<double> copies;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        const CopyPlan plan = planFor(target);
        state.ResumeTiming();
        const auto w0 = Clock::now();
        if (!measured) {
            growth = chronik::bench::peakRssGrowthMb([&] { copyOnce(state, plan); });
            measured = true;
        } else {
            copyOnce(state, plan);
        }
        const auto w1 = Clock::now();
        state.PauseTiming();
        if (!book.isEmpty()) {
            const auto c0 = Clock::now();
            plainCopy(book, target + QStringLiteral("/plain.copy"));
            copies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - c0).count());
        }
        works.push_back(std::chrono::duration<double, std::milli>(w1 - w0).count());
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_MB"] = growth;
    if (!copies.empty()) {
        state.counters["work_ms"] = median(works);
        state.counters["copy_file_ms"] = median(copies);
        state.counters["work_per_copy"] = median(works) / median(copies);
    }
    QDir(target).removeRecursively();
}

void BM_Backup_Book(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    addSettingFiles(b);
    runBackup(
        state,
        [&b](const QString& target) {
            return manualPlan(b.folder().path(), target + "/Sicherung_05_03_2025");
        },
        b.path());
}

void BM_Backup_Automatic(benchmark::State& state) {
    BenchBook& b = BenchBook::get(int(state.range(0)));
    addSettingFiles(b);
    runBackup(
        state,
        [&b](const QString& target) {
            QDir().mkpath(target + "/05_03_2025");
            return automaticPlan(b.folder(), target + "/05_03_2025/");
        },
        b.path());
}

void BM_Backup_SmallFiles(benchmark::State& state) {
    const QString source = benchBase() + QStringLiteral("/chronik-bench-smallfiles");
    QDir(source).removeRecursively();
    for (int i = 0; i < state.range(0); ++i) {
        const QString dir = source + QStringLiteral("/Dokumente/Ordner %1").arg(i % 20);
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/Datei %1.txt").arg(i));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(QByteArray(200 + i % 3000, 'd'));
        }
    }
    runBackup(state, [&source](const QString& target) { return manualPlan(source, target + "/Kopie"); });
    QDir(source).removeRecursively();
}

} // namespace

BENCHMARK(BM_Backup_Book)->Arg(20000)->UseRealTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup_Automatic)->Arg(20000)->UseRealTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backup_SmallFiles)->Arg(2000)->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);
