// The calendar import of the program: the "Datei" menu entry, the open dialog, the preview with its
// ticks and for-whom, and Termin.trm afterwards.
#include "core/storage/appointments.h"
#include "ereignis/books/bookhost_fixture.h"
#include "ereignis/calendar/calendarimportcommand.h"
#include "ereignis/calendar/calendarimportwindow.h"
#include "support/app_harness.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace chronik;
using ereignis::CalendarImportWindow;

namespace {

// Reads the stored appointments back through the storage layer and turns each record into one line
// of seven fields joined by bars. An empty field leaves two bars side by side, as in
// "15.01.2027|10:00|Zahnarzt||Jürgen|0|0", where Hinweis is empty. A failed read is recorded but
// does not stop the test, so the caller checks the size of the list before it looks at entries.
QStringList storedAppointments(const storage::DataFolder& folder) {
    QList<storage::AppointmentRecord> recs;
    EXPECT_TRUE(storage::termine_lesen(folder, recs));
    QStringList out;
    for (const storage::AppointmentRecord& r : recs) {
        out.append(QStringList{r.Datum, r.Zeit, r.Termin, r.Hinweis, r.FuerWen, QString::number(r.Vorlauf),
                               QString::number(r.JedesJahr)}
                       .join(u'|'));
    }
    return out;
}

// The cells of a row of the preview as shown, the tick as "x" or "-".
QString shownRow(const QAbstractItemModel& m, int row) {
    QStringList cells;
    // Going by columnCount() makes a column that is added or moved show up in the expected
    // strings.
    for (int c = 0; c < m.columnCount(); ++c) {
        const QModelIndex i = m.index(row, c);
        // The tick is held under the check state role and not as text, so this column is asked for
        // differently. Whatever is not fully checked counts as "-".
        cells.append(c == ereignis::ImportPreviewModel::kTickColumn
                         ? (m.data(i, Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("x")
                                                                                 : QStringLiteral("-"))
                         : m.data(i).toString());
    }
    return cells.join(u'|');
}

// Runs a whole import by way of the real menu action and compares three things with each other:
// the rows of the preview, the message at the end and the stored records. A second run on the same
// file then shows what the first one left to import.
TEST(CalendarImportInProgram, FromTheFileMenuThroughThePreviewIntoTerminTrm) {
    test::AppHarness h;
    // The clock decides which events are over: with 4 January 2027 as today, the event of
    // 01.12.2026 is past and comes up unticked, while the rehearsal of 11.01.2027 is still ahead.
    h.platform().setNow(QDateTime(QDate(2027, 1, 4), QTime(10, 0), Qt::UTC));
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    const storage::DataFolder folder = h.data().folder();
    // calcurse writes floating times and days: the same in every time zone.
    h.data().copyFixture(QStringLiteral("calendar/calcurse.ics"), QStringLiteral("Import.ics"));
    // One event of the file is there already.
    storage::AppointmentRecord there;
    there.Datum = QStringLiteral("25.01.2027");
    // This is how an appointment without a time is stored: blanks around the colon. The preview
    // shows the same thing as an empty cell, so the two forms must be matched for the event to be
    // recognised as already there.
    there.Zeit = QStringLiteral("  :  ");
    there.Termin = QStringLiteral("Müllabfuhr");
    ASSERT_TRUE(storage::termin_einfuegen(folder, there));
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();

    QMenu* fileMenu = nullptr;
    for (QAction* a : mw->menuBar()->actions()) {
        if (a->text() == QStringLiteral("&Datei")) {
            fileMenu = a->menu();
        }
    }
    // The entries are read through this pointer next, so the test has to end here if the menu was
    // not found.
    ASSERT_NE(fileMenu, nullptr);
    const QList<QAction*> entries = fileMenu->actions();
    // indexOf() gives -1 for an action that is not in the menu. Both asserts are needed before
    // entries[exportAt + 1] may be read: one for a missing export entry, the other for an export
    // entry that is the last one.
    const qsizetype exportAt = entries.indexOf(mw->menuAction(ereignis::Command::KalenderExport));
    ASSERT_GE(exportAt, 0);
    ASSERT_LT(exportAt + 1, entries.size());
    EXPECT_EQ(entries[exportAt + 1]->text(), QStringLiteral("Termine aus Kalenderdatei importieren …"));
    EXPECT_EQ(entries[exportAt + 1], mw->menuAction(ereignis::Command::KalenderImport));

    h.platform().clearRecords(); // the start's messages
    // The answer has to be set before the action is triggered, because the dialog asks for it
    // while trigger() is still running.
    h.platform().answerFileDialog(h.data().filePath(QStringLiteral("Import.ics")));
    test::ModalScript script;
    // This step runs while the preview is open, inside the trigger() call further down. The
    // references it captures are therefore still alive.
    script.then<CalendarImportWindow>("preview", [&](CalendarImportWindow& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Termine aus Kalenderdatei importieren"));
        const QAbstractItemModel& m = *w.table()->model();
        QStringList heads;
        for (int c = 0; c < m.columnCount(); ++c) {
            heads.append(m.headerData(c, Qt::Horizontal).toString());
        }
        EXPECT_EQ(heads,
                  (QStringList{"Datum", "Zeit", "Termin", "Hinweis", "Für wen", "Übernehmen", "Bemerkung"}));
        // The checks below address rows up to 54, so another row count must not get that far. The
        // window is rejected before returning, so that it does not stay open and hold up the modal
        // call.
        if (m.rowCount() != 55) {
            ADD_FAILURE() << m.rowCount() << " rows";
            w.reject();
            return;
        }
        // Rows do not come sorted by date: 20.01. stands before 11.01., and 15.01. comes last. The
        // yearly event has one row with a remark instead of one row for each year.
        EXPECT_EQ(shownRow(m, 0), QStringLiteral("20.01.2027||Geburtstag Oma|||x|jedes Jahr"));
        EXPECT_EQ(shownRow(m, 1), QStringLiteral("11.01.2027|19:00|Chorprobe|||x|"));
        EXPECT_EQ(shownRow(m, 53), QStringLiteral("01.12.2026|09:00|Vorbei|||-|schon vorbei"));
        EXPECT_EQ(shownRow(m, 54), QStringLiteral("15.01.2027|10:00|Zahnarzt|||x|"));
        // Of the 55 rows only row 53, the past event, is unticked, which leaves 54. The Müllabfuhr
        // stored beforehand has no row and is not among the 55; it is counted in the second line
        // only.
        EXPECT_EQ(w.summaryLabel()->text(), QStringLiteral("54 von 55 Terminen werden übernommen.\n"
                                                           "1 Termin gibt es schon; er wird übersprungen."));
        // The for-whom fills the rows; the first rehearsal's tick is taken off with a click.
        w.fuerWenEdit()->insert(QStringLiteral("Jürgen"));
        EXPECT_EQ(shownRow(m, 54), QStringLiteral("15.01.2027|10:00|Zahnarzt||Jürgen|x|"));
        const QModelIndex tick = m.index(1, ereignis::ImportPreviewModel::kTickColumn);
        // The cell is scrolled into view first, since a click can only reach a cell that is
        // visible.
        w.table()->scrollTo(tick);
        const QRect cell = w.table()->visualRect(tick);
        // visualRect() is in the coordinates of the viewport, so the click goes there and not to
        // the table. Ten pixels from the left edge aim at the check box rather than at the middle
        // of the cell.
        QTest::mouseClick(w.table()->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + 10, cell.center().y()));
        EXPECT_EQ(shownRow(m, 1), QStringLiteral("11.01.2027|19:00|Chorprobe||Jürgen|-|"));
        // Only the first line is compared: 54 less the rehearsal just unticked makes 53. The
        // second line, on the event that exists already, is not affected by ticks.
        EXPECT_EQ(w.summaryLabel()->text().section(u'\n', 0, 0),
                  QStringLiteral("53 von 55 Terminen werden übernommen."));
        test::saveScreenshot(w, QStringLiteral("calendar-import-1280"));
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
    });
    h.platform().onMessage({});
    // Returns only after the file dialog, the preview and the import are through, so the results
    // can be checked right after it.
    mw->menuAction(ereignis::Command::KalenderImport)->trigger();
    // Without this check a preview that never opened would go unnoticed, as none of the
    // expectations in the step would have run.
    EXPECT_TRUE(script.done());

    ASSERT_EQ(h.platform().fileDialogs().size(), 1);
    EXPECT_EQ(h.platform().fileDialogs()[0].request.filter, QStringLiteral("Kalenderdateien (*.ics)"));
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages()[0].type, ui::MessageType::Information);
    EXPECT_EQ(h.platform().messages()[0].text,
              QStringLiteral("53 Termine wurden importiert.\n"
                             "1 Termin gab es schon; er wurde übersprungen."));
    const QStringList stored = storedAppointments(folder);
    // 53 imported appointments and the one that was there before.
    ASSERT_EQ(stored.size(), 54);
    // The store is in order of date and then time: on 25.01. the entry without a time stands
    // before the one at 19:00. The rehearsal of 11.01. is absent because its tick was taken off.
    // Müllabfuhr keeps its empty for-whom, so the import did not touch the existing record, and
    // the birthday ends in 1 for every year.
    EXPECT_EQ(stored.mid(0, 5),
              (QStringList{"15.01.2027|10:00|Zahnarzt||Jürgen|0|0", "18.01.2027|19:00|Chorprobe||Jürgen|0|0",
                           "20.01.2027|  :  |Geburtstag Oma||Jürgen|0|1", "25.01.2027|  :  |Müllabfuhr|||0|0",
                           "25.01.2027|19:00|Chorprobe||Jürgen|0|0"}));

    // Cancelled in the preview: nothing is written.
    const QByteArray before = h.data().read(QStringLiteral("Termin.trm"));
    // Drops the first run's message, so that the check for no messages below speaks of the second
    // run alone.
    h.platform().clearRecords();
    h.platform().answerFileDialog(h.data().filePath(QStringLiteral("Import.ics")));
    test::ModalScript second;
    second.then<CalendarImportWindow>("preview, cancelled", [&](CalendarImportWindow& w) {
        // 55 rows less the 53 imported ones: what is stored by now is left out of the preview.
        EXPECT_EQ(w.table()->model()->rowCount(), 2); // the unticked rehearsal and the past one
        EXPECT_EQ(w.fuerWenEdit()->text(), QString());
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    });
    mw->menuAction(ereignis::Command::KalenderImport)->trigger();
    EXPECT_TRUE(second.done());
    EXPECT_TRUE(h.platform().messages().isEmpty());
    // Compared byte by byte, so even a rewrite that changed a single byte would be noticed.
    EXPECT_EQ(h.data().read(QStringLiteral("Termin.trm")), before);
    h.shutdown();
}

TEST(CalendarImportInProgram, ThePreviewFitsASmallScreenAndRefusedRowsCannotBeTicked) {
    test::AppHarness h;
    h.platform().setNow(QDateTime(QDate(2027, 1, 4), QTime(10, 0), Qt::UTC));
    h.platform().setScreen(QSize(800, 600), QRect(0, 0, 800, 560), 96);
    // The first event has letters that cannot be stored, the second a title that is too long. The
    // second has no DESCRIPTION, so its LOCATION is what ends up under Hinweis.
    h.data().write(
        QStringLiteral("Reise.ics"),
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
        "BEGIN:VEVENT\r\nUID:a@test\r\nDTSTART;VALUE=DATE:20270110\r\n"
        "SUMMARY:Reise nach Łódź\r\nDESCRIPTION:Zug um 7 Uhr ab Hauptbahnhof\\, Gleis 4\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:b@test\r\nDTSTART:20270111T081500\r\nSUMMARY:Zahnarzt Dr. Müller-"
        "Lüdenscheid\r\nLOCATION:Praxis am Markt\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();
    h.platform().answerFileDialog(h.data().filePath(QStringLiteral("Reise.ics")));
    test::ModalScript script;
    script.then<CalendarImportWindow>("preview", [&](CalendarImportWindow& w) {
        const QAbstractItemModel& m = *w.table()->model();
        if (m.rowCount() != 2) {
            ADD_FAILURE() << m.rowCount() << " rows";
            w.reject();
            return;
        }
        // Only Ł and ź are named; the ó of Łódź can be stored. The note ends after the comma, and
        // the escaped "\\," of the file has become a plain one.
        EXPECT_EQ(shownRow(m, 0),
                  QStringLiteral("10.01.2027||Reise nach Łódź|Zug um 7 Uhr ab Hauptbahnhof,||-|"
                                 "Die Zeichen „Ł ź“ im Feld „Termin“ können nicht gespeichert "
                                 "werden."));
        const QModelIndex refused = m.index(0, ereignis::ImportPreviewModel::kTickColumn);
        EXPECT_FALSE(m.flags(refused) & Qt::ItemIsEnabled);
        // Being disabled stops clicks, but the model must also turn down a direct write. It goes
        // through the table's pointer because m is a const reference.
        EXPECT_FALSE(w.table()->model()->setData(refused, Qt::Checked, Qt::CheckStateRole));
        // The title has 31 characters and is cut to 30, which costs it the final d. Being cut is
        // no reason for refusal: the row stays ticked and has no remark.
        EXPECT_EQ(shownRow(m, 1),
                  QStringLiteral("11.01.2027|08:15|Zahnarzt Dr. Müller-Lüdenschei|Praxis am Markt||x|"));
        // Within the work area, every button whole.
        const QRect frame = w.frameGeometry();
        EXPECT_TRUE(QRect(0, 0, 800, 560).contains(w.geometry())) << frame.width() << "x" << frame.height();
        for (QPushButton* b : {w.importButton(), w.cancelButton(), w.helpButton()}) {
            // A button narrower than its size hint would cut off its label.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_TRUE(w.rect().contains(b->geometry())) << b->text().toStdString();
        }
        EXPECT_EQ(
            w.summaryLabel()->text(),
            QStringLiteral("1 von 2 Terminen werden übernommen.\n"
                           "10.01.2027 Reise nach Łódź: Die Zeichen „Ł ź“ im Feld „Termin“ können nicht "
                           "gespeichert werden."));
        test::saveScreenshot(w, QStringLiteral("calendar-import-800"));
        // Help opens its own topic.
        QTest::mouseClick(w.helpButton(), Qt::LeftButton);
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    });
    mw->menuAction(ereignis::Command::KalenderImport)->trigger();
    EXPECT_TRUE(script.done());
    ASSERT_FALSE(h.platform().helpTopics().isEmpty());
    EXPECT_EQ(h.platform().helpTopics().last(), 2010);
    // The second row was still ticked when the window was cancelled, yet no file may have been
    // created.
    EXPECT_FALSE(h.data().exists(QStringLiteral("Termin.trm")));
    h.shutdown();
}

// The open dialog starts in the folder the last import chose from, in this run and the next one.
TEST(CalendarImportInProgram, TheOpenDialogStartsWhereTheLastImportChoseFromAlsoAfterARestart) {
    test::AppHarness h;
    test::TempDataFolder elsewhere;
    // The file is never created, so the import fails when reading it. Its folder must be
    // remembered all the same, since the choice counts and not the success.
    const QString missing = elsewhere.filePath(QStringLiteral("fehlt.ics"));
    // Runs one import with the given answer and returns the folder in which the dialog was asked
    // to start. An empty answer stands for a cancelled dialog.
    const auto import = [&h](std::optional<QString> answer) {
        h.platform().answerFileDialog(std::move(answer));
        h.app().mainWindow()->menuAction(ereignis::Command::KalenderImport)->trigger();
        EXPECT_EQ(h.platform().fileDialogs().constLast().request.kind, ui::FileKind::CalendarImport);
        return h.platform().fileDialogs().constLast().request.folder;
    };
    ASSERT_TRUE(h.start());
    // Nothing has been chosen yet, so the dialog falls back to the data folder.
    EXPECT_EQ(import(missing), h.data().path());
    EXPECT_EQ(h.platform().messages().constLast().text,
              QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden.").arg(missing));
    // Shows the folder remembered from the failed import. This call is itself cancelled, and the
    // checks after it show that cancelling does not overwrite that folder.
    EXPECT_EQ(import(std::nullopt), elsewhere.path());
    h.shutdown();
    EXPECT_EQ(QString::fromUtf8(h.data().read(QStringLiteral("Norvik-Chronik.ini"))),
              QStringLiteral("[Ordner]\nKalenderimport=%1\n").arg(elsewhere.path()));

    // Starts again on the same data folder, so the start folder can now only come from the
    // settings file.
    ASSERT_TRUE(h.start());
    EXPECT_EQ(import(std::nullopt), elsewhere.path());
}

} // namespace
