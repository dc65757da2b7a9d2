/*
 * Builds a small working program around a temporary folder for each test, without the main window.
 * The same options and owner are written to disk and put into the program state, so a test can
 * change one side and see which one the code reads. Tests then work through the backup windows and
 * check the result in the files, in the platform's recorded messages and in the host's counters.
 * At the end, a message nobody expected or a prepared answer nobody used fails the test.
 */
#pragma once
// The backup windows on a real data folder "Chronik" inside a temporary folder (backups land beside
// it), a book "Haus" with its owner file, Ereignis.opt naming it, the scripted Platform with today
// 5 March 2025 and a home folder of its own, and a RecordingHost.
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "ereignis/backup/backupdialog.h"
#include "ereignis/backup/backupwindows.h"
#include "ereignis/state/programstate.h"
#include "support/datafolder_fixture.h"
#include "support/files.h"
#include "support/recording_host.h"
#include "support/scriptedplatform.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace chronik::backuptest {

inline const QString kBook = QStringLiteral("Haus");

class BackupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed day gives the dated names the tests spell out: 5 March 2025 becomes
        // 05_03_2025.
        platform.setToday(QDate(2025, 3, 5));
        platform.setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
        home = data.outerPath() + QStringLiteral("/home");
        QDir().mkpath(home);
        platform.setHomeFolder(home);
        state = std::make_unique<ereignis::ProgramState>(data.folder(), platform);
        host = std::make_unique<test::RecordingHost>(*state);
        ASSERT_TRUE(storage::buchdatei_anlegen(data.folder(), kBook));
        storage::OwnerRecord owner;
        owner.Vorname = QStringLiteral("Anna");
        ASSERT_TRUE(storage::stamm_speichern(data.folder(), kBook, owner));
        storage::OptionsRecord options;
        options.Ereignisbuch = kBook;
        ASSERT_TRUE(storage::optionen_speichern(data.folder(), options));
        // Nothing is loaded from disk here; the state gets copies of the records just saved and
        // must match them.
        state->options = options;
        state->setActiveBook(kBook);
        state->owner = owner;
        windows = std::make_unique<ereignis::BackupWindows>(*host);
    }

    void TearDown() override {
        // The windows go first and pending events run, so that what they still report while
        // closing is counted below.
        windows.reset();
        QApplication::processEvents();
        for (const QString& line : platform.unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
        for (const QString& line : platform.unusedAnswers()) {
            ADD_FAILURE() << line.toStdString();
        }
    }

    ereignis::BackupDialog& dialog() { return windows->dialog(); }

    // Ereignis.opt as stored.
    storage::OptionsRecord storedOptions() const {
        storage::OptionsRecord o;
        storage::optionen_lesen(data.folder(), o);
        return o;
    }
    QStringList texts() const { return platform.messageTexts(); }
    // A folder beside the data folder.
    QString beside(const QString& name) const { return data.outerPath() + QLatin1Char('/') + name; }

    static QStringList entriesBelow(const QString& root) {
        QStringList out;
        // Hidden and System also bring in dot files, pipes and broken links, so a stray entry
        // shows up in a comparison.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            out << QDir(root).relativeFilePath(it.next());
        }
        out.sort();
        return out;
    }
    static void writeAt(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray readAt(const QString& path) { return test::fileBytes(path); }

    // Members are destroyed from the bottom up: windows, host and state go before the platform and
    // the folder they were built on.
    test::TempDataFolder data{QStringLiteral("Chronik")};
    ui::ScriptedPlatform platform;
    QString home;
    std::unique_ptr<ereignis::ProgramState> state;
    std::unique_ptr<test::RecordingHost> host;
    std::unique_ptr<ereignis::BackupWindows> windows;
};

} // namespace chronik::backuptest
