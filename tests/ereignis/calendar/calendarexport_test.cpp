// The calendar export of the program: from the "Datei" menu and from the appointment list's
// "Kalender", through the save dialog, the choice and the result message, with the file read back.
#include "calendar/calendar_support.h"
#include "core/books/password.h"
#include "core/storage/appointments.h"
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "ereignis/appointments/appointmentlistwindow.h"
#include "ereignis/appointments/appointmentwindows.h"
#include "ereignis/books/bookhost_fixture.h"
#include "ereignis/calendar/calendarchoicedialog.h"
#include "ereignis/calendar/calendarexportcommand.h"
#include "support/app_harness.h"
#include "support/records.h"

#include <QAction>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace chronik;
using ereignis::CalendarChoiceDialog;

namespace {

// ASSERT_TRUE in a void helper returns from the helper alone: a failed insert marks the test as
// failed, but the caller carries on. "Jürgen" is the same for every appointment and comes back in
// the exported description as "Für wen: Jürgen".
void addAppointment(const storage::DataFolder& folder, const QString& datum, const QString& zeit,
                    const QString& termin) {
    ASSERT_TRUE(storage::termin_einfuegen(
        folder, test::appointmentRecord(datum, zeit, termin, QString(), QStringLiteral("Jürgen"))));
}

// Rubrik, place and amount are fixed here because expected texts further down are built on them:
// "Auto" gives the summary "TÜV (Auto)", "Kiel" and 99.9 give the description "Wo: Kiel" and
// "Betrag: -99,90 €". Changing a value here means changing those checks.
void addReminder(const storage::DataFolder& folder, const QString& book, const QString& ereignis,
                 const QString& termin, int vorlauf) {
    ASSERT_TRUE(storage::ereignis_einfuegen(folder, book,
                                            test::eventRecord({.rubrik = QStringLiteral("Auto"),
                                                               .ereignis = ereignis,
                                                               .wo = QStringLiteral("Kiel"),
                                                               .wann = QStringLiteral("01.01.2024"),
                                                               .ausgaben = 99.9,
                                                               .termin = termin,
                                                               .vorlauf = vorlauf})));
}

// Saves a picture of the message box the Qt platform would show for m.
void screenshotOf(const ui::RecordedMessage& m, const QString& name) {
    QMessageBox box(QMessageBox::Information, m.title, m.text, QMessageBox::Ok);
    box.show();
    // show() does not block as exec() would, so pending events are handled here to get the box
    // laid out and painted before the picture is taken.
    QApplication::processEvents();
    test::saveScreenshot(box, name);
}

// The counts follow from the records the first test inserts: 06.05. and 07.05. are the two
// appointments, TÜV is the one reminder of the book, and 31.04. is the one left out. The text
// stops after "Datei: " so that the test can append the path of its temporary folder.
const QString kFinished = QStringLiteral("Die Kalenderdatei wurde geschrieben.\n"
                                         "Allgemeine Termine: 2\n"
                                         "Termine des Ereignisbuchs „Haus“: 1\n"
                                         "Ausgelassen, weil das Datum kein gültiger Tag ist: 1\n"
                                         "Datei: ");

TEST(CalendarExportEndToEnd, FromTheFileMenuAndFromTheAppointmentList) {
    test::AppHarness h;
    // The fixed clock makes the time stamp of the events predictable: 10:00 UTC on 3 May 2024 is
    // expected as 20240503T100000Z.
    h.platform().setNow(QDateTime(QDate(2024, 5, 3), QTime(10, 0), Qt::UTC));
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    const storage::DataFolder folder = h.data().folder();
    ASSERT_TRUE(storage::buchdatei_anlegen(folder, QStringLiteral("Haus")));
    addReminder(folder, QStringLiteral("Haus"), QStringLiteral("TÜV"), QStringLiteral("01.06.2024"), 14);
    // A date mask holding nothing but its dots means a reminder without a date. It is neither
    // exported nor counted as left out, which is why the message still says 1 and not 2.
    addReminder(folder, QStringLiteral("Haus"), QStringLiteral("Ohne"), QStringLiteral("  .  .    "), 0);
    addAppointment(folder, QStringLiteral("06.05.2024"), QStringLiteral("09:30"), QStringLiteral("Zahnarzt"));
    // A time mask with only the colon is an appointment without a time; it still counts among the
    // exported ones.
    addAppointment(folder, QStringLiteral("07.05.2024"), QStringLiteral("  :  "), QStringLiteral("Urlaub"));
    // April has 30 days, so this is the record behind the line "Ausgelassen" in the message.
    addAppointment(folder, QStringLiteral("31.04.2024"), QStringLiteral("  :  "), QStringLiteral("Kein Tag"));
    storage::OwnerRecord owner;
    owner.Datenbildschirm = 1;
    ASSERT_TRUE(storage::stamm_speichern(folder, QStringLiteral("Haus"), owner));
    storage::OptionsRecord options;
    // The options name the active book. They are stored before the start, and the test does
    // nothing else to open "Haus", yet the suggested file name and the dialog text both depend on
    // it.
    options.Ereignisbuch = QStringLiteral("Haus");
    ASSERT_TRUE(storage::optionen_speichern(folder, options));
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();

    // The command follows the book commands of "&Datei".
    QMenu* fileMenu = nullptr;
    for (QAction* a : mw->menuBar()->actions()) {
        if (a->text() == QStringLiteral("&Datei")) {
            fileMenu = a->menu();
        }
    }
    // Stops the test here if no menu has that text, since the next line dereferences the pointer.
    ASSERT_NE(fileMenu, nullptr);
    const QList<QAction*> entries = fileMenu->actions();
    const qsizetype at = entries.indexOf(mw->menuAction(ereignis::Command::KalenderExport));
    // indexOf gives -1 for a missing action, and at 0 there would be no entry before it. Asking
    // for at least 1 covers both before entries[at - 1] is read.
    ASSERT_GE(at, 1);
    EXPECT_EQ(entries[at]->text(), QStringLiteral("Termine als Kalenderdatei exportieren"));
    EXPECT_EQ(entries[at - 1]->text(), QStringLiteral("Neues Ereignisbuch anlegen"));

    // The name has no suffix on purpose: the export has to add it, so the message and the file
    // read back both use "Mein Kalender.ics".
    const QString target = h.data().filePath(QStringLiteral("Mein Kalender"));
    h.platform().answerFileDialog(target);
    // The flag can only be seen as true while the dialog is up, so the script stores it and the
    // check comes after the command has ended. Starting from false, it also fails if the script
    // never runs.
    bool dialogOpenDuringChoice = false;
    test::ModalScript script;
    script.then<CalendarChoiceDialog>("choice", [&](CalendarChoiceDialog& d) {
        dialogOpenDuringChoice = h.app().state().dialogOpen();
        EXPECT_EQ(d.parentWidget(), mw);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Kalenderdatei"));
        EXPECT_EQ(d.buchButton()->text(), QStringLiteral("Termine des Ereignisbuchs „Haus“"));
        EXPECT_TRUE(d.beideButton()->isChecked()); // the first time: both
        test::saveScreenshot(d, QStringLiteral("calendar-choice"));
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    h.platform().onMessage([&](const ui::RecordedMessage& m) -> std::optional<ui::Button> {
        screenshotOf(m, QStringLiteral("calendar-result"));
        return ui::Button::Ok;
    });
    // The file answer, the script and the message handler must all be in place by now, because
    // trigger() comes back only after the dialogs and the message are through.
    mw->menuAction(ereignis::Command::KalenderExport)->trigger();
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(dialogOpenDuringChoice);
    EXPECT_FALSE(h.app().state().dialogOpen());

    ASSERT_EQ(h.platform().fileDialogs().size(), 1);
    const ui::FileDialogRequest& req = h.platform().fileDialogs()[0].request;
    // The suggested name is made from the active book, here "Haus", plus the suffix.
    EXPECT_EQ(req.fileName, QStringLiteral("Haus.ics"));
    EXPECT_EQ(req.filter, QStringLiteral("Kalenderdateien (*.ics)"));
    EXPECT_EQ(req.defaultSuffix, QStringLiteral("ics"));
    EXPECT_EQ(req.kind, ui::FileKind::CalendarExport);
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages()[0].type, ui::MessageType::Information);
    EXPECT_EQ(h.platform().messages()[0].text, kFinished + target + QStringLiteral(".ics"));

    const std::vector<test::ParsedEvent> events =
        test::parseEvents(h.data().read(QStringLiteral("Mein Kalender.ics")));
    // Two appointments and one reminder. The general appointments come first and the reminders of
    // the book after them, so index 2 is the TÜV entry.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].summary, QStringLiteral("Zahnarzt"));
    // Date 06.05.2024 and time 09:30 become one value without a trailing Z, unlike the time stamp
    // checked below, which is in UTC.
    EXPECT_EQ(events[0].dtstart, QStringLiteral("20240506T093000"));
    EXPECT_EQ(events[0].description, QStringLiteral("Für wen: Jürgen"));
    EXPECT_EQ(events[2].summary, QStringLiteral("TÜV (Auto)"));
    // The expense is stored as a positive 99.9 and comes out negative, with a decimal comma and
    // two places.
    EXPECT_EQ(events[2].description, QStringLiteral("Wo: Kiel\nBetrag: -99,90 €"));
    // The lead of 14 days turns into a trigger 14 days before the event, that is 18 May for the 1
    // June.
    EXPECT_EQ(events[2].alarmTrigger, QStringLiteral("-P14D"));
    EXPECT_EQ(events[2].dtstamp, QStringLiteral("20240503T100000Z"));

    // From the list: "Kalender" with the remembered choice changed to the appointments; the list stays.
    h.platform().clearRecords();
    mw->menuAction(ereignis::Command::TermineAnzeigen)->trigger();
    ereignis::AppointmentListWindow& list = mw->findChild<ereignis::AppointmentWindows*>()->list();
    ASSERT_TRUE(list.isVisible());
    // The suffix in capitals counts as present: the name is kept as it is, with no second ".ics"
    // added.
    h.platform().answerFileDialog(h.data().filePath(QStringLiteral("nur.ICS")));
    test::ModalScript second;
    second.then<CalendarChoiceDialog>("choice from the list", [&](CalendarChoiceDialog& d) {
        // A dialog of the list, so that the list is not hidden behind the main window meanwhile.
        EXPECT_EQ(d.parentWidget(), &list);
        EXPECT_TRUE(d.beideButton()->isChecked());
        d.termineButton()->setChecked(true);
        QTest::mouseClick(d.okButton(), Qt::LeftButton);
    });
    // Replaces the handler of the first run, which would otherwise save this message under the
    // same picture name. The message is still recorded, as the checks below need it.
    h.platform().onMessage({});
    QTest::mouseClick(list.kalenderButton(), Qt::LeftButton);
    EXPECT_TRUE(second.done());
    EXPECT_TRUE(list.isVisible());
    // The list itself still counts as an open dialog, so the export must leave the flag set here,
    // whereas after the run from the menu it had to be cleared.
    EXPECT_TRUE(h.app().state().dialogOpen());
    ASSERT_EQ(h.platform().messages().size(), 1);
    // With only the appointments chosen, the line for the book is gone altogether instead of
    // showing 0. The invalid 31.04. is still reported, as it is an appointment.
    EXPECT_EQ(h.platform().messages()[0].text,
              QStringLiteral("Die Kalenderdatei wurde geschrieben.\n"
                             "Allgemeine Termine: 2\n"
                             "Ausgelassen, weil das Datum kein gültiger Tag ist: 1\n"
                             "Datei: ") +
                  h.data().filePath(QStringLiteral("nur.ICS")));
    EXPECT_EQ(test::parseEvents(h.data().read(QStringLiteral("nur.ICS"))).size(), 2u);
    // The command keeps its dialog after the run, which is how the choice is remembered and can be
    // read here with the dialog closed.
    const CalendarChoiceDialog& choice = mw->findChild<ereignis::CalendarExportCommand*>()->choiceDialog();
    EXPECT_EQ(CalendarChoiceDialog::Choice::Termine, choice.choice());
    EXPECT_EQ(choice.parentWidget(), mw); // back with the main window for the menu command
    QTest::mouseClick(list.quitButton(), Qt::LeftButton);
    h.shutdown();
}

// Runs the command on its own, with a recording host in place of the main window and a scripted
// platform for the dialogs and messages. The folder starts with one reminder and one appointment,
// so the number of exported events tells which of the two sources were used.
class CalendarExportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform.setNow(QDateTime(QDate(2024, 5, 3), QTime(10, 0), Qt::UTC));
        platform.setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
        // State, host and command are built in this order because each one takes the one before
        // it.
        state = std::make_unique<ereignis::ProgramState>(data.folder(), platform);
        host = std::make_unique<test::RecordingHost>(*state);
        command = std::make_unique<ereignis::CalendarExportCommand>(*host);
        data.copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
        platform.setHelpFile(data.filePath(QStringLiteral("Ereignis-Hilfe.html")));
        state->setActiveBook(QStringLiteral("Geheim"));
        ASSERT_TRUE(storage::buchdatei_anlegen(data.folder(), QStringLiteral("Geheim")));
        addReminder(data.folder(), QStringLiteral("Geheim"), QStringLiteral("Wartung"),
                    QStringLiteral("01.06.2024"), 0);
        addAppointment(data.folder(), QStringLiteral("06.05.2024"), QStringLiteral("09:30"),
                       QStringLiteral("Zahnarzt"));
    }
    // Fails a test for anything the platform did not expect and for any answer left over, so a
    // test must queue exactly the answers its runs use up.
    void TearDown() override {
        for (const QString& line : platform.unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
        for (const QString& line : platform.unusedAnswers()) {
            ADD_FAILURE() << line.toStdString();
        }
    }
    // Runs the command from the main menu with the choice given; the message it showed.
    QString runChoosing(const QString& file, CalendarChoiceDialog::Choice choice) {
        // Old records are dropped first, so that the message returned at the end can only come
        // from this run.
        platform.clearRecords();
        platform.answerFileDialog(data.filePath(file));
        test::ModalScript script;
        script.then<CalendarChoiceDialog>("choice", [&](CalendarChoiceDialog& d) {
            (choice == CalendarChoiceDialog::Choice::Termine ? d.termineButton()
             : choice == CalendarChoiceDialog::Choice::Buch  ? d.buchButton()
                                                             : d.beideButton())
                ->setChecked(true);
            QTest::mouseClick(d.okButton(), Qt::LeftButton);
        });
        command->run();
        EXPECT_TRUE(script.done());
        // An empty string means that the run showed no message.
        return platform.messages().isEmpty() ? QString() : platform.messages().last().text;
    }

    // Members are destroyed in reverse order, so the command goes before its host, the host before
    // the state, and the state before the platform and the folder it was built with. Keep this
    // order when adding members.
    test::TempDataFolder data;
    ui::ScriptedPlatform platform;
    std::unique_ptr<ereignis::ProgramState> state;
    std::unique_ptr<test::RecordingHost> host;
    std::unique_ptr<ereignis::CalendarExportCommand> command;
};

TEST_F(CalendarExportCommandTest, AProtectedBookGivesItsRemindersOnlyAfterItsGate) {
    // The password is set only on the owner record held in memory, and access has not been granted
    // yet, so the book counts as locked.
    state->owner.setPasswortBytes(books::passwordMarker());
    // Both sources are chosen but only the appointment is written. The locked book does not stop
    // the export; it adds its reason to the message in place of a count.
    EXPECT_EQ(runChoosing(QStringLiteral("a.ics"), CalendarChoiceDialog::Choice::Beide),
              QStringLiteral(
                  "Die Kalenderdatei wurde geschrieben.\n"
                  "Allgemeine Termine: 1\n"
                  "Die Termine des Ereignisbuchs „Geheim“ wurden nicht exportiert: das Buch ist durch ein "
                  "Passwort geschützt und wurde nicht geöffnet.\n"
                  "Datei: ") +
                  data.filePath(QStringLiteral("a.ics")));
    EXPECT_EQ(test::parseEvents(data.read(QStringLiteral("a.ics"))).size(), 1u);
    EXPECT_EQ(host->opened, 1);
    EXPECT_EQ(host->closed, 1);

    // Only the book: nothing to write, and no file.
    EXPECT_EQ(runChoosing(QStringLiteral("b.ics"), CalendarChoiceDialog::Choice::Buch),
              QStringLiteral(
                  "Es gibt keinen Termin, der exportiert werden kann; es wurde keine Datei geschrieben.\n"
                  "Die Termine des Ereignisbuchs „Geheim“ wurden nicht exportiert: das Buch ist durch ein "
                  "Passwort geschützt und wurde nicht geöffnet."));
    EXPECT_FALSE(data.exists(QStringLiteral("b.ics")));

    // The password stays set and only the access changes, so the same choice that wrote nothing
    // above now yields the reminder.
    state->setAccessGranted(true);
    runChoosing(QStringLiteral("c.ics"), CalendarChoiceDialog::Choice::Buch);
    const std::vector<test::ParsedEvent> events = test::parseEvents(data.read(QStringLiteral("c.ics")));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].summary, QStringLiteral("Wartung (Auto)"));
}

// Three runs end at different points: at the save dialog, at the choice and at the writing. No
// records are cleared in between, so the message checks add up over all of them.
TEST_F(CalendarExportCommandTest, CancelledOrUnwritableChangesNothing) {
    // The save dialog cancelled: no choice, no message.
    platform.answerFileDialog(std::nullopt);
    command->run();
    EXPECT_TRUE(platform.messages().isEmpty());

    // The choice cancelled.
    platform.answerFileDialog(data.filePath(QStringLiteral("x.ics")));
    test::ModalScript script;
    script.then<CalendarChoiceDialog>("help, then cancel", [](CalendarChoiceDialog& d) {
        // The help button is found by being the last push button among the children of the dialog;
        // a button added after it would be clicked instead. The dialog stays open after the help,
        // so the cancel click can follow.
        QTest::mouseClick(d.findChildren<QPushButton*>().last(), Qt::LeftButton); // "Hilfe"
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    });
    command->run();
    EXPECT_TRUE(platform.messages().isEmpty());
    EXPECT_FALSE(data.exists(QStringLiteral("x.ics")));
    // The topic number asked for must also exist as an anchor in the installed help page, which
    // the next check looks up.
    EXPECT_EQ(platform.helpTopics(), QList<int>{2000});
    EXPECT_TRUE(data.read(QStringLiteral("Ereignis-Hilfe.html"))
                    .contains("<a name=\"topic-2000\" id=\"topic-2000\"></a>Termine als Kalenderdatei</h2>"));

    // A target taken by a folder: the reason, and the folder as it was.
    data.write(QStringLiteral("voll.ics/alt"), "alt");
    platform.answerFileDialog(data.filePath(QStringLiteral("voll.ics")));
    test::ModalScript third;
    third.then<CalendarChoiceDialog>(
        "choice", [](CalendarChoiceDialog& d) { QTest::mouseClick(d.okButton(), Qt::LeftButton); });
    command->run();
    // The first two runs showed nothing, so the one message recorded belongs to the failed write.
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages()[0].type, ui::MessageType::Warning);
    EXPECT_EQ(platform.messages()[0].text,
              QStringLiteral("Die Datei \u201E%1\u201C konnte nicht geschrieben werden.")
                  .arg(data.filePath(QStringLiteral("voll.ics"))));
    EXPECT_EQ(data.read(QStringLiteral("voll.ics/alt")), QByteArray("alt"));
    // All three runs count, even the one cancelled at the save dialog: every way out of the
    // command has to pair its opening with a closing.
    EXPECT_EQ(host->opened, 3);
    EXPECT_EQ(host->closed, 3);
}

} // namespace
