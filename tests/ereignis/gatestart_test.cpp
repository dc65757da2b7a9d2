// Start-up through the password gate: once the gate is passed no dialog is open any more, so the
// main window shows what the book's owner settings choose (data screen or title labels).
#include "core/books/password.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/mainwindow.h"
#include "ereignis/app/splashwindow.h"
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/books/passwordgate.h"
#include "ereignis/books/switchbookdialog.h"
#include "ereignis/state/programstate.h"

#include "ereignis/app/frame_support.h"
#include "ereignis/books/bookhost_fixture.h"
#include "ereignis/books/booktest_support.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace chronik;

namespace {

// The owner setting under test: 1 for the data screen, 0 for the title labels.
struct GateStartCase {
    int datenbildschirm;
    friend void PrintTo(const GateStartCase& c, std::ostream* os) {
        *os << "Datenbildschirm" << c.datenbildschirm;
    }
};

class StartThroughTheGate : public ::testing::TestWithParam<GateStartCase> {};

// Writes a protected book to disk, starts the program through the gate with the right password,
// and then compares the main window with the stored setting.
TEST_P(StartThroughTheGate, ShowsTheOwnersChoiceAfterThePassword) {
    const int on = GetParam().datenbildschirm;
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Strom"), QStringLiteral("Abschlag"),
                   QStringLiteral("15.12.2026"));
    storage::OwnerRecord owner;
    owner.Name = QStringLiteral("Muster");
    owner.Datenbildschirm = on;
    // A protected book needs both parts in its owner record: the block made from the password and
    // the marker set on the next line.
    owner.Schutzblock1 = books::makePasswordBlock(QStringLiteral("Geheim1")).value();
    owner.setPasswortBytes(books::passwordMarker());
    ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), QStringLiteral("Haus"), owner).ok());

    {
        // The script has to be set up before start(), because the gate opens and is answered while
        // start() is still running. Its block ends before the main window is examined.
        test::ModalScript script;
        script.then<ereignis::PasswordGate>("gate", [](ereignis::PasswordGate& g) {
            test::typeInto(g.entry(), QStringLiteral("Geheim1"));
            g.continueButton()->click();
        });
        // Fatal on failure, since the checks below need the main window.
        ASSERT_TRUE(h.start());
        EXPECT_TRUE(script.done());
    }
    ereignis::MainWindow* w = h.app().mainWindow();
    EXPECT_FALSE(h.app().state().dialogOpen());
    // The two displays exclude each other: with 1 the data screen shows and both labels are
    // hidden, with 0 it is the other way round.
    EXPECT_EQ(w->dataScreen()->isVisible(), on != 0);
    EXPECT_EQ(w->titleLabel(0)->isVisible(), on == 0);
    EXPECT_EQ(w->titleLabel(1)->isVisible(), on == 0);
}

INSTANTIATE_TEST_SUITE_P(Table, StartThroughTheGate, ::testing::Values(GateStartCase{1}, GateStartCase{0}));

// Nothing of the start opens beneath the splash: the gate and the wrong password's warning find it
// hidden, and so does the book list the gate's "Datei wechseln" opens.
TEST(StartUnderTheSplash, TheGateAndItsWarningAreNotCoveredBySplash) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Strom"), QStringLiteral("Abschlag"),
                   QStringLiteral("15.12.2026"));
    storage::OwnerRecord owner;
    owner.Name = QStringLiteral("Muster");
    owner.Schutzblock1 = books::makePasswordBlock(QStringLiteral("Geheim1")).value();
    owner.setPasswortBytes(books::passwordMarker());
    ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), QStringLiteral("Haus"), owner).ok());

    // Evaluated anew at each call, so every entry records the splash at that moment. A splash that
    // no longer exists counts as not visible.
    auto splashVisible = [&h] { return h.app().splash() != nullptr && h.app().splash()->isVisible(); };
    QStringList seen;
    // Notes each message as it is raised and answers it with Ok, so that the start can run on
    // without a user.
    h.platform().onMessage([&](const ui::RecordedMessage& m) -> std::optional<ui::Button> {
        // simplified() collapses the padding and line breaks of the message, so the expected text
        // can be written as plain sentences.
        seen << QStringLiteral("message splash=%1: %2").arg(splashVisible()).arg(m.text.simplified());
        return ui::Button::Ok;
    });
    {
        test::ModalScript script;
        script.then<ereignis::PasswordGate>("gate", [&](ereignis::PasswordGate& g) {
            seen << QStringLiteral("gate splash=%1").arg(splashVisible());
            test::typeInto(g.entry(), QStringLiteral("Falsch"));
            g.continueButton()->click();
        });
        // A wrong password ends the start, so start() must return false although the gate was
        // shown and answered.
        EXPECT_FALSE(h.start());
        EXPECT_TRUE(script.done());
    }
    // The list fixes the order as well as the content: first the gate, then the warning, each with
    // the splash hidden, and nothing else.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("gate splash=0"),
                                 QStringLiteral("message splash=0: Das Paßwort ist falsch. "
                                                "Die Programmausführung wird abgebrochen.")}));
}

// A protected book whose owner file was cut to 300 bytes: its password cannot be checked, so the
// book is gated by the master password, and nothing writes the damaged file until owner data are
// stored again.
class DamagedOwnerFile : public ::testing::Test {
protected:
    // Stores a valid protected owner record first and then cuts the file, so the damage is the
    // only difference from a normal protected book.
    void SetUp() override {
        h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
        test::writeOptions(h.data(), QStringLiteral("Haus"));
        test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Strom"), QStringLiteral("Abschlag"),
                       QStringLiteral("15.12.2026"));
        storage::OwnerRecord owner;
        owner.Name = QStringLiteral("Muster");
        owner.Datenbildschirm = 1;
        owner.Schutzblock1 = books::makePasswordBlock(QStringLiteral("Geheim1")).value();
        owner.setPasswortBytes(books::passwordMarker());
        ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), QStringLiteral("Haus"), owner).ok());
        // Kept as the reference: each test compares the file with these bytes to detect any write.
        damaged = h.data().read(QStringLiteral("Haus.sti")).left(300);
        h.data().write(QStringLiteral("Haus.sti"), damaged);
    }
    QStringList messages() { return h.platform().messageTexts(); }
    test::AppHarness h;
    QByteArray damaged;
};

TEST_F(DamagedOwnerFile, WithoutAMasterPasswordTheBookDoesNotOpen) {
    {
        test::ModalScript script;
        // Without a master password no gate can be passed, so the book list opens instead.
        // Cancelling it leaves no book to open, and the start fails.
        script.then<ereignis::SwitchBookDialog>(
            "switch", [](ereignis::SwitchBookDialog& d) { d.cancelButton()->click(); });
        EXPECT_FALSE(h.start());
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "\n  Die Inhaberdatei „Haus.sti“ ist beschädigt.  \n"
                              "  Ohne Master-Paßwort lässt sich das Ereignisbuch „Haus“ nicht öffnen.  \n"
                              "  Wählen Sie ein anderes Ereignisbuch, oder stellen Sie die Datei  \n"
                              "  aus einer Datensicherung wieder her.  \n")});
    EXPECT_FALSE(h.app().state().accessGranted());
    // Even the failed start must not repair or replace the file, which a backup is meant to
    // restore.
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.sti")), damaged);
}

// Geheim1 is the password the book was protected with, yet it must fail here, since only the
// master password counts while the owner file is damaged.
TEST_F(DamagedOwnerFile, TheBooksOwnPasswordIsRefused) {
    // Set before the start, because its presence decides whether the damaged book leads to the
    // gate or to the book list.
    ASSERT_TRUE(books::setMasterPassword(h.data().folder(), QStringLiteral("Meister")).ok());
    {
        test::ModalScript script;
        script.then<ereignis::PasswordGate>("gate", [](ereignis::PasswordGate& g) {
            test::typeInto(g.entry(), QStringLiteral("Geheim1"));
            g.continueButton()->click();
        });
        EXPECT_FALSE(h.start());
        EXPECT_TRUE(script.done());
    }
    // The first message reports the damage, the second the wrong password. The count is checked
    // fatally because the next line reads index 1.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().at(1), QStringLiteral("\n               Das Paßwort ist falsch.        \n"
                                               "  Die Programmausführung wird abgebrochen.   \n"));
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.sti")), damaged);
}

TEST_F(DamagedOwnerFile, TheMasterPasswordOpensItAndOnlyStoringOwnerDataWritesTheFile) {
    ASSERT_TRUE(books::setMasterPassword(h.data().folder(), QStringLiteral("Meister")).ok());
    {
        test::ModalScript script;
        script.then<ereignis::PasswordGate>("gate", [](ereignis::PasswordGate& g) {
            test::typeInto(g.entry(), QStringLiteral("Meister"));
            g.continueButton()->click();
        });
        // The master password is accepted, so the start succeeds and the main window used below
        // exists.
        ASSERT_TRUE(h.start());
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "\n  Die Inhaberdatei „Haus.sti“ ist beschädigt.  \n"
                              "  Das Ereignisbuch „Haus“ lässt sich nur mit dem Master-Paßwort öffnen.  \n"
                              "  Eine Datensicherung kann die Datei wiederherstellen.  \n")});
    ereignis::MainWindow* w = h.app().mainWindow();
    // Toggling twice and returning to overview 0 runs through actions that change the display.
    // None of them may write the owner file while it is damaged, which the comparison after
    // refresh() confirms.
    w->toggleDataScreen();
    w->toggleDataScreen();
    w->dataScreen()->switchOverview(2);
    w->dataScreen()->switchOverview(0);
    w->refresh();
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.sti")), damaged);

    // Storing owner data writes a whole record again; from then on the file is written as usual.
    {
        // As with the gate, the script must exist before ownerData() opens the dialog. Saving
        // without any edit is enough to store a record.
        test::ModalScript script;
        script.then<ereignis::OwnerDataDialog>("owner",
                                               [](ereignis::OwnerDataDialog& d) { d.saveButton()->click(); });
        h.app().books()->ownerData();
        EXPECT_TRUE(script.done());
    }
    // The file had been cut to 300 bytes, so reaching the full record size shows that a complete
    // record replaced it. The damage flag has to be cleared along with it.
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.sti")).size(), storage::OwnerRecord::kSize);
    EXPECT_FALSE(h.app().state().ownerFileDamaged());
    h.shutdown();
}

} // namespace
