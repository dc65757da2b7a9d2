// The printing in the whole program: the commands of the main window open the print windows and
// the settings dialog, and Drucker.drk is made at start.
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/printersettings.h"
#include "ereignis/books/bookhost_fixture.h"
#include "ereignis/events/categorychooserdialog.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/printing/printersettingsdialog.h"
#include "ereignis/printing/printwindow.h"
#include "ereignis/printing/printwindows.h"
#include "support/app_harness.h"
#include "ui/widgets/nicepreview.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace chronik;

namespace {

// Drives the running program through its menu actions and checks the outcome from three sides: the
// windows opened, the scripted platform's messages, and the state's dialogOpen flag. Each part
// closes its window and sends the pending deletes before the next, since the counts and findChild
// calls that follow rely on at most one print window being alive.
TEST(PrintingEndToEnd, CommandsOpenThePrintWindowsAndTheSettings) {
    test::AppHarness h;
    h.platform().setToday(QDate(2024, 5, 3));
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    const storage::DataFolder folder = h.data().folder();
    // Book, owner record and the options naming the book have to be on disk before start() runs.
    // The owner goes into a book file that must already exist.
    ASSERT_TRUE(storage::buchdatei_anlegen(folder, QStringLiteral("Haus")));
    storage::OwnerRecord owner;
    owner.Vorname = QStringLiteral("Anna");
    owner.Name = QStringLiteral("Berg");
    owner.Datenbildschirm = 1;
    ASSERT_TRUE(storage::stamm_speichern(folder, QStringLiteral("Haus"), owner));
    storage::OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Haus");
    ASSERT_TRUE(storage::optionen_speichern(folder, options));

    ASSERT_TRUE(h.start());
    // The setup put no Drucker.drk into the folder, so the bytes read here were written by
    // start().
    EXPECT_EQ(h.data().read(QStringLiteral("Drucker.drk")), storage::PrinterSettings().encode());
    ereignis::MainWindow* mw = h.app().mainWindow();
    ereignis::PrintWindows* printing = h.app().printing();
    ASSERT_NE(printing, nullptr);

    // An empty book: the message, no window.
    mw->menuAction(ereignis::Command::DateiDrucken)->trigger();
    // The message list is cumulative, so a count of 1 also shows that the start itself raised
    // none.
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(printing->openWindows(), 0);
    EXPECT_FALSE(h.app().state().dialogOpen());

    // With records: the window; the main window's data screen is hidden until "Beenden".
    storage::EventRecord r;
    r.Ereignis = QStringLiteral("Dach");
    r.Rubrik = QStringLiteral("Haus");
    r.Wann = QStringLiteral("01.05.2024");
    r.Termin = QStringLiteral("  .  .    ");
    ASSERT_TRUE(storage::ereignis_einfuegen(folder, QStringLiteral("Haus"), r));
    // The record went straight to the data folder after start(), behind the running program. A
    // window opening now shows that the command looks at the book's present contents.
    mw->menuAction(ereignis::Command::DateiDrucken)->trigger();
    ASSERT_EQ(printing->openWindows(), 1);
    ereignis::PrintWindow* window = mw->findChild<ereignis::PrintWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Datendatei gesamt"));
    EXPECT_EQ(window->preview().PageCount(), 1);
    EXPECT_TRUE(h.app().state().dialogOpen());
    window->activateWindow();
    // Activation by the window system is asynchronous, so the loop has to run until the window is
    // active before F1 is sent.
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    QTest::keyClick(window, Qt::Key_F1);
    // value(0) yields 0 on an empty list, so a help call that did not happen fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(h.platform().helpTopics().value(0), 1300);
    window->quitButton()->click();
    // A deferred delete runs only when an event loop gets control. Sent by hand here, it removes
    // the closed window before the counts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(printing->openWindows(), 0);
    EXPECT_FALSE(h.app().state().dialogOpen());

    // "Rubrik drucken": the chooser in print mode hands its category over to the print window, and
    // the main window stays covered until that window closes.
    mw->menuAction(ereignis::Command::RubrikDrucken)->trigger();
    // trigger() has returned with the chooser visible, so the chooser does not block and can be
    // driven directly, without a ModalScript.
    ereignis::CategoryChooserDialog& chooser = mw->findChild<ereignis::EventWindows*>()->chooser();
    ASSERT_TRUE(chooser.isVisible());
    // The book holds a single record, so entry 0 is its category "Haus", which the window title
    // below confirms.
    chooser.clickEntry(0);
    chooser.continueButton()->click();
    EXPECT_FALSE(chooser.isVisible());
    ASSERT_EQ(printing->openWindows(), 1);
    // The earlier window was deleted and its pointer dangles, so the new one is looked up again.
    window = mw->findChild<ereignis::PrintWindow*>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rubrik > Haus <"));
    EXPECT_EQ(window->preview().PageCount(), 1);
    EXPECT_TRUE(h.app().state().dialogOpen());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(h.app().state().dialogOpen());

    // The appointments.
    storage::AppointmentRecord a;
    a.Datum = QStringLiteral("07.05.2024");
    a.Termin = QStringLiteral("Zahnarzt");
    // Appointments are stored per data folder: no book name is passed, unlike for events.
    ASSERT_TRUE(storage::termin_einfuegen(folder, a));
    mw->menuAction(ereignis::Command::TermineDrucken)->trigger();
    ASSERT_EQ(printing->openWindows(), 1);
    window = mw->findChild<ereignis::PrintWindow*>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Termine Gesamtübersicht"));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The settings, modal.
    test::ModalScript script;
    // The step is registered before the command because trigger() does not return until the modal
    // dialog closes. The click on "Beenden" inside the step is what lets the test go on, and
    // done() below proves that the step ran.
    script.then<ereignis::PrinterSettingsDialog>("settings", [](ereignis::PrinterSettingsDialog& d) {
        EXPECT_EQ(d.titleLabel()->text(), QStringLiteral("Einstellungen für >Datendatei drucken<"));
        d.quitButton()->click();
    });
    mw->menuAction(ereignis::Command::Druckereinstellungen)->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(h.app().state().dialogOpen());
}

} // namespace
