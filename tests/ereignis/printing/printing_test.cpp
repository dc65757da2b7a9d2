/*
 * Runs the print windows, their PDF and printer output and the printer settings dialog against a
 * scripted platform and a temporary data folder. A test fills the book or Drucker.drk, opens a job
 * through PrintWindows, clicks the window's buttons and then reads back messages, files and the
 * shared program state. Layout runs in slices of the event loop and output on another thread, so
 * tests wait for the layout before they start a long PDF, and for the output before they look at
 * its file. Answers to dialogs are queued before the click that asks for them. Closed windows
 * vanish only after the pending deletes are sent.
 */
#include "core/storage/appointments.h"
#include "core/storage/printersettings.h"
#include "core/storage/safewriter.h"
#include "ereignis/books/bookhost_fixture.h"
#include "ereignis/events/events_fixture.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "ereignis/printing/pageprogressdialog.h"
#include "ereignis/printing/printersettingsdialog.h"
#include "ereignis/printing/printwindow.h"
#include "ereignis/printing/printwindows.h"
#include "ereignis/state/printerchoice.h"
#include "support/files.h"
#include "support/program_harness.h"
#include "support/records.h"
#include "ui/widgets/nicepreview.h"
#include "ui/widgets/pageoutput.h"
#include "ui/widgets/spinedit.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <limits>

using namespace chronik;
using namespace chronik::eventstest;
using ereignis::PrintWindow;
using test::ModalScript;

namespace {

// Adds the print windows and a printer choice to the events fixture. The tests call PrintWindows
// directly instead of going through menu commands, and the fixture's host counts how often a
// window was reported opened or closed.
class PrintingTest : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        // The base SetUp has to come first: PrintWindows is built from the host and its main
        // widget, which the base provides.
        printing = std::make_unique<ereignis::PrintWindows>(*host, printer, host->mainWidget());
    }
    void TearDown() override {
        // Released before the base tears down, because the print windows were built on the host
        // and its main widget.
        printing.reset();
        EventsFixture::TearDown();
    }
    // Lets the print or PDF job of w end (it writes off the window thread).
    static void waitForOutput(PrintWindow* w) {
        // The end of the job is seen when output() turns null, which needs the window's event loop
        // to run. After 30 seconds the loop gives up, so a stuck job fails the test instead of
        // hanging it. The ASSERT leaves only this helper, and the calling test continues after it.
        QElapsedTimer clock;
        clock.start();
        while (w->output() && clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_EQ(w->output(), nullptr);
    }
    // Lets the layout of w's pages end (it runs in slices of the event loop).
    static void waitForLayout(PrintWindow* w) {
        // Processing events is what drives the layout forward; a plain sleep would wait in vain.
        // The same limit of 30 seconds turns a layout that does not end into a failure.
        QElapsedTimer clock;
        clock.start();
        while (w->layoutRunning() && clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_FALSE(w->layoutRunning());
    }
    // n events in the book, and the book's print one record a page: a long PDF job.
    void addEventsOnePageEach(int n) {
        // The setting goes into Drucker.drk because a job reads that file when it opens. With one
        // line a page, 300 events give 300 pages.
        storage::PrinterSettings s;
        s.block(storage::PrintJob::Datendatei).AnzahlZeilen = 1;
        ASSERT_TRUE(storage::drucker_speichern(data.folder(), s));
        for (int i = 0; i < n; ++i) {
            addEvent(QStringLiteral("E%1").arg(i), QStringLiteral("01.05.2024"));
        }
    }
    // Lets the windows closed with WA_DeleteOnClose go.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Without an appointment printAppointments() shows a message and returns null, so tests that
    // need its window call this first.
    void addAppointment() {
        ASSERT_TRUE(storage::termin_einfuegen(
            data.folder(), test::appointmentRecord(QStringLiteral("07.05.2024"), QStringLiteral("09:30"),
                                                   QStringLiteral("Zahnarzt"))));
    }

    // Declared before printing, which is built with it, so it is destroyed after it.
    ereignis::PrinterChoice printer;
    std::unique_ptr<ereignis::PrintWindows> printing;
};

// The test writes nothing itself: the file found here comes from the fixture's start.
TEST_F(PrintingTest, StartWritesAMissingSettingsFileWithTheDefaults) {
    const QByteArray bytes = data.read(QStringLiteral("Drucker.drk"));
    // The size is checked as a number of its own, since the comparison with encode() would still
    // pass if reader and writer changed the layout together.
    ASSERT_EQ(bytes.size(), 448);
    EXPECT_EQ(bytes, storage::PrinterSettings().encode());
}

// Both empty cases return null and leave only a message. Callers must therefore be ready for a
// null window.
TEST_F(PrintingTest, DateiDruckenOnAnEmptyBookSaysSoAndOpensNothing) {
    EXPECT_EQ(printing->printBook(), nullptr);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(
        platform.messages()[0].text,
        QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n                                        "));
    // No window was reported to the host, so no matching close report is owed and the main window
    // stays usable.
    EXPECT_EQ(host->opened, 0);
    EXPECT_FALSE(state->dialogOpen());
    EXPECT_EQ(printing->printAppointments(), nullptr);
    ASSERT_EQ(platform.messages().size(), 2);
    EXPECT_EQ(platform.messages()[1].text,
              QStringLiteral("   Noch keine Termine vorhanden. \n                                        "));
}

TEST_F(PrintingTest, WholeBookWindowShowsThePagesAndBeendenClosesIt) {
    // With the default of 25 lines a page, 30 records run over to a second page.
    for (int i = 0; i < 30; ++i) {
        addEvent(QStringLiteral("E%1").arg(i), QStringLiteral("01.05.2024"));
    }
    // QPointer turns null when the window is destroyed, which is how the end of the test tells a
    // deleted window from a merely hidden one.
    QPointer<PrintWindow> w = printing->printBook();
    ASSERT_TRUE(w);
    EXPECT_TRUE(state->dialogOpen());
    EXPECT_EQ(host->opened, 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Datendatei gesamt"));
    EXPECT_EQ(w->preview().Title(), QStringLiteral("Datendatei gesamt"));
    EXPECT_TRUE(w->isMaximized());
    // A lower bound, because the layout may still be going on when printBook() returns.
    EXPECT_GE(w->preview().PageCount(), 2);
    // The two zoom buttons take each other's place: the visible one leads to the mode that is not
    // showing. The preview starts at actual size, so only the button for two pages can be seen.
    EXPECT_FALSE(w->onePageButton()->isVisible());
    EXPECT_TRUE(w->twoPagesButton()->isVisible());
    w->twoPagesButton()->click();
    EXPECT_EQ(w->preview().zoomMode(), ui::ZoomMode::zmTwoPages);
    EXPECT_FALSE(w->twoPagesButton()->isVisible());
    EXPECT_TRUE(w->onePageButton()->isVisible());
    w->onePageButton()->click();
    EXPECT_EQ(w->preview().zoomMode(), ui::ZoomMode::zmActualSize);
    EXPECT_TRUE(w->twoPagesButton()->isVisible());

    // "Beenden" writes the owner record back (a changed one shows it) and deletes the window.
    state->owner.Telefon = QStringLiteral("0431 1");
    // The phone number was changed in memory only, so finding it in the stored record below proves
    // that closing the window writes the owner back.
    w->quitButton()->click();
    flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_FALSE(state->dialogOpen());
    EXPECT_EQ(host->closed, 1);
    EXPECT_GE(host->refreshes, 1);
    EXPECT_EQ(printing->openWindows(), 0);
    storage::OwnerRecord back;
    ASSERT_TRUE(storage::stamm_lesen(data.folder(), kBook, back));
    EXPECT_EQ(back.Telefon, QStringLiteral("0431 1"));
}

// The settings file is changed after the program has started, so the page counts show which source
// each job took its values from.
TEST_F(PrintingTest, TheCloseBoxActsAsBeendenAndJobsReadTheSettingsAfresh) {
    addEvent(QStringLiteral("Dach"), QStringLiteral("01.05.2024"));
    // Lines per page 1 in the file: one record a page.
    storage::PrinterSettings s;
    s.block(storage::PrintJob::Datendatei).AnzahlZeilen = 1;
    ASSERT_TRUE(storage::drucker_speichern(data.folder(), s));
    addEvent(QStringLiteral("Tor"), QStringLiteral("02.05.2024"));
    QPointer<PrintWindow> w = printing->printBook();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->preview().PageCount(), 2);
    // Opening the job also put the file's values into the shared state, which is what the next job
    // falls back on when the file is gone.
    EXPECT_EQ(state->printerSettings.block(storage::PrintJob::Datendatei).AnzahlZeilen, 1);
    // Without the file the values in memory hold.
    QFile::remove(data.filePath(QStringLiteral("Drucker.drk")));
    // The default of 25 lines would fit both records on one page. Two pages therefore mean that
    // the value 1 in memory was used.
    QPointer<PrintWindow> second = printing->printBook();
    EXPECT_EQ(second->preview().PageCount(), 2);
    // The host is told of the first window only: with two windows open the count is still 1, and
    // dialogOpen falls when the last one closes.
    EXPECT_EQ(host->opened, 1);
    w->close();
    flushDeletes();
    EXPECT_TRUE(state->dialogOpen()); // the second window is still open
    second->close();
    flushDeletes();
    EXPECT_FALSE(second);
    EXPECT_FALSE(state->dialogOpen());
}

// Enter presses the focused button of the print window; Escape leaves it as "Beenden" does.
TEST_F(PrintingTest, EnterPressesTheFocusedButtonAndEscapeIsBeenden) {
    for (int i = 0; i < 30; ++i) {
        addEvent(QStringLiteral("E%1").arg(i), QStringLiteral("01.05.2024"));
    }
    QPointer<PrintWindow> w = printing->printBook();
    ASSERT_TRUE(w);
    // Focus is set with the reason a Tab key would give, so that Enter meets the button as it does
    // for a keyboard user.
    w->twoPagesButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->twoPagesButton(), Qt::Key_Return);
    EXPECT_EQ(w->preview().zoomMode(), ui::ZoomMode::zmTwoPages);
    // The button just pressed has hidden itself, so the focus may have moved on or be nowhere. The
    // key goes to the widget that has it now, or else to the window.
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.data(), Qt::Key_Escape);
    flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_FALSE(state->dialogOpen());
    EXPECT_EQ(host->closed, 1);
}

// The editor gives way to the print window without the main window being released in between, so
// dialogOpen has to hold across the handover.
TEST_F(PrintingTest, EditorDruckenKeepsTheDialogOpenUntilBeenden) {
    addEvent(QStringLiteral("Dach"), QStringLiteral("01.05.2024"));
    addEvent(QStringLiteral("Tor"), QStringLiteral("02.05.2024"));
    ereignis::EventWindows events(*host);
    ereignis::PrintWindows* p = printing.get();
    QPointer<PrintWindow> opened;
    // The editor knows nothing of PrintWindows: it passes a record number to this callback, and
    // the window it opens is kept for the checks.
    events.setPrintRecord([&](qint64 n) { opened = p->printRecord(n); });
    host->windowOpened(); // as the list did before it handed over to the editor
    events.editor().openAt(2, 2);
    events.editor().printButton()->click();
    ASSERT_TRUE(opened);
    // The editor has already hidden itself, yet the flag below is still set, now on account of the
    // print window.
    EXPECT_FALSE(events.editor().isVisible());
    EXPECT_TRUE(state->dialogOpen());
    EXPECT_EQ(opened->job(), PrintWindow::Job::Record);
    // The second title line becomes the window title.
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Ereignisbuch von Anna Berg"));
    // The preview keeps the first title line, which names the record, while the window carries the
    // second.
    EXPECT_EQ(opened->preview().Title(), QStringLiteral("Datensatz Nr. 2"));
    EXPECT_EQ(opened->preview().PageCount(), 1);
    opened->quitButton()->click();
    flushDeletes();
    EXPECT_FALSE(state->dialogOpen());
}

// One window goes through both cases: first no printer is set up, then the printer setup supplies
// one that writes to a PDF file.
TEST_F(PrintingTest, DruckenWithoutPrinterAndOnAPdfPrinter) {
    addEvent(QStringLiteral("Dach"), QStringLiteral("01.05.2024"));
    PrintWindow* w = printing->printCategory(QStringLiteral("Haus"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rubrik > Haus <"));
    // With no printer no job starts, so the message is there as soon as the click returns and
    // there is nothing to wait for.
    w->printButton()->click();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0].type, ui::MessageType::Information);
    EXPECT_EQ(platform.messages()[0].text,
              QStringLiteral("\n  Es ist kein Drucker eingerichtet.  \n"
                             "  Mit „PDF erstellen“ können Sie die Seiten als PDF-Datei speichern.  \n"));
    // The run's printer set (in the printer setup) to a PDF file, landscape: the job gets the print
    // title and portrait.
    const QString out = data.filePath(QStringLiteral("druck.pdf"));
    // The queued answer accepts the setup and changes the QPrinter itself. Landscape is set on
    // purpose: the check for portrait further down would prove nothing if the printer had been
    // portrait from the start.
    platform.answerPrinterSetup(true, [&](QPrinter& pr) {
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setOutputFileName(out);
        pr.setPageOrientation(QPageLayout::Landscape);
    });
    w->otherPrinterButton()->click();
    EXPECT_EQ(platform.printerSetups(), 1);
    w->printButton()->click();
    // The file is written off the window thread, so the message and the contents can be checked
    // only after the job has ended.
    waitForOutput(w);
    ASSERT_EQ(platform.messages().size(), 2);
    EXPECT_EQ(platform.messages()[1].text, QStringLiteral("Die PDF-Datei wurde geschrieben.\nDatei: ") + out);
    EXPECT_EQ(printer.printer().docName(), QStringLiteral("Rubrik > Haus <"));
    EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);
    QProcess info;
    // Title and page count are read from the written file with pdfinfo, which must be installed on
    // the machine. If it cannot be started, waitForFinished() returns false and the test stops
    // here.
    info.start(QStringLiteral("pdfinfo"), {out});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Rubrik > Haus <"))) << text.toStdString();
    // The blanks are pdfinfo's own column padding and have to match exactly.
    EXPECT_TRUE(text.contains(QStringLiteral("Pages:           1")));
    w->close();
}

// Follows one window through a cancelled file choice, a written file and a folder that does not
// exist. The message count grows by one only in the last two.
TEST_F(PrintingTest, PdfErstellen) {
    addEvent(QStringLiteral("Dach"), QStringLiteral("01.05.2024"));
    PrintWindow* w = printing->printBook();
    ASSERT_TRUE(w);
    // Cancelled: nothing written.
    platform.answerFileDialog(std::nullopt);
    w->pdfButton()->click();
    ASSERT_EQ(platform.fileDialogs().size(), 1);
    const ui::FileDialogRequest& r = platform.fileDialogs()[0].request;
    // The suggested name is the book's name with the suffix. The appointments, which belong to no
    // book, suggest "Termine.pdf" at the end of the test.
    EXPECT_EQ(r.fileName, QStringLiteral("Haus.pdf"));
    EXPECT_EQ(r.filter, QStringLiteral("PDF-Dateien (*.pdf)"));
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(r.kind, ui::FileKind::Pdf);
    EXPECT_TRUE(QDir(data.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    // Chosen: the pages as a PDF file.
    const QString out = data.filePath(QStringLiteral("Buch.pdf"));
    platform.answerFileDialog(out);
    w->pdfButton()->click();
    waitForOutput(w);
    // A rough lower bound: it catches an empty or barely started file without tying the test to
    // the exact output.
    EXPECT_GT(QFileInfo(out).size(), 500);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0].type, ui::MessageType::Information);
    EXPECT_EQ(platform.messages()[0].title, QStringLiteral("PDF erstellen"));
    EXPECT_EQ(platform.messages()[0].text, QStringLiteral("Die PDF-Datei wurde geschrieben.\nDatei: ") + out);
    // A folder that does not exist: the failure is shown, and nothing said written.
    const QString bad = data.filePath(QStringLiteral("fehlt/Buch.pdf"));
    platform.answerFileDialog(bad);
    w->pdfButton()->click();
    // Returns at once if the failed job is already gone, so it fits both a failure at the start
    // and one on the writing thread.
    waitForOutput(w);
    ASSERT_EQ(platform.messages().size(), 2);
    EXPECT_EQ(platform.messages()[1].text, storage::writeFailedText(bad));
    w->close();

    addAppointment();
    PrintWindow* t = printing->printAppointments();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Termine Gesamtübersicht"));
    // Cancelled, because only the name proposed in the request matters here.
    platform.answerFileDialog(std::nullopt);
    t->pdfButton()->click();
    EXPECT_EQ(platform.fileDialogs().last().request.fileName, QStringLiteral("Termine.pdf"));
    t->close();
}

// A PDF of many pages is written off the window thread with a progress window: the window's
// output buttons wait, "Abbrechen" leaves no file and the earlier one as it was, and "Beenden"
// asks first.
TEST_F(PrintingTest, PdfProgressCancelAndBeendenWhileWriting) {
    // So many pages keep the job running long enough for the clicks below to meet it at work.
    addEventsOnePageEach(300);
    QPointer<PrintWindow> w = printing->printBook();
    ASSERT_TRUE(w);
    // The PDF button is disabled while pages are being laid out, so a click before this point
    // would start nothing.
    waitForLayout(w);
    ASSERT_EQ(w->preview().PageCount(), 300);
    const QString out = data.filePath(QStringLiteral("Buch.pdf"));
    {
        // The inner block closes the file, so "alt" is on disk before the job starts.
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    const auto pdfFiles = [&] {
        // The trailing star also finds files whose names continue after "Buch.pdf", so a partial
        // file left beside the target would show up in the list.
        return QDir(data.path()).entryList({QStringLiteral("Buch.pdf*")}, QDir::Files);
    };
    const auto content = [&] { return test::fileBytes(out); };

    // Cancelled with "Abbrechen".
    platform.answerFileDialog(out);
    w->pdfButton()->click();
    // The click returns while the job is still at work; a null output here would mean that it had
    // ended or had not begun.
    ASSERT_TRUE(w->output());
    // The pointer is used again for the second job below, so the window must keep the same
    // progress dialog from one job to the next.
    ereignis::PageProgressDialog* progress = w->progressDialog();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("PDF erstellen"));
    EXPECT_EQ(progress->cancelButton()->text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(w->pdfButton()->isEnabled());
    EXPECT_FALSE(w->printButton()->isEnabled());
    EXPECT_FALSE(w->otherPrinterButton()->isEnabled());
    // Zooming touches only the preview, so it stays available while the output buttons are locked.
    EXPECT_TRUE(w->twoPagesButton()->isEnabled());
    progress->cancelButton()->click();
    waitForOutput(w);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(content(), QByteArray("alt"));
    EXPECT_EQ(pdfFiles(), QStringList{QStringLiteral("Buch.pdf")});
    EXPECT_TRUE(w->pdfButton()->isEnabled());
    EXPECT_TRUE(platform.messages().isEmpty());

    // "Beenden" while it writes, answered "Nein": the window stays and the file is written.
    platform.answerFileDialog(out);
    w->pdfButton()->click();
    ASSERT_TRUE(w->output());
    // Only the fixed start of the text is compared, as the page number depends on how far the
    // writer has got.
    EXPECT_EQ(progress->pageLabel()->text().left(6), QStringLiteral("Seite "));
    // The page text in the locale's grouping.
    emit w->output()->progress(811, 4142);
    // The signal counts pages from 0 and the label from 1: index 811 of 4142 reads "Seite 812 von
    // 4.142", with the German point for thousands.
    EXPECT_EQ(progress->pageLabel()->text(), QStringLiteral("Seite 812 von 4.142"));
    // The question is asked inside click(), so its answer has to be queued first.
    platform.answerMessage(ui::Button::No);
    w->quitButton()->click();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0].text, QStringLiteral("Die PDF-Datei wird noch geschrieben. Abbrechen?"));
    EXPECT_EQ(platform.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(platform.messages()[0].defaultButton, ui::Button::No);
    EXPECT_TRUE(w->isVisible());
    // Answering "Nein" leaves the job running. The 300 pages that pdfinfo counts afterwards show
    // that the question cost the file nothing.
    waitForOutput(w);
    EXPECT_TRUE(content().startsWith("%PDF"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {out});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(
        QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("Pages:           300")));
    ASSERT_EQ(platform.messages().size(), 2);
    EXPECT_EQ(platform.messages()[1].text, QStringLiteral("Die PDF-Datei wurde geschrieben.\nDatei: ") + out);

    // Answered "Ja": the job stops, the window closes, the file written before stays.
    const QByteArray before = content();
    // The bytes saved in before are the complete file of the previous step, so a target that was
    // cut short or replaced would be noticed.
    platform.answerFileDialog(out);
    w->pdfButton()->click();
    ASSERT_TRUE(w->output());
    platform.answerMessage(ui::Button::Yes);
    w->quitButton()->click();
    // There is no waitForOutput() here: the window is deleted by this call, so closing it has to
    // have ended the job already, and w may not be used afterwards.
    flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_EQ(platform.messages().size(), 3); // the question only: a stopped job tells of no file
    EXPECT_EQ(content(), before);
    EXPECT_EQ(pdfFiles(), QStringList{QStringLiteral("Buch.pdf")});
    EXPECT_FALSE(state->dialogOpen());
}

// Escape and the close box of the progress window stop the PDF as "Abbrechen" does: the window
// stays until the job has stopped, and the file written before is left as it was.
TEST_F(PrintingTest, EscapeAndTheCloseBoxOfThePdfProgressCancel) {
    addEventsOnePageEach(300);
    QPointer<PrintWindow> w = printing->printBook();
    ASSERT_TRUE(w);
    waitForLayout(w);
    const QString out = data.filePath(QStringLiteral("Buch.pdf"));
    test::writeFile(out, "alt");
    // Each way of stopping goes through the same checks. The second round also shows that a new
    // job can start after a cancelled one.
    const std::function<void(QWidget*)> stops[] = {
        [](QWidget* p) { QTest::keyClick(p, Qt::Key_Escape); },
        [](QWidget* p) { p->close(); },
    };
    for (const auto& stop : stops) {
        platform.answerFileDialog(out);
        w->pdfButton()->click();
        ASSERT_TRUE(w->output());
        ereignis::PageProgressDialog* progress = w->progressDialog();
        ASSERT_TRUE(progress);
        stop(progress);
        // The stop has been requested but the writer may still be busy: the disabled button shows
        // that the request was taken, and the dialog goes only once output() is null.
        EXPECT_FALSE(progress->cancelButton()->isEnabled());
        EXPECT_TRUE(progress->isVisible());
        waitForOutput(w);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_EQ(test::fileBytes(out), QByteArray("alt"));
        EXPECT_TRUE(w->pdfButton()->isEnabled());
    }
    EXPECT_TRUE(platform.messages().isEmpty());
}

// A long list shows page 1 at once and lays out the rest in slices: the page number grows with
// "…", printing and PDF wait until the layout has ended; then the page keys and the go-to field
// move through the pages and the number follows.
TEST_F(PrintingTest, PreviewShowsPageOneFirstAndPrintingWaitsForTheLayout) {
    // One line a page makes 1200 pages out of 1200 events, enough that the layout cannot end
    // before printBook() returns.
    storage::PrinterSettings s;
    s.block(storage::PrintJob::Datendatei).AnzahlZeilen = 1;
    ASSERT_TRUE(storage::drucker_speichern(data.folder(), s));
    for (int i = 0; i < 1200; ++i) {
        addEvent(QStringLiteral("E%1").arg(i), QStringLiteral("01.05.2024"));
    }
    QPointer<PrintWindow> w = printing->printBook();
    ASSERT_TRUE(w);
    // Everything up to waitForLayout() has to be checked without running the event loop, since
    // each pass through it would lay out more pages.
    EXPECT_TRUE(w->layoutRunning());
    EXPECT_EQ(w->preview().PageCount(), 2); // page 1 done, page 2 begun
    EXPECT_EQ(w->pageLabel()->text(), QStringLiteral("Seite 1 von 2 …"));
    EXPECT_FALSE(w->printButton()->isEnabled());
    EXPECT_FALSE(w->pdfButton()->isEnabled());
    EXPECT_FALSE(w->otherPrinterButton()->isEnabled());
    EXPECT_TRUE(w->twoPagesButton()->isEnabled());
    // Page 1 is painted with its texts before the layout has ended.
    const QImage shown = w->preview().renderBuffer();
    // At actual size the page can reach beyond the visible buffer, and QImage::pixel() must not be
    // called with coordinates outside the image.
    const QRect first = w->preview().pageRect(0).intersected(shown.rect());
    int dark = 0;
    for (int y = first.top(); y <= first.bottom(); ++y) {
        for (int x = first.left(); x <= first.right(); ++x) {
            // The comparison adds 1 for each pixel darker than middle grey. Counting instead of
            // comparing pictures keeps the check independent of the fonts installed.
            dark += qGray(shown.pixel(x, y)) < 128;
        }
    }
    EXPECT_GT(dark, 200);
    waitForLayout(w);
    EXPECT_EQ(w->preview().PageCount(), 1200);
    // The "…" is gone once the layout has ended, and the total now has its thousands point.
    EXPECT_EQ(w->pageLabel()->text(), QStringLiteral("Seite 1 von 1.200"));
    EXPECT_TRUE(w->printButton()->isEnabled());
    EXPECT_TRUE(w->pdfButton()->isEnabled());
    EXPECT_TRUE(platform.messages().isEmpty());

    // One action and the page that must be current after it. The steps build on each other, so
    // their order in the table matters.
    struct Step {
        std::function<void()> act;
        int page; // 1-based
    };
    ui::NicePreview* p = &w->preview();
    // Each helper returns an action to be run later. The key and the text are captured by value
    // because the arguments are gone by the time the loop calls it.
    const auto key = [p](Qt::Key k) { return [p, k] { QTest::keyClick(p, k); }; };
    const auto goTo = [&](const QString& text) {
        return [&, text] {
            w->goToField()->setText(text);
            QTest::keyClick(w->goToField(), Qt::Key_Return);
        };
    };
    // Traced from page 1: down to 2 and 3, up to 2, End to 1200, where Page Down stays. Home leads
    // to 1, where Page Up stays. Typing 812 goes there, and 5000 is held to the last page, 1200.
    const Step steps[] = {
        {key(Qt::Key_PageDown), 2}, {key(Qt::Key_PageDown), 3},         {key(Qt::Key_PageUp), 2},
        {key(Qt::Key_End), 1200},   {key(Qt::Key_PageDown), 1200},      {key(Qt::Key_Home), 1},
        {key(Qt::Key_PageUp), 1},   {goTo(QStringLiteral("812")), 812}, {goTo(QStringLiteral("5000")), 1200},
    };
    for (const Step& step : steps) {
        step.act();
        // The preview counts pages from 0, the table and the label from 1.
        EXPECT_EQ(p->PageIndex(), step.page - 1);
        EXPECT_EQ(p->currentPage(), step.page - 1);
        EXPECT_EQ(w->pageLabel()->text(),
                  QStringLiteral("Seite %1 von 1.200").arg(QLocale(QLocale::German).toString(step.page)));
    }
    w->close();
}

// --- the settings dialog --------------------------------------------------------------------------

class SettingsTest : public PrintingTest {
protected:
    // PrintWindows keeps the dialog, so repeated calls reach the same one and what was typed in it
    // lasts between them.
    ereignis::PrinterSettingsDialog& dlg() { return printing->settings(); }
    // Reads the disk each time, so a copy taken before a save can be compared with one taken
    // after.
    QByteArray file() const { return data.read(QStringLiteral("Drucker.drk")); }
    void type(ui::SpinEdit* spin, const QString& text) {
        spin->setFocus();
        // Selecting the old value first makes the typed digits replace it instead of joining it.
        spin->findChild<QLineEdit*>()->selectAll();
        if (text.isEmpty()) {
            // An empty text has no keys to send, so the selected value is deleted instead.
            QTest::keyClick(spin, Qt::Key_Delete);
        } else {
            QTest::keyClicks(spin, text);
        }
    }
    // Reads four bytes at a fixed offset without going through PrinterSettings, so that the file
    // layout is tested by itself. The caller must make sure that offset + 4 lies within the array.
    static qint32 intAt(const QByteArray& b, int offset) {
        return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(b.constData() + offset));
    }
};

TEST_F(SettingsTest, OpensOnDatendateiAndSavesTheChosenJobsBlockOnly) {
    ModalScript script;
    bool checked = false;
    // The step runs while openFromMainWindow() blocks. The checked flag is needed because a step
    // that did not run would skip its expectations silently.
    script.then<ereignis::PrinterSettingsDialog>("dialog", [&](ereignis::PrinterSettingsDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Druckereinstellung"));
        EXPECT_EQ(d.currentJob(), storage::PrintJob::Datendatei);
        EXPECT_EQ(d.titleLabel()->text(), QStringLiteral("Einstellungen für >Datendatei drucken<"));
        EXPECT_EQ(d.spinEdit(ereignis::PrinterSettingsDialog::AnzahlZeilen)->value(), 25);
        EXPECT_TRUE(state->dialogOpen());
        checked = true;
        d.quitButton()->click();
    });
    dlg().openFromMainWindow();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(state->dialogOpen());

    // Shown without blocking this time, so the test can work the dialog from outside.
    dlg().show();
    const QByteArray before = file();
    dlg().jobButton(storage::PrintJob::Termine)->click();
    EXPECT_EQ(dlg().titleLabel()->text(), QStringLiteral("Einstellungen für >Termine drucken<"));
    // Screen order: size, line width, lines, spacing, left margin, description width.
    const QStringList values = {QStringLiteral("11"), QStringLiteral("3"), QStringLiteral("40"),
                                QStringLiteral("7"),  QStringLiteral("5"), QStringLiteral("60")};
    // The field numbers follow the screen order, and so must the values. The file has left margin
    // and line spacing the other way round: the 7 typed for the spacing lands at offset 16 of the
    // block, the 5 for the margin at 12.
    for (int i = 0; i < ereignis::PrinterSettingsDialog::kFields; ++i) {
        type(dlg().spinEdit(static_cast<ereignis::PrinterSettingsDialog::Field>(i)), values[i]);
    }
    dlg().fontList()->setCurrentText(QStringLiteral("Courier New"));
    dlg().saveButton()->click();
    EXPECT_TRUE(dlg().isVisible());
    const QByteArray after = file();
    // The offsets read below need a complete file, so a short one ends the test here.
    ASSERT_EQ(after.size(), 448);
    // Block 1 at 56: size, line width, lines, left margin, spacing, description width.
    EXPECT_EQ(intAt(after, 56 + 0), 11);
    EXPECT_EQ(intAt(after, 56 + 4), 3);
    EXPECT_EQ(intAt(after, 56 + 8), 40);
    EXPECT_EQ(intAt(after, 56 + 12), 5);
    EXPECT_EQ(intAt(after, 56 + 16), 7);
    EXPECT_EQ(intAt(after, 56 + 20), 60);
    // The font name is stored with its length in front, here 11. The literal is split because "C"
    // is a hex digit and would otherwise be taken into the \x escape.
    EXPECT_EQ(after.mid(56 + 24, 12), QByteArray("\x0b"
                                                 "Courier New"));
    // Only bytes 56 to 111 belong to the saved job; what lies before and after must be the same as
    // before the save.
    EXPECT_EQ(after.left(56), before.left(56));
    EXPECT_EQ(after.mid(112), before.mid(112));

    // An emptied spin edit stores 0; a font name of 31 characters is cut to 30.
    dlg().jobButton(storage::PrintJob::Rubrik)->click();
    // "Rubrik" is the block at offset 0, so its left margin is at 12, its description width at 20
    // and its font name from 24 on.
    type(dlg().spinEdit(ereignis::PrinterSettingsDialog::LinkerRand), QString());
    const QString longName = QString(31, QChar('F'));
    dlg().fontList()->setCurrentText(longName);
    dlg().saveButton()->click();
    const QByteArray third = file();
    EXPECT_EQ(intAt(third, 12), 0);
    EXPECT_EQ(intAt(third, 20), 80);
    // The length byte says 30 and the characters fill bytes 25 to 54, so the name ends before the
    // next block at 56.
    EXPECT_EQ(static_cast<int>(third[24]), 30);
    EXPECT_EQ(third.mid(25, 30), QByteArray(30, 'F'));
    // The block saved for the appointments before must survive this second save.
    EXPECT_EQ(third.mid(56), after.mid(56));
    // Another job without saving discards the typed values.
    type(dlg().spinEdit(ereignis::PrinterSettingsDialog::Zeichengroesse), QStringLiteral("99"));
    dlg().jobButton(storage::PrintJob::Datensatz)->click();
    dlg().jobButton(storage::PrintJob::Rubrik)->click();
    // 99 was typed but not saved. Going to another job and back loads the block again, which
    // brings back 8.
    EXPECT_EQ(dlg().spinEdit(ereignis::PrinterSettingsDialog::Zeichengroesse)->value(), 8);
    dlg().close();
}

// Drucker.drk's fields have no limits: with the smallest and largest values an int holds every job
// is laid out and shown, and the settings dialog shows and saves the values as the file holds them.
TEST_F(SettingsTest, ValuesWithoutLimitsArePrintedShownAndSavedAsTheFileHoldsThem) {
    // The description of 280 characters has to be wrapped, so the tested widths and sizes really
    // take part in the layout.
    addEvent(QStringLiteral("Dach"), QStringLiteral("01.05.2024"), 12.5, 0, QStringLiteral("Haus"),
             QStringLiteral("Ziegel ").repeated(40));
    addEvent(QStringLiteral("Zaun"), QStringLiteral("02.05.2024"));
    addAppointment();
    using Field = ereignis::PrinterSettingsDialog::Field;
    // Pairs each spin edit with the member of the block it shows, so that one loop can set a value
    // in the file and look for it in the dialog.
    const std::pair<Field, std::int32_t storage::PrinterBlock::*> fields[] = {
        {Field::Zeichengroesse, &storage::PrinterBlock::Zeichengroesse},
        {Field::Linienstaerke, &storage::PrinterBlock::Linienstaerke},
        {Field::AnzahlZeilen, &storage::PrinterBlock::AnzahlZeilen},
        {Field::Zeilenabstand, &storage::PrinterBlock::Zeilenabstand},
        {Field::LinkerRand, &storage::PrinterBlock::LinkerRand},
        {Field::BreiteBeschreibung, &storage::PrinterBlock::BreiteBeschreibung},
    };
    for (const auto& [field, member] : fields) {
        for (const std::int32_t v :
             {std::numeric_limits<std::int32_t>::min(), -1, 0, std::numeric_limits<std::int32_t>::max()}) {
            // Names field and value in a failure message, which the nested loops would otherwise
            // hide.
            SCOPED_TRACE(std::to_string(int(field)) + " = " + std::to_string(v));
            storage::PrinterSettings settings;
            // The same extreme value goes into all four jobs while the other fields keep their
            // defaults, so a failure points to one field.
            for (const storage::PrintJob job :
                 {storage::PrintJob::Rubrik, storage::PrintJob::Termine, storage::PrintJob::Datensatz,
                  storage::PrintJob::Datendatei}) {
                settings.block(job).*member = v;
            }
            ASSERT_TRUE(storage::drucker_speichern(data.folder(), settings));
            // Kept to be compared after the dialog has saved: showing a value and saving it
            // untouched must give the same bytes.
            const QByteArray written = file();

            const std::function<PrintWindow*()> jobs[] = {
                [&] { return printing->printBook(); },
                [&] { return printing->printCategory(QStringLiteral("Haus")); },
                [&] { return printing->printRecord(1); },
                [&] { return printing->printAppointments(); },
            };
            for (const auto& open : jobs) {
                QPointer<PrintWindow> w = open();
                ASSERT_TRUE(w);
                waitForLayout(w);
                // Even 0 or negative lines a page must give a page. The exact number is left open,
                // as it depends on the value.
                EXPECT_GE(w->preview().PageCount(), 1);
                EXPECT_FALSE(w->preview().renderBuffer().isNull());
                w->close();
                flushDeletes();
            }

            ModalScript script;
            script.then<ereignis::PrinterSettingsDialog>("dialog", [&](ereignis::PrinterSettingsDialog& d) {
                // The spin edit must take the whole range of an int. One with narrower limits
                // would show a clipped value, and the save below would put it into the file.
                EXPECT_EQ(d.spinEdit(field)->value(), v);
                d.saveButton()->click();
                d.quitButton()->click();
            });
            dlg().openFromMainWindow();
            EXPECT_EQ(file(), written);
            // The messages are those of the whole run so far, so no earlier combination may have
            // raised one either.
            EXPECT_TRUE(platform.messages().isEmpty());
        }
    }
}

TEST_F(SettingsTest, GrundeinstellungAsksAndClosesEitherWay) {
    storage::PrinterSettings changed;
    changed.block(storage::PrintJob::Rubrik).LinkerRand = 33;
    ASSERT_TRUE(storage::drucker_speichern(data.folder(), changed));
    const QString question =
        QStringLiteral("Durch die Grundeinstellung werden von Ihnen bereits geänderten\n"
                       "Druckereinstellungen gelöscht und die in der Grundeinstellung \n"
                       "                     vordefinierten Werte eingestellt.           \n"
                       "          Möchten Sie die Grundeinstellung vornehmen.??      \n");
    // "Nein" comes first because it must leave the changed file in place. After "Ja" the file
    // holds the defaults, and a later "Nein" could no longer be told from it.
    for (ui::Button answer : {ui::Button::No, ui::Button::Yes}) {
        ModalScript script;
        script.then<ereignis::PrinterSettingsDialog>("dialog", [&](ereignis::PrinterSettingsDialog& d) {
            platform.answerMessage(answer);
            d.defaultsButton()->click();
        });
        dlg().openFromMainWindow();
        // The step clicks no "Beenden", so the dialog has closed by itself after the answer.
        EXPECT_FALSE(dlg().isVisible());
        ASSERT_FALSE(platform.messages().isEmpty());
        EXPECT_EQ(platform.messages().last().text, question);
        EXPECT_EQ(platform.messages().last().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(platform.messages().last().defaultButton, ui::Button::No); // Enter keeps the settings
        if (answer == ui::Button::No) {
            EXPECT_EQ(file(), changed.encode());
        } else {
            EXPECT_EQ(file(), storage::PrinterSettings().encode());
        }
    }
}

// After the fields Enter reaches the buttons and presses the one focused: "Speichern >>" writes
// the values, "Beenden" closes.
TEST_F(SettingsTest, EnterOnAFocusedButtonPressesIt) {
    ModalScript script;
    script.then<ereignis::PrinterSettingsDialog>("dialog", [&](ereignis::PrinterSettingsDialog& d) {
        // The dialog opens on the whole-book job, so the 40 typed here belongs to the Datendatei
        // block that is read back at the end.
        type(d.spinEdit(ereignis::PrinterSettingsDialog::AnzahlZeilen), QStringLiteral("40"));
        d.saveButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.saveButton(), Qt::Key_Return);
        d.quitButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.quitButton(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        // The modal call would block for good if Enter on "Beenden" had no effect. The expectation
        // above has recorded the failure by then.
        if (d.isVisible()) {
            d.reject(); // so that the test ends
        }
    });
    dlg().openFromMainWindow();
    EXPECT_TRUE(script.done());
    storage::PrinterSettings back;
    // Read from the file instead of the dialog, so the value counts only if Enter on the save
    // button really wrote it.
    ASSERT_TRUE(storage::drucker_lesen(data.folder(), back));
    EXPECT_EQ(back.block(storage::PrintJob::Datendatei).AnzahlZeilen, 40);
    EXPECT_FALSE(state->dialogOpen());
}

TEST_F(SettingsTest, EnterAndArrowsMoveTheFocusAndNeverStepAValue) {
    dlg().show();
    dlg().activateWindow();
    // Key focus belongs to the active window, so the checks on focused() need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg()));
    ui::SpinEdit* size = dlg().spinEdit(ereignis::PrinterSettingsDialog::Zeichengroesse);
    ui::SpinEdit* width = dlg().spinEdit(ereignis::PrinterSettingsDialog::Linienstaerke);
    ui::SpinEdit* lines = dlg().spinEdit(ereignis::PrinterSettingsDialog::AnzahlZeilen);
    size->setFocus();
    // In a plain spin box the Down key would lower the value. Here it has to move on to the next
    // field, and the values compared below show that nothing was stepped.
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), width);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), lines);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), width);
    EXPECT_EQ(size->value(), 8);
    EXPECT_EQ(width->value(), 1);
    EXPECT_EQ(lines->value(), 25);
    EXPECT_TRUE(dlg().isVisible()); // Enter is swallowed, it presses no button
    dlg().helpButton()->click();
    // Comparing the whole list also shows that the click asked for help exactly once.
    EXPECT_EQ(platform.helpTopics(), QList<int>{1350});
    // The font list offers the Windows names and shows the family really used.
    EXPECT_TRUE(ereignis::PrinterSettingsDialog::fontNames().contains(QStringLiteral("Tahoma")));
    // Only the prefix is fixed, since the family really used depends on the fonts of the machine.
    EXPECT_TRUE(dlg().usedFontLabel()->text().startsWith(QStringLiteral("verwendet: ")));
    dlg().close();
}

} // namespace
