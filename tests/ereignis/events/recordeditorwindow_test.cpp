/*
 * Exercises the record editor on a real book: openAt(number, count) loads a record into the form,
 * the buttons navigate, save, delete or leave, and the tests compare form, book file, messages and
 * what the host was told. A record is addressed by its number in date order, so a save or an
 * insertion can give an event another number. A successful save or delete passes control to the
 * list, which is filled again; a refused one leaves the bytes of the book unchanged. Focus checks
 * wait for the window to become active, because Qt reports a focus widget for the active window
 * alone.
 */
#include "ereignis/events/eventform.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "events_fixture.h"
#include "ui/widgets/currencyedit.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/limitededit.h"
#include "ui/widgets/spinedit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

// Holds both windows, since saving and deleting in the editor lead on to the list. As members of
// the derived class they are destroyed before the host and state of the base fixture.
class EditorTest : public EventsFixture {
protected:
    // Order matters: the base set-up creates the host that the windows receive by reference.
    void SetUp() override {
        EventsFixture::SetUp();
        windows = std::make_unique<ereignis::EventWindows>(*host);
    }
    ereignis::RecordEditorWindow& editor() { return windows->editor(); }
    ereignis::EventForm& f() { return editor().form(); }
    ereignis::EventListWindow& list() { return windows->list(); }
    // The states come in the order first, previous, next, last, so {false, false, true, true} is
    // the start of a book and {true, true, false, false} its end.
    QList<bool> enabled() {
        return {editor().firstButton()->isEnabled(), editor().previousButton()->isEnabled(),
                editor().nextButton()->isEnabled(), editor().lastButton()->isEnabled()};
    }
    std::unique_ptr<ereignis::EventWindows> windows;
};

TEST_F(EditorTest, NavigationEnableStatesForOneAndForManyRecords) {
    addEvent(QStringLiteral("Einzig"), QStringLiteral("01.05.2024"));
    // The second argument is the number of records the navigation reckons with. With 1 of 1 there
    // is nowhere to go and the four buttons are disabled.
    editor().openAt(1, 1);
    EXPECT_EQ(editor().navigationLabel()->text(), QStringLiteral("Datensatz 1 von 1"));
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false, false}));

    // Both dates lie after that of Einzig, so it stays record 1 and the new events become 2 and 3.
    // The editor is then opened again to learn the new count.
    addEvent(QStringLiteral("Zwei"), QStringLiteral("02.05.2024"));
    addEvent(QStringLiteral("Drei"), QStringLiteral("03.05.2024"));
    editor().openAt(1, 3);
    EXPECT_EQ(enabled(), (QList<bool>{false, false, true, true}));
    QTest::mouseClick(editor().nextButton(), Qt::LeftButton);
    EXPECT_EQ(editor().navigationLabel()->text(), QStringLiteral("Datensatz 2 von 3"));
    EXPECT_EQ(f().ereignis->text(), QStringLiteral("Zwei"));
    // Record 2 of 3 has neighbours on both sides, the one position here with the four buttons
    // enabled.
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true}));
    QTest::mouseClick(editor().nextButton(), Qt::LeftButton);
    EXPECT_EQ(enabled(), (QList<bool>{true, true, false, false}));
    EXPECT_EQ(f().ereignis->text(), QStringLiteral("Drei"));
    QTest::mouseClick(editor().firstButton(), Qt::LeftButton);
    EXPECT_EQ(f().ereignis->text(), QStringLiteral("Einzig"));
    QTest::mouseClick(editor().lastButton(), Qt::LeftButton);
    EXPECT_EQ(editor().current(), 3);
    QTest::mouseClick(editor().previousButton(), Qt::LeftButton);
    EXPECT_EQ(editor().current(), 2);
}

TEST_F(EditorTest, ShowsAmountsGroupedWithTheirRadioButtonAndColour) {
    addEvent(QStringLiteral("Ausgabe"), QStringLiteral("01.05.2024"), 1234.5);
    addEvent(QStringLiteral("Einnahme"), QStringLiteral("02.05.2024"), 0, 99.9);
    addEvent(QStringLiteral("Nichts"), QStringLiteral("03.05.2024"));
    editor().openAt(1, 3);
    EXPECT_EQ(editor().windowTitle(), QStringLiteral("Daten bearbeiten"));
    // The amount is right-aligned in 12 characters: 1.234,50 takes 8 and gets 4 blanks, 99,90
    // below takes 5 and gets 7. The sign is not in the text; the radio button and the colour carry
    // it, red for an expense and black for an income.
    EXPECT_EQ(f().betrag->text(), QStringLiteral("    1.234,50"));
    EXPECT_TRUE(f().ausgaben->isChecked());
    EXPECT_EQ(f().betrag->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(f().waehrung->text(), QStringLiteral("€"));
    editor().showRecord(2);
    EXPECT_EQ(f().betrag->text(), QStringLiteral("       99,90"));
    EXPECT_TRUE(f().einnahmen->isChecked());
    EXPECT_EQ(f().betrag->palette().color(QPalette::Text), QColor(0, 0, 0));
    editor().showRecord(3);
    // A record without an amount shows an empty field, not 0,00. It gives no hint which radio
    // button fits, so the choice made for record 2 stands.
    EXPECT_EQ(f().betrag->text(), QString());
    EXPECT_TRUE(f().einnahmen->isChecked()); // left as they were
    EXPECT_EQ(f().picks->title(), QStringLiteral("Rubrik"));
    // Centred on the whole screen, 1024 high, and not on the work area of 984, then moved down by
    // 60.
    EXPECT_EQ(editor().pos(), QPoint((1280 - editor().width()) / 2, (1024 - editor().height()) / 2 + 60));
    EXPECT_TRUE(editor().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(editor().isModal());
    EXPECT_FALSE(editor().printButton()->isEnabled());
}

TEST_F(EditorTest, SavingAnUnchangedRecordMovesItBehindItsDateAndKeepsTheGroupedAmount) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"), 1234.5, 0, QStringLiteral("Haus"),
             QStringLiteral("Text A"));
    addEvent(QStringLiteral("B"), QStringLiteral("01.05.2024"));
    addEvent(QStringLiteral("C"), QStringLiteral("02.05.2024"));
    // The list is opened first so that the editor has a list mode to return to; the mode is
    // checked after the save.
    ASSERT_TRUE(windows->openWholeBook());
    list().edit(); // no row clicked: the first row
    EXPECT_FALSE(list().isVisible());
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(editor().current(), 1);
    // Saving puts the record behind the others of its date even if nothing was edited. A and B
    // share 01.05., so A goes from number 1 to 2, and C of 02.05. stays last.
    QTest::mouseClick(editor().saveButton(), Qt::LeftButton);
    EXPECT_EQ(names(), (QStringList{"B", "A", "C"}));
    const storage::EventRecord a = records().at(1);
    // The form showed 1.234,50; reading the grouping dot as a decimal point would have stored
    // another amount.
    EXPECT_DOUBLE_EQ(a.Ausgaben, 1234.5);
    EXPECT_EQ(a.Beschreibung, QStringLiteral("Text A"));
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(list().isVisible());
    EXPECT_EQ(list().mode(), events::ListMode::WholeBook);
    // The list was filled again after the save: row 2 now holds A under its new number.
    EXPECT_EQ(list().grid().grid().cell(0, 2), QStringLiteral("2 "));
    EXPECT_EQ(list().grid().grid().cell(1, 2).trimmed(), QStringLiteral("A"));
    EXPECT_EQ(host->rereads, 1);
    EXPECT_EQ(host->closed, 0); // the windows handed over to each other
    EXPECT_TRUE(state->dialogOpen());
}

TEST_F(EditorTest, ChangedDateMovesTheRecordAndTheListShowsItsNewNumber) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    addEvent(QStringLiteral("B"), QStringLiteral("02.05.2024"));
    editor().openAt(1, 2);
    f().wann->setText(QStringLiteral("09.05.2024"));
    // The radio button decides which of the two amounts receives the 5; the other is stored as 0.
    // The new date 09.05. puts A behind B, hence record index 1 in the checks.
    f().einnahmen->click();
    f().betrag->setText(QStringLiteral("5"));
    editor().save();
    EXPECT_EQ(names(), (QStringList{"B", "A"}));
    EXPECT_DOUBLE_EQ(records().at(1).Einnahmen, 5.0);
    EXPECT_DOUBLE_EQ(records().at(1).Ausgaben, 0.0);
}

TEST_F(EditorTest, MissingRequiredFieldsAreRefusedAndTheEditorKeepsTheEdits) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    // The raw bytes are kept because a comparison of the whole file also reveals a rewrite that
    // leaves the number of records as it was.
    const QByteArray before = data.read(QStringLiteral("Haus.was"));
    editor().openAt(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    const QString refusal =
        QStringLiteral("           Zum abspeichern der Daten müssen wenigstens die Felder          \n"
                       ">Ereignis< und >Wann fand das Ereignis statt?> einen Wert aufweisen.      ");
    // Wo is edited along with the cleared name to show that a refusal does not load the record
    // again and lose other input.
    f().wo->setText(QStringLiteral("Lübeck"));
    f().ereignis->clear();
    // The refusal has to take back the enlarged state before it puts the focus into the missing
    // field.
    f().setEnlarged(true);
    editor().save();
    EXPECT_EQ(messageTexts(), QStringList{refusal});
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), before);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_FALSE(list().isVisible());
    EXPECT_FALSE(f().enlarged());
    EXPECT_EQ(focused(), f().ereignis);
    EXPECT_EQ(f().wo->text(), QStringLiteral("Lübeck"));
    // The blank event date is refused the same way, with the focus in the date.
    f().ereignis->setText(QStringLiteral("A2"));
    f().wann->clear();
    editor().save();
    // Messages are not cleared in between, so the second refusal adds to the first.
    EXPECT_EQ(messageTexts(), (QStringList{refusal, refusal}));
    // The date widget passes the focus to its inner line edit, so that is the widget to compare
    // with.
    EXPECT_EQ(focused(), f().wann->lineEdit());
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), before);
    // A refused save does not make the host read anything again.
    EXPECT_EQ(host->rereads, 0);
}

TEST_F(EditorTest, AnAmountThatIsNoNumberKeepsTheEditorOpenAndTheFileUnchanged) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    const QByteArray before = data.read(QStringLiteral("Haus.was"));
    editor().openAt(1, 1);
    // Two decimal commas make the text unreadable as an amount. The save has to stop here rather
    // than store a part of it, such as 1,2.
    f().betrag->setText(QStringLiteral("1,2,3"));
    editor().save();
    ASSERT_EQ(platform.messages().size(), 1);
    // The backslash splits the two question marks from the "<": together they would form a
    // trigraph, which older language modes replace by a brace.
    EXPECT_TRUE(platform.messages().at(0).text.contains(QStringLiteral(">Kosten für das Ereignis ?\?<")));
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), before);
    EXPECT_TRUE(editor().isVisible());
}

TEST_F(EditorTest, ADayThatDoesNotExistKeepsTheEditorOpenAndTheFileUnchanged) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    const QByteArray before = data.read(QStringLiteral("Haus.was"));
    editor().openAt(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    // The text has the shape of a date, but February has no 31st, so the check must go by the
    // calendar and not by the pattern.
    f().wann->setText(QStringLiteral("31.02.2026"));
    editor().save();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(
        platform.messages().at(0).text,
        QStringLiteral("\n  Das Datum 31.02.2026 gibt es nicht.  \n  Bitte korrigieren Sie das Datum.  \n"));
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")), before);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(focused(), f().wann->lineEdit());
}

TEST_F(EditorTest, DeleteAsksFirstAndDeletingTheLastRecordLeadsToTheEmptyBookMessage) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    editor().openAt(1, 1);
    // The answer is queued before the click because the question is asked and answered within that
    // call. "Nein" must keep both the record and the open editor.
    platform.answerMessage(ui::Button::No);
    QTest::mouseClick(editor().deleteButton(), Qt::LeftButton);
    EXPECT_EQ(records().size(), 1);
    EXPECT_TRUE(editor().isVisible());
    platform.answerMessage(ui::Button::Yes);
    editor().deleteRecord();
    // An emptied book is a file of 0 bytes; nothing such as a header remains.
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")).size(), 0);
    // Two questions, one for each attempt, and then the message of the list, which was to be shown
    // after the deletion and found no records. This is the wording of the fill, with one blank
    // before "Bitte".
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??"),
                                           QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??"),
                                           QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                                          " Bitte geben Sie Ihre Ereignisdaten ein. ")}));
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Warning);
    EXPECT_EQ(platform.messages().at(0).buttons, ui::Buttons::YesNo);
    EXPECT_EQ(platform.messages().at(0).defaultButton, ui::Button::No); // Enter keeps the record
    EXPECT_FALSE(editor().isVisible());
    EXPECT_FALSE(list().isVisible());
    // With the editor closed and the list not shown, no window is left to hand over to, so the
    // host is told of the close.
    EXPECT_EQ(host->closed, 1);
    EXPECT_FALSE(state->dialogOpen());
    EXPECT_EQ(host->rereads, 1);
}

// A second program on the same folder inserts an earlier event while the editor shows record 2:
// number 2 is now another event, and neither deleting nor saving may touch it.
TEST_F(EditorTest, ABookChangedBehindTheEditorsBackIsNeitherDeletedFromNorOverwritten) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    addEvent(QStringLiteral("B"), QStringLiteral("02.05.2024"));
    const QString changed =
        QStringLiteral("Ein anderes Programm hat die Datei geändert; Datensatz 2 ist nicht mehr der "
                       "angezeigte.  ");
    for (const bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "deleting" : "saving");
        // In both passes B is record 2 of 2. The insertion below makes Früher record 1 and A
        // record 2, so going by the number alone would hit A.
        editor().openAt(2, 2);
        ASSERT_EQ(f().ereignis->text(), QStringLiteral("B"));
        storage::EventRecord other;
        other.Ereignis = QStringLiteral("Früher");
        other.Wann = QStringLiteral("01.01.2024");
        ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), kBook, other));
        // Taken after the insertion, so the comparison covers what the editor does and not what
        // the other program wrote.
        const QByteArray before = data.read(QStringLiteral("Haus.was"));
        if (deleting) {
            // The question still comes and is answered with "Ja"; the refusal follows it. That is
            // why the checks look at the last message.
            platform.answerMessage(ui::Button::Yes);
            editor().deleteRecord();
        } else {
            f().wo->setText(QStringLiteral("Hamburg"));
            editor().save();
        }
        EXPECT_EQ(data.read(QStringLiteral("Haus.was")), before);
        ASSERT_FALSE(platform.messages().isEmpty());
        EXPECT_EQ(platform.messages().last().type, ui::MessageType::Error);
        EXPECT_EQ(platform.messages().last().text,
                  (deleting ? QStringLiteral("  Der Datensatz wurde nicht gelöscht.  \n  ")
                            : QStringLiteral("  Der Datensatz wurde nicht geändert.  \n  ")) +
                      changed);
        EXPECT_NE(editor().windowTitle(), QStringLiteral("Datensatz erfolgreich geändert"));
        // Removes Früher, which is record 1 by its date. B is number 2 again for the second pass.
        ASSERT_TRUE(storage::ereignis_loeschen(data.folder(), kBook, 1));
        list().close();
    }
}

TEST_F(EditorTest, BeendenAndTheCloseBoxEmptyDifferentFields) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"), 3);
    editor().openAt(1, 1);
    QTest::mouseClick(editor().helpButton(), Qt::LeftButton);
    EXPECT_EQ(platform.helpTopics(), QList<int>{450});
    // The help gets the editor as its owner.
    EXPECT_EQ(platform.helpOwners(), QList<QWidget*>{&editor()}); // above the window that stays on top
    editor().close();                                             // the close box
    // The close box empties name, amount and event date but leaves category and place, here the
    // fixture's Haus and Kiel.
    EXPECT_EQ(f().ereignis->text(), QString());
    EXPECT_EQ(f().betrag->text(), QString());
    EXPECT_EQ(f().wann->text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(f().rubrik->text(), QStringLiteral("Haus"));
    EXPECT_EQ(f().wo->text(), QStringLiteral("Kiel"));
    // Leaving the editor also closes the help, whichever way is taken; the count rises to 2 after
    // the quit button.
    EXPECT_EQ(platform.helpCloses(), 1);
    EXPECT_EQ(host->closed, 1);

    editor().openAt(1, 1);
    // Record A has no reminder, so without a value set here the blank mask expected below would
    // prove nothing.
    f().termin->setText(QStringLiteral("09.05.2024"));
    QTest::mouseClick(editor().quitButton(), Qt::LeftButton);
    // Unlike the close box, the quit button empties category and place as well.
    for (const QString& t : {f().rubrik->text(), f().ereignis->text(), f().wo->text(), f().betrag->text()}) {
        EXPECT_EQ(t, QString());
    }
    EXPECT_EQ(f().wann->text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(f().termin->text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(platform.helpCloses(), 2);
    EXPECT_EQ(host->closed, 2);
    EXPECT_EQ(records().size(), 1);
}

TEST_F(EditorTest, OpensWithTheFocusInRubrikAndEscapeLeavesAsTheCloseBox) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024")); // no amount
    editor().openAt(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    editor().deleteButton()->setFocus(Qt::MouseFocusReason); // as a click there left it
    editor().close();
    editor().openAt(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    EXPECT_EQ(focused(), f().rubrik) << "not on the button used the last time";
    // The key is sent to the description, a multi-line field, to show that Escape reaches the
    // window even from there.
    QTest::keyClick(f().beschreibung, Qt::Key_Escape);
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(f().ereignis->text(), QString()) << "as the close box empties it";
    EXPECT_EQ(f().rubrik->text(), QStringLiteral("Haus"));
    // One close from the call above and one from Escape.
    EXPECT_EQ(host->closed, 2);
    EXPECT_EQ(records().size(), 1);
}

TEST_F(EditorTest, ReminderDateTakesTheArrowKeysButNoKeypadStepping) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    editor().openAt(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    // Focus is set on the inner line edit, which handles the keys; the date widget around it is
    // not where typing arrives.
    f().termin->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f().termin->lineEdit(), Qt::Key_Up);
    // A has no amount, so the test leaves open which of the two radio buttons takes the focus.
    EXPECT_TRUE(focused() == f().ausgaben || focused() == f().einnahmen); // the radio buttons before it
    f().wann->lineEdit()->setFocus(Qt::TabFocusReason);
    // The modifier marks the minus of the number pad. In this field it must change nothing,
    // neither the day nor the text.
    QTest::keyClick(f().wann->lineEdit(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(f().wann->text(), QStringLiteral("01.05.2024"));
}

// One answer to the question about unsaved changes, with what the editor and the book must look
// like afterwards.
struct LeaveCase {
    const char* name;
    ui::Button answer;
    QString shownAfter;  // the event name shown afterwards ("" when the editor handed over)
    QString storedFirst; // the place of the book's first record afterwards
    // GoogleTest finds this function through the argument's type and prints the name in failure
    // output; without it the structure would be shown as raw bytes.
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter to the editor fixture. It is a suite of its own because GoogleTest does not
// allow TEST_F and TEST_P in one suite.
class EditorLeaveTest : public EditorTest, public ::testing::WithParamInterface<LeaveCase> {};

// A changed record asks before ">" leaves it: Ja saves as "Speichern >>" (and hands over to the
// list), Nein shows the next record, Abbrechen stays with the edits.
TEST_P(EditorLeaveTest, ChangedRecordAsksBeforeNavigating) {
    const LeaveCase c = GetParam();
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"));
    addEvent(QStringLiteral("B"), QStringLiteral("02.05.2024"));
    editor().openAt(1, 2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    // The place is changed and not the date, so A keeps number 1 after a save too and the first
    // record can be checked in the three cases.
    f().wo->setText(QStringLiteral("Hamburg"));
    platform.answerMessage(c.answer);
    QTest::mouseClick(editor().nextButton(), Qt::LeftButton);
    ASSERT_EQ(platform.messages().size(), 1);
    const ui::RecordedMessage& m = platform.messages().at(0);
    EXPECT_EQ(m.text, QStringLiteral("Änderungen an Datensatz 1 speichern?"));
    EXPECT_EQ(m.buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(m.defaultButton, ui::Button::Cancel);
    EXPECT_EQ(records().at(0).Wo, c.storedFirst);
    // An empty name stands for "Ja": the save led to the list, so there is no form left to look
    // at.
    if (c.shownAfter.isEmpty()) {
        EXPECT_FALSE(editor().isVisible());
        EXPECT_TRUE(list().isVisible());
    } else {
        EXPECT_TRUE(editor().isVisible());
        EXPECT_EQ(f().ereignis->text(), c.shownAfter);
        // Still on A, the form must show the unsaved Hamburg; moved on to B, it must show B's own
        // Kiel and nothing carried over.
        EXPECT_EQ(f().wo->text(),
                  c.shownAfter == QStringLiteral("A") ? QStringLiteral("Hamburg") : QStringLiteral("Kiel"));
    }
}

// "Ja" is the one answer that changes the book, and "Abbrechen" the one that keeps A on show.
// There is no name generator, so the tests are numbered 0 to 2 in this order.
INSTANTIATE_TEST_SUITE_P(
    Answers, EditorLeaveTest,
    ::testing::Values(LeaveCase{"Ja", ui::Button::Yes, QString(), QStringLiteral("Hamburg")},
                      LeaveCase{"Nein", ui::Button::No, QStringLiteral("B"), QStringLiteral("Kiel")},
                      LeaveCase{"Abbrechen", ui::Button::Cancel, QStringLiteral("A"),
                                QStringLiteral("Kiel")}));

// What differs only in its text, not in the record, and the line break of passing through the
// description, are no changes: navigating asks nothing.
TEST_F(EditorTest, NavigatingWithoutRealChangesAsksNothing) {
    addEvent(QStringLiteral("A"), QStringLiteral("01.05.2024"), 5, 0, QStringLiteral("Haus"),
             QStringLiteral("Zeile"));
    addEvent(QStringLiteral("B"), QStringLiteral("02.05.2024"));
    editor().openAt(1, 2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    // The window must be active before this: in an inactive one Qt just notes the focus widget and
    // sends no focus event, and the description would not be passed through.
    f().beschreibung->setFocus(Qt::TabFocusReason);
    // The same amount in another form, since the editor pads what it shows with blanks. The
    // comparison has to go by value, or this would count as a change.
    f().betrag->setText(QStringLiteral("5,00"));
    EXPECT_FALSE(editor().hasUnsavedChanges());
    QTest::mouseClick(editor().nextButton(), Qt::LeftButton);
    EXPECT_EQ(f().ereignis->text(), QStringLiteral("B"));
    QTest::mouseClick(editor().previousButton(), Qt::LeftButton);
    // Back at A, the description is the stored text without an added line break.
    EXPECT_EQ(f().beschreibung->toPlainText(), QStringLiteral("Zeile"));
    f().vorlauf->setValue(3);
    EXPECT_TRUE(editor().hasUnsavedChanges());
    // Setting the value back removes the change: the form is compared with the record, and a field
    // does not count as changed just because it was touched.
    f().vorlauf->setValue(0);
    EXPECT_FALSE(editor().hasUnsavedChanges());
    EXPECT_TRUE(platform.messages().isEmpty());
}

} // namespace
