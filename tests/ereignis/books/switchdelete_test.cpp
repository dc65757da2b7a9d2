// Switching and deleting books, and the password gate at start and after a switch.
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/deletebookdialog.h"
#include "ereignis/books/passwordgate.h"
#include "ereignis/books/switchbookdialog.h"

#include "bookhost_fixture.h"
#include "booktest_support.h"

#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace chronik;
using ereignis::BookWindows;
using ereignis::DeleteBookDialog;
using ereignis::PasswordGate;
using ereignis::SwitchBookDialog;
using test::ModalScript;

namespace {

// Compared in full with the recorded message, so blanks and line breaks matter.
const QString kWrongPassword = QStringLiteral(
    "\n               Das Paßwort ist falsch.        \n  Die Programmausführung wird abgebrochen.   \n");

// Selects the entry of a book list as a click would.
void clickEntry(QListView* list, const QString& entry) {
    // The cast relies on the book lists using a QStringListModel, which holds for both dialogs.
    const QStringList entries = static_cast<QStringListModel*>(list->model())->stringList();
    const int row = static_cast<int>(entries.indexOf(entry));
    // indexOf() gives -1 for an entry that is not in the list. The assertion leaves this function
    // alone; the calling step goes on and presses its button without a selection.
    ASSERT_GE(row, 0) << entry.toStdString() << " not in " << entries.join(u',').toStdString();
    const QModelIndex index = list->model()->index(row, 0);
    // The entry is scrolled into view first, because a click at the centre of a row outside the
    // visible part would not hit it. The click goes to the viewport, which is the widget that
    // receives an item view's mouse events.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Script steps: the entry picked in the switch or delete dialog and its button pressed; a password
// typed into the gate and "Weiter" pressed.
void switchTo(ModalScript& script, const QString& entry) {
    // The entry is captured by value, because the step runs later, after this function has
    // returned.
    script.then<SwitchBookDialog>("switch", [entry](SwitchBookDialog& d) {
        clickEntry(d.list(), entry);
        d.switchButton()->click();
    });
}

// Covers the list dialog alone. The question whether to delete is a message box, and the test sets
// its answer with answerMessage() before it calls deleteBook().
void deleteEntry(ModalScript& script, const QString& entry) {
    script.then<DeleteBookDialog>("delete", [entry](DeleteBookDialog& d) {
        clickEntry(d.list(), entry);
        d.deleteButton()->click();
    });
}

// The step name tells several gates in one script apart. The password is copied into the step for
// the same reason as the entry above.
void enterPassword(ModalScript& script, const char* step, const QString& password) {
    script.then<PasswordGate>(step, [password](PasswordGate& g) {
        test::typeInto(g.entry(), password);
        g.continueButton()->click();
    });
}

// Provides three books that differ in what switching and deleting must take care of: the active
// one, an unprotected one and a protected one. Tests queue the dialog steps in a ModalScript first
// and then call the function of books_ that opens the dialogs.
class Books : public test::BookWindowsTest {
protected:
    void SetUp() override {
        // Haus (active, no password), Auto (no password), Safe (password "Tür 7").
        host_.data().write(QStringLiteral("Haus.was"), QByteArray(10552, 'H'));
        host_.data().write(QStringLiteral("Haus.sti"), test::ownerBytes(QStringLiteral("Haus")));
        host_.data().write(QStringLiteral("Auto.was"), QByteArray());
        host_.data().write(QStringLiteral("Auto.sti"), test::ownerBytes(QStringLiteral("Auto")));
        host_.data().write(QStringLiteral("Safe.was"), QByteArray(10552, 'S'));
        host_.data().write(QStringLiteral("Safe.sti"),
                           test::ownerBytes(QStringLiteral("Safe"), QStringLiteral("Tür 7")));
        activate(QStringLiteral("Haus"));
    }
    // Keeps three places in agreement: the options in memory, Ereignis.opt on disk and the host's
    // active book. Tests that compare the book named in the file with the active one depend on
    // starting from equal values.
    void activate(const QString& book) {
        host_.options().Ereignisbuch = book;
        ASSERT_TRUE(storage::optionen_speichern(host_.dataFolder(), host_.options()).ok());
        host_.setActiveBook(book);
    }
};

TEST_F(Books, SwitchDialogListsTheBooksAndEnablesItsButtonOnAClick) {
    ModalScript script;
    script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ereignisbuch wechseln"));
        // The list shows the file names with their ending in alphabetical order, while the active
        // book and the options use the name without ".was".
        EXPECT_EQ(static_cast<QStringListModel*>(d.list()->model())->stringList(),
                  QStringList(
                      {QStringLiteral("Auto.was"), QStringLiteral("Haus.was"), QStringLiteral("Safe.was")}));
        EXPECT_FALSE(d.switchButton()->isEnabled());
        d.switchButton()->click(); // disabled: nothing happens
        EXPECT_TRUE(d.isVisible());
        clickEntry(d.list(), QStringLiteral("Auto.was"));
        EXPECT_TRUE(d.switchButton()->isEnabled());
        d.switchButton()->click();
    });
    books_.switchBook();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Auto"));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Auto"));
    // The name comes from Auto's own owner file, so the switch has loaded the new book's owner
    // data and not just changed the active name.
    EXPECT_EQ(host_.owner().Name, QStringLiteral("Auto"));
    // "Auto" has no password, so access is granted without a gate; the script has no step for one.
    EXPECT_TRUE(host_.accessGranted());
    EXPECT_FALSE(host_.dialogOpen());
    EXPECT_EQ(host_.ownerChanges, 1);
}

// A book chosen with the keyboard counts as chosen with the mouse: the action button comes alive
// and Enter presses it. Before any entry is chosen, Enter does nothing.
TEST_F(Books, TheKeyboardChoosesABookAndEnterPressesTheAction) {
    ModalScript script;
    script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
        d.list()->setFocus();
        // The dialog staying open and the button staying disabled show that having the focus in
        // the list does not count as a choice.
        QTest::keyClick(d.list(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.switchButton()->isEnabled());
        // End goes to the last book first, so that Home then really moves to another entry. This
        // works whether or not the first row was already the current one.
        QTest::keyClick(d.list(), Qt::Key_End);
        QTest::keyClick(d.list(), Qt::Key_Home);
        ASSERT_EQ(d.list()->currentIndex().data().toString(), QStringLiteral("Auto.was"));
        EXPECT_TRUE(d.switchButton()->isEnabled());
        QTest::keyClick(d.list(), Qt::Key_Return);
    });
    books_.switchBook();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Auto"));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Auto"));

    ModalScript deleting;
    deleting.then<DeleteBookDialog>("delete", [](DeleteBookDialog& d) {
        EXPECT_FALSE(d.deleteButton()->isEnabled());
        d.list()->setFocus();
        QTest::keyClick(d.list(), Qt::Key_S); // typing the first letter goes to the book
        ASSERT_EQ(d.list()->currentIndex().data().toString(), QStringLiteral("Safe.was"));
        EXPECT_TRUE(d.deleteButton()->isEnabled());
        // The keypad's Enter is a separate key in Qt, so between them the two dialogs cover both
        // Enter keys.
        QTest::keyClick(d.list(), Qt::Key_Enter, Qt::KeypadModifier);
    });
    // The answer is set beforehand because the question appears while deleteBook() is still
    // running. Aborting keeps the book, and the one recorded question proves that Enter pressed
    // the delete button.
    host_.scripted().answerMessage(ui::Button::Abort);
    books_.deleteBook();
    EXPECT_TRUE(deleting.done());
    ASSERT_EQ(host_.scripted().messages().size(), 1);
    EXPECT_EQ(host_.scripted().messages().at(0).text,
              QStringLiteral("Wollen Sie das Ereignisbuch  >  Safe  <  wirklich  l ö s c h e n  ??"));
    EXPECT_TRUE(host_.data().exists(QStringLiteral("Safe.was")));
}

TEST_F(Books, SwitchCancelledKeepsTheBook) {
    // The option file is compared byte for byte, so even a rewrite with other content for the same
    // book would be noticed.
    const QByteArray optionsBefore = host_.data().read(QStringLiteral("Ereignis.opt"));
    ModalScript script;
    script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
        d.helpButton()->click();
        // A book is selected before cancelling, to show that selecting alone switches nothing.
        clickEntry(d.list(), QStringLiteral("Auto.was"));
        d.cancelButton()->click();
    });
    books_.switchBook();
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));
    EXPECT_EQ(host_.data().read(QStringLiteral("Ereignis.opt")), optionsBefore);
    EXPECT_EQ(host_.scripted().helpTopics(), QList<int>({250}));
    // The help opened from the dialog is closed again when the dialog is left with "Abbrechen".
    EXPECT_EQ(host_.scripted().helpCloses(), 1);
    EXPECT_FALSE(host_.dialogOpen());
}

TEST_F(Books, SwitchingToAProtectedBookShowsTheGateBeforeAnythingOfIt) {
    // The starting values are ones the expectations below reject, so the test fails if the gate
    // does not appear and the step that sets them is not run.
    int refreshesAtGate = -1;
    bool hiddenAtGate = false;
    ModalScript script;
    script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
        // The first click selects the book, and the double click on the selected entry then stands
        // for the switch button, which is not pressed here.
        clickEntry(d.list(), QStringLiteral("Safe.was"));
        QTest::mouseDClick(d.list()->viewport(), Qt::LeftButton, {},
                           d.list()->visualRect(d.list()->currentIndex()).center());
    });
    script.then<PasswordGate>("gate", [&](PasswordGate& g) {
        // Both values are recorded while the gate is open, because after switchBook() returns they
        // would no longer tell what was visible in between.
        refreshesAtGate = host_.ownerChanges;
        hiddenAtGate = host_.dialogOpen();
        EXPECT_TRUE(g.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(g.entry()->text(), QString());
        test::typeInto(g.entry(), QStringLiteral("Tür 7"));
        // "Tür 7" has five characters including the blank, so five hashes are shown; the umlaut
        // counts as one.
        EXPECT_EQ(g.entry()->text(), QStringLiteral("#####"));
        g.continueButton()->click();
    });
    books_.switchBook();
    EXPECT_TRUE(script.done());
    // No refresh had happened while the gate was up, and the data screen was hidden. The single
    // refresh came after the right password, so nothing of the protected book shows before it is
    // opened.
    EXPECT_EQ(refreshesAtGate, 0);
    EXPECT_TRUE(hiddenAtGate);
    EXPECT_EQ(host_.ownerChanges, 1);
    EXPECT_TRUE(host_.accessGranted());
    EXPECT_FALSE(host_.ended);
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Safe"));
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(Books, TheRightPasswordInAnotherLetterCaseEndsTheProgram) {
    ModalScript script;
    switchTo(script, QStringLiteral("Safe.was"));
    // Only the letter case differs from the stored "Tür 7". One wrong entry is enough: the program
    // is told to end and there is no second try.
    enterPassword(script, "gate", QStringLiteral("TÜR 7"));
    books_.switchBook();
    EXPECT_TRUE(host_.ended);
    EXPECT_FALSE(host_.accessGranted());
    EXPECT_EQ(texts(), QStringList({kWrongPassword}));
    // In this fixture texts() does not clear the records, so the message can still be examined
    // after its text was read.
    EXPECT_EQ(host_.scripted().messages().at(0).type, ui::MessageType::Warning);
    // A refused switch sends no refresh, so the screens do not take over the protected book's
    // data.
    EXPECT_EQ(host_.ownerChanges, 0);
}

TEST_F(Books, GateAtStart) {
    // No password: no gate.
    EXPECT_TRUE(books_.passGateAtStart());
    EXPECT_TRUE(host_.accessGranted());
    // Counts opened dialogs; a book without a password must pass without even a brief gate.
    EXPECT_EQ(host_.opened, 0);

    // The master password opens a protected book when it is set; an empty entry is refused without one.
    activate(QStringLiteral("Safe"));
    {
        // Each attempt has its own block, so that its script is gone before the next one is set up
        // for the same kind of dialog.
        ModalScript script;
        script.then<PasswordGate>("gate", [](PasswordGate& g) { g.continueButton()->click(); });
        EXPECT_FALSE(books_.passGateAtStart());
        EXPECT_EQ(texts(), QStringList({kWrongPassword}));
    }
    // From here on the master password exists, and the attempts below run with it set. "Meister"
    // opens "Safe" although the book's own password is another.
    ASSERT_TRUE(books::setMasterPassword(host_.dataFolder(), QStringLiteral("Meister")).ok());
    {
        ModalScript script;
        enterPassword(script, "gate", QStringLiteral("Meister"));
        EXPECT_TRUE(books_.passGateAtStart());
    }
    {
        ModalScript script;
        script.then<PasswordGate>("gate", [](PasswordGate& g) { g.continueButton()->click(); });
        EXPECT_FALSE(books_.passGateAtStart()) << "an empty entry is refused also with a master password";
    }
    {
        ModalScript script;
        script.then<PasswordGate>("gate", [](PasswordGate& g) {
            test::typeInto(g.entry(), QStringLiteral("Tür 7"));
            g.quitButton()->click(); // "Beenden" ends, whatever was typed
        });
        EXPECT_FALSE(books_.passGateAtStart());
    }
    // Four attempts leave two messages: the empty entry without a master password and the empty
    // entry with one. The master password was accepted, and "Beenden" leaves without a check.
    EXPECT_EQ(texts().size(), 2) << "Beenden shows no message";
}

TEST_F(Books, DateiWechselnToAnUnprotectedBookContinuesWithIt) {
    activate(QStringLiteral("Safe"));
    ModalScript script;
    script.then<PasswordGate>("gate", [](PasswordGate& g) {
        // A wrong password stands in the entry when "Datei wechseln" is pressed. It must not be
        // checked, since a check would end the program with a message; the empty list of texts at
        // the end confirms that.
        test::typeInto(g.entry(), QStringLiteral("falsch"));
        g.switchButton()->click();
    });
    switchTo(script, QStringLiteral("Auto.was"));
    // The start counts as passed with the newly chosen book, although the gate of the first one
    // was not answered.
    EXPECT_TRUE(books_.passGateAtStart());
    EXPECT_TRUE(script.done());
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Auto"));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Auto"));
    // The owner data in memory now belong to "Auto", so the protection of "Safe" no longer applies
    // to the running program.
    EXPECT_FALSE(host_.owner().hatPasswort());
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(Books, DateiWechselnThenAbbrechenEndsTheProgram) {
    activate(QStringLiteral("Safe"));
    ModalScript script;
    script.then<PasswordGate>("gate", [](PasswordGate& g) { g.switchButton()->click(); });
    script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) { d.cancelButton()->click(); });
    // The gate was left unanswered and no other book was chosen, so the start fails and access is
    // not granted.
    EXPECT_FALSE(books_.passGateAtStart());
    EXPECT_FALSE(host_.accessGranted());
    // The option file still names "Safe", because cancelling the choice writes no other book into
    // it.
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Safe"));
    EXPECT_FALSE(host_.owner().hatPasswort()) << "the password held in memory is forgotten";
}

// The gate's buttons are reached with Tab; Enter on one presses it and not "Weiter >>", so that a
// user on "Datei wechseln" does not end the program with a wrong password. Enter in the edit checks.
TEST_F(Books, EnterAtTheGatePressesTheFocusedButton) {
    activate(QStringLiteral("Safe"));
    ModalScript script;
    script.then<PasswordGate>("gate", [](PasswordGate& g) {
        ASSERT_TRUE(g.entry()->hasFocus());
        // Three Tab presses lead from the entry to "Datei wechseln". Each key goes to whatever
        // holds the focus at that moment, so the stops in between need not be named here.
        QTest::keyClick(g.entry(), Qt::Key_Tab);
        QTest::keyClick(g.focusWidget(), Qt::Key_Tab);
        QTest::keyClick(g.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(g.focusWidget(), g.switchButton());
        QTest::keyClick(g.switchButton(), Qt::Key_Return);
    });
    script.then<SwitchBookDialog>("switch", [](SwitchBookDialog& d) {
        d.cancelButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(d.cancelButton(), Qt::Key_Return);
    });
    EXPECT_FALSE(books_.passGateAtStart());
    EXPECT_TRUE(script.done());
    EXPECT_TRUE(texts().isEmpty()) << "no password was checked";

    // The counterpart: Enter within the entry itself checks the password. The gate for "Safe"
    // appears a second time, since cancelling the switch left that book chosen.
    ModalScript again;
    again.then<PasswordGate>("gate", [](PasswordGate& g) {
        test::typeInto(g.entry(), QStringLiteral("Tür 7"));
        QTest::keyClick(g.entry(), Qt::Key_Return);
    });
    EXPECT_TRUE(books_.passGateAtStart());
    EXPECT_TRUE(again.done());
}

// Enter on a focused "Abbrechen" of the book dialogs presses it, Escape leaves as it does.
TEST_F(Books, EnterOnAbbrechenAndEscapeLeaveTheBookDialogs) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        ModalScript script;
        script.then<SwitchBookDialog>("switch", [key](SwitchBookDialog& d) {
            // A book is chosen first, so the action button is enabled. If Enter went to it instead
            // of the focused "Abbrechen", the book would be switched, or the delete question would
            // appear in the second dialog.
            clickEntry(d.list(), QStringLiteral("Auto.was"));
            d.cancelButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d.cancelButton(), key);
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible()) {
                d.reject(); // so that the test ends
            }
        });
        books_.switchBook();
        EXPECT_TRUE(script.done());
        EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));

        ModalScript deleting;
        deleting.then<DeleteBookDialog>("delete", [key](DeleteBookDialog& d) {
            clickEntry(d.list(), QStringLiteral("Safe.was"));
            d.cancelButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(d.cancelButton(), key);
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible()) {
                d.reject(); // so that the test ends
            }
        });
        books_.deleteBook();
        EXPECT_TRUE(deleting.done());
        EXPECT_TRUE(host_.scripted().messages().isEmpty()) << "nothing asked, nothing deleted";
        EXPECT_TRUE(host_.data().exists(QStringLiteral("Safe.was")));
    }
    // Two keys in two dialogs make four departures, and each of them closes the help once.
    EXPECT_EQ(host_.scripted().helpCloses(), 4) << "as \"Abbrechen\", which closes the help";
    EXPECT_FALSE(host_.dialogOpen());
}

TEST_F(Books, DateiWechselnToAnotherProtectedBookShowsItsGate) {
    host_.data().write(QStringLiteral("Safe2.was"), QByteArray());
    host_.data().write(QStringLiteral("Safe2.sti"),
                       test::ownerBytes(QStringLiteral("Safe2"), QStringLiteral("zwei")));
    activate(QStringLiteral("Safe"));
    ModalScript script;
    // The steps follow the order in which the dialogs appear: the first gate, the book list, and
    // then the gate of the chosen book.
    script.then<PasswordGate>("gate of Safe", [](PasswordGate& g) { g.switchButton()->click(); });
    switchTo(script, QStringLiteral("Safe2.was"));
    // The first book's password does not open it.
    enterPassword(script, "gate of Safe2", QStringLiteral("Tür 7"));
    // "Safe2" has the password "zwei", so "Tür 7" is refused. Each gate checks against its own
    // book, and knowing one password does not carry over through the switch.
    EXPECT_FALSE(books_.passGateAtStart());
    EXPECT_TRUE(script.done());
    EXPECT_EQ(texts(), QStringList({kWrongPassword}));
}

TEST_F(Books, DeletingAnotherBookKeepsTheActiveOne) {
    // The answer is set before deleteBook() runs, since the question is asked within that call.
    host_.scripted().answerMessage(ui::Button::Yes);
    ModalScript script;
    script.then<DeleteBookDialog>("delete", [](DeleteBookDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ereignisbuch löschen !!"));
        EXPECT_FALSE(d.deleteButton()->isEnabled());
        clickEntry(d.list(), QStringLiteral("Auto.was"));
        d.deleteButton()->click();
    });
    books_.deleteBook();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(texts(), QStringList({QStringLiteral(
                           "Wollen Sie das Ereignisbuch  >  Auto  <  wirklich  l ö s c h e n  ??")}));
    EXPECT_EQ(host_.scripted().messages().at(0).type, ui::MessageType::Warning);
    EXPECT_EQ(host_.scripted().messages().at(0).buttons, ui::Buttons::YesAbort);
    EXPECT_EQ(host_.scripted().messages().at(0).defaultButton, ui::Button::Abort); // Enter keeps the book
    // A book consists of two files here, and both have to go. A remaining owner file would keep
    // the deleted book's data in the folder.
    EXPECT_FALSE(host_.data().exists(QStringLiteral("Auto.was")));
    EXPECT_FALSE(host_.data().exists(QStringLiteral("Auto.sti")));
    // Deleting another book must not touch the active one: its name in the host, its name in the
    // option file and its owner data are checked separately.
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Haus"));
    EXPECT_EQ(host_.owner().Name, QStringLiteral("Haus"));
    EXPECT_FALSE(host_.dialogOpen());
}

// "Löschen !!" is red while it can be pressed and in the style's disabled colour until a book is picked.
TEST_F(Books, TheDisabledDeleteButtonLooksDisabled) {
    // The dialog is prepared without being opened, because the palette can be read from a hidden
    // button.
    books_.deleteDialog().prepare();
    QPushButton* button = books_.deleteDialog().deleteButton();
    ASSERT_FALSE(button->isEnabled());
    // The colour groups are read directly, so the red of the enabled state can be checked while
    // the button is disabled.
    EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::red));
    EXPECT_NE(button->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(Qt::red));
    // The disabled colour is compared with what the application's palette gives for this kind of
    // widget, and not with a fixed colour that would depend on the style in use.
    EXPECT_EQ(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QApplication::palette(button).color(QPalette::Disabled, QPalette::ButtonText));
}

TEST_F(Books, DeleteAbortedChangesNothing) {
    // The listing holds file names with their sizes, such as "Ereignis.opt 216". A changed book
    // name within the same size would not show in it, so the option file is checked separately
    // below.
    const QStringList before = test::listing(host_.data().path());
    host_.scripted().answerMessage(ui::Button::Abort);
    ModalScript script;
    // The active book is chosen on purpose: here an abort must also keep the active book and its
    // options, and no new choice may be demanded.
    deleteEntry(script, QStringLiteral("Haus.was"));
    books_.deleteBook();
    EXPECT_EQ(test::listing(host_.data().path()), before);
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Haus"));
}

TEST_F(Books, DeletingTheActiveBookOpensTheSwitchDialogWithNoBookActive) {
    host_.scripted().answerMessage(ui::Button::Yes);
    ModalScript script;
    deleteEntry(script, QStringLiteral("Haus.was"));
    books_.deleteBook();
    EXPECT_FALSE(host_.data().exists(QStringLiteral("Haus.was")));
    // The active book is already empty when deleteBook() returns, while the option file keeps the
    // old name until the user has picked another one.
    EXPECT_EQ(host_.activeBook(), QString());
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Haus")) << "until another book is picked";
    EXPECT_TRUE(host_.dialogOpen()) << "the data screen stays hidden";
    // This dialog is not modal and is still open after deleteBook() has returned. The test
    // therefore operates it directly and not through a script.
    SwitchBookDialog* pick = books_.switchAfterDelete();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->isVisible());
    EXPECT_FALSE(pick->isModal());
    EXPECT_EQ(pick->windowTitle(), QStringLiteral("Bitte eine neue Datendatei auswählen."));
    EXPECT_FALSE(pick->switchButton()->isEnabled());
    clickEntry(pick->list(), QStringLiteral("Auto.was"));
    // "Auto" has no password, so the click completes the switch at once: the active book and the
    // option file are set, and the data screen may appear again.
    pick->switchButton()->click();
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Auto"));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Auto"));
    EXPECT_FALSE(host_.dialogOpen());
}

TEST_F(Books, DeletingTheOnlyBookOpensTheCreateDialogWithNoBookActive) {
    // Removes the other two books with their owner files, so that "Haus" is the last one left.
    for (const char* name : {"Auto.was", "Auto.sti", "Safe.was", "Safe.sti"}) {
        QFile::remove(host_.data().filePath(QString::fromLatin1(name)));
    }
    host_.scripted().answerMessage(ui::Button::Yes);
    ModalScript script;
    deleteEntry(script, QStringLiteral("Haus.was"));
    books_.deleteBook();
    // After the last deletion the option file alone remains in the folder, so neither of the
    // book's two files was left over.
    EXPECT_EQ(test::listing(host_.data().path()), QStringList({QStringLiteral("Ereignis.opt 216")}));
    EXPECT_EQ(host_.activeBook(), QString());
    // Unlike the case with other books left, the name is cleared from the option file at once, as
    // there is no book to pick.
    EXPECT_EQ(test::bookInOptions(host_.data()), QString());
    // The create dialog is still visible after deleteBook() has returned, so that call does not
    // wait for it.
    EXPECT_TRUE(books_.createDialog().isVisible());
    EXPECT_TRUE(host_.creatingNewBook());
    EXPECT_EQ(host_.owner().Name, QString()) << "nothing of the deleted book stays in memory";
}

TEST_F(Books, DeletingAProtectedBookAsksItsPassword) {
    // The folder's state before the first attempt; giving up at the gate must leave it exactly
    // like this, even though the question was answered with yes.
    const QStringList before = test::listing(host_.data().path());
    host_.scripted().answerMessage(ui::Button::Yes);
    {
        ModalScript script;
        deleteEntry(script, QStringLiteral("Safe.was"));
        script.then<PasswordGate>("gate", [](PasswordGate& g) {
            // When deleting, the gate has no button for switching the book, so callers must expect
            // a null pointer here. Its quit button reads "Abbrechen" and leads back to the list.
            EXPECT_EQ(g.switchButton(), nullptr);
            EXPECT_EQ(g.quitButton()->text(), QStringLiteral("Abbrechen"));
            g.quitButton()->click();
        });
        // "Abbrechen" returns to the list.
        script.then<DeleteBookDialog>("delete again", [](DeleteBookDialog& d) { d.cancelButton()->click(); });
        books_.deleteBook();
        EXPECT_TRUE(script.done());
    }
    EXPECT_EQ(test::listing(host_.data().path()), before);
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));
    // In this use, leaving the gate does not end the program, unlike at the start.
    EXPECT_FALSE(host_.ended);

    host_.scripted().answerMessage(ui::Button::Yes);
    ModalScript script;
    deleteEntry(script, QStringLiteral("Safe.was"));
    // The second attempt gives the right password, and both files are deleted. "Haus" stays
    // active, because passing the gate for a deletion does not switch to that book.
    enterPassword(script, "gate", QStringLiteral("Tür 7"));
    books_.deleteBook();
    EXPECT_FALSE(host_.data().exists(QStringLiteral("Safe.was")));
    EXPECT_FALSE(host_.data().exists(QStringLiteral("Safe.sti")));
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));
}

} // namespace
