// Weckling with "Im Hintergrund bleiben": it keeps watch after the last entry, scans again on a new
// day and on a changed book or Termin.trm, shows nothing twice on one day, runs once per folder, and
// opens its settings alone with --einstellungen.
#include "support/notificationservice.h"
#include "weckling/weckling_test_support.h"

#include "core/storage/eventbook.h"

#include <QCheckBox>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace chronik;
using namespace chronik::test;
namespace ct = chronik::testing;

namespace {

class WecklingWatch : public WecklingTest {
protected:
    // Has to run before h.start(), which decides between watching and ending.
    void inBackground() { h.data().write(QStringLiteral("Weckling.cfg"), "meldung=1\nhintergrund=1\n"); }
    void stepThrough() {
        // The limit of 20 clicks turns a window that never runs out of entries into a failed check
        // instead of an endless loop.
        for (int guard = 0; guard < 20 && app().current(); ++guard) {
            click(window().nextButton());
        }
    }
    // Collects the entries shown over the whole run, not just those of the current batch, so an
    // entry shown twice would appear twice. Appointments carry their text in terminBei, events in
    // ereignis.
    QStringList shownEreignisse() {
        QStringList out;
        for (const reminder::DueEntry& e : h.app().shown()) {
            out << (e.kind == reminder::DueEntry::Kind::EventReminder ? e.ereignis : e.terminBei);
        }
        return out;
    }
};

TEST_F(WecklingWatch, NothingDueStaysWithoutAWindowAndANewDayShowsWhatComesDue) {
    inBackground();
    // Due on the day after kToday, so the start finds nothing and the later change of day finds
    // exactly this entry.
    book(QStringLiteral("Haus"), {ct::reminderEvent(QStringLiteral("Morgen fällig"), QStringLiteral("Haus"),
                                                    QStringLiteral("06.03.2026"), 0)});
    ASSERT_TRUE(h.start()) << "in the background it runs on with nothing due";
    EXPECT_EQ(app().reminderWindow(), nullptr);
    EXPECT_TRUE(app().isWatching());
    EXPECT_TRUE(app().dayTimer().isActive());
    // The day is looked at once a minute. The test does not wait for the timer but calls
    // checkDay() itself.
    EXPECT_EQ(app().dayTimer().interval(), 60000);
    ASSERT_NE(app().trayMenu(), nullptr);
    QStringList entries;
    // Separators are left out, so the comparison covers just the entries and their order.
    for (QAction* a : app().trayMenu()->actions()) {
        if (!a->isSeparator()) {
            entries << a->text();
        }
    }
    EXPECT_EQ(entries, (QStringList{"Jetzt prüfen", "Einstellungen", "Ereignis öffnen", "Beenden"}));
    // The menu exists even without an icon, which is why the test can trigger its entries
    // directly.
    EXPECT_EQ(app().trayIcon(), nullptr) << "no tray on this desktop";

    app().checkDay(); // the same day: nothing new
    EXPECT_EQ(app().reminderWindow(), nullptr);

    // Only the scripted date moves; nothing happens until checkDay() compares it with the day seen
    // last.
    h.platform().setToday(kToday.addDays(1)); // midnight, or a wake from a week's suspend
    app().checkDay();
    ASSERT_NE(app().reminderWindow(), nullptr);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().windowTitle(), QStringLiteral("Heute ist Freitag der  06.03.2026"));
    EXPECT_EQ(shownValues(window()), QStringLiteral("Haus|Morgen fällig| |06.03.2026"));
    click(window().nextButton());
    // The last entry hides the window but does not end the program, unlike a run without
    // background mode.
    EXPECT_FALSE(app().isFinished());
    EXPECT_FALSE(window().isVisible());
    // Both ways to a new look at the books are tried: checkDay() with an unchanged day and scan()
    // directly. Neither may bring the entry back on the same day.
    app().checkDay();
    app().scan();
    EXPECT_FALSE(window().isVisible()) << "shown today: not again";
    EXPECT_EQ(shownEreignisse(), QStringList{"Morgen fällig"});

    // The tray menu's "Beenden" ends the program.
    app().trayMenu()->actions().last()->trigger();
    EXPECT_TRUE(app().isFinished());
}

TEST_F(WecklingWatch, AChangedBookShowsOnlyWhatIsNewAndTheMelodyOncePerOpening) {
    inBackground();
    h.data().copyInstallationFile(QStringLiteral("termin.wav"));
    storage::ReminderOptions o;
    o.Melodie = 1;
    // The melody is switched on before the start, so that the first opening already plays it.
    options(o);
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung"))});
    ASSERT_TRUE(h.start());
    EXPECT_EQ(shownValues(window()), QStringLiteral("Haus|Heizung| |05.03.2026"));
    stepThrough();
    EXPECT_FALSE(window().isVisible());
    // One sound for the first batch; the second batch below raises the count to 2.
    EXPECT_EQ(h.platform().soundsPlayed().size(), 1);

    // Ereignis saves a new due event into the book (the whole file replaced).
    ASSERT_TRUE(storage::ereignis_einfuegen(h.data().folder(), QStringLiteral("Haus"),
                                            due(QStringLiteral("Wasserzähler"))));
    // The change is noticed through the event loop, so the test polls for up to ten seconds and
    // goes on as soon as the window appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isVisible(); }, 10000));
    // Heizung is still due and still in the book, but it was shown today, so just the new event
    // comes up.
    EXPECT_EQ(shownValues(window()), QStringLiteral("Haus|Wasserzähler| |05.03.2026"));
    stepThrough();
    EXPECT_EQ(shownEreignisse(), (QStringList{"Heizung", "Wasserzähler"}));
    EXPECT_EQ(h.platform().soundsPlayed().size(), 2);

    // A new Termin.trm is a change as well; a file of no interest is not.
    h.data().write(QStringLiteral("Notizen.txt"), "nichts");
    // That something does not happen can't be polled for, so this waits a fixed time in which a
    // wrong scan would show the window.
    QTest::qWait(800);
    EXPECT_FALSE(window().isVisible());
    ct::writeAppointments(
        path(QStringLiteral("Termin.trm")),
        {ct::appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral("09:30"),
                               QStringLiteral("Zahnarzt"), QString(), QStringLiteral("Oma"), 0)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window().isVisible(); }, 10000));
    // An appointment leaves the third value empty, where an event without an owner shows a single
    // space, and its time follows the date.
    EXPECT_EQ(shownValues(window()), QStringLiteral("Oma|Zahnarzt||05.03.2026         09:30"));

    // The close box ends the batch, not the watch.
    window().close();
    EXPECT_FALSE(app().isFinished());
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(shownEreignisse(), (QStringList{"Heizung", "Wasserzähler", "Zahnarzt"}));
}

TEST_F(WecklingWatch, ASecondStartShowsTheFirstAndEnds) {
    inBackground();
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung"))});
    ASSERT_TRUE(h.start());
    stepThrough();
    ASSERT_FALSE(window().isVisible());
    EXPECT_TRUE(h.data().exists(QStringLiteral("Weckling.lock")));

    // A second instance on the same folder and platform, within this process, stands for a second
    // start by the user.
    weckling::WecklingApp second(h.data().folder(), h.platform());
    EXPECT_FALSE(second.start()) << "the second ends";
    EXPECT_TRUE(second.isFinished());
    EXPECT_EQ(second.reminderWindow(), nullptr);
    // The first shows what is due today, again, on being asked.
    ASSERT_TRUE(window().isVisible());
    // A start by hand overrides the rule of once a day, which a plain scan() keeps.
    EXPECT_EQ(shownValues(window()), QStringLiteral("Haus|Heizung| |05.03.2026"));
    EXPECT_TRUE(h.data().exists(QStringLiteral("Weckling.lock"))) << "the second leaves the lock alone";

    // The lock lasts as long as the first instance, so it is gone only after the shutdown.
    h.shutdown();
    EXPECT_FALSE(h.data().exists(QStringLiteral("Weckling.lock")));
}

TEST_F(WecklingWatch, ASecondStartWithNothingDueGetsTheNotificationThatNothingIsDue) {
    // The bus comes first, since the service and the connection both depend on it and are torn
    // down before it.
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    NotificationService service(bus, {"body", "actions"});
    ASSERT_TRUE(service.isRegistered());
    // Set before the start, so that the app sends to the private bus and not to the desktop
    // running the test.
    h.platform().useNotificationBus(bus.connect(QStringLiteral("weckling")));
    inBackground();
    ASSERT_TRUE(h.start());
    EXPECT_EQ(app().reminderWindow(), nullptr);

    weckling::WecklingApp second(h.data().folder(), h.platform());
    EXPECT_FALSE(second.start());
    // The notification travels over the bus, so its arrival is awaited; the check for no window
    // comes after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.received().isEmpty(); }, 10000));
    EXPECT_EQ(service.received().first().summary, QStringLiteral("Norvik-Chronik: heute nichts fällig"));
    EXPECT_EQ(app().reminderWindow(), nullptr) << "no window for nothing";
}

TEST_F(WecklingWatch, WithoutTheBoxTheProgramEndsAfterTheLastEntryAsBefore) {
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung"))});
    ASSERT_TRUE(h.start());
    EXPECT_FALSE(app().isWatching());
    EXPECT_FALSE(app().dayTimer().isActive());
    // With a single entry in the book, the first click is already the last.
    click(window().nextButton());
    EXPECT_TRUE(app().isFinished());
    EXPECT_EQ(app().trayMenu(), nullptr);
}

// The two boxes below the melody box: shown from Weckling.cfg, stored by "Speichern >>", reset and
// stored by "Grundeinst.".
TEST_F(WecklingTest, TheSettingsBoxesAreKeptInWecklingCfg) {
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung")), due(QStringLiteral("Dach"))});
    // Starts with no meldung line, a Windows line ending and a key that Weckling does not use, to
    // see what saving makes of each.
    h.data().write(QStringLiteral("Weckling.cfg"), "hintergrund=1\r\nfarbe=blau\n");
    ASSERT_TRUE(h.start());
    auto* s = &openSettings();
    EXPECT_EQ(s->notifyBox()->text(), QStringLiteral("Meldung des Desktops zeigen"));
    EXPECT_EQ(s->backgroundBox()->text(), QStringLiteral("Im Hintergrund bleiben"));
    EXPECT_TRUE(s->notifyBox()->isChecked()) << "a missing line is the default";
    EXPECT_TRUE(s->backgroundBox()->isChecked());
    EXPECT_GT(s->notifyBox()->y(), s->melodyBox()->y());
    EXPECT_GT(s->backgroundBox()->y(), s->notifyBox()->y());
    s->notifyBox()->click();
    s->backgroundBox()->click();
    click(s->saveButton());
    // Saving adds the missing line in front, writes plain line feeds and carries the foreign key
    // over unchanged.
    EXPECT_EQ(h.data().read(QStringLiteral("Weckling.cfg")),
              QByteArray("meldung=0\nhintergrund=0\nfarbe=blau\n"));
    EXPECT_EQ(h.data().read(QStringLiteral("quorin.cfg")).size(), 656) << "quorin.cfg keeps its layout";

    // Fetched anew, since the pointer from before the save need not be the current window.
    s = &openSettings();
    // Turned on again so that the defaults have something to reset in both boxes: meldung goes
    // from 0 to 1, hintergrund from on to off. The file is then compared without a click on save.
    s->backgroundBox()->click();
    click(s->defaultsButton());
    EXPECT_TRUE(s->notifyBox()->isChecked());
    EXPECT_FALSE(s->backgroundBox()->isChecked());
    EXPECT_EQ(h.data().read(QStringLiteral("Weckling.cfg")),
              QByteArray("meldung=1\nhintergrund=0\nfarbe=blau\n"));
    click(s->quitButton());
}

TEST(WecklingSettingsAlone, EinstellungenOpensTheSettingsAloneAndEndsWithThem) {
    TempDataFolder data;
    ui::ScriptedPlatform platform;
    platform.setToday(kToday);
    ct::writeBook(data.filePath(QStringLiteral("Haus.was")),
                  {ct::reminderEvent(QStringLiteral("Heizung"), QStringLiteral("Haus"),
                                     QStringLiteral("05.03.2026"), 0)});
    weckling::WecklingApp app(data.folder(), platform);
    // Connected before the start, so that no finished signal is missed and a second one would be
    // counted.
    QSignalSpy ended(&app, &weckling::WecklingApp::finished);
    ASSERT_TRUE(app.startSettings());
    ASSERT_NE(app.settingsWindow(), nullptr);
    EXPECT_TRUE(app.settingsWindow()->isVisible());
    EXPECT_EQ(app.reminderWindow(), nullptr) << "the settings alone, though something is due";
    EXPECT_TRUE(app.shown().isEmpty());
    app.settingsWindow()->backgroundBox()->click();
    QTest::mouseClick(app.settingsWindow()->saveButton(), Qt::LeftButton);
    // deleteLater() normally waits for an event loop, and none runs here, so the pending deletions
    // are delivered by hand before the end is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(app.isFinished());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(data.read(QStringLiteral("Weckling.cfg")), QByteArray("meldung=1\nhintergrund=1\n"));
    EXPECT_FALSE(data.exists(QStringLiteral("Weckling.lock")));
    EXPECT_TRUE(platform.unexpected().isEmpty());
}

// The real program with the argument: it stays open with its settings instead of ending because
// nothing is due.
TEST(WecklingProcess, EinstellungenKeepsTheProgramOpenWithNothingDue) {
    const QString built = QStringLiteral(CHRONIK_BIN_DIR "/Weckling");
    ASSERT_TRUE(QFileInfo(built).isExecutable()) << built.toStdString();
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("Weckling"));
    ASSERT_TRUE(QFile::copy(built, program));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Keeps the child from being handed the session bus of the desktop that runs the test.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--einstellungen")});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Success means the wait times out, so this step takes the full three seconds.
    EXPECT_FALSE(p.waitForFinished(3000)) << "ended: " << p.readAllStandardError().toStdString();
    p.kill();
    // The same QProcess is started again below, which works only once the killed run has ended.
    // Its environment stays set.
    p.waitForFinished(10000);
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(p.waitForFinished(60000)) << "without it, nothing due ends the program";
}

} // namespace
