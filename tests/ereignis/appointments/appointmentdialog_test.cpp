/*
 * Drives the appointment dialog with simulated keys and clicks and checks the outcome in the
 * widgets, in the messages the scripted platform records and in the bytes of Termin.trm. The first
 * page stores new appointments and stays open, while the second shows one stored appointment by
 * its number, counted from 1, and closes after a successful change or delete. Both pages share one
 * save button, so the page in front decides what a click on it does. Tests also write to the file
 * behind the dialog, and have to record the new state in knownFiles when the dialog is to accept
 * it as known. Answers to questions are queued on the platform before the click that raises the
 * question. A last group exports the appointments to a calendar file before and after edits and
 * compares the identities of the events.
 */
#include "appointments_fixture.h"
#include "calendar/calendar_support.h"
#include "calendar/calendarexport.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/spinedit.h"
#include "ui/widgets/timeedit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

using namespace chronik;
using namespace chronik::appointmentstest;
using Fields = ereignis::AppointmentDialog::Fields;

namespace {

// Adds the steps that several tests repeat. The helpers act on the fixture's dialog in its present
// state, so a test has to open it first, and for enter() the first page has to be in front.
class AppointmentDialogTest : public AppointmentsFixture {
protected:
    // Types one appointment into the first page and presses "Speichern >>".
    void enter(const QString& fuerWen, const QString& datumDigits, const QString& zeitDigits = QString()) {
        // The date goes in as bare digits: "05032025" ends up as 05.03.2025 because the field
        // supplies the dots. Nothing clears the date or time beforehand, so the helper relies on
        // both being empty, as they are after opening or after a successful store.
        const Fields& f = dialog().entryFields();
        typeText(f.fuerWen, fuerWen);
        f.datum->lineEdit()->setFocus();
        QTest::keyClicks(f.datum->lineEdit(), datumDigits);
        // Without digits the time field is not touched at all, so the record gets the blank time "
        // :  ".
        if (!zeitDigits.isEmpty()) {
            f.uhrzeit->setFocus();
            QTest::keyClicks(f.uhrzeit, zeitDigits);
        }
        QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    }
    // A click on a page's tab, as the user does it.
    void clickTab(int index) {
        // tabRect() is given in the tab bar's own coordinates, so the click must be sent to the
        // bar and not to the tab widget around it.
        QTabBar* bar = dialog().pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    QStringList navigation() {
        // Puts the label and the four buttons into one list, in the order first, previous, next,
        // last, with "-" for a disabled button. On the first of three appointments that gives
        // "Datensatz 1 von 3", "-", "-", ">", ">>", so a single comparison covers the position,
        // the captions and what is enabled.
        const ereignis::AppointmentDialog& d = dialog();
        QStringList enabled;
        for (QPushButton* b : {d.firstButton(), d.previousButton(), d.nextButton(), d.lastButton()}) {
            enabled.append(b->isEnabled() ? b->text() : QStringLiteral("-"));
        }
        return QStringList{d.navigationLabel()->text()} + enabled;
    }
};

TEST_F(AppointmentDialogTest, EntryCreatesTheFileStoresInDateOrderAndKeepsHinweisAndTheCheckBox) {
    dialog().openForEntry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    // An empty QByteArray equals a null one, so the read below proves only that there are no
    // bytes. This check proves that opening the dialog has created the file.
    EXPECT_TRUE(data.exists(QStringLiteral("Termin.trm")));
    EXPECT_EQ(data.read(QStringLiteral("Termin.trm")), QByteArray());
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Termin erfassen"));
    EXPECT_EQ(dialog().pages()->currentIndex(), 0);
    EXPECT_TRUE(dialog().isModal());
    EXPECT_EQ(host->opened, 1);
    const Fields& f = dialog().entryFields();
    EXPECT_EQ(focused(), f.hinweis);
    // Centred, 50 pixels below the centre of the screen.
    EXPECT_EQ(dialog().pos(), QPoint((1280 - dialog().width()) / 2, (1024 - dialog().height()) / 2 + 50));

    // Every field gets a value other than its blank state, so that the checks after the store can
    // tell kept fields from emptied ones. Hinweis and the check box are kept for the next
    // appointment; the rest go back to blank or 0.
    QTest::keyClicks(f.hinweis, QStringLiteral("Praxis Nord"));
    QTest::keyClicks(f.termin, QStringLiteral("Zahnarzt"));
    f.jedesJahr->setChecked(true);
    f.vorlauf->setValue(4);
    enter(QStringLiteral("erster"), QStringLiteral("05032025"), QStringLiteral("1430"));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Daten erfolgreich gespeichert."));
    EXPECT_EQ(f.hinweis->text(), QStringLiteral("Praxis Nord"));
    EXPECT_TRUE(f.jedesJahr->isChecked());
    EXPECT_EQ(f.fuerWen->text(), QString());
    EXPECT_EQ(f.termin->text(), QString());
    // An empty date is not an empty string but the mask with blanks, ten characters long. The
    // empty time likewise keeps its colon. Comparisons with QString() would fail for both.
    EXPECT_EQ(f.datum->text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(f.uhrzeit->timeText(), QStringLiteral("  :  "));
    EXPECT_EQ(f.vorlauf->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog().isVisible());

    // Termin.trm removed while the dialog is open: the next store says so and keeps what was typed,
    // the one after creates the file again.
    ASSERT_TRUE(QFile::remove(data.filePath(QStringLiteral("Termin.trm"))));
    // This store is refused, so the fields still hold "zweiter" and its date. That is why the
    // second click below needs no typing.
    enter(QStringLiteral("zweiter"), QStringLiteral("01032025"));
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Die Datei wurde außerhalb des Programms geändert."));
    EXPECT_FALSE(data.exists(QStringLiteral("Termin.trm")));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    // Only "zweiter" is there: "erster" went with the removed file, and the dialog does not bring
    // back what it stored earlier.
    ASSERT_EQ(storedNames(), (QStringList{"zweiter"}));
    // Restore the first one and add the third of the same date as the first.
    storage::AppointmentRecord first;
    first.FuerWen = QStringLiteral("erster");
    first.Datum = QStringLiteral("05.03.2025");
    ASSERT_TRUE(storage::termin_einfuegen(data.folder(), first));
    // Marks the direct insert as known. Without it the next store would be refused as a change
    // from outside, and the check for exactly one message at the end would fail.
    state->knownFiles.record(state->appointmentsFile());
    enter(QStringLiteral("dritter"), QStringLiteral("05032025"));
    // "zweiter" comes first by its date, 1 March. The other two share 5 March, where the later
    // insert goes behind the one already there.
    EXPECT_EQ(storedNames(), (QStringList{"zweiter", "erster", "dritter"}));

    // Hinweis and JedesJahr were typed only for the first appointment and reach this one because
    // the page kept them across the stores. Time, Termin and lead days are blank or 0 because they
    // were emptied and not filled again.
    const storage::AppointmentRecord third = stored().at(2);
    EXPECT_EQ(third.Hinweis, QStringLiteral("Praxis Nord"));
    EXPECT_EQ(third.Datum, QStringLiteral("05.03.2025"));
    EXPECT_EQ(third.Zeit, QStringLiteral("  :  "));
    EXPECT_EQ(third.Termin, QString());
    EXPECT_EQ(third.Vorlauf, 0);
    EXPECT_EQ(third.JedesJahr, 1);
    EXPECT_EQ(messageTexts(), QStringList({"Die Datei wurde außerhalb des Programms geändert."}));

    QTest::mouseClick(dialog().quitButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(host->closed, 1);
    // Three stores succeeded while the dialog was open, yet the host has been asked to refresh
    // just once by the time the dialog is closed.
    EXPECT_EQ(host->refreshes, 1);
    // The caption stays for the run.
    dialog().openForEntry();
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Daten erfolgreich gespeichert."));
}

TEST_F(AppointmentDialogTest, FieldsAreStoredAsTypedWithTheirLimitsAndWithoutAnyMessage) {
    dialog().openForEntry();
    const Fields& f = dialog().entryFields();
    // The text has 32 characters, two of them leading blanks. The field takes 30, so the final
    // "d!" is cut off. The length check also catches umlauts read in a wrong encoding, which would
    // shift the cut.
    const QString typed31 = QStringLiteral("  Ärztin Dr. Müller-Lüdenscheid!");
    ASSERT_EQ(typed31.size(), 32);
    typeText(f.hinweis, typed31);
    EXPECT_EQ(f.hinweis->text(), typed31.left(30));
    // One character more than the limit: the 31st x is dropped as it is typed, without a message.
    QTest::keyClicks(f.fuerWen, QString(31, QLatin1Char('x')));
    EXPECT_EQ(f.fuerWen->text(), QString(30, QLatin1Char('x')));
    f.vorlauf->setFocus();
    // Selects the present value so that the digits replace it and are not added to it.
    f.vorlauf->selectAll();
    QTest::keyClicks(f.vorlauf, QStringLiteral("2000"));
    // Checks only the upper bound: which of the typed digits the spin box accepts on the way to
    // 2000 is left open.
    EXPECT_LE(f.vorlauf->value(), 1000);
    f.vorlauf->setValue(1000);
    // At either end of the range a further step does nothing: 1000 does not wrap to 0, nor 0 to
    // 1000.
    QTest::keyClick(f.vorlauf, Qt::Key_Up);
    EXPECT_EQ(f.vorlauf->value(), 1000);
    f.vorlauf->setValue(0);
    QTest::keyClick(f.vorlauf, Qt::Key_Down);
    EXPECT_EQ(f.vorlauf->value(), 0);
    f.vorlauf->setValue(7);
    // Neither date nor time has been filled in. The appointment is accepted all the same and
    // stored with both masks blank.
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    ASSERT_EQ(stored().size(), 1);
    const storage::AppointmentRecord a = stored().at(0);
    EXPECT_EQ(a.Hinweis, typed31.left(30)) << "stored with its leading blanks";
    EXPECT_EQ(a.FuerWen, QString(30, QLatin1Char('x')));
    EXPECT_EQ(a.Datum, QStringLiteral("  .  .    "));
    EXPECT_EQ(a.Zeit, QStringLiteral("  :  "));
    EXPECT_EQ(a.Vorlauf, 7);
    EXPECT_EQ(a.JedesJahr, 0);
    EXPECT_TRUE(platform.messages().isEmpty());
}

TEST_F(AppointmentDialogTest, PagesLabelsAndHelp) {
    data.copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    platform.setHelpFile(data.filePath(QStringLiteral("Ereignis-Hilfe.html")));
    dialog().openForEntry();
    EXPECT_EQ(dialog().pages()->tabText(0), QStringLiteral("Termin erfassen"));
    EXPECT_EQ(dialog().pages()->tabText(1), QStringLiteral("Termin bearbeiten/löschen"));
    // The two pages differ by one blank before the question mark. The exact comparison keeps
    // someone from evening them out unnoticed.
    EXPECT_EQ(dialog().entryFields().jedesJahr->text(), QStringLiteral("Jedes Jahr erinnern ?"));
    EXPECT_EQ(dialog().editFields().jedesJahr->text(), QStringLiteral("Jedes Jahr erinnern?"));
    QStringList labels;
    // findChildren() searches the whole subtree of the page, so a label added anywhere on the
    // first page, even inside a nested widget, changes this list.
    for (QLabel* l : dialog().pages()->widget(0)->findChildren<QLabel*>()) {
        labels.append(l->text());
    }
    EXPECT_EQ(labels,
              (QStringList{"Hinweis", "Für wen", "Termin", "Datum", "Uhrzeit", "Terminvorlauf", "Tage"}));
    EXPECT_EQ(dialog().saveButton()->text(), QStringLiteral("Speichern >>"));
    EXPECT_EQ(dialog().quitButton()->text(), QStringLiteral("Beenden"));
    EXPECT_EQ(dialog().deleteButton()->text(), QStringLiteral("Datensatz löschen"));
    EXPECT_EQ(dialog().entryFields().datum->calendarTitle(), QStringLiteral("Wählen Sie ein Datum"));
    // The calendar is opened before its title label is looked at. The label is then checked for
    // null because the next line dereferences it.
    dialog().entryFields().datum->showCalendar();
    ASSERT_NE(dialog().entryFields().datum->calendarTitleLabel(), nullptr);
    EXPECT_EQ(dialog().entryFields().datum->calendarTitleLabel()->text(),
              QStringLiteral("Wählen Sie ein Datum"));
    // Hides the widget that holds the calendar again, so that it is not open during the clicks on
    // the help button and the tab.
    dialog().entryFields().datum->calendar()->parentWidget()->hide();

    QTest::mouseClick(dialog().helpButton(), Qt::LeftButton);
    clickTab(1);
    QTest::mouseClick(dialog().helpButton(), Qt::LeftButton);
    // One entry for each click: both pages ask for the same help topic, and the change of page in
    // between adds none.
    EXPECT_EQ(platform.helpTopics(), (QList<int>{300, 300}));
}

TEST_F(AppointmentDialogTest, ArrowsMoveThroughTheFieldsAndStepTheLeadDays) {
    dialog().openForEntry();
    // Waits for activation and not just for exposure, because keyboard focus is only dependable in
    // the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    const Fields& f = dialog().entryFields();
    ASSERT_EQ(focused(), f.hinweis);
    // The walk starts at Hinweis, so that field is not in the list. The date is represented by its
    // line edit, which is the widget that really gets the focus. The check box comes before the
    // time in this order.
    const QList<QWidget*> order{f.fuerWen, f.termin, f.datum->lineEdit(), f.jedesJahr, f.uhrzeit, f.vorlauf};
    for (QWidget* next : order) {
        QTest::keyClick(focused(), Qt::Key_Down);
        // A fatal check, since each key press goes to whatever has the focus: after one wrong
        // step, all later ones would start from the wrong field.
        ASSERT_EQ(focused(), next) << next->metaObject()->className() << " got "
                                   << (focused() ? focused()->metaObject()->className() : "none");
    }
    // The lead-days spin box is no arrow field: Up and Down step it.
    QTest::keyClick(focused(), Qt::Key_Up);
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), f.vorlauf);
    // The value starts at 0, two Ups make it 2, and the Down below takes it to 1. The focus
    // staying put shows that the keys reached the spin box and did not move through the fields.
    EXPECT_EQ(f.vorlauf->value(), 2);
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(f.vorlauf->value(), 1);
    f.uhrzeit->setFocus();
    // Up goes the same way backwards: from the time field it returns to the check box, not to the
    // date.
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), f.jedesJahr);
    // Enter moves on as well.
    f.hinweis->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), f.fuerWen);
}

TEST_F(AppointmentDialogTest, AClickIntoTheEmptyDateFillsTodayAndTheTimeButtonEmptiesTheTime) {
    dialog().openForEntry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    const Fields& f = dialog().entryFields();
    QTest::mouseClick(f.datum->lineEdit(), Qt::LeftButton);
    // Today is 3 May 2024 for the dialog under test, whatever the real date, so the filled-in text
    // can be compared exactly.
    EXPECT_EQ(f.datum->text(), QStringLiteral("03.05.2024"));
    f.datum->setText(QStringLiteral("24.12.2024"));
    QTest::mouseClick(f.datum->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(f.datum->text(), QStringLiteral("24.12.2024")) << "a filled date stays";

    f.uhrzeit->setTimeText(QStringLiteral("09:15"));
    QTest::mouseClick(f.uhrzeitLeeren, Qt::LeftButton);
    EXPECT_EQ(f.uhrzeit->timeText(), QStringLiteral("  :  "));

    // The second page's empty date stays empty on a click.
    add(QStringLiteral("Anna"), QStringLiteral("  .  .    "));
    // The stored appointment has a blank date, so the page shows a real record and still an empty
    // date field. That rules out the page being empty as the reason why the click fills nothing
    // in.
    clickTab(1);
    const Fields& e = dialog().editFields();
    e.uhrzeit->setTimeText(QStringLiteral("11:11"));
    QTest::mouseClick(e.uhrzeitLeeren, Qt::LeftButton);
    EXPECT_EQ(e.uhrzeit->timeText(), QStringLiteral("  :  "));
    QTest::mouseClick(e.datum->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(e.datum->text(), QStringLiteral("  .  .    "));
}

TEST_F(AppointmentDialogTest, TheSecondPagesTabShowsAppointmentOneAndTheNavigationFollowsTheRules) {
    // After the name and the date come time, lead days, Hinweis and Termin, as the field checks
    // below show.
    add(QStringLiteral("Anna"), QStringLiteral("01.03.2025"), QStringLiteral("08:30"), 2,
        QStringLiteral("Karte"), QStringLiteral("Zahnarzt"));
    dialog().openForEntry();
    clickTab(1);
    EXPECT_EQ(dialog().pages()->currentIndex(), 1);
    EXPECT_EQ(dialog().current(), 1);
    // One appointment: the rule of the last one wins.
    EXPECT_EQ(navigation(), (QStringList{"Datensatz 1 von 1", "<<", "<", "-", "-"}));
    const Fields& e = dialog().editFields();
    EXPECT_EQ(e.fuerWen->text(), QStringLiteral("Anna"));
    EXPECT_EQ(e.hinweis->text(), QStringLiteral("Karte"));
    EXPECT_EQ(e.termin->text(), QStringLiteral("Zahnarzt"));
    EXPECT_EQ(e.datum->text(), QStringLiteral("01.03.2025"));
    EXPECT_EQ(e.uhrzeit->timeText(), QStringLiteral("08:30"));
    EXPECT_EQ(e.vorlauf->value(), 2);
    EXPECT_TRUE(dialog().saveButton()->isEnabled());
    EXPECT_TRUE(dialog().deleteButton()->isEnabled());

    // Added behind the dialog: the tab reads the count from the file again.
    add(QStringLiteral("Bernd"), QStringLiteral("02.03.2025"));
    add(QStringLiteral("Clara"), QStringLiteral("03.03.2025"));
    // Goes to the first page and back, so that the click on the second tab is a real change of
    // page. That change makes the dialog count again, from one appointment to three.
    clickTab(0);
    clickTab(1);
    // With three appointments the first one follows the rule for the first: both backward buttons
    // are off. Coming back to the tab shows appointment 1.
    EXPECT_EQ(navigation(), (QStringList{"Datensatz 1 von 3", "-", "-", ">", ">>"}));
    // The clicks visit 2, 3, 2 and 1, so each of the four buttons is used once, and both the label
    // and the fields have to follow.
    QTest::mouseClick(dialog().nextButton(), Qt::LeftButton);
    EXPECT_EQ(navigation(), (QStringList{"Datensatz 2 von 3", "<<", "<", ">", ">>"}));
    EXPECT_EQ(e.fuerWen->text(), QStringLiteral("Bernd"));
    QTest::mouseClick(dialog().lastButton(), Qt::LeftButton);
    EXPECT_EQ(navigation(), (QStringList{"Datensatz 3 von 3", "<<", "<", "-", "-"}));
    EXPECT_EQ(e.fuerWen->text(), QStringLiteral("Clara"));
    QTest::mouseClick(dialog().previousButton(), Qt::LeftButton);
    EXPECT_EQ(e.fuerWen->text(), QStringLiteral("Bernd"));
    QTest::mouseClick(dialog().firstButton(), Qt::LeftButton);
    EXPECT_EQ(navigation(), (QStringList{"Datensatz 1 von 3", "-", "-", ">", ">>"}));
    EXPECT_EQ(e.fuerWen->text(), QStringLiteral("Anna"));
}

TEST_F(AppointmentDialogTest, TheSecondPageWithoutAppointmentsIsEmptyAndOffersNothing) {
    dialog().openForEntry();
    const Fields& e = dialog().editFields();
    // Puts leftovers into the hidden page. Without them its fields would be blank anyway and the
    // checks below would not show that changing to the page empties them.
    e.fuerWen->setText(QStringLiteral("alt"));
    e.jedesJahr->setChecked(true);
    clickTab(1);
    EXPECT_EQ(navigation(), (QStringList{"Datensatz 0 von 0", "-", "-", "-", "-"}));
    EXPECT_EQ(e.fuerWen->text(), QString());
    EXPECT_EQ(e.hinweis->text(), QString());
    EXPECT_EQ(e.datum->text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(e.uhrzeit->timeText(), QStringLiteral("  :  "));
    EXPECT_EQ(e.vorlauf->value(), 0);
    EXPECT_FALSE(e.jedesJahr->isChecked());
    EXPECT_FALSE(dialog().saveButton()->isEnabled());
    EXPECT_FALSE(dialog().deleteButton()->isEnabled());
    clickTab(0);
    // The save button belongs to both pages, so the state set for the empty second page has to be
    // undone on return, or nothing could be entered any more.
    EXPECT_TRUE(dialog().saveButton()->isEnabled());
    EXPECT_TRUE(platform.messages().isEmpty());
}

TEST_F(AppointmentDialogTest, ChangingAnAppointmentKeepsItsReservedBytesMovesItByDateAndCloses) {
    // Appointment 1 with bytes in its reserved blocks, as another program version may leave them.
    storage::AppointmentRecord a;
    a.FuerWen = QStringLiteral("Anna");
    a.Datum = QStringLiteral("01.03.2025");
    // Sets three different values at three places of the record's byte image, so that lost and
    // swapped blocks both show up later. They are written to raw directly, since no field of the
    // dialog displays them.
    a.raw[300] = '\x5A';
    a.raw[680] = '\x11';
    a.raw[740] = '\x7F';
    ASSERT_TRUE(storage::termin_einfuegen(data.folder(), a));
    add(QStringLiteral("Bernd"), QStringLiteral("02.03.2025"));
    add(QStringLiteral("Clara"), QStringLiteral("03.03.2025"));

    dialog().openForEditing(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    EXPECT_EQ(dialog().pages()->currentIndex(), 1);
    EXPECT_EQ(host->opened, 1);
    const Fields& e = dialog().editFields();
    ASSERT_EQ(e.fuerWen->text(), QStringLiteral("Anna"));
    // The new date moves Anna behind Bernd and Clara, from number 1 to number 3, so saving has to
    // move the record and not just overwrite it in place.
    e.datum->setText(QStringLiteral("31.12.2025"));
    e.termin->setText(QStringLiteral("Silvester"));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);

    // A successful change closes the dialog, unlike a store on the first page, which leaves it
    // open for the next entry.
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Daten erfolgreich gespeichert."));
    EXPECT_EQ(host->closed, 1);
    ASSERT_EQ(storedNames(), (QStringList{"Bernd", "Clara", "Anna"}));
    const QByteArray file = data.read(QStringLiteral("Termin.trm"));
    // Exactly three records: the old copy at the front is gone, and the move has not left a fourth
    // behind.
    ASSERT_EQ(file.size(), 3 * storage::AppointmentRecord::kSize);
    // The third record starts after two whole ones. From here on the offsets 300, 680 and 740
    // count from its own start, as they did in raw.
    const QByteArray moved = file.mid(2 * storage::AppointmentRecord::kSize);
    EXPECT_EQ(moved.at(300), '\x5A');
    EXPECT_EQ(moved.at(680), '\x11');
    EXPECT_EQ(moved.at(740), '\x7F');
    EXPECT_EQ(stored().at(2).Termin, QStringLiteral("Silvester"));
}

TEST_F(AppointmentDialogTest, DeletingAsksWithNoAsTheDefaultAndOnlyYesDeletes) {
    add(QStringLiteral("Anna"), QStringLiteral("01.03.2025"));
    add(QStringLiteral("Bernd"), QStringLiteral("02.03.2025"));
    // The whole file is kept for comparison, so that after a No even a rewrite with other bytes
    // would be noticed.
    const QByteArray before = data.read(QStringLiteral("Termin.trm"));
    dialog().openForEditing(2);
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled.
    platform.answerMessage(ui::Button::No);
    QTest::mouseClick(dialog().deleteButton(), Qt::LeftButton);
    ASSERT_EQ(platform.messages().size(), 1);
    const ui::RecordedMessage& q = platform.messages().at(0);
    EXPECT_EQ(q.type, ui::MessageType::Warning);
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(q.defaultButton, ui::Button::No);
    EXPECT_EQ(q.text, QStringLiteral("Wollen Sie diesen Datensatz wirklich löschen ??"));
    EXPECT_EQ(data.read(QStringLiteral("Termin.trm")), before);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Bernd"));
    EXPECT_EQ(host->closed, 0);

    platform.answerMessage(ui::Button::Yes);
    // The same click as before, now answered with Yes: after the No the dialog still showed
    // appointment 2, so Bernd is the one deleted and Anna remains.
    QTest::mouseClick(dialog().deleteButton(), Qt::LeftButton);
    EXPECT_EQ(storedNames(), (QStringList{"Anna"}));
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(host->closed, 1);
}

TEST_F(AppointmentDialogTest, AnAppointmentNoLongerThereIsSaidAndShowsTheEmptyPage) {
    add(QStringLiteral("Anna"), QStringLiteral("01.03.2025"));
    add(QStringLiteral("Bernd"), QStringLiteral("02.03.2025"));
    dialog().openForEditing(2);
    ASSERT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Bernd"));
    // Removes Bernd behind the dialog, so that number 2, valid a moment ago, is now beyond the end
    // of a file with one appointment.
    ASSERT_TRUE(storage::termin_loeschen(data.folder(), 2));
    dialog().openForEditing(2);
    EXPECT_EQ(messageTexts(), (QStringList{"  Dieser Termin ist nicht mehr vorhanden.  "}));
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QString());
    // 0 stands for no appointment shown. The label combines it with the real count, hence
    // "Datensatz 0 von 1".
    EXPECT_EQ(dialog().current(), 0);
    // With no position there is no neighbour to step to, so "<" and ">" are off. "<<" and ">>"
    // still lead to a definite appointment and stay on as the way back.
    EXPECT_EQ(navigation(), (QStringList{"Datensatz 0 von 1", "<<", "-", "-", ">>"}));
    EXPECT_FALSE(dialog().saveButton()->isEnabled());
    EXPECT_FALSE(dialog().deleteButton()->isEnabled());
    QTest::mouseClick(dialog().firstButton(), Qt::LeftButton);
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Anna"));
}

// A second program inserts an earlier appointment while appointment 2 is shown: number 2 is now
// another one, which neither deleting nor saving may touch.
TEST_F(AppointmentDialogTest, AFileChangedBehindTheDialogsBackIsNeitherDeletedFromNorOverwritten) {
    add(QStringLiteral("Anna"), QStringLiteral("01.03.2025"));
    add(QStringLiteral("Bernd"), QStringLiteral("02.03.2025"));
    for (const bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "deleting" : "saving");
        // Drops the messages of the round before. Otherwise the check that something was reported
        // could pass on an old one.
        platform.clearRecords();
        dialog().openForEditing(2);
        ASSERT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Bernd"));
        // The early date puts this one first: Anna becomes number 2 and Bernd number 3, while the
        // dialog still shows Bernd as number 2. Going by the number alone would hit Anna.
        add(QStringLiteral("Früher"), QStringLiteral("01.01.2025"));
        // add() takes the change as the program's own, as if the folder watch had missed it: the
        // record's bytes are the last guard.
        const QByteArray before = data.read(QStringLiteral("Termin.trm"));
        if (deleting) {
            // Yes is given on purpose, so that only the comparison of the record can stop the
            // delete, not the answer.
            platform.answerMessage(ui::Button::Yes);
            QTest::mouseClick(dialog().deleteButton(), Qt::LeftButton);
        } else {
            dialog().editFields().termin->setText(QStringLiteral("Zahnarzt"));
            QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
        }
        EXPECT_EQ(data.read(QStringLiteral("Termin.trm")), before);
        ASSERT_FALSE(platform.messages().isEmpty());
        // Looks at the last message because the delete round has its question before the error,
        // while saving reports the error only.
        EXPECT_EQ(platform.messages().last().type, ui::MessageType::Error);
        EXPECT_EQ(
            platform.messages().last().text,
            (deleting ? QStringLiteral("  Der Termin wurde nicht gelöscht.  ")
                      : QStringLiteral("  Der Termin wurde nicht geändert.  ")) +
                QStringLiteral("\n  Ein anderes Programm hat die Datei geändert; Datensatz 2 ist nicht mehr "
                               "der angezeigte.  "));
        EXPECT_TRUE(dialog().isVisible());
        // Takes the early appointment, number 1, out again so that Bernd is number 2 for the next
        // round. The dialog has stayed open after the refusal and is closed here for the same
        // reason.
        ASSERT_TRUE(storage::termin_loeschen(data.folder(), 1));
        dialog().close();
    }
}

TEST_F(AppointmentDialogTest, FailedWritesSayWhyKeepTheFieldsAndClaimNoSuccess) {
    add(QStringLiteral("Anna"), QStringLiteral("01.03.2025"));
    dialog().openForEditing(1);
    // Comes after opening, because the dialog first has to read Anna from a usable file.
    // Termin.trm is a directory from here on, as the last check shows, so it can no longer be
    // written as a file.
    blockTerminFile();
    // Changing: the error, the dialog stays with the fields.
    dialog().editFields().fuerWen->setText(QStringLiteral("Anne"));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Error);
    // Only the first line and the indent of the second are compared. The reason that follows is
    // left open, and the whole text is printed if the check fails.
    EXPECT_TRUE(
        platform.messages().at(0).text.startsWith(QStringLiteral("  Der Termin wurde nicht geändert.  \n  ")))
        << platform.messages().at(0).text.toStdString();
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Anne"));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Termin erfassen"));

    // Deleting.
    platform.answerMessage(ui::Button::Yes);
    QTest::mouseClick(dialog().deleteButton(), Qt::LeftButton);
    // The count includes the earlier error: the failed change is 0, the question 1 and the failed
    // delete 2.
    ASSERT_EQ(platform.messages().size(), 3);
    EXPECT_TRUE(
        platform.messages().at(2).text.startsWith(QStringLiteral("  Der Termin wurde nicht gelöscht.  ")));
    EXPECT_TRUE(dialog().isVisible());

    // Storing a new one.
    dialog().pages()->setCurrentIndex(0);
    // Starts the count afresh, so that the failed store has to produce exactly one message of its
    // own.
    platform.clearRecords();
    const Fields& f = dialog().entryFields();
    f.fuerWen->setText(QStringLiteral("Clara"));
    f.datum->setText(QStringLiteral("05.03.2025"));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Error);
    EXPECT_TRUE(platform.messages().at(0).text.startsWith(
        QStringLiteral("  Der Termin wurde nicht gespeichert.  \n  ")));
    EXPECT_EQ(f.fuerWen->text(), QStringLiteral("Clara"));
    EXPECT_EQ(f.datum->text(), QStringLiteral("05.03.2025"));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Termin erfassen"));
    // The directory is still in place: the failed writes have not removed or replaced it.
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("Termin.trm"))).isDir());
}

// Texts Termin.trm cannot hold are refused at "Speichern >>" on either page: the message names the
// characters and the field, the focus goes there, nothing is written and the dialog stays open.
TEST_F(AppointmentDialogTest, TextsTheFileCannotHoldAreRefusedOnBothPages) {
    dialog().openForEntry();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    const Fields& e = dialog().entryFields();
    // Hinweis gets a text the file can hold and Termin one with a character it cannot. The refusal
    // therefore has to name the right field and must not store the good half.
    typeText(e.hinweis, QStringLiteral("Zahnarzt"));
    typeText(e.termin, QStringLiteral("Kontrolle ✓"));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    EXPECT_EQ(data.read(QStringLiteral("Termin.trm")), QByteArray());
    EXPECT_EQ(focused(), e.termin);
    EXPECT_EQ(e.hinweis->text(), QStringLiteral("Zahnarzt"));
    // The same dialog accepts the appointment once the character is gone, so a refusal leaves
    // nothing behind that blocks the next attempt.
    e.termin->setText(QStringLiteral("Kontrolle"));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    ASSERT_EQ(stored().size(), 1);

    dialog().close();
    dialog().openForEditing(1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    const QByteArray before = data.read(QStringLiteral("Termin.trm"));
    const Fields& ed = dialog().editFields();
    // Only "ł" and "Ż" are refused; the other letters and the blank can be stored and must not
    // appear in the message.
    ed.fuerWen->setText(QStringLiteral("Paweł Żuk"));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    EXPECT_EQ(data.read(QStringLiteral("Termin.trm")), before);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(focused(), ed.fuerWen);
    // Both refusals in order: one character gives the singular wording, while several are listed
    // with blanks between them and take the plural.
    EXPECT_EQ(messageTexts(),
              (QStringList{
                  QStringLiteral("Das Zeichen „✓“ im Feld „Termin“ kann nicht gespeichert werden."),
                  QStringLiteral("Die Zeichen „ł Ż“ im Feld „Für wen“ können nicht gespeichert werden.")}));
}

} // namespace

namespace {

// The calendar file of the appointments as the program's export writes it, read back.
std::vector<chronik::test::ParsedEvent> exportAppointments(const chronik::test::TempDataFolder& data) {
    // Language and time are passed in as fixed values, with the time in UTC, so the file does not
    // depend on the settings or the clock of the machine that runs the tests.
    const chronik::calendar::CalendarExport r = chronik::calendar::buildCalendar(
        data.folder(), {true, QString()}, QLocale(QLocale::German, QLocale::Germany),
        QDateTime(QDate(2024, 5, 3), QTime(8, 0), Qt::UTC));
    const QString path = data.filePath(QStringLiteral("Termine.ics"));
    // Not an ASSERT, because GoogleTest's fatal checks return without a value and so do not
    // compile in a function that returns one. After a failed write the parsing below still runs.
    EXPECT_TRUE(chronik::calendar::writeCalendar(data.folder(), path, r));
    return chronik::test::parseEvents(data.read(QStringLiteral("Termine.ics")));
}

TEST_F(AppointmentDialogTest, ChangesAndDeletesKeepTheCalendarIdentities) {
    add(QStringLiteral("Anna"), QStringLiteral("01.03.2025"));
    add(QStringLiteral("Bernd"), QStringLiteral("02.03.2025"));
    add(QStringLiteral("Clara"), QStringLiteral("03.03.2025"));
    // The identities before any change: index 0 is Anna, 1 Bernd and 2 Clara, in date order. The
    // comparisons at the end refer to these positions.
    const std::vector<chronik::test::ParsedEvent> before = exportAppointments(data);
    ASSERT_EQ(before.size(), 3u);

    // Anna's appointment gets another day, time and text in the dialog.
    dialog().openForEditing(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    const Fields& e = dialog().editFields();
    ASSERT_EQ(e.fuerWen->text(), QStringLiteral("Anna"));
    e.datum->setText(QStringLiteral("31.12.2025"));
    e.termin->setText(QStringLiteral("Silvester"));
    e.uhrzeit->setTimeText(QStringLiteral("20:00"));
    QTest::mouseClick(dialog().saveButton(), Qt::LeftButton);
    // Anna has moved to the end, so number 1 is now Bernd. The delete below depends on this order
    // and would otherwise hit someone else.
    ASSERT_EQ(storedNames(), (QStringList{"Bernd", "Clara", "Anna"}));
    // Bernd's is deleted; a new one on his day must not take his identity.
    dialog().openForEditing(1);
    ASSERT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Bernd"));
    platform.answerMessage(ui::Button::Yes);
    QTest::mouseClick(dialog().deleteButton(), Qt::LeftButton);
    // Dora gets the very day Bernd had and so takes his place in the order. An identity derived
    // from day or position would come out the same as his.
    add(QStringLiteral("Dora"), QStringLiteral("02.03.2025"));

    const std::vector<chronik::test::ParsedEvent> after = exportAppointments(data);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].description, QStringLiteral("Für wen: Dora"));
    // Positions have shifted between the two exports: Dora at 0 must differ from Bernd's old 1,
    // Clara goes from 2 to 1, and Anna from 0 to 2 with her identity kept despite new day, time
    // and text.
    EXPECT_NE(after[0].uid, before[1].uid);
    EXPECT_EQ(after[1].description, QStringLiteral("Für wen: Clara"));
    EXPECT_EQ(after[1].uid, before[2].uid);
    EXPECT_EQ(after[2].summary, QStringLiteral("Silvester"));
    // Day and time joined as 31 December 2025, 20:00. Without a trailing Z this is no UTC time in
    // the iCalendar format, so the typed hour appears unchanged.
    EXPECT_EQ(after[2].dtstart, QStringLiteral("20251231T200000"));
    EXPECT_EQ(after[2].uid, before[0].uid);
}

TEST_F(AppointmentDialogTest, AShortDateTypedIsStoredAsItsDay) {
    dialog().openForEntry();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    // Day and month are padded and the two-digit year is completed: "5.3.25" becomes 05.03.2025.
    // "7.6." has no year and gets 2024, the year of the test's today, which puts Ben before Anna
    // although he is entered second.
    enter(QStringLiteral("Anna"), QStringLiteral("5.3.25"));
    enter(QStringLiteral("Ben"), QStringLiteral("7.6."));
    ASSERT_EQ(stored().size(), 2);
    EXPECT_EQ(stored().at(0).Datum, QStringLiteral("07.06.2024")); // in date order
    EXPECT_EQ(stored().at(1).Datum, QStringLiteral("05.03.2025"));
}

// Termin.trm ending in stray bytes (a torn earlier write): storing, changing or deleting sets them
// aside, says where once, and leaves whole records.
TEST_F(AppointmentDialogTest, AWriteThatSetsATornTailAsideSaysWhere) {
    // Five bytes repeated 20 times make the 100 bytes named in the notice. A record is longer than
    // 740 bytes, so this tail can never pass for a whole one.
    const QByteArray tail = QByteArray("halb ").repeated(20);
    // One way of writing to the file, with the names expected afterwards. The action gets dialog
    // and platform as arguments, so the table can be built without capturing anything from the
    // test.
    struct Case {
        const char* label;
        std::function<void(ereignis::AppointmentDialog&, ui::ScriptedPlatform&)> act;
        QStringList names;
        int questions; // messages before the notice
    };
    const Case cases[] = {
        {"store",
         [](ereignis::AppointmentDialog& d, ui::ScriptedPlatform&) {
             d.openForEntry();
             d.entryFields().fuerWen->setText(QStringLiteral("Clara"));
             d.entryFields().datum->setText(QStringLiteral("05.03.2025"));
             QTest::mouseClick(d.saveButton(), Qt::LeftButton);
         },
         {"Anna", "Bernd", "Clara"},
         0},
        {"change",
         [](ereignis::AppointmentDialog& d, ui::ScriptedPlatform&) {
             // Only the name changes and the date stays, so the appointment keeps its place at the
             // front.
             d.openForEditing(1);
             d.editFields().fuerWen->setText(QStringLiteral("Anne"));
             QTest::mouseClick(d.saveButton(), Qt::LeftButton);
         },
         {"Anne", "Bernd"},
         0},
        {"delete",
         [](ereignis::AppointmentDialog& d, ui::ScriptedPlatform& p) {
             d.openForEditing(1);
             p.answerMessage(ui::Button::Yes);
             QTest::mouseClick(d.deleteButton(), Qt::LeftButton);
         },
         {"Bernd"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(data.filePath(QStringLiteral("Termin.trm")));
        // Files set aside in the round before have to go as well, because each round expects to
        // find exactly one.
        for (const QString& e : QDir(data.path()).entryList({QStringLiteral("Termin.trm.rest-*")})) {
            QFile::remove(data.filePath(e));
        }
        platform.clearRecords();
        add(QStringLiteral("Anna"), QStringLiteral("01.03.2025"));
        add(QStringLiteral("Bernd"), QStringLiteral("02.03.2025"));
        {
            // The inner block closes the file when it ends, which writes out the buffered tail
            // before the dialog gets to read it.
            QFile f(data.filePath(QStringLiteral("Termin.trm")));
            ASSERT_TRUE(f.open(QIODevice::Append));
            ASSERT_EQ(f.write(tail), tail.size());
        }
        // Has to come after the tail is appended. Otherwise the bytes would count as a change from
        // outside, and the write would be refused before it reached the tail.
        state->knownFiles.record(state->appointmentsFile());

        c.act(dialog(), platform);
        const QStringList rests = QDir(data.path()).entryList({QStringLiteral("Termin.trm.rest-*")});
        ASSERT_EQ(rests.size(), 1);
        EXPECT_EQ(data.read(rests[0]), tail);
        // The notice comes last, so its index equals the number of questions: 0 for store and
        // change, 1 for delete, where the question whether to delete is message 0.
        ASSERT_EQ(platform.messages().size(), c.questions + 1);
        const ui::RecordedMessage& m = platform.messages().at(c.questions);
        EXPECT_EQ(m.type, ui::MessageType::Warning);
        EXPECT_EQ(m.text, QStringLiteral("Am Ende der Datei \u201E") +
                              data.filePath(QStringLiteral("Termin.trm")) +
                              QStringLiteral("\u201C stand ein unvollständiger Datensatz (100 Byte).\n"
                                             "Er wurde vor dem Schreiben in der Datei \u201E") +
                              data.filePath(rests[0]) + QStringLiteral("\u201C gesichert."));
        EXPECT_EQ(storedNames(), c.names);
        // No remainder means that the file consists of whole records again and the tail has not
        // ended up between or behind them.
        EXPECT_EQ(data.read(QStringLiteral("Termin.trm")).size() % storage::AppointmentRecord::kSize, 0);
        // Storing leaves the dialog open while the other two actions close it. Hiding it gives the
        // next round the same start in either case.
        dialog().hide();
    }
}

} // namespace
