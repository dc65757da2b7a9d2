// The whole program in-process: appointments typed into the dialog from the main window, the data
// screen's appointment overview refilled, its double click opening the list, the list handing an
// appointment to the dialog, and Termin.trm read back.
#include "appointments_fixture.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/mainwindow.h"
#include "support/app_harness.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/spinedit.h"
#include "ui/widgets/timeedit.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace chronik;
using appointmentstest::typeText;

namespace {

// Follows two appointments through the running program. Each closing of a window is checked at
// both ends: the open state is cleared and the data screen is visible again.
TEST(AppointmentsEndToEnd, EnteredThroughTheMainWindowListedFromTheDataScreenAndEdited) {
    test::AppHarness h;
    h.platform().setToday(QDate(2024, 5, 3));
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    // Kept as a value of its own, because the file is read through it after the shutdown.
    const storage::DataFolder folder = h.data().folder();
    ASSERT_TRUE(storage::buchdatei_anlegen(folder, QStringLiteral("Haus")));
    storage::OwnerRecord owner;
    // The data screen is switched on in the owner record; together with the overview chosen next,
    // this gives the test the grid it double-clicks later.
    owner.Datenbildschirm = 1;
    owner.Uebersicht = 2; // the appointment overview
    ASSERT_TRUE(storage::stamm_speichern(folder, QStringLiteral("Haus"), owner));
    storage::OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Haus");
    // Book, owner and options must be on disk before h.start(), so that the program comes up with
    // "Haus" open and its appointment commands enabled.
    ASSERT_TRUE(storage::optionen_speichern(folder, options));

    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();
    // The windows are taken from the main window's children, so the test works on the same dialog
    // and list that the commands open.
    auto* windows = mw->findChild<ereignis::AppointmentWindows*>();
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(mw->toolButton(ereignis::Command::TerminErfassen)->isEnabled());
    ASSERT_TRUE(mw->menuAction(ereignis::Command::TermineAnzeigen)->isEnabled());
    EXPECT_FALSE(h.data().exists(QStringLiteral("Termin.trm")));

    // The tool-bar button "Termin": the dialog on its entry page; the count creates Termin.trm.
    QTest::mouseClick(mw->toolButton(ereignis::Command::TerminErfassen), Qt::LeftButton);
    ereignis::AppointmentDialog& dialog = windows->dialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(h.app().state().dialogOpen());
    EXPECT_FALSE(mw->dataScreen()->isVisible());
    EXPECT_TRUE(h.data().exists(QStringLiteral("Termin.trm")));
    const ereignis::AppointmentDialog::Fields& f = dialog.entryFields();
    // Hinweis has the focus on opening. The texts below go to whichever field has the focus, so
    // they only reach the right fields if Return moves on from Hinweis to FuerWen, Termin and
    // Datum.
    ASSERT_EQ(QApplication::focusWidget(), f.hinweis);
    typeText(f.hinweis, QStringLiteral("Praxis"));
    QTest::keyClick(f.hinweis, Qt::Key_Return);
    typeText(QApplication::focusWidget(), QStringLiteral("Jürgen"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeText(QApplication::focusWidget(), QStringLiteral("Zahnarzt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.datum->lineEdit());
    // Digits only: the edits supply the separators. "06052024" is read as 06.05.2024 and "0930"
    // below as 09:30, as the stored record shows at the end.
    QTest::keyClicks(f.datum->lineEdit(), QStringLiteral("06052024"));
    f.uhrzeit->setFocus();
    QTest::keyClicks(f.uhrzeit, QStringLiteral("0930"));
    f.vorlauf->setValue(3);
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    // A second one, earlier, of today.
    typeText(f.fuerWen, QStringLiteral("Anna"));
    f.datum->setText(QStringLiteral("03.05.2024"));
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    // Success is reported in the window title, without a message that would have to be confirmed.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Daten erfolgreich gespeichert."));
    QTest::mouseClick(dialog.quitButton(), Qt::LeftButton);
    EXPECT_FALSE(h.app().state().dialogOpen());
    EXPECT_TRUE(mw->dataScreen()->isVisible());

    // The data screen's appointment overview shows them; its double click opens the list.
    ui::FilterGrid* overview = mw->dataScreen()->appointmentGrid();
    ASSERT_TRUE(overview->isVisible());
    const grid::Grid& og = overview->grid();
    ASSERT_EQ(og.rowCount() - og.fixedRows(), 2);
    // Anna was entered second but comes first: the overview follows the dates, not the order of
    // entry.
    EXPECT_EQ(og.cell(1, og.fixedRows()), QStringLiteral("03.05.2024"));
    // The signal is emitted directly, so the test depends on the connection to the list and not on
    // where the row is drawn.
    emit overview->doubleClicked(overview->model()->index(0, 0));
    ereignis::AppointmentListWindow& list = windows->list();
    ASSERT_TRUE(list.isVisible());
    EXPECT_TRUE(h.app().state().dialogOpen());
    EXPECT_FALSE(mw->dataScreen()->isVisible());
    const grid::Grid& lg = list.grid().grid();
    // One title row and two appointments; Jürgen, with the later date, is in row 2.
    ASSERT_EQ(lg.rowCount(), 3);
    EXPECT_EQ(lg.cell(4, 2).trimmed(), QStringLiteral("Jürgen"));
    EXPECT_EQ(lg.cell(6, 2), QStringLiteral("3 Tage    "));

    // Appointment 2 to the dialog; its date changed to the first.
    list.selectRow(2);
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    EXPECT_FALSE(list.isVisible());
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_TRUE(h.app().state().dialogOpen());
    EXPECT_EQ(dialog.pages()->currentIndex(), 1);
    EXPECT_EQ(dialog.editFields().fuerWen->text(), QStringLiteral("Jürgen"));
    // Moves Jürgen from 06.05. to before Anna's 03.05., so saving has to change the order as well
    // as the date.
    dialog.editFields().datum->setText(QStringLiteral("01.05.2024"));
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    // Unlike on the entry page, saving an edited appointment closes the dialog. Control returns to
    // the main window, not to the list it came from.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(h.app().state().dialogOpen());
    EXPECT_TRUE(mw->dataScreen()->isVisible());
    // The same grid as before, now with Jürgen in its first data row, where Anna was.
    EXPECT_EQ(og.cell(4, og.fixedRows()).trimmed(), QStringLiteral("Jürgen")) << "the overview was refilled";

    // The menu entry opens the list as well; "Beenden" restores the main window.
    mw->menuAction(ereignis::Command::TermineAnzeigen)->trigger();
    ASSERT_TRUE(list.isVisible());
    QTest::mouseClick(list.quitButton(), Qt::LeftButton);
    EXPECT_FALSE(h.app().state().dialogOpen());
    EXPECT_TRUE(mw->dataScreen()->isVisible());
    // The program is shut down first, so the checks below see what is really in the file. The
    // windows are not touched after this.
    h.shutdown();

    QList<storage::AppointmentRecord> stored;
    ASSERT_TRUE(storage::termine_lesen(folder, stored));
    // Still two: the edit replaced Jürgen's record and did not add a third.
    ASSERT_EQ(stored.size(), 2);
    // First because of his changed date; the time and lead days typed at the start have survived
    // the edit.
    EXPECT_EQ(stored[0].FuerWen, QStringLiteral("Jürgen"));
    EXPECT_EQ(stored[0].Hinweis, QStringLiteral("Praxis"));
    EXPECT_EQ(stored[0].Termin, QStringLiteral("Zahnarzt"));
    EXPECT_EQ(stored[0].Datum, QStringLiteral("01.05.2024"));
    EXPECT_EQ(stored[0].Zeit, QStringLiteral("09:30"));
    EXPECT_EQ(stored[0].Vorlauf, 3);
    EXPECT_EQ(stored[1].FuerWen, QStringLiteral("Anna"));
    EXPECT_EQ(stored[1].Hinweis, QStringLiteral("Praxis"));
    EXPECT_EQ(stored[1].Datum, QStringLiteral("03.05.2024"));
}

} // namespace
