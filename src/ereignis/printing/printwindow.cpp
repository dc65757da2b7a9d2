#include "ereignis/printing/printwindow.h"

#include "core/printing/layouts.h"
#include "core/storage/owner.h"
#include "ereignis/printing/pageprogressdialog.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/printerchoice.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/nicepreview.h"
#include "ui/widgets/pageoutput.h"
#include "ui/widgets/pageplayer.h"
#include "ui/widgets/placement.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

PrintWindow::PrintWindow(ProgramHost& host, PrinterChoice& printer, Job job, QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), state_(host.state()), printer_(printer), job_(job) {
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
    // The buttons around the centre of the panel.
    auto* row = new QHBoxLayout(panel_);
    row->setContentsMargins(8, 6, 8, 6);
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
}

// A job still writing when the window goes is cancelled and waited for: it leaves no file.
PrintWindow::~PrintWindow() = default;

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

void PrintWindow::run(qint64 record, const QString& category) {
    ui::Platform& platform = state_.platform();
    const storage::DataFolder& folder = state_.dataFolder();
    ui::placeCentred(*this, platform, -5, 40);
    showMaximized();

    // The header's owner data, read afresh for the event jobs (a damaged owner file is left alone).
    if (job_ != Job::Appointments && state_.mayWriteOwner()) {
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
    switch (job_) {
    case Job::Record:
        io = printing::printRecord(*preview_, ctx, folder, record);
        setWindowTitle(printing::recordOwnerLine(ctx.owner));
        break;
    case Job::Category:
        io = printing::printEvents(*preview_, ctx, folder, category);
        break;
    case Job::Book:
        io = printing::printEvents(*preview_, ctx, folder, std::nullopt);
        break;
    case Job::Appointments:
        io = printing::printAppointments(*preview_, ctx, folder);
        break;
    }
    onePage_->hide();
    twoPages_->show();
    reportFailure(platform, io, this);
}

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
    startOutput(ui::printerTarget(printer, preview_->PageCount()),
                printer.outputFormat() == QPrinter::PdfFormat);
    writeOwner();
}

void PrintWindow::pdfErstellen() {
    ui::Platform& platform = state_.platform();
    ui::FileDialogRequest request;
    request.title = QStringLiteral("PDF erstellen");
    request.folder = QDir::homePath();
    request.fileName = job_ == Job::Appointments ? QStringLiteral("Termine.pdf")
                                                 : state_.activeBook() + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF-Dateien (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    const std::optional<QString> path = platform.saveFileName(request, this);
    if (!path) {
        return;
    }
    startOutput(ui::pdfTarget(*path, platform.paper()), true);
}

void PrintWindow::startOutput(const ui::OutputTarget& target, bool pdfFile) {
    if (output_ && output_->running()) {
        return;
    }
    outputIsPdfFile_ = pdfFile;
    output_ = std::make_unique<ui::PageOutput>(ui::recordedPages(preview_->pages()), preview_->PageCount(),
                                               target, preview_->Title());
    connect(output_.get(), &ui::PageOutput::finished, this, &PrintWindow::outputEnded, Qt::QueuedConnection);
    setOutputButtonsEnabled(false);
    if (!progress_) {
        progress_ = new PageProgressDialog(state_, this);
    }
    progress_->follow(*output_, pdfFile ? QStringLiteral("PDF erstellen") : QStringLiteral("Drucken"));
    // Qt 6 draws text on any thread (its font database no longer offers a switch for it), so the
    // pages go to a worker; the window thread's slices remain the page output's fallback.
    output_->start();
}

void PrintWindow::outputEnded() {
    if (!output_ || output_->running()) {
        return;
    }
    setOutputButtonsEnabled(true);
    const ui::OutputOutcome outcome = output_->outcome();
    output_.reset();
    if (outcome.cancelled || outcome.io.ok()) {
        return;
    }
    if (outcome.io.reason().isEmpty()) {
        state_.platform().message(ui::MessageType::Warning, QStringLiteral("Drucken"),
                                  QStringLiteral("Die Seiten konnten nicht gedruckt werden."),
                                  ui::Buttons::Ok, this);
    } else {
        reportFailure(state_.platform(), outcome.io, this);
    }
}

void PrintWindow::setOutputButtonsEnabled(bool enabled) {
    for (QPushButton* b : {print_, otherPrinter_, pdf_}) {
        b->setEnabled(enabled);
    }
}

void PrintWindow::writeOwner() {
    if (state_.mayWriteOwner()) {
        reportFailure(state_.platform(),
                      storage::stamm_speichern(state_.dataFolder(), state_.activeBook(), state_.owner), this);
    }
}

bool PrintWindow::event(QEvent* event) {
    // F1 is this window's help, not the main window's (whose window this one is).
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void PrintWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        showHelpTopic(state_.platform(), 1300, this);
        return;
    }
    // Enter presses the focused button; Escape is "Beenden".
    if (!handleDialogKeys(
            *this, event, [] {}, [this] { close(); })) {
        QWidget::keyPressEvent(event);
    }
}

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
        finished_ = true;
        state_.platform().closeHelp();
        writeOwner();
        emit finished();
    }
    event->accept();
}

} // namespace chronik::ereignis
