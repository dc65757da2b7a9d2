// Creating a book: the create dialog and the steps that follow it.
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/books/passwordgate.h"

#include "bookhost_fixture.h"
#include "booktest_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

using namespace chronik;
using ereignis::BookWindows;
using ereignis::OwnerDataDialog;
using ereignis::PasswordGate;
using test::ModalScript;

namespace {

// The owner dialog's title and the two questions below are compared as whole strings, so the
// padding blanks and blank lines inside them count: one blank more or less in a window's text
// fails the tests.
const QString kStammdatenCaption = QStringLiteral("Bitte geben Sie Ihre Stammdaten ein.");
const QString kEventExists = QStringLiteral("         Die Datendatei ist bereits vorhanden.        \n\n"
                                            "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?    \n"
                                            "   Eventuell vorhandene Daten werden dann gelöscht.   \n"
                                            "                                                      ");
// Asked after the question about the event file when both files exist. Tests that expect both
// texts therefore list kEventExists first and queue their answers in that order.
const QString kOwnerExists = QStringLiteral("     Die Inhaberstammdatei ist bereits vorhanden.       \n\n"
                                            "     Möchten Sie die Datei trotzdem \"Neu\" anlegen?      \n"
                                            "    Eventuell vorhandene Daten werden dann gelöscht.    \n"
                                            "                                                        ");

// Runs each test on a fresh host_ and books_. A test prepares files and queued answers first, then
// a ModalScript, then calls create(), because the questions and modal dialogs all run inside the
// button click.
class CreateBook : public test::BookWindowsTest {
protected:
    // Ereignis.opt exists from here on and names no book, which is why tests can take its bytes as
    // the state before, find it in folder listings, and expect an empty active book after a
    // cancelled creation.
    void SetUp() override { host_.startAsProgram(); }
    // Types name into the opened create dialog and presses "Anlegen >>".
    void create(const QString& name) {
        // Returns while the create dialog is still open, so the helper can go on typing. A failed
        // ASSERT below leaves just this helper, and the calling test continues.
        books_.newBook();
        ASSERT_TRUE(books_.createDialog().isVisible());
        test::typeInto(books_.createDialog().nameEdit(), name);
        // Does not return before the owner dialog or the gate opened by the click has closed. The
        // script that answers them must exist before create() is called, or the test would hang
        // here.
        books_.createDialog().createButton()->click();
    }
};

TEST_F(CreateBook, NewBookMakesTwoEmptyFilesAndOpensTheOwnerDialog) {
    QString caption;
    // Taken while the owner dialog is up, since the flag is false again once create() returns. The
    // two checks together show that it is set for the dialog and released afterwards.
    bool dataScreenHidden = false;
    ModalScript script;
    script.then<OwnerDataDialog>("owner dialog", [&](OwnerDataDialog& d) {
        caption = d.windowTitle();
        dataScreenHidden = host_.dialogOpen();
        d.closeButton()->click();
    });
    create(QStringLiteral("Haus"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(caption, kStammdatenCaption);
    EXPECT_TRUE(dataScreenHidden);
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.was")).size(), 0);
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.sti")).size(), 0);
    // A length of 0 does not by itself tell an empty file from a missing one, so existence is
    // checked separately.
    EXPECT_TRUE(host_.data().exists(QStringLiteral("Haus.was")));
    EXPECT_TRUE(host_.data().exists(QStringLiteral("Haus.sti")));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Haus"));
    EXPECT_EQ(host_.activeBook(), QStringLiteral("Haus"));
    EXPECT_FALSE(books_.createDialog().isVisible());
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    EXPECT_FALSE(host_.dialogOpen());
    // A lower bound: the test needs the owner change to be reported, while further reports during
    // the same creation are allowed.
    EXPECT_GE(host_.ownerChanges, 1);
}

TEST_F(CreateBook, NamesWithUmlautsBlanksAndFifteenCharactersMakeTheirFilesAndStayActive) {
    // "Ferienhaus 2027" is exactly 15 characters long (10 + 1 + 4), the longest name the edit
    // accepts. The passes share one data folder, so each creation starts with the previous name as
    // the active book; the names differ, so no overwrite question comes up.
    for (const QString& name : {QStringLiteral("Grüße Ärzte"), QStringLiteral("Ferienhaus 2027"),
                                QStringLiteral("Straße"), QStringLiteral("€-Konto")}) {
        SCOPED_TRACE(name.toStdString());
        // One script for each pass: its destructor reports a step that never ran while the trace
        // with the name is still in force.
        ModalScript script;
        script.then<OwnerDataDialog>("owner dialog", [](OwnerDataDialog& d) { d.closeButton()->click(); });
        create(name);
        EXPECT_TRUE(script.done());
        EXPECT_TRUE(host_.data().exists(name + QStringLiteral(".was")));
        EXPECT_TRUE(host_.data().exists(name + QStringLiteral(".sti")));
        EXPECT_EQ(test::bookInOptions(host_.data()), name);
        EXPECT_EQ(host_.activeBook(), name);
        EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    }
}

TEST_F(CreateBook, ExistingFilesAnsweredNoTwiceStayAndTheBookBecomesActive) {
    // Filled with a visible byte so that truncating or rewriting the file shows up in the byte
    // comparison at the end.
    const QByteArray events(10552 * 2, 'E');
    const QByteArray owner = test::ownerBytes(QStringLiteral("Muster"));
    host_.data().write(QStringLiteral("Haus.was"), events);
    host_.data().write(QStringLiteral("Haus.sti"), owner);
    // Answers are used up in the order they are queued: the first No keeps Haus.was, the second
    // keeps Haus.sti. Declining both does not stop the creation; it goes on with the kept files,
    // and the owner dialog opens.
    host_.scripted().answerMessage(ui::Button::No);
    host_.scripted().answerMessage(ui::Button::No);
    QString nameShown;
    ModalScript script;
    script.then<OwnerDataDialog>("owner dialog", [&](OwnerDataDialog& d) {
        // Copied out while the dialog is open. "Muster" comes from the Haus.sti written above,
        // which shows that the owner record was loaded from the kept file before the dialog was
        // filled.
        nameShown = d.ownerEdit(0)->text();
        d.closeButton()->click();
    });
    create(QStringLiteral("Haus"));
    EXPECT_TRUE(script.done());
    EXPECT_EQ(texts(), QStringList({kEventExists, kOwnerExists}));
    for (const ui::RecordedMessage& m : host_.scripted().messages()) {
        EXPECT_EQ(m.defaultButton, ui::Button::No); // Enter overwrites nothing
    }
    EXPECT_EQ(host_.scripted().messages().at(0).type, ui::MessageType::Warning);
    EXPECT_EQ(host_.scripted().messages().at(0).buttons, ui::Buttons::YesNo);
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.was")), events);
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.sti")), owner);
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Haus"));
    EXPECT_EQ(nameShown, QStringLiteral("Muster")) << "the kept owner file, not the previous book's record";
}

TEST_F(CreateBook, YesEmptiesTheEventFileAndRecreatesTheOwnerFile) {
    host_.data().write(QStringLiteral("Haus.was"), QByteArray(10552, 'E'));
    host_.data().write(QStringLiteral("Haus.sti"), test::ownerBytes(QStringLiteral("Muster")));
    host_.scripted().answerMessage(ui::Button::Yes);
    host_.scripted().answerMessage(ui::Button::Yes);
    ModalScript script;
    script.then<OwnerDataDialog>("owner dialog", [&](OwnerDataDialog& d) {
        // Runs only if the dialog opens. If it never does, the script's destructor reports the
        // leftover step, so the test needs no check of done().
        EXPECT_EQ(d.ownerEdit(0)->text(), QString());
        d.closeButton()->click();
    });
    create(QStringLiteral("Haus"));
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.was")).size(), 0);
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.sti")).size(), 0);
}

TEST_F(CreateBook, ExistingFileInOtherLetterCaseCountsAsExisting) {
    host_.data().write(QStringLiteral("Haus.WAS"), QByteArray(10552, 'E'));
    // One answer is enough, because there is an event file but no owner file and so no second
    // question.
    host_.scripted().answerMessage(ui::Button::No);
    ModalScript script;
    script.then<OwnerDataDialog>("owner dialog", [](OwnerDataDialog& d) { d.closeButton()->click(); });
    create(QStringLiteral("haus"));
    EXPECT_EQ(texts(), QStringList({kEventExists}));
    // Typing "haus" finds Haus.WAS, and the book takes the spelling of that file: the new owner
    // file is Haus.sti, not haus.sti, and no second event file appears beside the kept one. The
    // sorting is case-sensitive, so "W" comes before "s".
    EXPECT_EQ(test::listing(host_.data().path()),
              QStringList({QStringLiteral("Ereignis.opt 216"), QStringLiteral("Haus.WAS 10552"),
                           QStringLiteral("Haus.sti 0")}));
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Haus"));
}

TEST_F(CreateBook, AProtectedOwnerFileShowsItsGateFirst) {
    const QByteArray events(10552, 'E');
    const QByteArray owner = test::ownerBytes(QStringLiteral("Geheim"), QStringLiteral("Tür 7"));
    host_.data().write(QStringLiteral("Haus.was"), events);
    host_.data().write(QStringLiteral("Haus.sti"), owner);
    const QByteArray optionsBefore = host_.data().read(QStringLiteral("Ereignis.opt"));

    // Cancelled at the gate: nothing changes, the dialog stays open.
    {
        // The block ends this script before the second one is made. Two living scripts would both
        // poll the same modal dialogs.
        ModalScript script;
        script.then<PasswordGate>("gate", [&](PasswordGate& g) {
            // Checked from inside the gate, because afterwards an empty list could not show which
            // of the two came first.
            EXPECT_TRUE(host_.scripted().messages().isEmpty()) << "the gate comes before any question";
            EXPECT_EQ(g.windowTitle(), QStringLiteral("Norvik -Chronik Zugangskontrolle"));
            g.quitButton()->click();
        });
        create(QStringLiteral("Haus"));
        EXPECT_TRUE(script.done());
    }
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(books_.createDialog().isVisible());
    EXPECT_EQ(host_.activeBook(), QString());
    EXPECT_EQ(host_.data().read(QStringLiteral("Ereignis.opt")), optionsBefore);
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.sti")), owner);
    // Quitting the gate during a creation abandons that creation and does not end the program.
    EXPECT_FALSE(host_.ended);

    // The password, then the two questions.
    host_.scripted().answerMessage(ui::Button::No);
    // No for the event file, Yes for the owner file. Once the password has been given, the
    // protected record may be replaced: Haus.sti ends with 0 bytes, so its password block is gone
    // too, while the events stay.
    host_.scripted().answerMessage(ui::Button::Yes);
    ModalScript script;
    script.then<PasswordGate>("gate", [](PasswordGate& g) {
        test::typeInto(g.entry(), QStringLiteral("Tür 7"));
        g.continueButton()->click();
    });
    script.then<OwnerDataDialog>("owner dialog", [](OwnerDataDialog& d) { d.closeButton()->click(); });
    // The dialog is still open with "Haus" in it after the cancelled gate, so the button is
    // pressed directly instead of going through create().
    books_.createDialog().createButton()->click();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(texts(), QStringList({kEventExists, kOwnerExists}));
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.was")), events);
    EXPECT_EQ(host_.data().read(QStringLiteral("Haus.sti")).size(), 0)
        << "re-created after the gate was passed";
    EXPECT_EQ(test::bookInOptions(host_.data()), QStringLiteral("Haus"));
}

// A wrong or empty entry at the gate of a creation refuses; the program goes on, the create dialog
// keeps the focus, and nothing is created.
TEST_F(CreateBook, AWrongPasswordAtTheGateOfACreationRefusesAndTheProgramGoesOn) {
    host_.data().write(QStringLiteral("Haus.sti"),
                       test::ownerBytes(QStringLiteral("Geheim"), QStringLiteral("Tür 7")));
    const QByteArray optionsBefore = host_.data().read(QStringLiteral("Ereignis.opt"));
    // "tür 7" differs from the password "Tür 7" in the case of one letter, which shows that case
    // matters. The empty string types nothing and must give the same message as a wrong password.
    for (const QString& typed : {QStringLiteral("tür 7"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        // Without this the second pass would also see the message of the first, and the comparison
        // with a single text would fail.
        host_.scripted().clearRecords();
        ModalScript script;
        script.then<PasswordGate>("gate", [typed](PasswordGate& g) {
            test::typeInto(g.entry(), typed);
            g.continueButton()->click();
        });
        create(QStringLiteral("Haus"));
        EXPECT_TRUE(script.done());
        EXPECT_FALSE(host_.ended);
        EXPECT_EQ(texts(), QStringList({QStringLiteral("Das Paßwort ist falsch.")}));
        EXPECT_TRUE(books_.createDialog().isVisible());
        EXPECT_EQ(books_.createDialog().focusWidget(), books_.createDialog().nameEdit());
        EXPECT_NE(QApplication::activeWindow(), host_.mainWidget())
            << "the focus is not given to the main window";
        // Only Haus.sti was written beforehand, so an event file here would mean that the creation
        // had begun before the gate was passed.
        EXPECT_FALSE(host_.data().exists(QStringLiteral("Haus.was")));
        EXPECT_EQ(host_.data().read(QStringLiteral("Ereignis.opt")), optionsBefore);
        // Closes the dialog so that the next pass opens it anew through newBook() and types the
        // name from the start.
        books_.createDialog().cancelButton()->click();
    }
}

TEST_F(CreateBook, SixteenthCharacterIsRefusedAndBackspaceWorks) {
    books_.newBook();
    QLineEdit* edit = books_.createDialog().nameEdit();
    test::typeInto(edit, QStringLiteral("123456789012345"));
    // The sixteenth key: the text stays as it was and one message appears. The fifteen before it
    // passed without any, since the count is exactly 1.
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->text(), QStringLiteral("123456789012345"));
    ASSERT_EQ(host_.scripted().messages().size(), 1);
    const ui::RecordedMessage& m = host_.scripted().messages().at(0);
    EXPECT_EQ(m.title, QStringLiteral("Hinweis"));
    EXPECT_EQ(m.type, ui::MessageType::Error);
    EXPECT_EQ(m.text, QStringLiteral("Es sind nur 15 Zeichen zugelassen."));
    // A full edit must still take editing keys. Deleting brings it to 14 characters, so the
    // following "y" fits as the fifteenth, and the message count stays at 1.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("12345678901234"));
    QTest::keyClick(edit, Qt::Key_Y);
    EXPECT_EQ(edit->text(), QStringLiteral("12345678901234y"));
    EXPECT_EQ(host_.scripted().messages().size(), 1);
}

TEST_F(CreateBook, EmptyNameBeepsAndAsks) {
    books_.newBook();
    books_.createDialog().createButton()->click();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Bitte geben Sie einen Dateinamen ein.  ")}));
    // The beep comes with the message, and the dialog stays open for another try.
    EXPECT_EQ(host_.scripted().beeps(), 1);
    EXPECT_TRUE(books_.createDialog().isVisible());
}

TEST_F(CreateBook, CancelClosesAndRestoresTheMainWindow) {
    books_.newBook();
    EXPECT_TRUE(host_.dialogOpen());
    // Opening the dialog sets both flags, and cancelling has to clear both. A flag left set would
    // keep the host believing that a dialog or a creation is still under way.
    EXPECT_TRUE(host_.creatingNewBook());
    books_.createDialog().cancelButton()->click();
    EXPECT_FALSE(books_.createDialog().isVisible());
    EXPECT_FALSE(host_.dialogOpen());
    EXPECT_FALSE(host_.creatingNewBook());
    EXPECT_EQ(host_.scripted().helpCloses(), 1);
    // Also shows that the dialog can be opened again after a cancel. The help button is recorded
    // with its topic number and leaves the dialog open.
    books_.newBook();
    books_.createDialog().helpButton()->click();
    EXPECT_EQ(host_.scripted().helpTopics(), QList<int>({350}));
}

// Enter on a focused button presses it; Escape leaves as "Abbrechen" does.
TEST_F(CreateBook, EnterOnAFocusedButtonPressesItAndEscapeCancels) {
    // The reference is taken before the first newBook() and used across all three openings, so the
    // dialog must be one object that is shown and hidden, not made anew each time.
    ereignis::CreateBookDialog& d = books_.createDialog();
    books_.newBook();
    ASSERT_EQ(d.focusWidget(), d.nameEdit());
    test::typeInto(d.nameEdit(), QStringLiteral("Garten"));
    // Two Tabs lead from the name over one other widget to "Abbrechen". Changing the tab order of
    // the dialog breaks the ASSERT that follows.
    QTest::keyClick(d.nameEdit(), Qt::Key_Tab);
    QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(d.focusWidget(), d.cancelButton());
    QTest::keyClick(d.cancelButton(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(host_.dialogOpen());
    // A valid name was in the edit when Return was pressed. A default button that caught the key
    // would have created Garten.was.
    EXPECT_FALSE(host_.data().exists(QStringLiteral("Garten.was")));

    books_.newBook();
    QTest::keyClick(d.nameEdit(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(host_.dialogOpen());
    // One close from "Abbrechen" and one from Escape, so both ways out also close the help.
    EXPECT_EQ(host_.scripted().helpCloses(), 2);

    // Without the help file "Hilfe ?" says so; it creates nothing.
    const QString helpFile = host_.data().filePath(QStringLiteral("Ereignis-Hilfe.html"));
    // The path names a file that was never written to the data folder, so opening it fails. The
    // topic is recorded all the same, and the message carries the full path.
    host_.scripted().setHelpFile(helpFile);
    books_.newBook();
    d.helpButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.helpButton(), Qt::Key_Return);
    EXPECT_EQ(host_.scripted().helpTopics(), QList<int>({350}));
    EXPECT_EQ(texts(),
              QStringList({QStringLiteral("Die Hilfe-Datei kann nicht geöffnet werden:\n") + helpFile}));
    EXPECT_FALSE(host_.data().exists(QStringLiteral("Garten.was")));
}

// Names that would not make one plain file in the data folder: refused with the message, and
// nothing changes, neither in the data folder nor in its parent.
struct RefusedName {
    const char16_t* name;
    // Found by googletest through the argument's namespace. A failing case is then reported with
    // its name in quotes instead of the raw bytes of the struct.
    friend void PrintTo(const RefusedName& r, std::ostream* os) {
        *os << '"' << QString::fromUtf16(r.name).toStdString() << '"';
    }
};

// Not built on BookWindowsTest, as each case needs a host on a folder of its own choosing. The
// check for unexpected message boxes in that fixture's TearDown does not run here; the test counts
// the messages itself.
class RefusedNames : public ::testing::TestWithParam<RefusedName> {};

TEST_P(RefusedNames, ChangeNothing) {
    // The data folder lies one level down, in Daten. A name such as "../Haus" that got through
    // would put its files beside daneben.txt, where the listing of the parent finds them.
    test::TempDataFolder parent;
    parent.write(QStringLiteral("daneben.txt"), QByteArray("x"));
    parent.write(QStringLiteral("Daten/Alt.was"), QByteArray(10552, 'A'));
    parent.write(QStringLiteral("Daten/Alt.sti"), test::ownerBytes(QStringLiteral("Alt")));
    // The host's own folder is not used: the windows work on parent/Daten through a second host.
    test::TestBookHost inParent(parent.filePath(QStringLiteral("Daten")));
    storage::optionen_lesen(inParent.dataFolder(), inParent.options());
    inParent.options().Ereignisbuch = QStringLiteral("Alt");
    // Saved so that the file, the options in memory and the active book all name "Alt" before the
    // attempt. A change to any one of the three can then be seen afterwards.
    ASSERT_TRUE(storage::optionen_speichern(inParent.dataFolder(), inParent.options()).ok());
    inParent.setActiveBook(QStringLiteral("Alt"));
    // Taken after the options are saved and before the windows exist, so a difference can come
    // only from the refused creation.
    const QStringList before = test::listing(parent.path());
    const QByteArray optionsBefore = parent.read(QStringLiteral("Daten/Ereignis.opt"));

    // Declared after inParent, which it works on, and so destroyed before it.
    BookWindows books(inParent);
    books.newBook();
    QLineEdit* edit = books.createDialog().nameEdit();
    edit->setText(QString::fromUtf16(GetParam().name)); // as pasted: typing could not enter some of them
    books.createDialog().createButton()->click();

    // ASSERT, because the checks below read message 0. Exactly one message also means that no
    // overwrite question was asked.
    ASSERT_EQ(inParent.scripted().messages().size(), 1);
    EXPECT_EQ(inParent.scripted().messages().at(0).text,
              QStringLiteral("\n  Dieser Name ist als Dateiname nicht zulässig.  \n"
                             "  Bitte wählen Sie einen anderen Namen.  \n"));
    EXPECT_EQ(inParent.scripted().messages().at(0).type, ui::MessageType::Information);
    EXPECT_TRUE(books.createDialog().isVisible());
    EXPECT_EQ(test::listing(parent.path()), before);
    // Compared by content as well, since the listing holds just names and sizes and would miss
    // another book name written into a file of the same length.
    EXPECT_EQ(parent.read(QStringLiteral("Daten/Ereignis.opt")), optionsBefore);
    EXPECT_EQ(inParent.activeBook(), QStringLiteral("Alt"));
    EXPECT_EQ(inParent.options().Ereignisbuch, QStringLiteral("Alt"));
}

// The cases cover paths and drive prefixes, wildcards, quotes and pipes, dots or blanks at either
// end, and control characters. The Cyrillic letter looks like a Latin "a" but is another
// character. The last five are device names that Windows reserves in any letter case, and
// "aux.Haus" shows that an extension does not make one usable.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedNames,
    ::testing::Values(RefusedName{u"../Haus"}, RefusedName{u".."}, RefusedName{u"../../x"},
                      RefusedName{u"a/b"}, RefusedName{u"/tmp/x"}, RefusedName{u"..\\Haus"},
                      RefusedName{u"C:Haus"}, RefusedName{u"*"}, RefusedName{u"Ha?s"}, RefusedName{u"[abc]"},
                      RefusedName{u"<Haus>"}, RefusedName{u"\"Haus\""}, RefusedName{u"a|b"},
                      RefusedName{u"."}, RefusedName{u".Haus"}, RefusedName{u"Haus."}, RefusedName{u" Haus"},
                      RefusedName{u"Haus "}, RefusedName{u"Ha\tus"}, RefusedName{u"Ha\nus"},
                      RefusedName{u"Ha\u007Fus"}, RefusedName{u"Ha\u0085us"},
                      RefusedName{u"Hаus"} /* Cyrillic a */, RefusedName{u"Ha\u2192s"}, RefusedName{u"CON"},
                      RefusedName{u"nul"}, RefusedName{u"Com1"}, RefusedName{u"LPT9"},
                      RefusedName{u"aux.Haus"}));

} // namespace
