/*
 * Lays out a print job into a preview and sends the pages recorded there to a printer or a PDF
 * file. run() refreshes owner and settings, then fills the preview at once or, for a category or
 * the whole book, starts a layout job that layoutSlice() carries on from a timer. print() and
 * pdfErstellen() both lead to startOutput(), and outputEnded() takes the result. layoutJob_ and
 * output_ are the shared state: while a layout exists or an output runs, the output buttons are
 * off. Closing ends both, writes the owner data and emits finished() once.
 */
#include "ereignis/printing/printwindow.h"

#include "core/printing/layouts.h"
#include "core/storage/owner.h"
#include "ereignis/printing/pageprogressdialog.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/printerchoice.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/nicepreview.h"
#include "ui/widgets/pageoutput.h"
#include "ui/widgets/pageplayer.h"
#include "ui/widgets/placement.h"

#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace chronik::ereignis {

PrintWindow::PrintWindow(ProgramHost& host, PrinterChoice& printer, Job job, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), state_(host.state()), printer_(printer), job_(job) {
    // The window deletes itself after an accepted close, so its pointer must not be kept beyond
    // finished().
    setAttribute(Qt::WA_DeleteOnClose);
    switch (job_) {
    case Job::Record:
        setWindowTitle(QStringLiteral("> Datensatz drucken <"));
        break;
    case Job::Category:
        setWindowTitle(QStringLiteral("> Rubrik drucken <"));
        break;
    case Job::Book:
        setWindowTitle(QStringLiteral("> Datendatei drucken <"));
        break;
    case Job::Appointments:
        setWindowTitle(QStringLiteral("Drucken"));
        break;
    }
    preview_ = new ui::NicePreview(this);
    panel_ = new QWidget(this);
    panel_->setAutoFillBackground(true);
    twoPages_ = new QPushButton(QStringLiteral("Zwei Seiten"), panel_);
    onePage_ = new QPushButton(QStringLiteral("Eine Seite"), panel_);
    print_ = new QPushButton(QStringLiteral("Drucken"), panel_);
    otherPrinter_ = new QPushButton(QStringLiteral("Anderen Drucker wählen"), panel_);
    pdf_ = new QPushButton(QStringLiteral("PDF erstellen"), panel_);
    quit_ = new QPushButton(QStringLiteral("Beenden"), panel_);
    // The page number and the field to go to a page above the buttons.
    pageLabel_ = new QLabel(panel_);
    goToLabel_ = new QLabel(QStringLiteral("Gehe zu Seite:"), panel_);
    goTo_ = new QLineEdit(panel_);
    // QLineEdit emits returnPressed only for text its validator accepts, so an empty field,
    // letters or 0 do not reach goToPage().
    goTo_->setValidator(new QIntValidator(1, 9999999, goTo_));
    goTo_->setFixedWidth(80);
    goToLabel_->setBuddy(goTo_);
    auto* pageRow = new QHBoxLayout;
    pageRow->addStretch(1);
    pageRow->addWidget(pageLabel_);
    pageRow->addSpacing(24);
    pageRow->addWidget(goToLabel_);
    pageRow->addWidget(goTo_);
    pageRow->addStretch(1);
    // The buttons around the centre of the panel.
    auto* rows = new QVBoxLayout(panel_);
    rows->setContentsMargins(8, 4, 8, 6);
    rows->setSpacing(4);
    rows->addLayout(pageRow);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    row->addStretch(1);
    for (QPushButton* b : {twoPages_, onePage_, print_, otherPrinter_, pdf_, quit_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        row->addWidget(b);
    }
    row->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(preview_, 1);
    outer->addWidget(panel_);
    ui::applyDialogFrame(*panel_, state_.appearance);
    resize(900, 700);

    // This button and the next form a switch: each changes the view, hides itself and shows the
    // other, so the one on screen names the view that can be had next.
    connect(twoPages_, &QPushButton::clicked, this, [this] {
        preview_->ViewTwoPage();
        twoPages_->hide();
        onePage_->show();
    });
    connect(onePage_, &QPushButton::clicked, this, [this] {
        preview_->ViewActualSize();
        onePage_->hide();
        twoPages_->show();
    });
    connect(print_, &QPushButton::clicked, this, &PrintWindow::print);
    connect(otherPrinter_, &QPushButton::clicked, this,
            [this] { state_.platform().printerSetup(printer_.printer(), this); });
    connect(pdf_, &QPushButton::clicked, this, &PrintWindow::pdfErstellen);
    connect(quit_, &QPushButton::clicked, this, &QWidget::close);
    connectWindowHelp(state_.platform(), *this, nullptr, 1300);
    connect(preview_, &ui::NicePreview::changed, this, &PrintWindow::showPageNumber);
    connect(goTo_, &QLineEdit::returnPressed, this, &PrintWindow::goToPage);
    layoutSlices_ = new QTimer(this);
    // An interval of 0 fires as soon as the event loop has handled what is pending, so input and
    // repaints get their turn between two slices.
    layoutSlices_->setInterval(0);
    connect(layoutSlices_, &QTimer::timeout, this, [this] { layoutSlice(false); });
}

// A job still writing when the window goes is cancelled and waited for: it leaves no file.
PrintWindow::~PrintWindow() = default;

// Maps the window's job to the settings block of the same job; Appointments leaves the switch and
// takes the return at the end.
storage::PrintJob PrintWindow::settingsBlock() const {
    switch (job_) {
    case Job::Record:
        return storage::PrintJob::Datensatz;
    case Job::Category:
        return storage::PrintJob::Rubrik;
    case Job::Book:
        return storage::PrintJob::Datendatei;
    case Job::Appointments:
        break;
    }
    return storage::PrintJob::Termine;
}

// record counts for Job::Record alone and category for Job::Category alone; the other jobs ignore
// them.
void PrintWindow::run(qint64 record, const QString& category) {
    ui::Platform& platform = state_.platform();
    const storage::DataFolder& folder = state_.dataFolder();
    ui::placeCentred(*this, platform, -5, 40);
    showMaximized();

    // The header's owner data, read afresh for the event jobs (a damaged owner file is left alone).
    if (job_ != Job::Appointments && state_.mayWriteOwner()) {
        // Read into a copy, so a failed read cannot leave a half-filled owner in the program
        // state. The settings below are handled the same way.
        storage::OwnerRecord owner = state_.owner;
        if (storage::stamm_lesen(folder, state_.activeBook(), owner)) {
            state_.owner = owner;
        }
    }
    // The settings file read afresh; without it the values in memory hold.
    storage::PrinterSettings settings = state_.printerSettings;
    if (storage::drucker_lesen(folder, settings)) {
        state_.printerSettings = settings;
    }
    // Filled after both reads, so the job sees the fresh owner and settings.
    printing::JobContext ctx;
    ctx.block = state_.printerSettings.block(settingsBlock());
    ctx.owner = state_.owner;
    ctx.book = state_.activeBook();
    ctx.today = platform.today();
    ctx.locale = platform.locale();

    preview_->Clear();
    QString title;
    switch (job_) {
    case Job::Record:
        title = printing::recordPrintTitle(record);
        break;
    case Job::Category:
        title = printing::categoryPrintTitle(category);
        break;
    case Job::Book:
        title = printing::bookPrintTitle();
        break;
    case Job::Appointments:
        title = printing::appointmentsPrintTitle();
        break;
    }
    setWindowTitle(title);
    preview_->setTitle(title);
    // Every job prints portrait: a page stretched over a landscape sheet would be distorted.
    printer_.printer().setPageOrientation(QPageLayout::Portrait);

    storage::IoResult io = storage::IoResult::success();
    onePage_->hide();
    twoPages_->show();
    switch (job_) {
    case Job::Record:
        io = printing::printRecord(*preview_, ctx, folder, record);
        // Changes the caption alone. The preview keeps the title given above, and print() takes
        // the document name from there.
        setWindowTitle(printing::recordOwnerLine(ctx.owner));
        break;
    case Job::Category:
    case Job::Book:
        // The list jobs: page 1 now, the rest in slices of the event loop; printing waits.
        jobContext_ = ctx;
        // The job goes on after run() has returned, so it gets the member context and not the
        // local ctx. An empty optional stands for the whole book, a value for that one category.
        layoutJob_ = std::make_unique<printing::EventListJob>(
            *preview_, jobContext_, folder,
            job_ == Job::Category ? std::optional<QString>(category) : std::nullopt);
        // Must follow the creation of the job: the buttons go off because layoutJob_ is set.
        updateOutputButtons();
        // Called directly, not through the timer, so the first page is laid out before run()
        // returns. The result is then reported by the last slice, which is why this branch returns
        // early.
        layoutSlice(true);
        return;
    case Job::Appointments:
        io = printing::printAppointments(*preview_, ctx, folder);
        break;
    }
    showPageNumber();
    reportFailure(platform, io, this);
}

// Advances the list layout by one portion. step() says whether records are left; the last portion
// stops the timer, ends the job and reports its result.
void PrintWindow::layoutSlice(bool first) {
    if (!layoutJob_) {
        return;
    }
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    if (first) {
        // Record by record until the first page is done (a second one begun) or the job ended.
        while (more && preview_->PageCount() < 2) {
            more = layoutJob_->step(1);
        }
    } else {
        // The clock is read between batches, so a slice may run past 15 ms by one batch. With 4 ms
        // a batch, the checks at 0, 4, 8 and 12 ms go on and the one at 16 stops: four batches, up
        // to 64 records.
        while (more && clock.elapsed() < 15) {
            more = layoutJob_->step(16);
        }
    }
    if (more) {
        // The first slice starts the timer; later ones find it running and leave it alone.
        if (!layoutSlices_->isActive()) {
            layoutSlices_->start();
        }
        showPageNumber();
        return;
    }
    layoutSlices_->stop();
    // Taken before the reset, which destroys the job. The reset in turn precedes the two updates,
    // since both look at layoutJob_ to switch the buttons on and drop the " …".
    const storage::IoResult io = layoutJob_->result();
    layoutJob_.reset();
    updateOutputButtons();
    showPageNumber();
    reportFailure(state_.platform(), io, this);
}

void PrintWindow::showPageNumber() {
    const QLocale locale = state_.platform().locale();
    const int count = preview_->PageCount();
    // An empty preview shows no text, as "Seite 1 von 0" would make no sense.
    if (count == 0) {
        pageLabel_->clear();
        return;
    }
    // Growing while the layout runs: „Seite 1 von 37 …“.
    QString text = QStringLiteral("Seite %1 von %2")
                       .arg(locale.toString(preview_->currentPage() + 1), locale.toString(count));
    if (layoutJob_) {
        text += QStringLiteral(" …");
    }
    pageLabel_->setText(text);
}

void PrintWindow::goToPage() {
    bool ok = false;
    const int page = goTo_->text().toInt(&ok);
    if (ok && page >= 1) {
        // The preview counts pages from 0, so an entry of 5 asks for page 4. Moving the focus to
        // the preview lets the next keys go to the pages and not into the field.
        preview_->showPage(page - 1);
        preview_->setFocus();
    }
}

// Printing during the layout would send an incomplete set of pages, and a second output would
// compete with the first for output_. Call this after each change to layoutJob_ or output_, as
// nothing else updates the buttons.
void PrintWindow::updateOutputButtons() {
    const bool enabled = !layoutJob_ && !(output_ && output_->running());
    for (QPushButton* b : {print_, otherPrinter_, pdf_}) {
        b->setEnabled(enabled);
    }
}

// Each way out writes the owner data, even where nothing is printed.
void PrintWindow::print() {
    ui::Platform& platform = state_.platform();
    QPrinter& printer = printer_.printer();
    // Without an installed printer only a printer set to write a file can print.
    if (printer.outputFileName().isEmpty() && platform.installedPrinters().isEmpty()) {
        platform.message(
            ui::MessageType::Information, QStringLiteral("Drucken"),
            QStringLiteral("\n  Es ist kein Drucker eingerichtet.  \n"
                           "  Mit „PDF erstellen“ können Sie die Seiten als PDF-Datei speichern.  \n"),
            ui::Buttons::Ok, this);
        writeOwner();
        return;
    }
    if (preview_->PageCount() == 0) {
        writeOwner();
        return;
    }
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(preview_->Title());
    const bool pdfFile = printer.outputFormat() == QPrinter::PdfFormat;
    // The path is kept for the message in outputEnded(); any other target clears it, so that a
    // former PDF path does not linger.
    pdfPath_ = pdfFile ? printer.outputFileName() : QString();
    startOutput(ui::printerTarget(printer, preview_->PageCount()), pdfFile);
    writeOwner();
}

void PrintWindow::pdfErstellen() {
    ui::Platform& platform = state_.platform();
    ui::FileDialogRequest request;
    request.title = QStringLiteral("PDF erstellen");
    request.folder = platform.homeFolder();
    request.kind = ui::FileKind::Pdf;
    // Suggests "Termine.pdf" for the appointments and otherwise the name of the active book, so a
    // book "Haus" gives "Haus.pdf".
    request.fileName = job_ == Job::Appointments ? QStringLiteral("Termine.pdf")
                                                 : state_.activeBook() + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = platform.saveFileName(request, this);
    // No path means the file dialog was cancelled; nothing has been changed up to here.
    if (!path) {
        return;
    }
    pdfPath_ = *path;
    startOutput(ui::pdfTarget(*path, platform.paper()), true);
}

// Replacing output_ would destroy a running job, so a call during one does nothing.
void PrintWindow::startOutput(const ui::OutputTarget& target, bool pdfFile) {
    if (output_ && output_->running()) {
        return;
    }
    outputIsPdfFile_ = pdfFile;
    output_ = std::make_unique<ui::PageOutput>(ui::recordedPages(preview_->pages()), preview_->PageCount(),
                                               target, preview_->Title());
    // outputEnded() destroys the sender. The queued connection delays it until the emission is
    // over, so the object is not deleted inside its own signal and the progress window's directly
    // connected slot has run before.
    connect(output_.get(), &ui::PageOutput::finished, this, &PrintWindow::outputEnded, Qt::QueuedConnection);
    // Created on first use and reused for later outputs; as a child it goes with this window.
    if (!progress_) {
        progress_ = new PageProgressDialog(state_, this);
    }
    // The progress window connects to the job before start(), so it misses no signal of a short
    // job.
    progress_->follow(*output_, pdfFile ? QStringLiteral("PDF erstellen") : QStringLiteral("Drucken"));
    // Qt 6 draws text on any thread (its font database no longer offers a switch for it), so the
    // pages go to a worker; the window thread's slices remain the page output's fallback.
    output_->start();
    updateOutputButtons();
}

void PrintWindow::outputEnded() {
    // A queued call can arrive when the output has already been dropped by closing; there is
    // nothing left to collect then.
    if (!output_ || output_->running()) {
        return;
    }
    // The outcome is copied out first, then the output is dropped before a message appears. A
    // message box runs its own event loop, and anything done meanwhile must find the output gone
    // and the buttons on.
    const ui::OutputOutcome outcome = output_->outcome();
    output_.reset();
    updateOutputButtons();
    // Cancelling was the user's own wish, so it ends without a message.
    if (outcome.cancelled) {
        return;
    }
    if (outcome.io.ok()) {
        // A file appears nowhere on the screen: say that and where it was written.
        if (outputIsPdfFile_ && !pdfPath_.isEmpty()) {
            state_.platform().message(ui::MessageType::Information, QStringLiteral("PDF erstellen"),
                                      QStringLiteral("Die PDF-Datei wurde geschrieben.\nDatei: ") +
                                          QDir::toNativeSeparators(pdfPath_),
                                      ui::Buttons::Ok, this);
        }
        return;
    }
    // A failure without a reason gets a general sentence; one with a reason goes through the usual
    // failure report.
    if (outcome.io.reason().isEmpty()) {
        state_.platform().message(ui::MessageType::Warning, QStringLiteral("Drucken"),
                                  QStringLiteral("Die Seiten konnten nicht gedruckt werden."),
                                  ui::Buttons::Ok, this);
    } else {
        reportFailure(state_.platform(), outcome.io, this);
    }
}

// Does nothing where the state forbids writing the owner file, so that file stays as it is.
void PrintWindow::writeOwner() {
    if (state_.mayWriteOwner()) {
        reportFailure(state_.platform(),
                      storage::stamm_speichern(state_.dataFolder(), state_.activeBook(), state_.owner), this);
    }
}

void PrintWindow::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button; Escape is "Beenden".
    if (!handleDialogKeys(
            *this, event, [] {}, [this] { close(); })) {
        QWidget::keyPressEvent(event);
    }
}

// Closing during an output asks first, with "No" as the default. Without a "Yes" the event is
// ignored: the window stays and the output goes on.
void PrintWindow::closeEvent(QCloseEvent* event) {
    if (!finished_ && output_ && output_->running()) {
        const QString text = outputIsPdfFile_
                                 ? QStringLiteral("Die PDF-Datei wird noch geschrieben. Abbrechen?")
                                 : QStringLiteral("Die Seiten werden noch gedruckt. Abbrechen?");
        if (state_.platform().message(ui::MessageType::Question, windowTitle(), text, ui::Buttons::YesNo,
                                      this, ui::Button::No) != ui::Button::Yes) {
            event->ignore();
            return;
        }
        output_->cancel();
        output_->wait();
        output_.reset();
    }
    if (!finished_) {
        // Set before the steps below, as a failure message from writeOwner() can let another close
        // event in; that one must not write the owner data or emit finished() again.
        finished_ = true;
        // A layout still running ends with the window.
        layoutSlices_->stop();
        // Even a timer event that still arrived would find no job and return at the top of
        // layoutSlice().
        layoutJob_.reset();
        state_.platform().closeHelp();
        writeOwner();
        emit finished();
    }
    event->accept();
}

} // namespace chronik::ereignis
