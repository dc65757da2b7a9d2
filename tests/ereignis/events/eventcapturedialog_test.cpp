/*
 * Drives the capture dialog by keys, clicks and direct calls and checks what reaches the book, the
 * caption and the message list. Each test opens the dialog through open(), after putting any
 * events it needs into the book, and then works on the form through f(). Results are read back
 * from the stored records, from the messages the platform has recorded and from the host's
 * counters of openings, closings and rereads. Today is 3 May 2024 throughout, which the preset
 * date and the date keys depend on. A successful save empties the date, so a test that saves again
 * has to set it first.
 */
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventform.h"
#include "events_fixture.h"
#include "ui/widgets/currencyedit.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/limitededit.h"
#include "ui/widgets/spinedit.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

// Holds the dialog under test. It is null until open() has run, so f() must not be called before
// that.
class CaptureTest : public EventsFixture {
protected:
    // Builds a new dialog and waits until its window is active, because focus checks and typing
    // into the focused field need an active window. A failing ASSERT here ends just this helper,
    // not the test that called it.
    void open() {
        dialog = std::make_unique<ereignis::EventCaptureDialog>(*host, pickLists);
        dialog->openFor();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    ereignis::EventForm& f() { return dialog->form(); }
    // Types text into the focused field and presses Enter.
    void typeEnter(const QString& text) {
        // Checked for null first, since the key functions of QTest need a widget. The helper sends
        // plain key clicks and looks up the focus again for Enter.
        QWidget* w = focused();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, text);
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    // As a member of the derived class it is destroyed before the members of EventsFixture, so the
    // dialog goes before what the base class holds.
    std::unique_ptr<ereignis::EventCaptureDialog> dialog;
};

TEST_F(CaptureTest, OpensWithItsPresetsBelowTheCentre) {
    open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ereignisse erfassen für Anna Berg"));
    EXPECT_EQ(f().waehrung->text(), QStringLiteral("€"));
    EXPECT_EQ(f().wann->text(), QStringLiteral("03.05.2024"));
    EXPECT_TRUE(f().ausgaben->isChecked());
    EXPECT_EQ(f().picks->title(), QStringLiteral("Rubrik"));
    // The pick list on show matches the field with the focus, here the category, and the group
    // title names it.
    EXPECT_EQ(f().picks->shownList(), ereignis::PickKind::Rubrik);
    EXPECT_TRUE(f().enlarge->isVisible());
    EXPECT_FALSE(f().back->isVisible());
    EXPECT_EQ(focused(), f().rubrik);
    EXPECT_TRUE(dialog->isModal());
    // Centred on the full 1280 by 1024 and then moved down by 50. A dialog of 600 by 500 would
    // stand at x = 340 and y = 262 + 50 = 312.
    EXPECT_EQ(dialog->pos(), QPoint((1280 - dialog->width()) / 2, (1024 - dialog->height()) / 2 + 50));
    EXPECT_EQ(host->opened, 1);
    // An overlong name is cut so that the caption ends at 85 characters: 29 for the text up to and
    // including "Anna ", then 56 of the 100 letters.
    const QString longName(100, QChar('x'));
    EXPECT_EQ(ereignis::EventCaptureDialog::titleFor(QStringLiteral("Anna"), longName),
              QStringLiteral("Ereignisse erfassen für Anna ") + QString(56, QChar('x')));
}

TEST_F(CaptureTest, KeyboardEntryTwiceWithOnlyANewDate) {
    open();
    typeEnter(QStringLiteral("Haus"));
    EXPECT_EQ(focused(), f().ereignis);
    typeEnter(QStringLiteral("Dach"));
    typeEnter(QStringLiteral("Kiel"));
    EXPECT_EQ(focused(), f().wann->lineEdit());
    QTest::keyClick(focused(), Qt::Key_Return); // today stays
    EXPECT_EQ(focused(), f().betrag);
    // The amount is rewritten in its full form, so "1 250,5" shows as "1.250,50" after the save.
    typeEnter(QStringLiteral("1 250,5"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Datensatz erfolgreich gespeichert"));
    // Of the fields checked here just the date is emptied; category and amount stay, which is what
    // makes a series of similar events quick to enter.
    EXPECT_EQ(f().wann->text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(f().rubrik->text(), QStringLiteral("Haus"));
    EXPECT_EQ(f().betrag->text(), QStringLiteral("1.250,50"));

    // A new date is all the second record needs. Enter is not used again; the save button is
    // clicked straight from the date field.
    f().wann->lineEdit()->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f().wann->lineEdit(), QStringLiteral("01052024"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    const QList<storage::EventRecord> recs = records();
    ASSERT_EQ(recs.size(), 2);
    // The second one has the earlier date and so comes first.
    EXPECT_EQ(recs.at(0).Wann, QStringLiteral("01.05.2024"));
    EXPECT_EQ(recs.at(1).Wann, QStringLiteral("03.05.2024"));
    for (const storage::EventRecord& r : recs) {
        EXPECT_EQ(r.Rubrik, QStringLiteral("Haus"));
        EXPECT_EQ(r.Ereignis, QStringLiteral("Dach"));
        EXPECT_EQ(r.Wo, QStringLiteral("Kiel"));
        EXPECT_DOUBLE_EQ(r.Ausgaben, 1250.5);
        EXPECT_DOUBLE_EQ(r.Einnahmen, 0.0);
        EXPECT_EQ(r.Termin, QStringLiteral("  .  .    "));
    }
    // The host is told to reread once for each of the two saves.
    EXPECT_EQ(host->rereads, 2);
    EXPECT_TRUE(platform.messages().isEmpty());
}

TEST_F(CaptureTest, EqualDatesKeepTheirSavingOrder) {
    // The later date is in the book first, so each new event has to be inserted before it and yet
    // behind those of its own day.
    addEvent(QStringLiteral("Später"), QStringLiteral("10.05.2024"));
    open();
    for (const char* name : {"Erster", "Zweiter", "Dritter"}) {
        f().ereignis->setText(QString::fromUtf8(name));
        // Set in every round, because the save of the round before has emptied the date and a
        // blank one would be refused.
        f().wann->setText(QStringLiteral("03.05.2024"));
        dialog->save();
    }
    EXPECT_EQ(names(), (QStringList{"Erster", "Zweiter", "Dritter", "Später"}));
}

TEST_F(CaptureTest, ExpenseIsCheckedAtEveryOpeningAndAnEmptyAmountIsZero) {
    open();
    // click() picks the button without moving the focus, which is why the category still has it
    // below.
    f().einnahmen->click();
    EXPECT_TRUE(f().einnahmen->isChecked());
    EXPECT_EQ(focused(), f().rubrik);
    // The amount takes the colour of its kind, black for an income and red for an expense, while
    // the expense button keeps its red label even when it is not chosen.
    EXPECT_EQ(f().betrag->palette().color(QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(f().ausgaben->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    dialog->quit();
    EXPECT_EQ(host->closed, 1);
    // The same dialog object is opened again, so the expense button has to be set back by
    // openFor() itself and not by a constructor.
    dialog->openFor();
    EXPECT_TRUE(f().ausgaben->isChecked());
    EXPECT_EQ(f().betrag->palette().color(QPalette::Text), QColor(255, 0, 0));
    f().ereignis->setText(QStringLiteral("Ohne Betrag"));
    // A cleared amount is no error: the event is stored with zero as both expense and income.
    f().betrag->clear();
    dialog->save();
    ASSERT_EQ(records().size(), 1);
    EXPECT_DOUBLE_EQ(records().at(0).Ausgaben, 0.0);
    EXPECT_DOUBLE_EQ(records().at(0).Einnahmen, 0.0);
}

TEST_F(CaptureTest, KeepsAmountReminderLeadDaysAndDescriptionFromTheLastClosing) {
    open();
    f().betrag->setText(QStringLiteral("7,00"));
    f().termin->setText(QStringLiteral("09.05.2024"));
    f().vorlauf->setValue(4);
    f().beschreibung->setPlainText(QStringLiteral("Notiz"));
    // The category is filled as the counterpart: it is empty at the next opening, while amount,
    // reminder, lead days and description survive although nothing was saved.
    f().rubrik->setText(QStringLiteral("Weg"));
    QTest::mouseClick(dialog->quitButton(), Qt::LeftButton);
    dialog->openFor();
    EXPECT_EQ(f().betrag->text(), QStringLiteral("7,00"));
    EXPECT_EQ(f().termin->text(), QStringLiteral("09.05.2024"));
    EXPECT_EQ(f().vorlauf->value(), 4);
    EXPECT_EQ(f().beschreibung->toPlainText(), QStringLiteral("Notiz"));
    EXPECT_EQ(f().rubrik->text(), QString());
}

TEST_F(CaptureTest, MissingRequiredFieldsWriteNothing) {
    open();
    f().rubrik->setText(QStringLiteral("Haus"));
    dialog->save(); // no event name
    f().ereignis->setText(QStringLiteral("Dach"));
    // The event name is now present, so the second refusal comes from the blank date alone.
    f().wann->clear();
    dialog->save(); // blank date
    // The list constructor with a count gives the same text twice, one for each refused save.
    EXPECT_EQ(
        messageTexts(),
        QStringList(
            2, QStringLiteral("           Zum abspeichern der Daten müssen wenigstens die Felder          \n"
                              ">Ereignis< und >Wann fand das Ereignis statt?> einen Wert aufweisen.      ")));
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Information);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Daten eingeben"));
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")).size(), 0);
    // A refused save leaves the input in place, so that just the missing field has to be added.
    EXPECT_EQ(f().rubrik->text(), QStringLiteral("Haus"));
    // The host is asked to reread after a refused save as well, so this counter counts attempts
    // and not stored records.
    EXPECT_EQ(host->rereads, 2);
}

TEST_F(CaptureTest, AnAmountThatIsNoNumberNamesTheFieldAndWritesNothing) {
    open();
    f().ereignis->setText(QStringLiteral("Dach"));
    // The first save has to succeed, so that its success caption is there to be replaced by the
    // refused one.
    f().betrag->setText(QStringLiteral("12,50"));
    dialog->save();
    ASSERT_EQ(dialog->windowTitle(), QStringLiteral("Datensatz erfolgreich gespeichert"));
    // The date must be filled again; otherwise the save would be refused for the blank date and
    // never show the message about the amount.
    f().wann->setText(QStringLiteral("04.05.2024"));
    f().betrag->setText(QStringLiteral("1,2,3"));
    dialog->save();
    ASSERT_EQ(platform.messages().size(), 1);
    // The backslash in "?\?<" keeps the compiler from reading the two question marks and the
    // bracket as the trigraph for an opening brace. The text itself is unchanged by it.
    EXPECT_EQ(platform.messages().at(0).text,
              QStringLiteral("  Der Betrag im Feld >Kosten für das Ereignis ?\?< ist keine gültige Zahl.  \n"
                             "  Bitte geben Sie den Betrag zum Beispiel als 1.234,50 ein.  \n"
                             "  Der Datensatz wurde nicht gespeichert.  "));
    // The caption of the save before does not stay as if this one had succeeded.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Daten eingeben"));
    EXPECT_EQ(names(), QStringList{"Dach"});
}

TEST_F(CaptureTest, ADayThatDoesNotExistIsRefusedWithTheFocusOnItsField) {
    open();
    f().ereignis->setText(QStringLiteral("Dach"));
    // A complete date with a day that February does not have: this is a warning that names the
    // date, unlike the information about missing fields.
    f().wann->setText(QStringLiteral("31.02.2026"));
    dialog->save();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Warning);
    EXPECT_EQ(
        platform.messages().at(0).text,
        QStringLiteral("\n  Das Datum 31.02.2026 gibt es nicht.  \n  Bitte korrigieren Sie das Datum.  \n"));
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")).size(), 0);
    // The focus goes to the field that has to be corrected, and the dialog stays open for it.
    EXPECT_EQ(focused(), f().wann->lineEdit());
    EXPECT_TRUE(dialog->isVisible());

    // 2026 is no leap year, so the 28th is the last valid day. With the event date in order, the
    // check gets as far as the reminder, and the focus goes there this time.
    f().wann->setText(QStringLiteral("28.02.2026"));
    f().termin->setText(QStringLiteral("30.02.2026"));
    dialog->save();
    ASSERT_EQ(platform.messages().size(), 2);
    EXPECT_EQ(
        platform.messages().at(1).text,
        QStringLiteral("\n  Das Datum 30.02.2026 gibt es nicht.  \n  Bitte korrigieren Sie das Datum.  \n"));
    EXPECT_EQ(focused(), f().termin->lineEdit());
    EXPECT_EQ(data.read(QStringLiteral("Haus.was")).size(), 0);
}

TEST_F(CaptureTest, AFailedWriteShowsAnErrorInsteadOfTheSuccessCaption) {
    open();
    QFile::remove(data.filePath(QStringLiteral("Haus.was")));
    // A folder under the name of the book makes writing fail on any system and for any user, which
    // taking away write permission would not guarantee.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("Haus.was"))); // the book cannot be written
    f().ereignis->setText(QStringLiteral("Dach"));
    dialog->save();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Error);
    EXPECT_TRUE(platform.messages().at(0).text.startsWith(
        QStringLiteral("  Der Datensatz wurde nicht gespeichert.  \n")));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Datensatz nicht gespeichert"));
    // A successful save would have emptied the date; after a failed one it has to stay.
    EXPECT_EQ(f().wann->text(), QStringLiteral("03.05.2024")); // kept for another try
}

TEST_F(CaptureTest, TypingLimitsOfTheThreeTextFields) {
    open();
    // The 21st letter is refused with a message and 20 remain. Backspace leaves 19, so the "z"
    // fits again and raises no message, which the list of exactly three messages below confirms.
    QTest::keyClicks(f().rubrik, QString(21, QChar('r')));
    QTest::keyClick(f().rubrik, Qt::Key_Backspace);
    QTest::keyClick(f().rubrik, Qt::Key_Z);
    EXPECT_EQ(f().rubrik->text(), QString(19, QChar('r')) + QChar('z'));
    // These two fields take 30 characters, so the 31st raises the message in each.
    QTest::keyClicks(f().ereignis, QString(31, QChar('e')));
    QTest::keyClicks(f().wo, QString(31, QChar('w')));
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("\n  Es sind nur 20 Zeichen möglich.  \n"),
                                           QStringLiteral("\n  Es sind nur 30 Zeichen möglich.  \n"),
                                           QStringLiteral("\n  Es sind nur 30 Zeichen möglich.  \n")}));
}

TEST_F(CaptureTest, KeypadMinusOnABlankEventDateGivesYesterday) {
    open();
    f().wann->clear();
    f().wann->lineEdit()->setFocus(Qt::TabFocusReason);
    // The keypad modifier marks the key as the one on the number pad. A blank date counts from
    // today: 3 May less one day is 2 May, and two steps forward from there give 4 May.
    QTest::keyClick(f().wann->lineEdit(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(f().wann->text(), QStringLiteral("02.05.2024"));
    QTest::keyClick(f().wann->lineEdit(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(f().wann->lineEdit(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(f().wann->text(), QStringLiteral("04.05.2024"));
}

TEST_F(CaptureTest, LongDescriptionIsStoredAsItsFirst10000Characters) {
    open();
    f().ereignis->setText(QStringLiteral("Lang"));
    // The surplus 2000 characters are cut off and the record is stored all the same.
    f().beschreibung->setPlainText(QString(12000, QChar('b')));
    dialog->save();
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().at(0).Beschreibung, QString(10000, QChar('b')));
    // A save empties the description, whereas closing the dialog without saving keeps it.
    EXPECT_EQ(f().beschreibung->toPlainText(), QString());
}

TEST_F(CaptureTest, DescriptionGetsALineBreakWhenEnteredAndEnterThenBreaksLines) {
    open();
    f().vorlauf->setFocus(Qt::TabFocusReason);
    // Entering the description by Enter puts a line break in front, which is why the stored text
    // begins with "\r\n" before the first word.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), f().beschreibung);
    QTest::keyClicks(f().beschreibung, QStringLiteral("Zeile"));
    // Inside the description Enter belongs to the text. Breaks are stored as "\r\n", whatever form
    // the edit field uses itself.
    QTest::keyClick(f().beschreibung, Qt::Key_Return);
    QTest::keyClicks(f().beschreibung, QStringLiteral("zwei"));
    f().ereignis->setText(QStringLiteral("Text"));
    dialog->save();
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().at(0).Beschreibung, QStringLiteral("\r\nZeile\r\nzwei"));
}

TEST_F(CaptureTest, PickListsFollowTheFieldsAndACaseVariantGetsNoEntry) {
    // Both events are added before open(), so the lists already offer them when the dialog
    // appears.
    addEvent(QStringLiteral("Dach"), QStringLiteral("01.05.2024"), 0, 0, QStringLiteral("Haus"));
    addEvent(QStringLiteral("Reifen"), QStringLiteral("02.05.2024"), 0, 0, QStringLiteral("Auto"));
    open();
    // Categories are sorted, "Auto" before "Haus" although "Haus" was added first.
    EXPECT_EQ(f().picks->entries(ereignis::PickKind::Rubrik), (QStringList{"Auto", "Haus"}));
    EXPECT_EQ(f().picks->entries(ereignis::PickKind::Ereignis), (QStringList{"Dach", "Reifen"}));
    QListView* rubriken = f().picks->view(ereignis::PickKind::Rubrik);
    // The click is aimed at the centre of row 1, which is "Haus" in the sorted list. visualRect()
    // gives viewport coordinates, so the click goes to the viewport and not to the view.
    QTest::mouseClick(rubriken->viewport(), Qt::LeftButton, {},
                      rubriken->visualRect(rubriken->model()->index(1, 0)).center());
    EXPECT_EQ(f().rubrik->text(), QStringLiteral("Haus"));
    // Picking an entry fills the field, moves the focus to the next one and switches to the list
    // that belongs there.
    EXPECT_EQ(focused(), f().ereignis);
    EXPECT_EQ(f().picks->title(), QStringLiteral("Ereignis"));
    QListView* ereignisse = f().picks->view(ereignis::PickKind::Ereignis);
    QTest::mouseClick(ereignisse->viewport(), Qt::LeftButton, {},
                      ereignisse->visualRect(ereignisse->model()->index(0, 0)).center());
    EXPECT_EQ(f().ereignis->text(), QStringLiteral("Dach"));
    EXPECT_EQ(f().picks->title(), QStringLiteral("Wo fand das Ereignis statt?"));
    QListView* orte = f().picks->view(ereignis::PickKind::Wo);
    QTest::mouseClick(orte->viewport(), Qt::LeftButton, {},
                      orte->visualRect(orte->model()->index(0, 0)).center());
    EXPECT_EQ(f().wo->text(), QStringLiteral("Kiel"));
    EXPECT_EQ(focused(), f().wann->lineEdit());
    // The date has no pick list of its own, so the list of places stays on show.
    EXPECT_EQ(f().picks->title(), QStringLiteral("Wo fand das Ereignis statt?"));

    // Differs from "Haus" in case alone and therefore adds no category, while the new event name
    // is appended at the end of its list.
    f().rubrik->setText(QStringLiteral("HAUS"));
    f().ereignis->setText(QStringLiteral("Neu"));
    dialog->save();
    EXPECT_EQ(f().picks->entries(ereignis::PickKind::Rubrik), (QStringList{"Auto", "Haus"}));
    EXPECT_EQ(f().picks->entries(ereignis::PickKind::Ereignis), (QStringList{"Dach", "Reifen", "Neu"}));
    f().rubrik->setText(QStringLiteral("Bank"));
    f().wann->setText(QStringLiteral("04.05.2024")); // the save emptied the date
    dialog->save();
    // A really new category is sorted in between the others and not appended.
    EXPECT_EQ(f().picks->entries(ereignis::PickKind::Rubrik), (QStringList{"Auto", "Bank", "Haus"}));
}

TEST_F(CaptureTest, ArrowsOnReleaseMoveAndSwitchTheList) {
    open();
    // keyClick() sends both press and release, so the move on release is covered. One click must
    // move exactly one field, and the pick list has to follow it.
    QTest::keyClick(f().rubrik, Qt::Key_Down);
    EXPECT_EQ(focused(), f().ereignis);
    EXPECT_EQ(f().picks->shownList(), ereignis::PickKind::Ereignis);
    QTest::keyClick(f().ereignis, Qt::Key_Down);
    EXPECT_EQ(focused(), f().wo);
    EXPECT_EQ(f().picks->shownList(), ereignis::PickKind::Wo);
    QTest::keyClick(f().wo, Qt::Key_Up);
    EXPECT_EQ(focused(), f().ereignis);
    EXPECT_EQ(f().picks->shownList(), ereignis::PickKind::Ereignis);
    QTest::keyClick(f().ereignis, Qt::Key_Up);
    EXPECT_EQ(focused(), f().rubrik);
    EXPECT_EQ(f().picks->shownList(), ereignis::PickKind::Rubrik);
    // Going up from the date returns to the place and its list, so the arrows also connect the
    // date edit with the plain text fields.
    f().wann->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f().wann->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(focused(), f().wo);
    EXPECT_EQ(f().picks->shownList(), ereignis::PickKind::Wo);
}

TEST_F(CaptureTest, EscapeLeavesAsBeendenAndKeepsWhatTheNextOpeningKeeps) {
    open();
    f().betrag->setText(QStringLiteral("12,50"));
    // Escape is tried in the description first, since a multi-line field handles keys of its own,
    // and in the category after the next opening.
    f().beschreibung->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f().beschreibung, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host->closed, 1);
    // Leaving by Escape stores nothing, yet the amount is there again at the next opening, just as
    // after the quit button.
    EXPECT_TRUE(records().isEmpty());
    dialog->openFor();
    EXPECT_EQ(f().betrag->text(), QStringLiteral("12,50"));
    QTest::keyClick(f().rubrik, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host->closed, 2);
}

TEST_F(CaptureTest, EnlargeBackHelpAndTheCloseBox) {
    open();
    QTest::mouseClick(f().enlarge, Qt::LeftButton);
    // Enlarging hides the group of basic fields and swaps the two buttons, so one of them is
    // visible at a time; going back restores both.
    EXPECT_FALSE(f().stammGroup->isVisible());
    EXPECT_TRUE(f().back->isVisible());
    EXPECT_FALSE(f().enlarge->isVisible());
    QTest::mouseClick(f().back, Qt::LeftButton);
    EXPECT_TRUE(f().stammGroup->isVisible());
    EXPECT_TRUE(f().enlarge->isVisible());
    QTest::mouseClick(dialog->helpButton(), Qt::LeftButton);
    EXPECT_EQ(platform.helpTopics(), QList<int>{200});
    EXPECT_EQ(platform.helpOwners(), QList<QWidget*>{dialog.get()}); // above the modal dialog
    // Closing the window must tell the host exactly once, as the quit button does.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(host->closed, 1);
}

// Short dates typed into both date edits are stored as their days; a day that does not exist is
// the only one refused.
TEST_F(CaptureTest, ShortDatesTypedAreStoredAsTheirDays) {
    open();
    f().ereignis->setText(QStringLiteral("Fahrt"));
    f().wann->clear();
    f().wann->lineEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f().wann->lineEdit(), QStringLiteral("1.2.27"));
    // Leaving the field completes the date: "1.2.27" is shown as 01.02.2027, with zeros and the
    // century filled in.
    f().termin->lineEdit()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f().wann->lineEdit()->displayText(), QStringLiteral("01.02.2027"));
    // Without a year the current one is taken, so "3.4." is stored as 03.04.2024.
    QTest::keyClicks(f().termin->lineEdit(), QStringLiteral("3.4."));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().at(0).Wann, QStringLiteral("01.02.2027"));
    EXPECT_EQ(records().at(0).Termin, QStringLiteral("03.04.2024"));
    EXPECT_TRUE(platform.messages().isEmpty());

    f().wann->lineEdit()->setFocus(Qt::TabFocusReason);
    // The first save has emptied the date, so this starts from a blank field. The message shows
    // the text as it stands in the field, with the blank of the unfilled month place: "30.2 .27".
    QTest::keyClicks(f().wann->lineEdit(), QStringLiteral("30.2.27"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "\n  Das Datum 30.2 .27 gibt es nicht.  \n  Bitte korrigieren Sie das Datum.  \n")});
    // The refused date has added nothing; the book still holds the first record alone.
    EXPECT_EQ(records().size(), 1);
}

} // namespace
