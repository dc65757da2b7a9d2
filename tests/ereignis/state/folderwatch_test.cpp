// Changes from outside while the program runs: a book replaced or appended to by another program
// refreshes the data screen, and the next button of the event list or the record editor says so
// once, reads again and runs nothing; the program's own writes are no such change.
#include "ereignis/state/folderwatch.h"
#include "support/records.h"

#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "core/storage/safewriter.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/events/eventform.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "support/app_harness.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/limitededit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>

using namespace chronik;

namespace {

const QString kChanged = QStringLiteral("Die Datei wurde außerhalb des Programms geändert.");

storage::EventRecord event(const char* rubrik, const char* name, const char* wann) {
    return test::eventRecord({.rubrik = QString::fromUtf8(rubrik),
                              .ereignis = QString::fromUtf8(name),
                              .wann = QString::fromUtf8(wann),
                              .ausgaben = 10});
}

class FolderWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.platform().setToday(QDate(2024, 5, 3));
        h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
        const storage::DataFolder folder = h.data().folder();
        ASSERT_TRUE(storage::buchdatei_anlegen(folder, QStringLiteral("Haus")));
        for (const storage::EventRecord& r :
             {event("Haus", "Dach", "01.05.2024"), event("Auto", "TÜV", "02.05.2024"),
              event("Haus", "Fenster", "03.05.2024")}) {
            ASSERT_TRUE(storage::ereignis_einfuegen(folder, QStringLiteral("Haus"), r));
        }
        storage::OwnerRecord owner;
        owner.Datenbildschirm = 1;
        owner.Uebersicht = 0; // the categories
        ASSERT_TRUE(storage::stamm_speichern(folder, QStringLiteral("Haus"), owner));
        storage::OptionsRecord options;
        options.Ereignisbuch = QStringLiteral("Haus");
        ASSERT_TRUE(storage::optionen_speichern(folder, options));
        ASSERT_TRUE(h.start());
        events = h.app().mainWindow()->findChild<ereignis::EventWindows*>();
        ASSERT_NE(events, nullptr);
    }

    // The book as another program writes it: a new file renamed over the old one.
    void replaceBookFromOutside(const QList<storage::EventRecord>& records) {
        const QString fresh = h.data().filePath(QStringLiteral("neu.tmp"));
        h.data().write(QStringLiteral("neu.tmp"), test::recordBytes(records));
        ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(),
                              QFile::encodeName(h.data().filePath(QStringLiteral("Haus.was"))).constData()),
                  0);
    }

    // The first column of the data screen's overview.
    QStringList overviewCategories() {
        const grid::Grid& g = h.app().mainWindow()->dataScreen()->overviewGrid()->grid();
        QStringList out;
        for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
            out << g.cell(0, row).trimmed();
        }
        return out;
    }

    QStringList listNames() {
        const grid::Grid& g = events->list().grid().grid();
        QStringList out;
        for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
            out << g.cell(events::kColEreignis, row).trimmed();
        }
        return out;
    }

    int told() {
        int n = 0;
        for (const ui::RecordedMessage& m : h.platform().messages()) {
            n += m.text == kChanged ? 1 : 0;
        }
        return n;
    }

    test::AppHarness h;
    ereignis::EventWindows* events = nullptr;
};

TEST_F(FolderWatchTest, BookReplacedWhileTheListIsOpenIsToldOnceAndReadAgain) {
    ASSERT_FALSE(overviewCategories().contains(QStringLiteral("Garten")));
    h.app().mainWindow()->menuAction(ereignis::Command::Bearbeiten)->trigger();
    ereignis::EventListWindow& list = events->list();
    ASSERT_TRUE(list.isVisible());
    ASSERT_EQ(listNames(), QStringList({"Dach", "TÜV", "Fenster"}));
    h.platform().clearRecords();

    replaceBookFromOutside({event("Garten", "Beet", "30.04.2024"), event("Haus", "Dach", "01.05.2024"),
                            event("Auto", "TÜV", "02.05.2024"), event("Haus", "Fenster", "03.05.2024")});
    // The data screen follows once the watch gathered the change.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return overviewCategories().contains(QStringLiteral("Garten")); }, 5000))
        << overviewCategories().join('|').toStdString();
    EXPECT_EQ(h.app().state().summary.recordCount, 4);
    EXPECT_EQ(told(), 0);

    // "Bearbeiten" says so, shows the book as it is now and opens nothing.
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    EXPECT_EQ(told(), 1);
    EXPECT_EQ(listNames(), QStringList({"Beet", "Dach", "TÜV", "Fenster"}));
    EXPECT_FALSE(events->editor().isVisible());
    EXPECT_TRUE(list.isVisible());

    // The user chooses again: once told, the change is the program's reading.
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(events->editor().isVisible());
    EXPECT_EQ(events->editor().form().ereignis->text(), QStringLiteral("Beet"));
}

TEST_F(FolderWatchTest, EditorToldOfAnAppendFromOutsideShowsTheRecordAsItIsAndSavesNothing) {
    h.app().mainWindow()->menuAction(ereignis::Command::Bearbeiten)->trigger();
    QTest::mouseClick(events->list().editButton(), Qt::LeftButton);
    ereignis::RecordEditorWindow& editor = events->editor();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_EQ(editor.navigationLabel()->text(), QStringLiteral("Datensatz 1 von 3"));

    // Another program appends in place (no new file): the book grows.
    ASSERT_TRUE(storage::appendRecord(h.data().filePath(QStringLiteral("Haus.was")),
                                      event("Auto", "Reifen", "04.05.2024").encode(),
                                      storage::EventRecord::kSize));
    const QByteArray before = h.data().read(QStringLiteral("Haus.was"));
    editor.form().ereignis->setText(QStringLiteral("Dachrinne"));
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    EXPECT_EQ(told(), 1);
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.was")), before);
    EXPECT_EQ(editor.navigationLabel()->text(), QStringLiteral("Datensatz 1 von 4"));
    EXPECT_EQ(editor.form().ereignis->text(), QStringLiteral("Dach"));
    EXPECT_TRUE(editor.isVisible());

    // The program's own save is no change from outside: the list it returns to says nothing.
    editor.form().ereignis->setText(QStringLiteral("Dachrinne"));
    QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
    EXPECT_EQ(storage::EventRecord::decode(
                  h.data().read(QStringLiteral("Haus.was")).left(storage::EventRecord::kSize))
                  .Ereignis,
              QStringLiteral("Dachrinne"));
    QTest::qWait(400); // the watch gathers the program's own write, too
    ASSERT_TRUE(events->list().isVisible());
    QTest::mouseClick(events->list().editButton(), Qt::LeftButton);
    EXPECT_EQ(told(), 1);
    EXPECT_TRUE(events->editor().isVisible());
}

// The owner file rewritten by another program: the data screen follows its overview choice, and the
// program's own store of that choice (the appointment overview is written back) starts no round of
// refreshes.
TEST_F(FolderWatchTest, OwnerFileChangedFromOutsideIsReadAgainOnce) {
    ereignis::DataScreen* screen = h.app().mainWindow()->dataScreen();
    ASSERT_EQ(screen->titleBar()->text(), QStringLiteral("Übersicht Rubriken"));
    storage::OwnerRecord other = h.app().state().owner;
    other.Uebersicht = 2; // the general appointments
    other.Vorname = QStringLiteral("Carla");
    const QString fresh = h.data().filePath(QStringLiteral("neu.tmp"));
    h.data().write(QStringLiteral("neu.tmp"), other.encode());
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(),
                          QFile::encodeName(h.data().filePath(QStringLiteral("Haus.sti"))).constData()),
              0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return screen->titleBar()->text() == QStringLiteral("Übersicht Allgemeine Termine"); }, 5000))
        << screen->titleBar()->text().toStdString();
    EXPECT_EQ(h.app().state().owner.Vorname, QStringLiteral("Carla"));

    // Settled: the file stays as it is.
    QTest::qWait(700);
    const std::optional<storage::FileIdentity> settled = storage::fileIdentity(h.data().filePath("Haus.sti"));
    QTest::qWait(1000);
    EXPECT_EQ(storage::fileIdentity(h.data().filePath("Haus.sti")), settled);
    EXPECT_EQ(told(), 0);
}

} // namespace
