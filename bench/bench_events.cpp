// The event list on a book of 20,000 events in a folder on disk (CHRONIK_BENCH_DIR or the system's
// temporary folder): the rows built and handed to the grid, and the "#" export of the rows shown,
// against the same bytes written in one write.
#include "bench_books.h"
#include "core/events/eventexport.h"
#include "core/events/eventlist.h"
#include "core/storage/eventbook.h"
#include "core/storage/safewriter.h"
#include "core/text/datetext.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace chronik;

namespace {

bool guiApp() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "chronik_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // kept to the end of the process
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QLocale german() { return QLocale(QLocale::German, QLocale::Germany); }

// A book of n events with amounts, reminders and descriptions of 100 to 1000 characters.
class EventsBook {
public:
    static EventsBook& get(int n) {
        static std::map<int, std::unique_ptr<EventsBook>> books;
        auto& b = books[n];
        if (!b) {
            b = std::make_unique<EventsBook>(n);
        }
        return *b;
    }
    explicit EventsBook(int n) {
        const QByteArray env = qgetenv("CHRONIK_BENCH_DIR");
        dir_ = (env.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(env)) +
               QStringLiteral("/chronik-bench-events-%1").arg(n);
        QDir(dir_).removeRecursively();
        QDir().mkpath(dir_);
        bench::writeBenchBook(QDir(dir_).filePath(QStringLiteral("Haus.was")), n, [](int i) {
            storage::EventRecord e;
            e.Ereignis = QStringLiteral("Ereignis %1").arg(i);
            e.Rubrik = QStringLiteral("Rubrik %1").arg(i % 40);
            e.Wo = QStringLiteral("Ort %1").arg(i % 300);
            e.Ausgaben = (i % 3) ? 0.0 : 12.34 * (i % 100);
            e.Einnahmen = (i % 3) ? 5.5 * (i % 50) : 0.0;
            e.Termin = (i % 10) ? QStringLiteral("  .  .    ") : QStringLiteral("01.01.2030");
            e.Wann = text::formatDate(QDate(1970, 1, 1).addDays(i));
            e.Vorlauf = i % 14;
            e.Beschreibung = QString(100 + i % 900, QChar('a' + i % 26));
            return e;
        });
    }
    ~EventsBook() { QDir(dir_).removeRecursively(); }
    storage::DataFolder folder() const { return storage::DataFolder(dir_); }
    QString exportPath() const { return QDir(dir_).filePath(QStringLiteral("liste.csv")); }

private:
    QString dir_;
};

long statusKb(const char* field) {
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

// Bytes of the heap in use (glibc), 0 elsewhere.
std::size_t heapInUse() {
#if defined(__GLIBC__)
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}

std::unique_ptr<ui::FilterGrid> listGrid() {
    auto g = std::make_unique<ui::FilterGrid>(german(), QCollator(german()));
    g->grid().setColCount(events::kListColumns);
    g->resize(1280, 800);
    return g;
}

void fillWholeBook(ui::FilterGrid& view, const storage::DataFolder& folder) {
    events::ListContent c = events::collectListRows(folder, QStringLiteral("Haus"), {}, german());
    events::putListRows(view.grid(), std::move(c.rows));
}

void BM_EventList_FillWholeBook(benchmark::State& state) {
    if (!guiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    EventsBook& book = EventsBook::get(int(state.range(0)));
    // Memory of the list: the heap the filled grid holds, and the resident growth (peak included)
    // while one whole book is listed. Resident growth can stay small when freed pages are reused,
    // so the heap figure is the one to compare.
    double growthMb = 0;
    double heapMb = 0;
    {
        auto view = listGrid();
        QFile reset(QStringLiteral("/proc/self/clear_refs"));  // "5" resets the peak to the present size
        if (reset.open(QIODevice::WriteOnly)) {
            reset.write("5");
        }
        reset.close();
        const long before = statusKb("VmRSS:");
        const std::size_t heapBefore = heapInUse();
        fillWholeBook(*view, book.folder());
        heapMb = double(heapInUse() - heapBefore) / (1024.0 * 1024.0);
        growthMb = (statusKb("VmHWM:") - before) / 1024.0;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto view = listGrid();
        state.ResumeTiming();
        fillWholeBook(*view, book.folder());
        benchmark::DoNotOptimize(view->gridModel()->rowCount());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["list_rss_growth_MB"] = growthMb;
    state.counters["list_heap_MB"] = heapMb;
}

void BM_EventList_Export(benchmark::State& state) {
    if (!guiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    EventsBook& book = EventsBook::get(int(state.range(0)));
    auto view = listGrid();
    fillWholeBook(*view, book.folder());
    const grid::Grid& g = view->grid();
    for (auto _ : state) {
        if (!events::writeExport(book.exportPath(), g.rowCount() - 1, [&](qsizetype r, int c) -> const QString& {
                return g.cell(c, 1 + static_cast<int>(r));
            })) {
            state.SkipWithError("export failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(book.exportPath()).size());
}

// The reference: the same bytes written in one write, through the same crash-safe replacement.
void BM_EventList_ExportOneWrite(benchmark::State& state) {
    if (!guiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    EventsBook& book = EventsBook::get(int(state.range(0)));
    auto view = listGrid();
    fillWholeBook(*view, book.folder());
    const grid::Grid& g = view->grid();
    const QByteArray data = events::exportBytes(
        g.rowCount() - 1, [&](qsizetype r, int c) -> const QString& { return g.cell(c, 1 + static_cast<int>(r)); });
    for (auto _ : state) {
        if (!storage::writeWholeFile(book.exportPath(), data)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.counters["bytes"] = double(data.size());
}

} // namespace

BENCHMARK(BM_EventList_FillWholeBook)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventList_Export)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EventList_ExportOneWrite)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
