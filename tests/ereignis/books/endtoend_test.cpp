// Ereignis in-process, from an empty folder: books created, owner data and a password entered, the
// program ended and started again through the gate, books switched and deleted.
#include "ereignis/app/datascreen.h"
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/deletebookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/books/passwordgate.h"
#include "ereignis/books/switchbookdialog.h"

#include "../app/frame_support.h"
#include "bookhost_fixture.h"
#include "booktest_support.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace chronik;
using ereignis::Command;
using ereignis::DeleteBookDialog;
using ereignis::OwnerDataDialog;
using ereignis::PasswordGate;
using ereignis::SwitchBookDialog;
using test::ModalScript;

namespace {

// Selects an entry as a user would, by a click in the middle of its row. The list must be laid out
// and its model must be a QStringListModel, because the cast is not checked.
void pickEntry(QListView* list, const QString& entry) {
    const QStringList entries = static_cast<QStringListModel*>(list->model())->stringList();
    const int row = static_cast<int>(entries.indexOf(entry));
    // indexOf gives -1 for a missing entry, which would make an invalid index. The assertion
    // leaves only this helper; the calling step goes on.
    ASSERT_GE(row, 0) << entry.toStdString();
    const QModelIndex index = list->model()->index(row, 0);
    // Item views take their mouse events on the viewport, and visualRect is in viewport
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Only queues the step. Call it before the action that opens the gate, and after queuing the
// dialogs that come before it. The password is captured by value because the step runs later.
void passGate(ModalScript& script, const QString& password) {
    script.then<PasswordGate>("gate", [password](PasswordGate& g) {
        test::typeInto(g.entry(), password);
        g.continueButton()->click();
    });
}

// The text keeps its leading and trailing blanks and ends after the colon when no book is active,
// so the expected strings must hold them too.
QString statusBook(test::AppHarness& h) {
    return h.app().mainWindow()->statusPanel(0)->text();
}

// Creates a book through "Neues Ereignisbuch anlegen"; owner (may be empty) acts in the owner dialog.
void createBook(test::AppHarness& h, const QString& name, std::function<void(OwnerDataDialog&)> owner) {
    // The owner dialog opens modally inside the click on the create button, so its step is queued
    // before anything is triggered.
    ModalScript script;
    script.then<OwnerDataDialog>("owner dialog", [owner](OwnerDataDialog& d) {
        // An empty function closes the dialog without saving, which leaves the new owner file at
        // zero bytes.
        if (owner) {
            owner(d);
        } else {
            d.closeButton()->click();
        }
    });
    // The create dialog is not modal, so trigger() returns while it is open and the dialog can be
    // filled in here.
    h.app().mainWindow()->menuAction(Command::BuchAnlegen)->trigger();
    ereignis::CreateBookDialog& create = h.app().books()->createDialog();
    ASSERT_TRUE(create.isVisible());
    test::typeInto(create.nameEdit(), name);
    create.createButton()->click();
    EXPECT_TRUE(script.done());
}

// One harness and one folder serve both program runs, so what the second run knows of the first
// comes from the files. Each later step builds on the books and the password left by the one
// before.
TEST(BooksEndToEnd, FromAnEmptyFolderToTwoBooksAndBack) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    ASSERT_TRUE(h.start());
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  "));

    createBook(h, QStringLiteral("Auto"), {});
    // The second book is saved with a name and a password. Both password entries must be equal, or
    // the password is not stored.
    createBook(h, QStringLiteral("Haus"), [](OwnerDataDialog& d) {
        d.ownerEdit(0)->setText(QStringLiteral("Muster"));
        d.ownerEdit(1)->setText(QStringLiteral("Erika"));
        d.pages()->setCurrentIndex(2);
        test::typeInto(d.firstEntry(), QStringLiteral("Geheim 1"));
        test::typeInto(d.secondEntry(), QStringLiteral("Geheim 1"));
        d.saveButton()->click();
    });
    EXPECT_TRUE(test::messageTexts(h.platform())
                    .contains(QStringLiteral("\n    Neues Passwort gespeichert.      \n")));
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  Haus"));
    // An owner file has two valid sizes here: Auto was closed without saving and has 0 bytes, Haus
    // was saved and has a whole record of 608.
    EXPECT_EQ(h.data().read(QStringLiteral("Auto.sti")).size(), 0) << "Beenden left the new owner file empty";
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.sti")).size(), 608);

    // Leaving by this button runs the exit steps, unlike the end after a wrong password in the
    // last test below.
    h.app().mainWindow()->toolButton(Command::Beenden)->click();
    EXPECT_TRUE(h.app().mainWindow()->exitStepsRan());
    h.shutdown();
    // Haus was created last and so is the active book that the options file names for the next
    // start.
    EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Haus"));
    const storage::OwnerRecord haus = test::readOwner(h.data(), QStringLiteral("Haus"));
    EXPECT_EQ(haus.Name, QStringLiteral("Muster"));
    EXPECT_TRUE(haus.hatPasswort());

    // Second start: the gate, then the book.
    {
        // The gate opens inside start(), so the script must exist and be filled before that call.
        ModalScript script;
        passGate(script, QStringLiteral("Geheim 1"));
        ASSERT_TRUE(h.start());
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  Haus"));
    // Typed into ownerEdit(1) in the first run, so this shows that the record was read back from
    // the file.
    EXPECT_EQ(h.app().state().owner.Vorname, QStringLiteral("Erika"));

    // Switch to Auto with the tool button "Wechseln".
    {
        ModalScript script;
        // No gate step is queued after the switch, because Auto's owner file is empty and holds no
        // password.
        script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
            pickEntry(d.list(), QStringLiteral("Auto.was"));
            d.switchButton()->click();
        });
        h.app().mainWindow()->toolButton(Command::BuchWechseln)->click();
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  Auto"));
    // The switch itself writes the options file; the program is still running here.
    EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Auto"));

    // Delete Haus, which is protected: the question, then its password.
    h.platform().clearRecords();
    // The question comes after the delete button and before the gate. The records were cleared
    // just above, so the count checked below covers this deletion alone.
    h.platform().answerMessage(ui::Button::Yes);
    {
        ModalScript script;
        script.then<DeleteBookDialog>("delete", [](DeleteBookDialog& d) {
            pickEntry(d.list(), QStringLiteral("Haus.was"));
            d.deleteButton()->click();
        });
        // Haus is not the active book and its gate was passed earlier in this run, yet deleting it
        // asks for the password again.
        passGate(script, QStringLiteral("Geheim 1"));
        h.app().mainWindow()->menuAction(Command::BuchLoeschen)->trigger();
        EXPECT_TRUE(script.done());
    }
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages().at(0).buttons, ui::Buttons::YesAbort);
    EXPECT_FALSE(h.data().exists(QStringLiteral("Haus.was")));
    EXPECT_FALSE(h.data().exists(QStringLiteral("Haus.sti")));
    // Deleting a book that is not active leaves the active one, the window and, after the exit,
    // the options file as they are.
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  Auto"));
    EXPECT_TRUE(h.app().mainWindow()->isVisible());
    h.shutdown();
    EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Auto"));
}

// Sets a password, then saves and uses the program in ways that must not disturb it, and proves by
// two restarts that it still holds.
TEST(BooksEndToEnd, ThePasswordSurvivesEveryOtherWrite) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    h.data().write(QStringLiteral("Haus.was"), QByteArray());
    test::writeOwner(h.data(), QStringLiteral("Haus"), 0, 1);
    // Haus has no password yet, so this start needs no gate step.
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();

    // Opens the owner dialog, types the two entries and saves, each time with a script of its own.
    // It presses save for empty and unequal entries too.
    auto ownerDialog = [&](const QString& first, const QString& second) {
        ModalScript script;
        script.then<OwnerDataDialog>("owner dialog", [first, second](OwnerDataDialog& d) {
            d.pages()->setCurrentIndex(2);
            test::typeInto(d.firstEntry(), first);
            test::typeInto(d.secondEntry(), second);
            d.saveButton()->click();
        });
        w->toolButton(Command::Stammdaten)->click(); // "Einstellugen"
        EXPECT_TRUE(script.done());
    };
    // Three saves with different outcomes: equal entries store the password, two empty ones keep
    // it and say nothing, and unequal ones are refused with a message.
    ownerDialog(QStringLiteral("Wort#9"), QStringLiteral("Wort#9"));
    ownerDialog(QString(), QString());
    ownerDialog(QStringLiteral("Wort#9"), QStringLiteral("anders"));
    // None of these four data screen steps may lose the password or add a message.
    w->dataScreen()->button(1)->click();
    w->dataScreen()->button(0)->click();
    w->menuAction(Command::DatenbildEinAus)->trigger();
    w->menuAction(Command::DatenbildEinAus)->trigger();
    // Two messages for three saves: the save with empty entries is silent.
    EXPECT_EQ(test::messageTexts(h.platform()),
              QStringList({QStringLiteral("\n    Neues Passwort gespeichert.      \n"),
                           QStringLiteral("\n   Die Passwörter stimmen nicht überein.     \n")}));
    w->toolButton(Command::Beenden)->click();
    h.shutdown();

    {
        ModalScript script;
        // Differs from "Wort#9" only in the case of its first letter, so the password must be
        // compared with regard to case. It also shows that the password survived: without one no
        // gate would open.
        passGate(script, QStringLiteral("wort#9"));
        EXPECT_FALSE(h.start()) << "another password ends the program at the gate";
        EXPECT_TRUE(script.done());
        EXPECT_EQ(h.app().mainWindow()->isVisible(), false);
        h.shutdown();
    }
    {
        // The same harness starts once more after the refused start. The right password shows that
        // neither the earlier saves nor the failed try changed it.
        ModalScript script;
        passGate(script, QStringLiteral("Wort#9"));
        EXPECT_TRUE(h.start());
        EXPECT_TRUE(script.done());
    }
}

// The rows the data screen shows, as one text, for looking for a book's contents.
QString shownText(ereignis::MainWindow* w) {
    QStringList cells;
    for (const QStringList& row : w->dataScreen()->shownRows()) {
        cells << row;
    }
    // The separator keeps neighbouring cells apart, so a search cannot match a word put together
    // from the end of one cell and the start of the next.
    return cells.join(u'|');
}

// What is visible while a gate is open can be seen only from inside the gate's step. The steps
// therefore copy it into local variables, which are checked once the dialogs have closed.
TEST(BooksEndToEnd, NothingOfAProtectedBookIsShownOrFilledWhileItsGateIsOpen) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    // Each book gets a word the other lacks, "Gartenzaun" for Haus and "Reifen" for Auto, so a
    // search in the shown rows tells whose data they are.
    test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Gartenzaun"), QStringLiteral("Latten"),
                   QStringLiteral("03.04.2024"));
    test::addEvent(h.data(), QStringLiteral("Auto"), QStringLiteral("Reifen"), QStringLiteral("Wechsel"),
                   QStringLiteral("05.04.2024"));
    storage::OwnerRecord owner;
    owner.Name = QStringLiteral("Muster");
    // The data screen is switched on for Haus. Otherwise it would stay hidden for that reason
    // alone and the checks would prove nothing.
    owner.Datenbildschirm = 1;
    // A protected record carries both the block made from the password and the marker bytes. They
    // are set here directly, without the owner dialog.
    owner.Schutzblock1 = books::makePasswordBlock(QStringLiteral("Tür 7")).value();
    owner.setPasswortBytes(books::passwordMarker());
    ASSERT_TRUE(storage::stamm_speichern(h.data().folder(), QStringLiteral("Haus"), owner).ok());
    test::writeOwner(h.data(), QStringLiteral("Auto"), 0, 1);

    // At start: the main window stays hidden and its data screen holds nothing of Haus.
    bool windowShown = true;
    // Starts with a text that no data screen shows, so a gate that never opened can be recognised
    // in the failure output.
    QString atStartGate = QStringLiteral("<gate not reached>");
    {
        ModalScript script;
        // Captures by reference: the step runs inside h.start(), while these variables still
        // exist.
        script.then<PasswordGate>("gate at start", [&](PasswordGate& g) {
            windowShown = h.app().mainWindow()->isVisible();
            atStartGate = shownText(h.app().mainWindow());
            // Leaves the gate without a password by way of another book, so Haus stays locked for
            // the second half of the test.
            g.switchButton()->click();
        });
        script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
            pickEntry(d.list(), QStringLiteral("Auto.was"));
            d.switchButton()->click();
        });
        // The start succeeds although the gate of Haus was not passed, because the unprotected
        // Auto was opened in its place.
        ASSERT_TRUE(h.start());
        EXPECT_TRUE(script.done());
    }
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(atStartGate.contains(QStringLiteral("Gartenzaun"))) << atStartGate.toStdString();
    ereignis::MainWindow* w = h.app().mainWindow();
    // The counterpart to the check above: the data screen does show rows once a book is open.
    EXPECT_TRUE(shownText(w).contains(QStringLiteral("Reifen"))) << shownText(w).toStdString();

    // After a switch from Auto: the data screen is hidden and still shows Auto, not Haus.
    bool dataScreenShown = true;
    QString atSwitchGate;
    {
        ModalScript script;
        script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
            pickEntry(d.list(), QStringLiteral("Haus.was"));
            d.switchButton()->click();
        });
        // The state is recorded before the password is typed, because passing the gate fills the
        // data screen with Haus.
        script.then<PasswordGate>("gate after the switch", [&](PasswordGate& g) {
            dataScreenShown = w->dataScreen()->isVisible();
            atSwitchGate = shownText(w);
            test::typeInto(g.entry(), QStringLiteral("Tür 7"));
            g.continueButton()->click();
        });
        w->menuAction(Command::BuchWechseln)->trigger();
        EXPECT_TRUE(script.done());
    }
    EXPECT_FALSE(dataScreenShown);
    EXPECT_FALSE(atSwitchGate.contains(QStringLiteral("Gartenzaun"))) << atSwitchGate.toStdString();
    // Passed: now Haus is shown, so the checks above looked at the right place.
    EXPECT_TRUE(w->dataScreen()->isVisible());
    // The same word that had to be missing at both gates must now be found.
    EXPECT_TRUE(shownText(w).contains(QStringLiteral("Gartenzaun"))) << shownText(w).toStdString();
}

// Both cases share the deletion and part at the switch dialog that follows it.
struct AfterDeleteCase {
    const char* name;
    bool pickAuto; // else the switch dialog is closed without a pick
    friend void PrintTo(const AfterDeleteCase& c, std::ostream* os) { *os << c.name; }
};

class DeletingTheActiveBook : public ::testing::TestWithParam<AfterDeleteCase> {};

// After the deletion the running program has no active book, while the options file still names
// the deleted one. The test follows both through a pick, or through an exit and the next start.
TEST_P(DeletingTheActiveBook, NoBookIsShownAndEreignisOptNamesTheDeletedOneUntilAPick) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    test::addEvent(h.data(), QStringLiteral("Haus"), QStringLiteral("Garten"), QStringLiteral("Zaun"),
                   QStringLiteral("03.04.2024"));
    test::writeOwner(h.data(), QStringLiteral("Haus"), 2, 1); // the general appointments, data screen on
    h.data().write(QStringLiteral("Auto.was"), QByteArray());
    // A whole owner record without a password, so picking Auto opens no gate.
    h.data().write(QStringLiteral("Auto.sti"), test::ownerBytes(QStringLiteral("Auto")));
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  Haus"));

    h.platform().answerMessage(ui::Button::Yes);
    {
        ModalScript script;
        script.then<DeleteBookDialog>("delete", [](DeleteBookDialog& d) {
            pickEntry(d.list(), QStringLiteral("Haus.was"));
            d.deleteButton()->click();
        });
        // The script holds only the delete dialog. The switch dialog that follows is not modal, so
        // trigger() returns with it open and the test goes on using it directly.
        w->menuAction(Command::BuchLoeschen)->trigger();
        EXPECT_TRUE(script.done());
    }
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages().at(0).text,
              QStringLiteral("Wollen Sie das Ereignisbuch  >  Haus  <  wirklich  l ö s c h e n  ??"));
    EXPECT_EQ(h.platform().messages().at(0).buttons, ui::Buttons::YesAbort);

    // The switch dialog is open, not modal: nothing names or recreates the deleted book.
    SwitchBookDialog* pick = h.app().books()->switchAfterDelete();
    ASSERT_NE(pick, nullptr);
    ASSERT_TRUE(pick->isVisible());
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  "));
    EXPECT_FALSE(w->dataScreen()->isVisible());
    // Memory and file differ on purpose here: the state has no book, but the options file keeps
    // the old name until a pick replaces it.
    EXPECT_EQ(h.app().state().activeBook(), QString());
    EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Haus"));
    EXPECT_FALSE(h.data().exists(QStringLiteral("Haus.was")));
    EXPECT_FALSE(h.data().exists(QStringLiteral("Haus.sti")));

    // A pick writes the new name to the options file at once, and the exit keeps it. This case
    // ends here; the rest belongs to closing without a pick.
    if (GetParam().pickAuto) {
        pickEntry(pick->list(), QStringLiteral("Auto.was"));
        pick->switchButton()->click();
        EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  Auto"));
        EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Auto"));
        w->toolButton(Command::Beenden)->click();
        h.shutdown();
        EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Auto"));
        return;
    }
    // Closing without a pick changes nothing: no book becomes active and the options file still
    // names Haus.
    pick->reject();
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  "));
    EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Haus"));
    w->toolButton(Command::Beenden)->click();
    h.shutdown();
    // The exit must neither clear the name nor write an owner file for the deleted book, which
    // would bring back half of it.
    EXPECT_EQ(test::bookInOptions(h.data()), QStringLiteral("Haus"));
    EXPECT_FALSE(h.data().exists(QStringLiteral("Haus.sti")));

    // The next start reports the missing book and clears it.
    h.platform().clearRecords();
    // A missing book does not stop the start. It is reported, and only then is its name removed
    // from the options file.
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(test::messageTexts(h.platform()).contains(test::kNoBookText));
    EXPECT_EQ(statusBook(h), QStringLiteral("      Aktives Ereignisbuch:  "));
    EXPECT_EQ(test::bookInOptions(h.data()), QString());
}

// The two rows cover both ways out of the switch dialog.
INSTANTIATE_TEST_SUITE_P(Table, DeletingTheActiveBook,
                         ::testing::Values(AfterDeleteCase{"PickAnother", true},
                                           AfterDeleteCase{"ClosedWithoutPick", false}));

// A gate that guards a switch is as strict as the one at start: a wrong entry ends the program,
// whereas the gate in confirm mode lets it go on.
TEST(BooksEndToEnd, AWrongPasswordAfterASwitchEndsTheProgramWithoutTheExitSteps) {
    test::AppHarness h;
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    test::writeOptions(h.data(), QStringLiteral("Haus"));
    h.data().write(QStringLiteral("Haus.was"), QByteArray());
    h.data().write(QStringLiteral("Safe.was"), QByteArray());
    // The stored password is "x1" and "X1" is typed below, so the two differ only in case.
    h.data().write(QStringLiteral("Safe.sti"),
                   test::ownerBytes(QStringLiteral("Safe"), QStringLiteral("x1")));
    // Haus has no owner file and thus no password, so the start passes without a gate step.
    ASSERT_TRUE(h.start());
    ModalScript script;
    script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
        pickEntry(d.list(), QStringLiteral("Safe.was"));
        d.switchButton()->click();
    });
    // Queued after the switch step, because the gate of Safe opens only once that book has been
    // picked.
    passGate(script, QStringLiteral("X1"));
    h.app().mainWindow()->menuAction(Command::BuchWechseln)->trigger();
    EXPECT_TRUE(script.done());
    // The window is gone, but the exit steps that the Beenden button runs were left out, and
    // access stays refused.
    EXPECT_FALSE(h.app().mainWindow()->isVisible());
    EXPECT_FALSE(h.app().mainWindow()->exitStepsRan());
    EXPECT_FALSE(h.app().state().accessGranted());
}

} // namespace
