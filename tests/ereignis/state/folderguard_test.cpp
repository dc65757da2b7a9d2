// One Ereignis per data folder: a start on a folder another program holds says so and can bring that
// program forward; the holder comes forward when asked; a dead holder's lock is taken over without a
// word; a lock of another computer can be removed after the user's word; a refused start touches no
// file.
#include "ereignis/state/folderguard.h"

#include "support/app_harness.h"
#include "support/lock_helper_process.h"
#include "ui/platform/qtplatform.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using namespace chronik;

namespace {

const QString kSecondStart =
    QStringLiteral("Norvik-Chronik läuft bereits mit diesem Datenordner (seit %1, Prozess %2 "
                   "auf %3).");

// The message's time: the lock file's, to the minute.
QString lockTime(const test::TempDataFolder& d) {
    return QFileInfo(d.filePath(QStringLiteral("Ereignis.lock"))).lastModified().toString("dd.MM.yyyy hh:mm");
}

// An old temporary file of an interrupted save (an hour before the platform's now), which the start's
// cleanup removes.
void writeOldTemporary(const test::TempDataFolder& d, const QString& name, const QDateTime& now) {
    d.write(name, "halb");
    QFile f(d.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(now.addSecs(-3600), QFileDevice::FileModificationTime));
}

TEST(FolderGuard, SecondStartOnAHeldFolderBringsTheHolderForwardAndTouchesNothing) {
    test::AppHarness h;
    test::LockHelper helper;
    ASSERT_TRUE(helper.hold(h.data().path()));
    writeOldTemporary(h.data(), QStringLiteral("Haus.was.nc-tmp-AbCdEf"), h.platform().now());

    h.platform().answerChoice(QStringLiteral("Zum laufenden Programm"));
    EXPECT_FALSE(h.start());
    EXPECT_EQ(h.app().exitCode(), 0);
    ASSERT_EQ(h.platform().choices().size(), 1);
    const ui::RecordedChoice& c = h.platform().choices().front();
    EXPECT_EQ(c.title, QStringLiteral("Norvik-Chronik"));
    EXPECT_EQ(c.text,
              kSecondStart.arg(lockTime(h.data())).arg(helper.pid()).arg(QSysInfo::machineHostName()));
    EXPECT_EQ(c.buttons, QStringList({"Zum laufenden Programm", "Beenden"}));
    EXPECT_EQ(c.escapeIndex, 1);
    EXPECT_TRUE(helper.waitForLine("zeigen", 5000));
    EXPECT_TRUE(h.platform().messages().isEmpty());
    // Nothing was read or cleaned up: the holder's save may still be running.
    EXPECT_TRUE(h.data().exists(QStringLiteral("Haus.was.nc-tmp-AbCdEf")));
    EXPECT_FALSE(h.data().exists(QStringLiteral("Ereignis.opt")));
    h.shutdown();

    // "Beenden" ends just as quietly.
    h.platform().clearRecords();
    h.platform().answerChoice(QStringLiteral("Beenden"));
    EXPECT_FALSE(h.start());
    h.shutdown();
    EXPECT_EQ(helper.lines(), QStringList({"gesperrt", "zeigen"}));

    // Once the holder ended, the next start runs and cleans up.
    helper.stop();
    h.platform().clearRecords();
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.platform().choices().isEmpty());
    EXPECT_FALSE(h.data().exists(QStringLiteral("Haus.was.nc-tmp-AbCdEf")));
    EXPECT_TRUE(h.app().folderGuard()->holdsLock());
}

TEST(FolderGuard, HolderThatDoesNotAnswerIsSaidWithOnlyBeenden) {
    test::AppHarness h;
    test::LockHelper helper;
    ASSERT_TRUE(helper.hold(h.data().path()));
    ::kill(static_cast<pid_t>(helper.pid()), SIGSTOP);
    h.platform().answerChoice(QStringLiteral("Zum laufenden Programm"));
    h.platform().answerChoice(QStringLiteral("Beenden"));
    EXPECT_FALSE(h.start());
    ::kill(static_cast<pid_t>(helper.pid()), SIGCONT);
    ASSERT_EQ(h.platform().choices().size(), 2);
    const ui::RecordedChoice& c = h.platform().choices()[1];
    EXPECT_EQ(c.type, ui::MessageType::Warning);
    EXPECT_EQ(c.text, QStringLiteral("Das laufende Programm antwortet nicht."));
    EXPECT_EQ(c.buttons, QStringList({"Beenden"}));
}

TEST(FolderGuard, RunningProgramComesForwardWhenASecondStartAsks) {
    test::AppHarness h;
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* main = h.app().mainWindow();
    EXPECT_TRUE(h.data().exists(QStringLiteral("Ereignis.lock")));

    // Another window is active; the second start's request brings the main window forward.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const auto ask = [&h] {
        test::LockHelper asker;
        asker.process().start(QStringLiteral(CHRONIK_LOCK_HELPER), {QStringLiteral("ask"), h.data().path()});
        return asker.waitForLine("ok", 10000);
    };
    EXPECT_TRUE(ask());
    EXPECT_TRUE(QTest::qWaitForWindowActive(main));

    // With a modal dialog open, the dialog comes forward.
    QDialog dialog(main);
    dialog.setModal(true);
    dialog.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(ask());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.hide();

    // A helper cannot take the folder meanwhile.
    test::LockHelper helper;
    EXPECT_FALSE(helper.hold(h.data().path()));
    EXPECT_EQ(helper.lines(), QStringList({"belegt"}));
}

TEST(FolderGuard, DeadHoldersLockIsTakenOverWithoutAWord) {
    test::AppHarness h;
    test::LockHelper helper;
    ASSERT_TRUE(helper.hold(h.data().path()));
    helper.kill();
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.platform().choices().isEmpty());
    EXPECT_TRUE(h.app().folderGuard()->holdsLock());
}

TEST(FolderGuard, LockOfAnotherComputerIsRemovedOnlyAfterTheUsersWord) {
    test::AppHarness h;
    h.data().write(QStringLiteral("Ereignis.lock"), "4711\nEreignis\nbuero-pc\n");
    const QString text = kSecondStart.arg(lockTime(h.data())).arg(4711).arg(QStringLiteral("buero-pc"));
    const QStringList buttons = {"Zum laufenden Programm", "Beenden", "Sperre aufheben"};
    const QString question = QStringLiteral("Läuft Norvik-Chronik auf buero-pc wirklich nicht mehr?");

    // Nein: the message again; Beenden leaves the lock as it was.
    h.platform().answerChoice(QStringLiteral("Sperre aufheben"));
    h.platform().answerMessage(ui::Button::No);
    h.platform().answerChoice(QStringLiteral("Beenden"));
    EXPECT_FALSE(h.start());
    ASSERT_EQ(h.platform().choices().size(), 2);
    for (const ui::RecordedChoice& c : h.platform().choices()) {
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(c.buttons, buttons);
    }
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages()[0].text, question);
    EXPECT_EQ(h.platform().messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(h.platform().messages()[0].defaultButton, ui::Button::No);
    EXPECT_EQ(h.data().read(QStringLiteral("Ereignis.lock")), QByteArray("4711\nEreignis\nbuero-pc\n"));
    h.shutdown();

    // Ja: the lock goes, the program starts and holds the folder itself.
    h.platform().clearRecords();
    h.platform().answerChoice(QStringLiteral("Sperre aufheben"));
    h.platform().answerMessage(ui::Button::Yes);
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.platform().choices().size(), 1);
    EXPECT_TRUE(h.app().folderGuard()->holdsLock());
    EXPECT_TRUE(h.data()
                    .read(QStringLiteral("Ereignis.lock"))
                    .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
}

TEST(FolderGuard, FolderWithoutWorkingLocksIsSaidOnceAndTheProgramRuns) {
    test::AppHarness h;
    ASSERT_TRUE(QFile::link(h.data().filePath(QStringLiteral("nirgends/x")),
                            h.data().filePath(QStringLiteral("Ereignis.lock"))));
    ASSERT_TRUE(h.start());
    EXPECT_FALSE(h.app().folderGuard()->holdsLock());
    ASSERT_FALSE(h.platform().messages().isEmpty());
    EXPECT_EQ(h.platform().messages()[0].type, ui::MessageType::Warning);
    EXPECT_EQ(
        h.platform().messages()[0].text,
        QStringLiteral("Der Datenordner kann nicht gesperrt werden. Ein zweites Programm auf diesem Ordner "
                       "wird nicht erkannt."));
    int said = 0;
    for (const ui::RecordedMessage& m : h.platform().messages()) {
        said += m.text.startsWith(QStringLiteral("Der Datenordner kann nicht gesperrt werden.")) ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
}

// The message as the Qt Platform shows it, before any window of the program exists: drawn at the
// centre of an empty screen of each size.
class SecondStartPicture : public ::testing::TestWithParam<QSize> {};

TEST_P(SecondStartPicture, FitsTheScreen) {
    const QSize screen = GetParam();
    // A holder on this computer, and a lock of another one with its third button.
    test::TempDataFolder here;
    test::LockHelper helper;
    ASSERT_TRUE(helper.hold(here.path()));
    test::TempDataFolder there;
    there.write(QStringLiteral("Ereignis.lock"), "4711\nEreignis\nbuero-pc\n");
    const struct {
        const test::TempDataFolder* folder;
        const char* name;
        QStringList buttons;
    } cases[] = {
        {&here, "second-start", {"Zum laufenden Programm", "Beenden"}},
        {&there, "second-start-foreign", {"Zum laufenden Programm", "Beenden", "Sperre aufheben"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::QtPlatform qt;
        ereignis::FolderGuard guard(c.folder->folder(), qt, [] {});
        QImage box;
        QStringList buttons;
        QString text;
        bool textFits = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown || !shown->isVisible()) {
                return;
            }
            QApplication::processEvents();
            box = shown->grab().toImage();
            text = shown->text();
            // The text is shown whole: its label is as wide as it needs.
            if (auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                textFits = label->width() >= label->sizeHint().width();
            }
            for (QAbstractButton* b : shown->buttons()) {
                buttons << b->text();
            }
            poll.stop();
            shown->reject(); // Escape: "Beenden"
        });
        poll.start();
        EXPECT_FALSE(guard.takeAtStart());
        ASSERT_FALSE(box.isNull());
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_TRUE(text.contains(QStringLiteral("Norvik-Chronik läuft bereits mit diesem Datenordner")))
            << text.toStdString();
        EXPECT_TRUE(textFits);
        EXPECT_LE(box.width(), screen.width());
        EXPECT_LE(box.height(), screen.height());

        QImage picture(screen, QImage::Format_RGB32);
        picture.fill(QColor(0x3a, 0x6e, 0xa5));
        QPainter(&picture).drawImage((screen.width() - box.width()) / 2, (screen.height() - box.height()) / 2,
                                     box);
        const QString dir = QStringLiteral(CHRONIK_BIN_DIR "/../screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(picture.save(QDir(dir).absoluteFilePath(QStringLiteral("%1-%2x%3.png")
                                                                .arg(QLatin1String(c.name))
                                                                .arg(screen.width())
                                                                .arg(screen.height()))));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SecondStartPicture, ::testing::Values(QSize(1280, 1024), QSize(800, 600)));

} // namespace
