// Notifications through QtPlatform against a notification service of the test's own on a private
// bus: what the server is sent for its capabilities, the actions coming back, and the withdrawal.
#include "support/notificationservice.h"
#include "ui/platform/desktopnotifier.h"
#include "ui/platform/qtplatform.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace chronik;
using chronik::test::NotificationService;
using chronik::test::PrivateBus;
using chronik::test::ReceivedNotification;

namespace {

// Carries what the server's capabilities make a difference to: &, < and > in the body, two body
// lines and two actions. The icon is a plain path, which the test expects to arrive as a file URL.
ui::DesktopNotification sample() {
    ui::DesktopNotification n;
    n.summary = QStringLiteral("Norvik-Chronik: 2 Erinnerungen heute");
    n.bodyLines = {QStringLiteral("Öl & Filter (Auto) – Eva <Kühn>"), QStringLiteral("Zahnarzt 09:30 – Oma")};
    n.iconPath = QStringLiteral("/opt/chronik/icons/termin.svg");
    n.actions = {{QStringLiteral("default"), QStringLiteral("Anzeigen")},
                 {QStringLiteral("ereignis-oeffnen"), QStringLiteral("Ereignis öffnen")}};
    return n;
}

// What the service says it can do, and the body and the flat action list it must then receive.
struct CapabilityCase {
    const char* name;
    QStringList capabilities;
    QString body;
    QStringList actions;
    // GoogleTest finds this by argument lookup and names the case in its messages; without it a
    // failure would print the raw bytes of the struct.
    friend void PrintTo(const CapabilityCase& c, std::ostream* os) { *os << c.name; }
};

class DesktopNotifierOnAService : public ::testing::TestWithParam<CapabilityCase> {};

TEST_P(DesktopNotifierOnAService, SendsWhatTheServerReadsAndWithdrawsIt) {
    const CapabilityCase& c = GetParam();
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start";
    NotificationService service(bus, c.capabilities);
    ASSERT_TRUE(service.isRegistered());
    ui::QtPlatform platform;
    platform.setNotificationBus(bus.connect(QStringLiteral("program")), QStringLiteral("Weckling"));
    ui::DesktopNotifier& notifier = platform.notifier();
    // The spies must exist before show(), because a signal emitted earlier would not be counted.
    QSignalSpy shown(&notifier, &ui::DesktopNotifier::shown);
    QSignalSpy actions(&notifier, &ui::DesktopNotifier::actionInvoked);

    notifier.show(sample());
    // The server's answer arrives through the event loop, so the test has to keep that loop
    // running until shown comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 1; }, 10000));
    ASSERT_EQ(service.received().size(), 1);
    // A copy, not a reference: the second show() below adds to the list in the service, and r.id
    // is needed until the end.
    const ReceivedNotification r = service.received().first();
    EXPECT_EQ(r.appName, QStringLiteral("Weckling"));
    // In the notification protocol 0 means that nothing is replaced and the server assigns a new
    // id.
    EXPECT_EQ(r.replacesId, 0u);
    EXPECT_EQ(r.icon, QStringLiteral("file:///opt/chronik/icons/termin.svg"));
    EXPECT_EQ(r.summary, QStringLiteral("Norvik-Chronik: 2 Erinnerungen heute"));
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.actions, c.actions);
    EXPECT_EQ(notifier.currentId(), r.id);

    // A second notification takes the place of the first.
    notifier.show(sample());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.count() == 2; }, 10000));
    EXPECT_EQ(service.received().at(1).replacesId, r.id);

    // Actions of another notification are not ours.
    service.invokeAction(r.id + 100, QStringLiteral("default"));
    // The foreign action was sent first, so it has had its chance to be passed on by the time this
    // one arrives.
    service.invokeAction(r.id, QStringLiteral("ereignis-oeffnen"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return actions.count() >= 1; }, 10000));
    // The wait above ends at the first signal; this short one gives a wrongly accepted action time
    // to appear before the count is checked.
    QTest::qWait(50);
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.first().first().toString(), QStringLiteral("ereignis-oeffnen"));

    notifier.withdraw();
    // Checked without a wait: the withdrawal must have reached the service when withdraw()
    // returns. The single id also shows that the replacing notification kept the id of the first.
    EXPECT_EQ(service.closed(), QList<uint>{r.id});
    EXPECT_EQ(notifier.currentId(), 0u);
}

// With body-markup the special characters must arrive escaped, & as &amp;amp; without it they go
// out as they are, or the user would read the entities. The actions travel as one list of
// alternating keys and captions, and a server that does not name the actions capability gets an
// empty list although sample() has two.
INSTANTIATE_TEST_SUITE_P(
    Capabilities, DesktopNotifierOnAService,
    ::testing::Values(CapabilityCase{"markup_and_actions",
                                     {"body", "body-markup", "actions"},
                                     "Öl &amp; Filter (Auto) – Eva &lt;Kühn&gt;\nZahnarzt 09:30 – Oma",
                                     {"default", "Anzeigen", "ereignis-oeffnen", "Ereignis öffnen"}},
                      CapabilityCase{"plain_body_without_actions",
                                     {"body"},
                                     "Öl & Filter (Auto) – Eva <Kühn>\nZahnarzt 09:30 – Oma",
                                     {}}));

TEST(DesktopNotifier, WithoutAServiceNothingIsSentAndTheCallerIsTold) {
    PrivateBus bus;
    ASSERT_TRUE(bus.isRunning());
    ui::QtPlatform platform;
    platform.setNotificationBus(bus.connect(QStringLiteral("lonely")), QStringLiteral("Weckling"));
    QSignalSpy unavailable(&platform.notifier(), &ui::DesktopNotifier::unavailable);
    QSignalSpy shown(&platform.notifier(), &ui::DesktopNotifier::shown);
    platform.notifier().show(sample());
    // The failure is reported by a signal from the event loop, so the test waits for it, with a
    // generous limit for a bus that has to find out that nobody owns the service name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unavailable.count() == 1; }, 30000));
    EXPECT_EQ(shown.count(), 0);
    platform.notifier().withdraw(); // nothing to withdraw, and no wait

    // A platform that was given no bus never sends.
    ui::QtPlatform noBus;
    QSignalSpy none(&noBus.notifier(), &ui::DesktopNotifier::unavailable);
    noBus.notifier().show(sample());
    // No wait here: without a bus, unavailable is emitted while show() is still running.
    EXPECT_EQ(none.count(), 1);
}

} // namespace
