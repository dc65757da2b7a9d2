// Printing: the whole-book layout into pages, painting the preview, and writing the pages as PDF.
#include "bench_books.h"
#include "core/printing/layouts.h"
#include "core/storage/printersettings.h"
#include "ui/platform/fonts.h"
#include "ui/widgets/nicepreview.h"
#include "ui/widgets/pageoutput.h"
#include "ui/widgets/pageplayer.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <benchmark/benchmark.h>

using namespace chronik;

namespace {

bool printGuiApp() {
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        static int argc = 1;
        static char name[] = "chronik_bench";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // kept to the end of the process
    }
    static bool fonts = false;
    if (!fonts) {
        ui::installFontSubstitutions();
        fonts = true;
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

printing::JobContext benchContext(const bench::BenchBook& book) {
    printing::JobContext ctx;
    ctx.block = storage::PrinterSettings().block(storage::PrintJob::Datendatei);
    ctx.owner.Vorname = QStringLiteral("Anna");
    ctx.owner.Name = QStringLiteral("Berg");
    ctx.book = book.book();
    ctx.today = QDate(2024, 5, 3);
    ctx.locale = QLocale(QLocale::German, QLocale::Germany);
    return ctx;
}

QList<printing::Page> layoutBook(const bench::BenchBook& book, const printing::TextMetrics& metrics) {
    printing::PageList sink(metrics);
    printing::printEvents(sink, benchContext(book), book.folder(), std::nullopt);
    return sink.takePages();
}

// The reading all layouts do: every record decoded (BM_Book_ReadRecords).
void readRecords(const bench::BenchBook& book) {
    storage::EventBookReader reader(book.folder(), book.book());
    reader.open();
    storage::EventRecord rec;
    qint64 chars = 0;
    while (reader.next(rec)) {
        chars += rec.Beschreibung.size();
    }
    benchmark::DoNotOptimize(chars);
}

// Bytes of the heap in use (glibc), 0 elsewhere.
std::size_t heapInUse() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#else
    return 0;
#endif
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// The whole book laid out into pages with the real font metrics, timed side by side with a read
// of every record of the same book (the work of BM_Book_ReadRecords), and the memory the pages take.
void BM_Print_WholeBook(benchmark::State& state) {
    if (!printGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    bench::BenchBook& book = bench::BenchBook::get(int(state.range(0)));
    ui::QtTextMetrics metrics;
    qsizetype pages = 0;
    double heapMb = 0;
    const double growthMb = bench::peakRssGrowthMb([&] {
        const std::size_t before = heapInUse();
        const QList<printing::Page> laid = layoutBook(book, metrics);
        heapMb = double(heapInUse() - before) / (1024.0 * 1024.0);
        pages = laid.size();
    });
    std::vector<double> works;
    std::vector<double> reads;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto w0 = Clock::now();
        QList<printing::Page> p = layoutBook(book, metrics);
        const auto w1 = Clock::now();
        state.PauseTiming();
        p.clear();
        const auto r0 = Clock::now();
        readRecords(book);
        const auto r1 = Clock::now();
        state.ResumeTiming();
        works.push_back(std::chrono::duration<double, std::milli>(w1 - w0).count());
        reads.push_back(std::chrono::duration<double, std::milli>(r1 - r0).count());
    }
    state.counters["pages"] = double(pages);
    state.counters["layout_ms"] = median(works);
    state.counters["read_records_ms"] = median(reads);
    state.counters["layout_per_read_records"] = median(works) / median(reads);
    state.counters["peakRssGrowthMb"] = growthMb;
    state.counters["pages_heap_MB"] = heapMb;
}

// One paint of the preview's client area (1280 x 1000, fit to width) with n pages: only the pages
// in view are drawn, so the time should not grow with the number of pages.
void BM_Preview_Paint(benchmark::State& state) {
    if (!printGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    ui::NicePreview preview;
    preview.resize(1280, 1000);
    preview.show();
    // A full page of the list layout, copied n times.
    printing::JobContext ctx;
    ctx.block = storage::PrinterSettings().block(storage::PrintJob::Datendatei);
    ctx.today = QDate(2024, 5, 3);
    ctx.locale = QLocale(QLocale::German, QLocale::Germany);
    ui::QtTextMetrics metrics;
    printing::PageList sample(metrics);
    printing::EventListLayout layout(sample, ctx, QStringLiteral("Datendatei gesamt"),
                                     printing::EventListLayout::Counting::RecordsAndDescriptionLines);
    layout.begin();
    for (int i = 0; i < 25; ++i) {
        layout.add(bench::benchEvent(i));
    }
    layout.finish();
    const printing::Page page = sample.pages().first();
    for (int i = 0; i < int(state.range(0)); ++i) {
        printing::PageCanvas& c = preview.BeginPage();
        for (const printing::PageOp& op : page.ops) {
            switch (op.kind) {
            case printing::PageOp::Text:
                c.drawText(op.x, op.y, op.text, op.font);
                break;
            case printing::PageOp::TextRight:
                c.drawTextRight(op.x, op.y, op.text, op.font);
                break;
            case printing::PageOp::FillRect:
                c.fillRect(op.rect, op.colour);
                break;
            case printing::PageOp::FrameRect:
                c.frameRect(op.rect, op.colour);
                break;
            }
        }
        preview.EndPage();
    }
    preview.ViewFitToWidth();
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview.renderBuffer().constBits());
    }
    state.counters["pages"] = double(preview.PageCount());
}

// The whole-book print as the print window starts it: from the start of the job (the book opened)
// to the first page painted in the preview, record by record until page 1 is done, as the
// window's first slice does; the rest is laid out later in slices. work_per_read is that time per
// read of every record of the book.
void BM_Preview_FirstPage(benchmark::State& state) {
    if (!printGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    bench::BenchBook& book = bench::BenchBook::get(int(state.range(0)));
    const printing::JobContext ctx = benchContext(book);
    std::vector<double> works;
    std::vector<double> reads;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        ui::NicePreview preview;
        preview.resize(1280, 900);
        preview.show();
        const auto w0 = Clock::now();
        printing::EventListJob job(preview, ctx, book.folder(), std::nullopt);
        while (preview.PageCount() < 2 && job.step(1)) {
        }
        benchmark::DoNotOptimize(preview.renderBuffer().constBits());
        const auto w1 = Clock::now();
        state.PauseTiming();
        const auto r0 = Clock::now();
        readRecords(book);
        const auto r1 = Clock::now();
        state.ResumeTiming();
        works.push_back(std::chrono::duration<double, std::milli>(w1 - w0).count());
        reads.push_back(std::chrono::duration<double, std::milli>(r1 - r0).count());
    }
    state.counters["first_page_ms"] = median(works);
    state.counters["read_records_ms"] = median(reads);
    state.counters["work_per_read"] = median(works) / median(reads);
}

// The whole book's recorded pages written as a PDF file the way the print window does it: through
// the page output on its worker, while the window thread runs its event loop with a progress bar.
// max_stall_ms is the longest time a 10 ms probe timer of the window thread waited beyond its due
// time; work_per_read the PDF's time per read of every record of the book.
void BM_Print_Pdf(benchmark::State& state) {
    if (!printGuiApp()) {
        state.SkipWithError("no widget application");
        return;
    }
    bench::BenchBook& book = bench::BenchBook::get(int(state.range(0)));
    ui::QtTextMetrics metrics;
    const QList<printing::Page> pages = layoutBook(book, metrics);
    const QString out = book.fileBeside(QStringLiteral("Bench.pdf"));
    qint64 bytes = 0;
    std::vector<double> works;
    std::vector<double> reads;
    double maxStall = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        QProgressBar bar;
        bar.resize(300, 20);
        bar.show();
        ui::PageOutput job(ui::recordedPages(pages), int(pages.size()),
                           ui::pdfTarget(out, QPageSize(QPageSize::A4)), QStringLiteral("Datendatei gesamt"));
        bool ended = false;
        QObject::connect(&job, &ui::PageOutput::progress, &bar, [&](int done, int total) {
            bar.setRange(0, total);
            bar.setValue(done);
        });
        QObject::connect(&job, &ui::PageOutput::finished, &bar, [&] { ended = true; });
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        probe.setInterval(10);
        auto due = Clock::now() + std::chrono::milliseconds(10);
        QObject::connect(&probe, &QTimer::timeout, &bar, [&] {
            const auto now = Clock::now();
            maxStall = std::max(maxStall, std::chrono::duration<double, std::milli>(now - due).count());
            due = now + std::chrono::milliseconds(10);
        });
        const auto w0 = Clock::now();
        job.start();
        probe.start();
        due = Clock::now() + std::chrono::milliseconds(10);
        while (!ended) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const auto w1 = Clock::now();
        probe.stop();
        if (!job.outcome().io.ok()) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
        bytes = QFile(out).size();
        state.PauseTiming();
        const auto r0 = Clock::now();
        readRecords(book);
        const auto r1 = Clock::now();
        state.ResumeTiming();
        works.push_back(std::chrono::duration<double, std::milli>(w1 - w0).count());
        reads.push_back(std::chrono::duration<double, std::milli>(r1 - r0).count());
    }
    QFile::remove(out);
    state.counters["pages"] = double(pages.size());
    state.counters["pdf_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["pdf_ms"] = median(works);
    state.counters["read_records_ms"] = median(reads);
    state.counters["work_per_read"] = median(works) / median(reads);
    state.counters["max_stall_ms"] = maxStall;
}

} // namespace

BENCHMARK(BM_Print_WholeBook)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview_Paint)->Arg(4)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview_FirstPage)->Arg(20000)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print_Pdf)->Arg(20000)->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);
