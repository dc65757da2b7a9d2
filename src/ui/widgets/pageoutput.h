#pragma once
// The one way pages leave the program: a job's pages played onto paper, either into a PDF file
// through the crash-safe writer (Qt's PDF writer streams into it, so a cancelled or failed job
// leaves no file and an existing one as it was) or onto a printer. Every page picture is scaled
// uniformly onto the paper, never stretched.
//
// PageWork is the job itself, page by page; outputPages runs it where it is called; PageOutput runs
// it on a worker thread of its own (or, where fonts cannot be drawn off the window thread, in
// slices of the window thread's event loop) and reports each page.
#include "core/printing/page.h"
#include "core/storage/ioresult.h"

#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QThread;
class QTimer;

namespace chronik::ui {

// The smallest distance between a page picture and the paper's edge: 5 mm, in points.
inline constexpr double kMinMarginPoints = 5.0 * 72.0 / 25.4;

// Where a picture of the given size lands on the paper of layout, in points from the paper's top
// left corner: scaled uniformly to the paper less its margins (the layout's, at least 5 mm each),
// centred horizontally between them, its top at the top margin.
QRectF fitOnPaper(const QSizeF& picture, const QPageLayout& layout);

// Paints page index of a job. The painter's origin is the paper's top left corner; layout is the
// paper and dotsPerPoint the device pixels per point.
using PagePainter =
    std::function<void(int index, QPainter& painter, const QPageLayout& layout, double dotsPerPoint)>;

// Recorded pages, each fitted onto the paper (its own implicitly shared copy of the list: the
// caller may go on changing its list while a worker plays this one).
PagePainter recordedPages(QList<printing::Page> pages);

// Where the pages go.
struct OutputTarget {
    QString pdfPath;             // a PDF file, or empty for a printer that prints itself
    QPrinter* printer = nullptr; // that printer
    QPageLayout layout;          // the paper and its margins
    int resolution = printing::kPageDpi;
    QList<int> order; // the job's pages (0-based) in the order they are output; empty: all once
};

// A PDF file on the given paper, portrait, without margins of its own (fitting adds 5 mm).
OutputTarget pdfTarget(const QString& path, const QPageSize& paper);
// A printer's job over pageCount pages. A printer set to write a PDF file gets the file through the
// crash-safe writer with its page layout, page range and copies; any other prints itself (the
// range chosen here, the copies by the printer).
OutputTarget printerTarget(QPrinter& printer, int pageCount);

// What a job ended with.
struct OutputOutcome {
    bool cancelled = false;
    // A failed PDF file names the file; a printer that could not print gives an empty reason.
    storage::IoResult io = storage::IoResult::success();
};

// One job, page by page: begin(), next() until done() == total(), then end().
class PageWork {
public:
    PageWork(PagePainter painter, int pageCount, OutputTarget target, QString title);
    ~PageWork();
    PageWork(const PageWork&) = delete;
    PageWork& operator=(const PageWork&) = delete;

    // Opens the file or the printer; false when that failed (end() then says why).
    bool begin();
    // Plays the next page; false when the output failed.
    bool next();
    int done() const { return done_; }
    int total() const { return static_cast<int>(order_.size()); }
    // Finishes the file (or drops it when cancelled or failed) and gives the outcome.
    OutputOutcome end(bool cancelled);

private:
    class Device;
    PagePainter painter_;
    OutputTarget target_;
    QString title_;
    QList<int> order_;
    int done_ = 0;
    bool failed_ = false;
    std::unique_ptr<Device> device_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<QPainter> paint_;
};

// Runs a job where it is called.
OutputOutcome outputPages(const PagePainter& painter, int pageCount, const OutputTarget& target,
                          const QString& title);

// Runs a job off the window thread. progress(done, total) follows each page; finished() comes once,
// after the work has ended, with outcome() set. cancel() stops between two pages; the destructor
// cancels and waits.
class PageOutput : public QObject {
    Q_OBJECT
public:
    PageOutput(PagePainter painter, int pageCount, OutputTarget target, QString title,
               QObject* parent = nullptr);
    ~PageOutput() override;

    // Starts the work; onWindowThread forces the slices (as where fonts cannot be drawn elsewhere).
    void start(bool onWindowThread = false);
    void cancel();
    bool running() const { return running_; }
    int total() const { return work_.total(); }
    const OutputOutcome& outcome() const { return outcome_; }
    // Waits until the work has ended (finished() is still delivered through the event loop).
    void wait();

signals:
    void progress(int done, int total);
    void finished();

private:
    void runSlice();
    void workerEnded();

    PageWork work_;
    std::atomic<bool> cancelled_{false};
    bool running_ = false;
    OutputOutcome outcome_;
    QThread* thread_ = nullptr;
    QTimer* slices_ = nullptr;
};

} // namespace chronik::ui
