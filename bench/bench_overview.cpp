// The data screen's overviews on a book of 20,000 events with 100 categories, in a folder on disk
// (CHRONIK_BENCH_DIR, or the system's temporary folder). BM_Overview_CategoriesLiteral is the
// reference: the overview list from one pass, then one more pass over the whole book per category.
#include "bench_books.h"
#include "core/overview/overview.h"
#include "core/storage/eventbook.h"
#include "core/text/datetext.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace chronik;
using namespace chronik::storage;

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QDate kToday(2026, 1, 1);

storage::EventRecord overviewEvent(int i) {
    EventRecord e;
    e.Ereignis = QStringLiteral("Ereignis %1").arg(i % 700);
    // 100 categories, a few of them also met in other letter case.
    e.Rubrik =
        (i % 97 == 0) ? QStringLiteral("RUBRIK %1").arg(i % 100) : QStringLiteral("Rubrik %1").arg(i % 100);
    e.Wo = QStringLiteral("Ort %1").arg(i % 300);
    e.Ausgaben = 10.0 + i % 50;
    e.Wann = text::formatDate(QDate(1990, 1, 1).addDays(i / 2));
    // Every fifth event has a reminder, spread around today.
    e.Termin = (i % 5) ? text::kBlankDate : text::formatDate(QDate(2025, 6, 1).addDays(i % 1000));
    e.Beschreibung = QString(200 + i % 500, QChar('x'));
    return e;
}

class OverviewBook {
public:
    static OverviewBook& get(int records) {
        static std::map<int, std::unique_ptr<OverviewBook>> books;
        auto& b = books[records];
        if (!b) {
            b = std::make_unique<OverviewBook>(records);
        }
        return *b;
    }
    explicit OverviewBook(int records) {
        const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
        const QString base = env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
        dir_ = base + QStringLiteral("/chronik-bench-overview-%1").arg(records);
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
        folder_ = DataFolder(dir_);
        chronik::bench::writeBenchBook(path(), records, overviewEvent);
    }
    ~OverviewBook() { QDir(dir_).removeRecursively(); }
    const DataFolder& folder() const { return folder_; }
    QString book() const { return QStringLiteral("Bench"); }
    QString path() const { return dir_ + QStringLiteral("/Bench.was"); }

private:
    QString dir_;
    DataFolder folder_;
};

// One overview read again and again, beside a whole read of the same book; rowsOk checks
// the row count it gives.
void overviewBench(benchmark::State& state, overview::Uebersicht which, bool (*rowsOk)(qsizetype),
                   const char* wrongRows) {
    OverviewBook& b = OverviewBook::get(int(state.range(0)));
    bench::PairedWithRead paired(b.path());
    for (auto _ : state) {
        qsizetype rows = 0;
        paired.run(state, [&] {
            const overview::OverviewFill fill =
                overview::readEventOverview(b.folder(), b.book(), which, {kToday, 0, false}, kGerman);
            rows = fill.rows.size();
            benchmark::DoNotOptimize(fill.rows.data());
        });
        if (!rowsOk(rows)) {
            state.SkipWithError(wrongRows);
            break;
        }
    }
    paired.report(state);
}

void BM_Overview_Categories(benchmark::State& state) {
    overviewBench(
        state, overview::Uebersicht::Rubriken, [](qsizetype n) { return n == 100; }, "wrong row count");
}

// The n + 1 passes as described: the list from the first pass (a case-insensitive search of the list
// for every record), sorted; then for each category the whole book once more.
void BM_Overview_CategoriesLiteral(benchmark::State& state) {
    OverviewBook& b = OverviewBook::get(int(state.range(0)));
    for (auto _ : state) {
        QStringList list;
        {
            EventBookReader reader(b.folder(), b.book());
            reader.open();
            EventLeading rec;
            while (reader.nextLeading(rec)) {
                if (rec.Rubrik.compare(QStringLiteral(" ")) > 0) {
                    bool found = false;
                    for (const QString& s : list) {
                        if (s.compare(rec.Rubrik, Qt::CaseInsensitive) == 0) {
                            found = true;
                            break;
                        }
                    }
                    if (!found) {
                        list.append(rec.Rubrik);
                    }
                }
            }
        }
        QCollator coll(kGerman);
        coll.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(list.begin(), list.end(),
                  [&](const QString& x, const QString& y) { return coll.compare(x, y) < 0; });
        QList<QStringList> rows;
        for (const QString& rubrik : list) {
            EventBookReader reader(b.folder(), b.book());
            reader.open();
            EventLeading rec;
            overview::CategoryRow row;
            row.rubrik = rubrik;
            bool first = true;
            QString lastWann;
            while (reader.nextLeading(rec)) {
                if (rec.Rubrik != rubrik) {
                    continue;
                }
                ++row.anzahl;
                if (first && rec.Wann.compare(QStringLiteral(" ")) > 0) {
                    row.vonJahr = rec.Wann.mid(6, 4);
                    first = false;
                }
                lastWann = rec.Wann;
                if (text::dateFilledIn(rec.Termin)) {
                    ++row.termine;
                }
            }
            row.bisJahr = lastWann.isEmpty() ? QString() : lastWann.mid(6, 4);
            rows.append(row.cells());
        }
        if (rows.size() != 100) {
            state.SkipWithError("wrong row count");
            break;
        }
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_Overview_Reminders(benchmark::State& state) {
    overviewBench(
        state, overview::Uebersicht::EreignisTermine, [](qsizetype n) { return n > 0; }, "no reminders");
}

} // namespace

BENCHMARK(BM_Overview_Categories)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overview_CategoriesLiteral)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overview_Reminders)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
