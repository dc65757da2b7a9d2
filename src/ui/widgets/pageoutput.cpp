/*
 * Turns a job's page numbers into a PDF file or a print run. A target fixes paper, resolution and
 * page order, and a PagePainter is called for each entry of that order. PageWork needs begin(),
 * next() and end() in this sequence, with end() due even after a failed begin(), because it builds
 * the outcome. PDF bytes pass from the painter through QPdfWriter and Device into the SafeWriter,
 * which is committed only if nothing failed and nothing was cancelled. PageOutput drives the same
 * job from a worker thread or a zero-interval timer, and an atomic flag stops it between pages.
 */
#include "ui/widgets/pageoutput.h"

#include "core/storage/safewriter.h"
#include "ui/widgets/pageplayer.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QPainter>
#include <QPrinter>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace chronik::ui {

// The PDF writer's output: the bytes go straight into the crash-safe writer's temporary file, so a
// long job never holds its whole PDF in memory. Once dropping, bytes are taken and thrown away (a
// cancelled job still ends its painter).
class PageWork::Device : public QIODevice {
public:
    // A file the user picked: links are followed, as any program does.
    explicit Device(const QString& path) : writer_(path, QString(), storage::Links::Follow) {}

    // The writer opens first, so the device counts as open only when there is a file to take the
    // bytes.
    bool open() {
        if (!writer_.open()) {
            return false;
        }
        return QIODevice::open(QIODevice::WriteOnly);
    }
    void drop() { dropping_ = true; }
    bool failed() const { return failed_; }
    storage::SafeWriter& writer() { return writer_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (dropping_) {
            return size;
        }
        // The first failed write sets failed_ for good. Later bytes are refused even if the writer
        // would accept them again, so the file never continues after a gap.
        if (failed_ || !writer_.write(data, size)) {
            failed_ = true;
            return -1;
        }
        return size;
    }

private:
    storage::SafeWriter writer_;
    bool dropping_ = false;
    bool failed_ = false;
};

// The smaller of the two ratios wins, so the whole picture fits. On 600 x 800 paper with margins
// of 50 the room is 500 x 700; a 500 x 1000 picture gets scale min(1, 0.7) = 0.7, becomes 350 x
// 700 and lands at left 50 + 150 / 2 = 125, top 50. An empty picture, or margins that leave no
// room, give an empty rectangle and avoid a division by zero.
QRectF fitOnPaper(const QSizeF& picture, const QPageLayout& layout) {
    const QRectF paper = layout.fullRectPoints();
    const QMarginsF m = layout.marginsPoints();
    const double left = std::max(m.left(), kMinMarginPoints);
    const double top = std::max(m.top(), kMinMarginPoints);
    const double right = std::max(m.right(), kMinMarginPoints);
    const double bottom = std::max(m.bottom(), kMinMarginPoints);
    const double roomW = paper.width() - left - right;
    const double roomH = paper.height() - top - bottom;
    if (picture.isEmpty() || roomW <= 0 || roomH <= 0) {
        return QRectF();
    }
    const double scale = std::min(roomW / picture.width(), roomH / picture.height());
    const QSizeF size = picture * scale;
    return QRectF(left + (roomW - size.width()) / 2, top, size.width(), size.height());
}

PagePainter recordedPages(QList<printing::Page> pages) {
    // The fit is computed in points and then multiplied into device pixels, so the same page lands
    // alike at any resolution. The index must lie within the captured list, so the job's pageCount
    // may not exceed its size.
    return [pages = std::move(pages)](int index, QPainter& painter, const QPageLayout& layout,
                                      double dotsPerPoint) {
        const QRectF points = fitOnPaper(QSizeF(printing::kPageWidth, printing::kPageHeight), layout);
        const QRectF target(points.left() * dotsPerPoint, points.top() * dotsPerPoint,
                            points.width() * dotsPerPoint, points.height() * dotsPerPoint);
        playPage(pages.at(index), painter, pageTransform(target));
    };
}

OutputTarget pdfTarget(const QString& path, const QPageSize& paper) {
    OutputTarget t;
    t.pdfPath = path;
    t.layout = QPageLayout(paper.isValid() ? paper : QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0));
    t.resolution = printing::kPageDpi;
    return t;
}

OutputTarget printerTarget(QPrinter& printer, int pageCount) {
    OutputTarget t;
    t.layout = printer.pageLayout();
    t.resolution = printer.resolution();
    int first = 0;
    int last = pageCount - 1;
    // The printer counts pages from 1, the order from 0: with 10 pages, 3 to 5 gives first = 2 and
    // last = 4. A toPage below fromPage is raised to fromPage, and one beyond the job stops at its
    // last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(0, printer.fromPage() - 1);
        last = std::min(last, std::max(printer.fromPage(), printer.toPage()) - 1);
    }
    QList<int> once;
    for (int i = first; i <= last; ++i) {
        once.append(i);
    }
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        t.pdfPath = printer.outputFileName();
        // The copies are pages of the file: the whole range again per copy when collated, else
        // each page its number of times.
        const int copies = std::max(1, printer.copyCount());
        // For pages 0 and 1 in two copies, collated gives 0, 1, 0, 1 and uncollated 0, 0, 1, 1.
        if (printer.collateCopies()) {
            for (int c = 0; c < copies; ++c) {
                t.order.append(once);
            }
        } else {
            for (int i : once) {
                for (int c = 0; c < copies; ++c) {
                    t.order.append(i);
                }
            }
        }
    } else {
        t.printer = &printer;
        t.order = once;
    }
    return t;
}

// Entries outside 0 to pageCount - 1 are dropped here, so next() can hand each index to the
// painter unchecked. total() counts output pages, repeated copies included.
PageWork::PageWork(PagePainter painter, int pageCount, OutputTarget target, QString title)
    : painter_(std::move(painter)), target_(std::move(target)), title_(std::move(title)) {
    if (target_.order.isEmpty()) {
        for (int i = 0; i < pageCount; ++i) {
            order_.append(i);
        }
    } else {
        for (int i : std::as_const(target_.order)) {
            if (i >= 0 && i < pageCount) {
                order_.append(i);
            }
        }
    }
}

// A job given up between begin() and end() ends as cancelled, so a half-written PDF is not
// committed. After end() the painter is gone and nothing happens here.
PageWork::~PageWork() {
    if (paint_ && paint_->isActive()) {
        end(true);
    }
}

bool PageWork::begin() {
    paint_ = std::make_unique<QPainter>();
    // The painter's origin is the paper's corner: fitting places the picture within the margins.
    QPageLayout full = target_.layout;
    full.setMode(QPageLayout::FullPageMode);
    if (target_.printer) {
        // Name and full-page mode have to be set before the painter begins, since that starts the
        // print job. target_.layout keeps its margins for the fitting.
        target_.printer->setDocName(title_);
        target_.printer->setFullPage(true);
        failed_ = !paint_->begin(target_.printer);
        return !failed_;
    }
    device_ = std::make_unique<Device>(target_.pdfPath);
    if (target_.pdfPath.isEmpty() || !device_->open()) {
        failed_ = true;
        return false;
    }
    pdf_ = std::make_unique<QPdfWriter>(device_.get());
    pdf_->setTitle(title_);
    pdf_->setCreator(QStringLiteral("Norvik-Chronik"));
    pdf_->setResolution(target_.resolution);
    pdf_->setPageLayout(full);
    failed_ = !paint_->begin(pdf_.get());
    return !failed_;
}

// Beginning the painter already opened the first sheet, so a new page is requested only from the
// second one on. Called after the last page, it paints nothing and returns true.
bool PageWork::next() {
    if (failed_ || done_ >= total()) {
        return !failed_;
    }
    if (done_ > 0) {
        const bool turned = target_.printer ? target_.printer->newPage() : pdf_->newPage();
        if (!turned) {
            failed_ = true;
            return false;
        }
    }
    painter_(order_.at(done_), *paint_, target_.layout, target_.resolution / 72.0);
    ++done_;
    // The painter does not report a failed write, so the device is asked after each page.
    if (device_ && device_->failed()) {
        failed_ = true;
    }
    return !failed_;
}

// Cancelling outranks failure: a cancelled job carries no error text, even if its output had
// failed too.
OutputOutcome PageWork::end(bool cancelled) {
    OutputOutcome outcome;
    outcome.cancelled = cancelled;
    const QString path = target_.pdfPath;
    if (target_.printer) {
        if (paint_ && paint_->isActive()) {
            if (cancelled || failed_) {
                // The abort has to come while the painter is still active; ending the painter
                // first would complete the job.
                target_.printer->abort();
            }
            const bool ended = paint_->end();
            failed_ = failed_ || (!cancelled && !ended);
        }
        paint_.reset();
        if (failed_ && !cancelled) {
            outcome.io = storage::IoResult::failure(QString());
        }
        return outcome;
    }
    if (device_ && (cancelled || failed_)) {
        // Ending the painter still writes the rest of the PDF, so dropping must be switched on
        // before that.
        device_->drop();
    }
    if (paint_ && paint_->isActive()) {
        const bool ended = paint_->end();
        failed_ = failed_ || !ended;
    }
    // The painter refers to the PDF writer and that to the device, so they are released in this
    // order.
    paint_.reset();
    pdf_.reset();
    if (!device_) {
        outcome.io = storage::IoResult::failure(storage::writeFailedText(path));
        return outcome;
    }
    // Ending the document writes its closing part, which can fail after the last page went well;
    // hence this second look before the commit.
    failed_ = failed_ || device_->failed();
    device_->close();
    if (cancelled || failed_) {
        device_->writer().cancel();
        if (!cancelled) {
            outcome.io = storage::IoResult::failure(storage::writeFailedText(path));
        }
    } else {
        outcome.io = device_->writer().commit();
    }
    device_.reset();
    return outcome;
}

OutputOutcome outputPages(const PagePainter& painter, int pageCount, const OutputTarget& target,
                          const QString& title) {
    PageWork work(painter, pageCount, target, title);
    if (work.begin()) {
        while (work.done() < work.total() && work.next()) {
        }
    }
    return work.end(false);
}

PageOutput::PageOutput(PagePainter painter, int pageCount, OutputTarget target, QString title,
                       QObject* parent)
    : QObject(parent), work_(std::move(painter), pageCount, std::move(target), std::move(title)) {}

PageOutput::~PageOutput() {
    // Nobody listens to a job that goes with its owner.
    blockSignals(true);
    cancel();
    wait();
}

void PageOutput::start(bool onWindowThread) {
    if (running_ || thread_ || slices_) {
        return;
    }
    running_ = true;
    if (onWindowThread) {
        slices_ = new QTimer(this);
        slices_->setInterval(0);
        connect(slices_, &QTimer::timeout, this, &PageOutput::runSlice);
        if (!work_.begin()) {
            outcome_ = work_.end(false);
            running_ = false;
            // Posted through the event loop, so finished() reaches the caller only after start()
            // has returned.
            QTimer::singleShot(0, this, &PageOutput::finished);
            return;
        }
        slices_->start();
        return;
    }
    // The worker touches only the job: its pages, its painter and its file or printer.
    thread_ = QThread::create([this] {
        // The worker sets outcome_ before its thread ends, and the window thread reports it only
        // after that. A cancel arriving after the last page but before end() still discards the
        // output.
        bool ok = work_.begin();
        while (ok && !cancelled_.load() && work_.done() < work_.total()) {
            ok = work_.next();
            emit progress(work_.done(), work_.total());
        }
        outcome_ = work_.end(cancelled_.load());
    });
    connect(thread_, &QThread::finished, this, &PageOutput::workerEnded);
    thread_->start();
}

void PageOutput::runSlice() {
    // Pages for about 20 ms, then the event loop gets its turn.
    QElapsedTimer clock;
    clock.start();
    bool ok = true;
    // The clock is checked between pages, so a slow page runs to its end. With pages of 8 ms the
    // checks see 0, 8, 16 and 24, and three pages are played per slice.
    while (ok && !cancelled_.load() && work_.done() < work_.total() && clock.elapsed() < 20) {
        ok = work_.next();
        emit progress(work_.done(), work_.total());
    }
    if (!ok || cancelled_.load() || work_.done() >= work_.total()) {
        slices_->stop();
        outcome_ = work_.end(cancelled_.load());
        running_ = false;
        emit finished();
    }
}

void PageOutput::workerEnded() {
    // wait() may already have reported the end and cleared running_; this late call must not emit
    // finished() twice.
    if (!running_) {
        return;
    }
    // The finished signal is sent just before the thread really stops, and deleting a running
    // QThread is fatal.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    running_ = false;
    emit finished();
}

void PageOutput::cancel() {
    cancelled_.store(true);
}

void PageOutput::wait() {
    if (thread_) {
        thread_->wait();
        const bool wasRunning = running_;
        running_ = false;
        if (wasRunning) {
            // Delivered here, since the queued end of the thread may come after this object went.
            emit finished();
        }
        delete thread_;
        thread_ = nullptr;
        return;
    }
    if (slices_ && slices_->isActive()) {
        slices_->stop();
        bool ok = true;
        // The remaining pages are played here in one go, without progress signals; after cancel()
        // the loop is skipped and the job ends at once.
        while (ok && !cancelled_.load() && work_.done() < work_.total()) {
            ok = work_.next();
        }
        outcome_ = work_.end(cancelled_.load());
        running_ = false;
        emit finished();
    }
}

} // namespace chronik::ui
