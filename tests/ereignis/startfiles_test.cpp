// What the start does with the names and files it finds: an active book whose name would leave the
// data folder is no active book, and the temporary files of interrupted writes are cleared.
#include "ereignis/app/frame_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;

namespace {

QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// Sets a file's modification time.
void setAge(const QString& path, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime)) << path.toStdString();
}

} // namespace

// A book beside the data folder, named by Ereignis.opt as "../g14out", is neither opened nor given an
// owner file; the start says there is no active book, as for a book that is gone, and forgets it.
TEST(EreignisStartFiles, AnActiveBookOutsideTheDataFolderIsNoActiveBook) {
    for (const QString& stored :
         {QStringLiteral("../g14out"), QStringLiteral("Daten/../../g14out"), QStringLiteral("..\\g14out")}) {
        SCOPED_TRACE(stored.toStdString());
        AppHarness h(QStringLiteral("Daten"));
        const QString outer = h.data().outerPath();
        // A real book beside the data folder.
        ASSERT_TRUE(storage::buchdatei_anlegen(storage::DataFolder(outer), QStringLiteral("g14out")).ok());
        h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
        writeOptions(h.data(), stored);
        const QStringList outerBefore = entriesOf(outer);
        ASSERT_EQ(outerBefore, (QStringList{QStringLiteral("Daten"), QStringLiteral("g14out.was")}));

        ASSERT_TRUE(h.start());
        EXPECT_EQ(messageTexts(h.platform()), QStringList{kNoBookText}); // once per start
        // The book beside the folder is none of the folder's: the first start's offer of a new one.
        EXPECT_EQ(h.platform().messages().at(0).offer, QStringLiteral("Neues Ereignisbuch anlegen"));
        EXPECT_EQ(h.app().state().options.Ereignisbuch, QString());
        h.shutdown();

        EXPECT_EQ(entriesOf(outer), outerBefore) << "nothing is created beside the data folder";
        EXPECT_EQ(storage::OptionsRecord::decode(h.data().read(QStringLiteral("Ereignis.opt"))).Ereignisbuch,
                  QString());
        EXPECT_TRUE(h.data().folder().filesWithSuffix(QStringLiteral(".sti")).isEmpty());
        EXPECT_TRUE(h.data().folder().filesWithSuffix(QStringLiteral(".was")).isEmpty());
    }
}

// While the marker of an interrupted restore stands, every start says so (and leaves it).
TEST(EreignisStartFiles, EveryStartTellsOfAnInterruptedRestore) {
    AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Garten"), QStringLiteral("Hecke"),
             QStringLiteral("01.03.2025"));
    writeOptions(h.data(), QStringLiteral("Haus"));
    h.data().write(QStringLiteral("Wiederherstellung.läuft"), "/media/stick/Chronik_01_03_2025\n");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(messageTexts(h.platform()),
              QStringList{QStringLiteral("Die letzte Wiederherstellung aus „/media/stick/Chronik_01_03_2025“ "
                                         "wurde unterbrochen.\nBitte wiederholen Sie sie.")});
    h.shutdown();
    EXPECT_TRUE(h.data().exists(QStringLiteral("Wiederherstellung.läuft")));
}

// The start clears the temporary files that killed writes of the last run left, before it reads
// anything; one that is still being written (changed within the last minute) and copies in QSaveFile's
// old form (which a user's copy can have) stay.
TEST(EreignisStartFiles, TheStartClearsTemporaryFilesOfInterruptedWrites) {
    AppHarness h;
    const QDateTime now = h.platform().now();
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Garten"), QStringLiteral("Hecke"),
             QStringLiteral("01.03.2025"));
    writeOptions(h.data(), QStringLiteral("Haus"));
    const QByteArray book = h.data().read(QStringLiteral("Haus.was"));
    // Killed writes left new versions of the options, the book, its owner file and Termin.trm beside
    // the files, which stayed as they were.
    const QStringList cleared = {"Ereignis.opt.nc-tmp-PRuZPd", "Haus.was.nc-tmp-AbCd3f",
                                 "Haus.sti.nc-tmp-xQyRzS", "Termin.trm.nc-tmp-QwErTy"};
    const QStringList kept = {"Haus.was.AbCdEf", "Haus.was.KopieA", "Termin.trm.nc-tmp-yOuNgX"};
    for (const QString& name : cleared + kept) {
        h.data().write(name, QByteArray(216, 'n'));
        setAge(h.data().filePath(name), now.addSecs(name.endsWith(QStringLiteral("yOuNgX")) ? -10 : -120));
    }
    ASSERT_TRUE(h.start());
    EXPECT_EQ(messageTexts(h.platform()), QStringList());
    EXPECT_EQ(h.app().state().options.Ereignisbuch, QStringLiteral("Haus"));
    h.shutdown();
    for (const QString& name : cleared) {
        EXPECT_FALSE(h.data().exists(name)) << name.toStdString();
    }
    for (const QString& name : kept) {
        EXPECT_TRUE(h.data().exists(name)) << name.toStdString();
    }
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.was")), book);
}
