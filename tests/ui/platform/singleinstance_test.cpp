// Bringing the running program forward: the server name of a folder, a request answered in this
// process and by another one, and a holder that does not answer.
#include "ui/platform/singleinstance.h"

#include "support/datafolder_fixture.h"
#include "support/lock_helper_process.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

namespace chronik::ui {
namespace {

TEST(SingleInstance, ServerNameComesFromTheCanonicalFolder) {
    // SHA-256 of "/" begins with 8a5edab282632443.
    EXPECT_EQ(instanceServerName(QStringLiteral("/")), QStringLiteral("norvik-chronik-8a5edab282632443"));
    EXPECT_EQ(instanceServerName(QStringLiteral("/tmp/../"), kWecklingInstancePrefix),
              QStringLiteral("norvik-weckling-8a5edab282632443"));

    test::TempDataFolder d(QStringLiteral("Daten"));
    const QString link = d.outerPath() + QStringLiteral("/Verweis");
    ASSERT_TRUE(QFile::link(d.path(), link));
    EXPECT_EQ(instanceServerName(link), instanceServerName(d.path()));
    EXPECT_EQ(instanceServerName(d.path() + QStringLiteral("/")), instanceServerName(d.path()));
    EXPECT_NE(instanceServerName(d.outerPath()), instanceServerName(d.path()));
}

TEST(SingleInstance, ShowRequestIsAnsweredInThisProcessAndByAnother) {
    test::TempDataFolder d;
    const QString name = instanceServerName(d.path());
    // Nobody listens yet.
    EXPECT_FALSE(askToShow(name));

    int shown = 0;
    InstanceServer server(name, [&shown] { ++shown; });
    ASSERT_TRUE(server.listen());
    EXPECT_TRUE(askToShow(name));
    EXPECT_TRUE(askToShow(name));
    EXPECT_EQ(shown, 2);

    // The other direction: a second program asks this one.
    QProcess asker;
    asker.start(QStringLiteral(CHRONIK_LOCK_HELPER), {QStringLiteral("ask"), d.path()});
    QElapsedTimer waited;
    waited.start();
    while (asker.state() != QProcess::NotRunning && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        asker.waitForFinished(20);
    }
    EXPECT_EQ(asker.exitCode(), 0);
    EXPECT_EQ(asker.readAllStandardOutput(), QByteArray("ok\n"));
    EXPECT_EQ(shown, 3);
}

TEST(SingleInstance, ServerOfACrashedHolderIsReplacedAndAHungHolderTimesOut) {
    test::TempDataFolder d;
    test::LockHelper helper;
    ASSERT_TRUE(helper.hold(d.path()));
    const QString name = instanceServerName(d.path());
    EXPECT_TRUE(askToShow(name));
    EXPECT_TRUE(helper.waitForLine("zeigen", 5000));

    // A stopped holder takes the request but never answers.
    ::kill(static_cast<pid_t>(helper.pid()), SIGSTOP);
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(askToShow(name, 500));
    EXPECT_GE(waited.elapsed(), 450);
    ::kill(static_cast<pid_t>(helper.pid()), SIGCONT);

    // Killed, it leaves its socket behind; the next holder listens anyway.
    helper.kill();
    InstanceServer next(name, [] {});
    EXPECT_TRUE(next.listen());
    EXPECT_TRUE(askToShow(name));
}

} // namespace
} // namespace chronik::ui
