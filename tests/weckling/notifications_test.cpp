// Weckling's desktop notification, against a notification service of the test's own on a private
// bus: one notification per batch with its title, body and actions; "Anzeigen" brings the window
// forward, "Ereignis öffnen" starts the main program; at the end it is withdrawn. Without a service,
// or with the box off, the window alone.
#include "support/notificationservice.h"
#include "weckling/weckling_test_support.h"

#include <QCheckBox>
#include <QSignalSpy>

using namespace chronik;
using namespace chronik::test;
namespace ct = chronik::testing;

namespace {

// With these reported, the body is expected escaped and the actions sent; the test that passes
// only "body" expects raw text and no actions.
const QStringList kAllCapabilities = {"actions", "body", "body-markup", "icon-static"};

class WecklingNotifications : public WecklingTest {
protected:
    // Registers the test's service on the private bus, then hands the platform a connection to
    // that same bus. The tests call it before h.start(), so the service is already there when
    // Weckling starts. It returns void because the ASSERT macros need that.
    void onBus(const QStringList& capabilities) {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
        service = std::make_unique<NotificationService>(bus, capabilities);
        ASSERT_TRUE(service->isRegistered());
        h.platform().useNotificationBus(bus.connect(QStringLiteral("weckling")));
    }
    // Runs the event loop while waiting, up to ten seconds, and is content with more than count;
    // the exact number has to be checked separately.
    bool waitForNotifications(int count) {
        return QTest::qWaitFor([&] { return service->received().size() >= count; }, 10000);
    }
    // Four due entries: three event reminders of two books, one appointment.
    void fourDue() {
        // The "&" and the "<Termin>" are there to show in the body whether markup gets escaped.
        book(QStringLiteral("Auto"),
             {due(QStringLiteral("Öl & Filter"), QStringLiteral("Wagen")),
              due(QStringLiteral("TÜV <Termin>"), QStringLiteral("Wagen"))},
             QStringLiteral("Eva"), QStringLiteral("Kühn"));
        book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung"))}); // no owner file
        ct::writeAppointments(
            path(QStringLiteral("Termin.trm")),
            {ct::appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral("09:30"),
                                   QStringLiteral("Zahnarzt"), QString(), QStringLiteral("Oma"), 0)});
    }

    // Declared before service, so that the service, which is built on this bus, is destroyed
    // first.
    PrivateBus bus;
    std::unique_ptr<NotificationService> service;
};

TEST_F(WecklingNotifications, OneNotificationForWhatIsDueWithActionsAndItsWithdrawalAtTheEnd) {
    onBus(kAllCapabilities);
    fourDue();
    h.data().copyInstallationFile(QStringLiteral("icons/termin.svg"));
    h.data().copyInstallationFile(QStringLiteral("termin.wav"));
    storage::ReminderOptions o;
    o.Melodie = 1;
    options(o);
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(window().isVisible()) << "the window is the reminder as before";
    ASSERT_TRUE(waitForNotifications(1));
    const ReceivedNotification n = service->received().first();
    EXPECT_EQ(n.appName, QStringLiteral("Weckling"));
    EXPECT_EQ(n.summary, QStringLiteral("Norvik-Chronik: 4 Erinnerungen heute"));
    // Three entries are spelled out and the rest only counted: 4 due less 3 listed gives "1
    // weitere". The entry from the book without an owner file has no name after a dash.
    EXPECT_EQ(n.body, QStringLiteral("Öl &amp; Filter (Wagen) – Eva Kühn\n"
                                     "TÜV &lt;Termin&gt; (Wagen) – Eva Kühn\n"
                                     "Heizung (Haus)\n"
                                     "… und 1 weitere"));
    // The list alternates key and label, so these six strings are three actions; "default" is the
    // key for a click on the notification itself.
    EXPECT_EQ(n.actions, (QStringList{"default", "Anzeigen", "anzeigen", "Anzeigen", "ereignis-oeffnen",
                                      "Ereignis öffnen"}));
    EXPECT_EQ(n.icon,
              QUrl::fromLocalFile(QFileInfo(path(QStringLiteral("icons/termin.svg"))).absoluteFilePath())
                  .toString());
    EXPECT_EQ(h.platform().soundsPlayed().size(), 1) << "the melody plays once";

    // "Anzeigen" brings the minimised window forward, with the entry it waits on.
    window().showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(window().isMinimized());
    service->invokeAction(n.id, QStringLiteral("anzeigen"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().isMinimized(); }, 10000));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(window().value(1)->text(), QStringLiteral("Öl & Filter"));
    EXPECT_EQ(app().shown().size(), 1) << "nothing is skipped or shown twice";

    // "Ereignis öffnen" is "Ändern".
    service->invokeAction(n.id, QStringLiteral("ereignis-oeffnen"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.platform().starts().size() == 1; }, 10000));
    EXPECT_TRUE(h.platform().starts().first().program.endsWith(QStringLiteral("/Ereignis")));

    // The guard ends the loop after ten clicks, more than the four due entries, so an application
    // that never finishes fails the check below instead of hanging the test.
    for (int guard = 0; guard < 10 && !app().isFinished(); ++guard) {
        click(window().nextButton());
    }
    EXPECT_TRUE(app().isFinished());
    EXPECT_EQ(service->closed(), QList<uint>{n.id}) << "no notification stays behind";
    EXPECT_EQ(service->received().size(), 1);
    EXPECT_EQ(h.platform().soundsPlayed().size(), 1);
}

TEST_F(WecklingNotifications, OneEntryIsSingularAndAServerWithoutActionsGetsPlainText) {
    onBus({"body"});
    ct::writeAppointments(
        path(QStringLiteral("Termin.trm")),
        {ct::appointmentRecord(QStringLiteral("05.03.2026"), QStringLiteral("  :  "),
                               QStringLiteral("Schule"), QString(), QStringLiteral("Max & Moritz"), 0)});
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(waitForNotifications(1));
    const ReceivedNotification n = service->received().first();
    EXPECT_EQ(n.summary, QStringLiteral("Norvik-Chronik: 1 Erinnerung heute"));
    // Without "body-markup" the "&" stays as it is, where the service with all capabilities got
    // "&amp;".
    EXPECT_EQ(n.body, QStringLiteral("Schule – Max & Moritz"));
    EXPECT_TRUE(n.actions.isEmpty());
    click(window().quitButton());
    EXPECT_EQ(service->closed(), QList<uint>{n.id});
}

TEST_F(WecklingNotifications, WithTheBoxOffOrWithoutAServiceTheWindowAlone) {
    onBus(kAllCapabilities);
    // The service is running with all its capabilities, so it is meldung=0 that has to keep the
    // notification away; the file is written before the start.
    h.data().write(QStringLiteral("Weckling.cfg"), "meldung=0\nhintergrund=0\n");
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung"))});
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(window().isVisible());
    EXPECT_FALSE(app().settings().meldung);
    // There is no arrival to wait for, so a fixed 200 ms gives an unwanted notification time to
    // show up before the list is checked.
    QTest::qWait(200);
    EXPECT_TRUE(service->received().isEmpty());
    click(window().nextButton());
    EXPECT_TRUE(app().isFinished());
}

// Built on WecklingTest itself, so onBus() and its service are not in play.
TEST_F(WecklingTest, WithoutANotificationServiceTheWindowIsTheReminder) {
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung")), due(QStringLiteral("Dach"))});
    // The spy has to exist before h.start(), because the count is checked right after it, with no
    // waiting in between.
    QSignalSpy unavailable(&h.platform().notifier(), &ui::DesktopNotifier::unavailable);
    ASSERT_TRUE(h.start());
    EXPECT_EQ(unavailable.count(), 1);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(shownValues(window()), QStringLiteral("Haus|Heizung| |05.03.2026"));
    click(window().nextButton());
    EXPECT_EQ(shownValues(window()), QStringLiteral("Haus|Dach| |05.03.2026"));
    click(window().nextButton());
    EXPECT_TRUE(app().isFinished());
}

} // namespace
