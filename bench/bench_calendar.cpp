// The calendar file of a whole book: its reminders read, made into iCalendar entries by libical and
// written atomically, timed against one whole read of the same book.
#include "bench_books.h"
#include "calendar/calendarexport.h"

#include <QDateTime>
#include <QLocale>

namespace {

using namespace chronik;

// A book of the benchmark book's events with a reminder on every fifth one.
class CalendarBook {
public:
    explicit CalendarBook(int records) {
        const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
        const QString base = env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env);
        dir_ = base + QStringLiteral("/chronik-bench-calendar-%1").arg(records);
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
        bench::writeBenchBook(dir_ + QStringLiteral("/Bench.was"), records, [](int i) {
            storage::EventRecord e = bench::benchEvent(i);
            e.Termin =
                (i % 5) ? QStringLiteral("  .  .    ") : text::formatDate(QDate(2030, 1, 1).addDays(i % 365));
            return e;
        });
    }
    ~CalendarBook() { QDir(dir_).removeRecursively(); }
    storage::DataFolder folder() const { return storage::DataFolder(dir_); }
    QString path() const { return dir_ + QStringLiteral("/Bench.was"); }
    QString target() const { return dir_ + QStringLiteral("/Bench.ics"); }

private:
    QString dir_;
};

void BM_Calendar_Book(benchmark::State& state) {
    CalendarBook book(static_cast<int>(state.range(0)));
    const QLocale locale(QLocale::German, QLocale::Germany);
    const calendar::CalendarSources sources{false, QStringLiteral("Bench")};
    bench::PairedWithRead paired(book.path());
    int entries = 0;
    for (auto _ : state) {
        paired.run(state, [&] {
            const calendar::CalendarExport result =
                calendar::buildCalendar(book.folder(), sources, locale, QDateTime::currentDateTimeUtc());
            if (!calendar::writeCalendar(book.folder(), book.target(), result)) {
                state.SkipWithError("the calendar file was not written");
            }
            entries = result.written();
        });
    }
    state.counters["entries"] = entries;
    paired.report(state);
}

} // namespace

BENCHMARK(BM_Calendar_Book)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
