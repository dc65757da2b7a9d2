// The category chooser, the search dialog and the totals windows on a real book, with the
// recording host in place of the main window.
#include "core/events/eventlist.h"
#include "core/storage/eventbook.h"
#include "ereignis/events/categorychooserdialog.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/picklistpanel.h"
#include "ereignis/events/searchdialog.h"
#include "ereignis/events/totalschartwidget.h"
#include "ereignis/events/totalscriteriadialog.h"
#include "ereignis/events/totalsresultwindow.h"
#include "events_fixture.h"
#include "ui/widgets/currencyedit.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/spinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

using namespace chronik;
using namespace chronik::eventstest;
using K = events::SearchKind;
using P = events::TotalsPeriod;

namespace {

// A click on a radio button's indicator (its middle may lie beside its text).
void clickRadio(QAbstractButton* b) {
    // Clicks 8 pixels in from the left edge at half height, which is where the indicator sits.
    // Check boxes go through here too, as the period boxes and "Alle Rubriken" of the totals
    // dialog do.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Saves a picture of the widget as <name>.png in the folder named by CHRONIK_EVENTS_SHOTS,
// creating the folder first. Without that variable it does nothing, so the tests calling it run
// the same either way; with it, a picture that can't be written fails the test.
void shot(QWidget& w, const QString& name) {
    const QByteArray env = qgetenv("CHRONIK_EVENTS_SHOTS");
    if (!env.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(env));
        EXPECT_TRUE(w.grab().save(QDir(QString::fromLocal8Bit(env)).filePath(name + QStringLiteral(".png"))));
    }
}

// Fixture shared by the tests below: it puts one EventWindows on top of the base fixture's host,
// so a test can open a window through it and then look at the host, the dialog state and the
// recorded platform calls. Each test gets its own instance and starts with a book that holds no
// events until it adds some.
class Finding : public EventsFixture {
protected:
    void SetUp() override {
        // The base part must run first, because the next line dereferences host.
        EventsFixture::SetUp();
        windows = std::make_unique<ereignis::EventWindows>(*host);
    }
    void TearDown() override {
        // Hides whatever a test left open, also after an ASSERT ended it halfway, before the base
        // fixture takes its part down. The windows themselves are still alive here; they go with
        // the fixture object, which is destroyed after TearDown.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            w->hide();
        }
        EventsFixture::TearDown();
    }
    // The first grid() gives the list window's grid widget, the second the cell data behind it. It
    // is a reference, so it shows the contents at the time of reading and not a snapshot.
    const grid::Grid& listGrid() { return windows->list().grid().grid(); }
    // Collects one column from top to bottom without the header rows. The texts are trimmed, so
    // padding doesn't matter to the comparison; a totals row counts as a row and gives an empty
    // string in the event column.
    QStringList column(const grid::Grid& g, int col) {
        QStringList out;
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
            // cell() takes the column first and the row second.
            out.append(g.cell(col, r).trimmed());
        }
        return out;
    }
    // The book most tests work on. The two numbers are expense, then income, so the net amounts
    // are Miete 100, Dach -40, TÜV -80, Reifen -300 and Notiz 0, together -320. The categories
    // differ on purpose in case ("Haus", "haus") and in a trailing blank ("Auto", "Auto "), and
    // Notiz has none. The expected lists and sums below depend on these values, so a change here
    // reaches nearly every test.
    void book() {
        addEvent(QStringLiteral("Miete"), QStringLiteral("01.02.2024"), 0, 100, QStringLiteral("Haus"));
        addEvent(QStringLiteral("Dach"), QStringLiteral("10.02.2024"), 40, 0, QStringLiteral("haus"));
        addEvent(QStringLiteral("TÜV"), QStringLiteral("03.03.2024"), 80, 0, QStringLiteral("Auto"));
        addEvent(QStringLiteral("Reifen"), QStringLiteral("05.06.2023"), 300, 0, QStringLiteral("Auto "));
        addEvent(QStringLiteral("Notiz"), QStringLiteral("06.06.2023"), 0, 0, QString());
    }
    std::unique_ptr<ereignis::EventWindows> windows;
};

// --- category chooser ------------------------------------------------------------------------

TEST_F(Finding, ChooserListsEachCategoryOnceAndHandsTheChosenOneToTheList) {
    book();
    ereignis::CategoryChooserDialog& c = windows->chooser();
    // Opening returns whether the chooser came up; it refuses when the book has no category, as a
    // later test shows.
    ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::View));
    EXPECT_TRUE(c.isVisible());
    EXPECT_TRUE(state->dialogOpen());
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Rubrik auswählen"));
    EXPECT_EQ(c.firstLabel()->text(), QStringLiteral("   Bitte eine Rubrik "));
    EXPECT_EQ(c.secondLabel()->text(), QStringLiteral("zum bearbeiten auswählen."));
    // "Auto " is another text than "Auto"; "haus" is spelled as the earlier record has it.
    EXPECT_EQ(c.entries(), (QStringList{"Auto", "Auto ", "Haus"}));
    EXPECT_FALSE(c.continueButton()->isEnabled());

    // Going on without a marked entry gives one message and one beep and leaves the chooser open,
    // although the button itself is disabled at this point.
    c.proceed();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).text, QStringLiteral(" Bitte einen Eintrag markieren. "));
    EXPECT_EQ(platform.beeps(), 1);
    EXPECT_TRUE(c.isVisible());

    QListView* list = c.list();
    // The click goes to the viewport, because visualRect() is in viewport coordinates.
    const QRect r = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(c.continueButton()->isEnabled());
    EXPECT_EQ(c.chosen(), QStringLiteral("Auto"));
    QTest::mouseClick(c.continueButton(), Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
    // The chooser empties its list when it goes on, so the next opening has to fill it afresh.
    EXPECT_TRUE(c.entries().isEmpty());
    ASSERT_TRUE(windows->list().isVisible());
    EXPECT_EQ(windows->list().windowTitle(), QStringLiteral("Rubrik ansehen/bearbeiten"));
    // The list finds the category with and without its trailing blank.
    EXPECT_EQ(column(listGrid(), events::kColEreignis), (QStringList{"Reifen", "TÜV"}));
    EXPECT_TRUE(state->dialogOpen()) << "the list took over";
    // Handing over from one window to the next is not an end: the host is told of a close only
    // when no window follows.
    EXPECT_EQ(host->closed, 0);
}

// Covers the ways through the chooser without its buttons: Enter, the End key, Escape and a double
// click, in both modes. The chooser is the same object each time, so the list pointer taken at the
// start stays good over the reopenings.
TEST_F(Finding, ChooserWorksWithTheKeyboardAndADoubleClick) {
    book();
    ereignis::CategoryChooserDialog& c = windows->chooser();
    ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::View));
    QListView* list = c.list();
    // Enter without a chosen entry asks for one, as "Weiter >>" does.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(messageTexts(), QStringList{" Bitte einen Eintrag markieren. "});
    EXPECT_TRUE(c.isVisible());
    // The entry reached with the keys is the chosen one; Enter goes on with it.
    QApplication::processEvents(); // the list lays its entries out
    // End goes to the last of the three entries, "Haus". Moving the current entry is enough to
    // choose it; no click is needed.
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_TRUE(c.continueButton()->isEnabled());
    EXPECT_EQ(c.chosen(), QStringLiteral("Haus"));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(c.isVisible());
    ASSERT_TRUE(windows->list().isVisible());
    // "haus" was merged into "Haus" by the list: its record is listed too.
    EXPECT_EQ(column(listGrid(), events::kColEreignis), (QStringList{"Miete", "Dach"}));
    windows->list().close();

    // Escape leaves like "Beenden".
    ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::View));
    // Taken after reopening, because closing the list window above may already have counted. Only
    // the step caused by Escape is compared.
    const int closed = host->closed;
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(host->closed, closed + 1);

    // A double click on an entry goes on with it (press, release, then the double click).
    ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::Print));
    // The entries must be laid out before their rectangle is asked for, or the click position
    // would not be that of the first entry.
    QApplication::processEvents();
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(c.isVisible());
    // In print mode the category goes to the host instead of the list window. The exact comparison
    // also shows that the single click before the double click did not print, and that the double
    // click printed once.
    EXPECT_EQ(host->categoryPrints, QStringList{"Auto"});
}

// An empty category and one of a single blank both count as none, so two events still leave the
// chooser nothing to offer. Each mode has its own second message line: View asks for data to be
// entered, Print leaves the line blank. Each refusal also tells the host once that the dialog is
// closed, which makes 2.
TEST_F(Finding, ChooserWithoutCategoriesSaysSoInBothModes) {
    addEvent(QStringLiteral("Notiz"), QStringLiteral("06.06.2023"), 0, 0, QString());
    addEvent(QStringLiteral("Notiz"), QStringLiteral("07.06.2023"), 0, 0, QStringLiteral(" "));
    EXPECT_FALSE(windows->openCategoryChooser(ereignis::ChooserMode::View));
    EXPECT_FALSE(windows->openCategoryChooser(ereignis::ChooserMode::Print));
    EXPECT_EQ(
        messageTexts(),
        (QStringList{"   Noch keine Ereignisdaten vorhanden. \n Bitte geben Sie Ihre Ereignisdaten ein. ",
                     "   Noch keine Ereignisdaten vorhanden. \n                                        "}));
    EXPECT_FALSE(windows->chooser().isVisible());
    EXPECT_FALSE(state->dialogOpen());
    EXPECT_EQ(host->closed, 2);
}

// In print mode the dialog state stays open after the hand-over, since a print window is to
// follow. The second half leaves with "Beenden" instead, which ends the dialog and closes the help
// as well.
TEST_F(Finding, ChooserPrintModeHandsTheCategoryToThePrintAndBeendenClosesHelp) {
    book();
    ereignis::CategoryChooserDialog& c = windows->chooser();
    ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::Print));
    EXPECT_EQ(c.secondLabel()->text(), QStringLiteral(" zum drucken auswählen."));
    QTest::mouseClick(c.helpButton(), Qt::LeftButton);
    c.clickEntry(0);
    c.proceed();
    EXPECT_EQ(host->categoryPrints, QStringList{"Auto"});
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(state->dialogOpen()) << "the print window takes over";

    ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::View));
    QTest::mouseClick(c.helpButton(), Qt::LeftButton);
    // The recorded topics add up over both openings: 710 from the print mode, 500 from the view
    // mode. The same help button thus depends on the mode.
    EXPECT_EQ(platform.helpTopics(), (QList<int>{710, 500}));
    // Compared as "more than before", because help may have been closed at other moments too and
    // the exact number is not what counts.
    const int closes = platform.helpCloses();
    QTest::mouseClick(c.quitButton(), Qt::LeftButton);
    EXPECT_GT(platform.helpCloses(), closes);
    EXPECT_FALSE(state->dialogOpen());
}

// The chooser fills its list on opening, but the book can change before the user goes on.
// Proceeding must therefore look at the book again and not rely on the list.
TEST_F(Finding, ChooserPrintModeOnABookEmptiedMeanwhileSaysSo) {
    book();
    ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::Print));
    // Creates the book file anew while the chooser is open. The list on screen still has its old
    // entries, so entry 1 can be clicked and the lack of data shows only in proceed().
    ASSERT_TRUE(storage::buchdatei_anlegen(data.folder(), kBook));
    windows->chooser().clickEntry(1);
    windows->chooser().proceed();
    EXPECT_EQ(messageTexts(),
              QStringList{"       Keine Daten vorhanden. \n  Bitte geben Sie Ihre Daten ein. "});
    EXPECT_TRUE(host->categoryPrints.isEmpty());
    EXPECT_FALSE(windows->chooser().isVisible());
    EXPECT_FALSE(state->dialogOpen());
}

// --- search ------------------------------------------------------------------------------------

TEST_F(Finding, SearchOpensResetAndFollowsTheKindsRules) {
    book();
    ereignis::SearchDialog& s = windows->search();
    ASSERT_TRUE(windows->openSearchDialog());
    // The focus checks below need an active window; before that focusWidget() may not give the
    // edit field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    // Opening reads the book's summary into the shared state: book() wrote five records and
    // nothing else in this test updates the count.
    EXPECT_EQ(state->summary.recordCount, 5);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Daten suchen"));
    EXPECT_EQ(s.selectionGroup()->title(), QStringLiteral("Auswahlkriterien"));
    EXPECT_EQ(s.criteriaGroup()->title(), QStringLiteral("Suchkriterien"));
    EXPECT_TRUE(s.radio(K::Rubrik)->isChecked());
    EXPECT_EQ(s.radio(K::Termin)->text(), QStringLiteral("Termindatum"));
    EXPECT_EQ(s.prompt()->text(), QStringLiteral("Bitte eine Rubrik eingeben."));
    EXPECT_EQ(s.exactBox()->text(), QStringLiteral("Exakte Suche ?"));
    EXPECT_EQ(s.amountEdit()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(s.currencyLabel()->text(), QStringLiteral("€"));
    EXPECT_EQ(s.picks()->title(), QStringLiteral("Rubrik"));
    EXPECT_EQ(s.picks()->entries(ereignis::PickKind::Rubrik), (QStringList{"Auto", "Auto ", "Haus"}));
    EXPECT_EQ(QApplication::focusWidget(), s.textEdit());
    EXPECT_EQ(s.textEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
    // With "Rubrik" chosen, the comparison lists of the three other kinds are disabled but already
    // reset to their first entry, ">=". The third entry is "=", and other tests choose by these
    // positions.
    for (K k : {K::Summe, K::Wann, K::Termin}) {
        QComboBox* op = s.opList(k);
        EXPECT_EQ(op->currentText(), QStringLiteral("  >="));
        EXPECT_EQ(op->count(), 3);
        EXPECT_EQ(op->itemText(2), QStringLiteral("  ="));
        EXPECT_FALSE(op->isEnabled());
    }
    EXPECT_FALSE(s.amountEdit()->isEnabled());
    EXPECT_FALSE(s.wannEdit()->isEnabled());

    clickRadio(s.radio(K::Wo));
    EXPECT_EQ(s.prompt()->text(), QStringLiteral("Ort des Ereignisses eingeben."));
    EXPECT_EQ(s.picks()->title(), QStringLiteral("Ort des Ereignisses"));
    // Emits the view's clicked signal directly, which is what the dialog listens to, so the
    // position of the entry on screen plays no part. "Kiel" is not passed by book(); it is the
    // place addEvent gives these events.
    s.picks()
        ->view(ereignis::PickKind::Wo)
        ->clicked(s.picks()->view(ereignis::PickKind::Wo)->model()->index(0, 0));
    EXPECT_EQ(s.textEdit()->text(), QStringLiteral("Kiel"));

    // Choosing a kind enables only that kind's inputs and moves the focus there. The text field
    // and the pick list belong to the text kinds and are switched off for an amount.
    clickRadio(s.radio(K::Summe));
    EXPECT_TRUE(s.amountEdit()->isEnabled());
    EXPECT_TRUE(s.currencyLabel()->isEnabled());
    EXPECT_TRUE(s.opList(K::Summe)->isEnabled());
    EXPECT_FALSE(s.opList(K::Wann)->isEnabled());
    EXPECT_FALSE(s.textEdit()->isEnabled());
    EXPECT_FALSE(s.picks()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s.amountEdit());
    // No grouping, and the sign shows.
    s.amountEdit()->setText(QStringLiteral("-1234,5"));
    // Brings the typed text into its two-decimal form: "-1234,5" becomes "-1234,50", without a
    // thousands point.
    s.amountEdit()->reformat();
    EXPECT_EQ(s.amountEdit()->text(), QStringLiteral("-1234,50"));

    clickRadio(s.radio(K::Termin));
    EXPECT_EQ(QApplication::focusWidget(), s.terminEdit()->lineEdit());
    // Both date fields get the same date before closing, so that the reopened dialog shows which
    // of them is reset and which is kept.
    s.terminEdit()->setText(QStringLiteral("01.01.2030"));
    s.wannEdit()->setText(QStringLiteral("01.01.2030"));
    QTest::mouseClick(s.quitButton(), Qt::LeftButton);
    EXPECT_FALSE(state->dialogOpen());

    // Reopened: everything is reset but the reminder date.
    ASSERT_TRUE(windows->openSearchDialog());
    EXPECT_TRUE(s.radio(K::Rubrik)->isChecked());
    // An empty date field is not an empty string: its text keeps the blanks and points of the date
    // form.
    EXPECT_EQ(s.wannEdit()->text(), QStringLiteral("  .  .    "));
    EXPECT_EQ(s.terminEdit()->text(), QStringLiteral("01.01.2030"));
    EXPECT_TRUE(s.textEdit()->text().isEmpty());
    QTest::mouseClick(s.helpButton(), Qt::LeftButton);
    EXPECT_EQ(platform.helpTopics(), QList<int>{600});
    s.close();
    EXPECT_FALSE(state->dialogOpen());
}

// Expenses are searched as negative amounts. The second comparison is "<=", so -80 finds Reifen
// with -300 and TÜV with -80 itself, while Dach with -40 is above the bound. The result is listed
// by date, not by amount.
TEST_F(Finding, SearchForANegativeAmountListsTheExpenses) {
    book();
    ereignis::SearchDialog& s = windows->search();
    ASSERT_TRUE(windows->openSearchDialog());
    s.chooseKind(K::Summe);
    s.amountEdit()->setText(QStringLiteral("-80"));
    s.opList(K::Summe)->setCurrentIndex(1);
    QTest::mouseClick(s.searchButton(), Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    ASSERT_TRUE(windows->list().isVisible());
    EXPECT_EQ(windows->list().windowTitle(), QStringLiteral("Gesuchten Datensatz bearbeiten"));
    EXPECT_EQ(column(listGrid(), events::kColEreignis), (QStringList{"Reifen", "TÜV"}));
    EXPECT_TRUE(state->dialogOpen());
    EXPECT_EQ(host->closed, 0);
    EXPECT_TRUE(platform.messages().isEmpty());
}

// Choosing "Summe" puts the focus into the amount with its "0,00" selected: 100 typed is 100.
TEST_F(Finding, AnAmountTypedAfterChoosingSummeReplacesTheZero) {
    book();
    ereignis::SearchDialog& s = windows->search();
    ASSERT_TRUE(windows->openSearchDialog());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    clickRadio(s.radio(K::Summe));
    // The keys are typed without clearing the field first, so this works only if choosing "Summe"
    // selected the old text.
    QTest::keyClicks(s.amountEdit(), QStringLiteral("100"));
    EXPECT_EQ(s.amountEdit()->text(), QStringLiteral("100"));
    QTest::mouseClick(s.searchButton(), Qt::LeftButton);
    ASSERT_TRUE(windows->list().isVisible());
    // The comparison is still the preset ">=", and of the net amounts -300, 0, 100, -40 and -80
    // only Miete's reaches 100.
    EXPECT_EQ(column(listGrid(), events::kColEreignis), QStringList{"Miete"}); // not every record
}

// Enter in an input field triggers the dialog's main action, searching or calculating, and Escape
// leaves it. A focused button takes Enter for itself, so Enter on "Beenden" must not start a
// search.
TEST_F(Finding, EnterSearchesAndCalculatesAndEscapeLeavesBothDialogs) {
    book();
    ereignis::SearchDialog& s = windows->search();
    ASSERT_TRUE(windows->openSearchDialog());
    QTest::keyClicks(s.textEdit(), QStringLiteral("au"));
    QTest::keyClick(s.textEdit(), Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    ASSERT_TRUE(windows->list().isVisible());
    // Without "Exakte Suche" a part of the category is enough and case does not matter: "au" is in
    // "Auto", "Haus" and "haus". Notiz has no category and stays out. The order is that of the
    // dates, from 05.06.2023 to 03.03.2024.
    EXPECT_EQ(column(listGrid(), events::kColEreignis), (QStringList{"Reifen", "Miete", "Dach", "TÜV"}));
    windows->list().close();

    // Enter on a focused button presses that button.
    ASSERT_TRUE(windows->openSearchDialog());
    const int closed = host->closed;
    s.quitButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.quitButton(), Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(windows->list().isVisible());
    // One close for leaving with the button; the Escape below adds the second. Both are counted
    // from the value taken after reopening.
    EXPECT_EQ(host->closed, closed + 1);
    ASSERT_TRUE(windows->openSearchDialog());
    QTest::keyClick(s.textEdit(), Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(host->closed, closed + 2);

    ereignis::TotalsCriteriaDialog& d = windows->totalsCriteria();
    windows->openTotals();
    QTest::keyClick(d.yearToSpin(), Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(windows->totalsResult().isVisible());
    // Row 6 is the total: row 0 is the header and rows 1 to 5 are the five events, which all lie
    // in the preset years. Notiz is listed too, although its amount is 0.
    EXPECT_EQ(windows->totalsResult().grid().grid().cell(0, 6), QStringLiteral("Gesamtsumme"));
    windows->totalsResult().close();
    windows->openTotals();
    ASSERT_TRUE(d.isVisible());
    QTest::keyClick(d.categoryEdit(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(windows->totalsResult().isVisible());
    EXPECT_TRUE(platform.messages().isEmpty());
}

// A refused search shows its message and closes the dialog, and the host is told once. This
// differs from the totals dialog, which stays open on a bad date so that it can be corrected.
TEST_F(Finding, SearchRefusesMissingAndUnreadableInputsClosed) {
    book();
    ereignis::SearchDialog& s = windows->search();
    // One refused input: the kind chosen, the text put into that kind's field and the single
    // message expected. A lone blank counts as missing, just as an empty field does; text that
    // can't be read is quoted in its message.
    struct Case {
        K kind;
        QString typed;
        QString message;
    };
    const QString missing = QStringLiteral("    Bitte einen Begriff zum suchen eingeben.   \n"
                                           "     Benutzen sie zur Info den Hilfebutton.    \n");
    const Case cases[] = {
        {K::Rubrik, QStringLiteral(" "), missing},
        {K::Wann, QString(), missing},
        {K::Summe, QString(), missing},
        {K::Summe, QStringLiteral("12-"),
         QStringLiteral(
             "  Der Betrag „12-“ ist keine Zahl.  \n  Bitte ohne Tausenderpunkte eingeben, etwa -100,00.  ")},
        {K::Wann, QStringLiteral("31.02.2024"),
         QStringLiteral("  Das Datum „31.02.2024“ ist kein gültiges Datum.  ")},
    };
    int closedBefore = host->closed;
    for (const Case& c : cases) {
        // Drops the messages of the case before, so that the comparison below sees those of this
        // case alone.
        platform.clearRecords();
        ASSERT_TRUE(windows->openSearchDialog());
        s.chooseKind(c.kind);
        if (c.kind == K::Rubrik) {
            s.textEdit()->setText(c.typed);
        } else if (c.kind == K::Summe) {
            s.amountEdit()->setText(c.typed);
        } else {
            s.wannEdit()->setText(c.typed);
        }
        s.search();
        EXPECT_EQ(messageTexts(), QStringList{c.message}) << c.typed.toStdString();
        EXPECT_FALSE(s.isVisible());
        EXPECT_FALSE(windows->list().isVisible());
        EXPECT_FALSE(state->dialogOpen());
        // The expected count rises by one per case, so a case that closes twice or not at all is
        // noticed at once.
        EXPECT_EQ(host->closed, ++closedBefore);
    }
}

// Short dates typed into the search's and the totals' date edits are read as their days.
TEST_F(Finding, ShortDatesTypedIntoSearchAndTotalsAreTheirDays) {
    book();
    ereignis::SearchDialog& s = windows->search();
    ASSERT_TRUE(windows->openSearchDialog());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    clickRadio(s.radio(K::Wann));
    s.opList(K::Wann)->setCurrentIndex(2); // "  ="
    s.wannEdit()->lineEdit()->setFocus(Qt::TabFocusReason);
    // Typed as a user would, with one-digit day and month and a two-digit year. With "=" the date
    // must come out as 01.02.2024 exactly, the day of Miete.
    QTest::keyClicks(s.wannEdit()->lineEdit(), QStringLiteral("1.2.24"));
    QTest::mouseClick(s.searchButton(), Qt::LeftButton);
    ASSERT_TRUE(windows->list().isVisible());
    EXPECT_EQ(column(listGrid(), events::kColEreignis), QStringList{"Miete"});
    windows->list().close();

    ereignis::TotalsCriteriaDialog& d = windows->totalsCriteria();
    windows->openTotals();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.checkPeriod(P::DateRange);
    // The first bound is typed without a year, the second with two digits. The fields are cleared
    // beforehand because the dialog presets them with the book's first and last date.
    for (const auto& [edit, keys] : {std::pair{d.dateFromEdit(), QStringLiteral("2.2.")},
                                     std::pair{d.dateToEdit(), QStringLiteral("3.3.24")}}) {
        edit->clear();
        edit->lineEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit->lineEdit(), keys);
        // Tab takes the focus out of the field, which ends the editing; the full date is checked
        // only after that.
        QTest::keyClick(edit->lineEdit(), Qt::Key_Tab);
    }
    EXPECT_EQ(d.dateFromEdit()->lineEdit()->displayText(), QStringLiteral("02.02.2024"));
    EXPECT_EQ(d.dateToEdit()->lineEdit()->displayText(), QStringLiteral("03.03.2024"));
    QTest::mouseClick(d.calculateButton(), Qt::LeftButton);
    ASSERT_TRUE(windows->totalsResult().isVisible());
    const grid::Grid& g = windows->totalsResult().grid().grid();
    // Both bounds belong to the range: TÜV on 03.03.2024 is in, Miete on 01.02.2024 is one day too
    // early. The empty last entry is the total row, which has no event name.
    EXPECT_EQ(column(g, 1), (QStringList{"Dach", "TÜV", ""}));
    EXPECT_TRUE(platform.messages().isEmpty());
}

// No event is added here. The search refuses to open, with the same text the chooser uses in print
// mode, and the dialog state must not stay open behind it.
TEST_F(Finding, SearchOnAnEmptyBookSaysSoAndStaysClosed) {
    EXPECT_FALSE(windows->openSearchDialog());
    EXPECT_EQ(
        messageTexts(),
        QStringList{"   Noch keine Ereignisdaten vorhanden. \n                                        "});
    EXPECT_FALSE(windows->search().isVisible());
    EXPECT_FALSE(state->dialogOpen());
}

// --- totals ------------------------------------------------------------------------------------

TEST_F(Finding, TotalsCriteriaArePresetFromTheBookAsItIsNow) {
    book();
    // A year captured after the start: the summary of the start does not know it.
    state->summary = storage::buch_einlesen(data.folder(), kBook, state->summary);
    // This event comes after the summary was read, so the state still ends in 2024. The presets
    // below reach 02.01.2025 only if openTotals() reads the book again.
    addEvent(QStringLiteral("Neu"), QStringLiteral("02.01.2025"), 0, 7, QStringLiteral("Haus"));
    ereignis::TotalsCriteriaDialog& d = windows->totalsCriteria();
    windows->openTotals();
    ASSERT_TRUE(d.isVisible());
    EXPECT_TRUE(platform.messages().isEmpty());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Daten berechnen"));
    EXPECT_EQ(d.period(), P::YearRange);
    EXPECT_TRUE(d.periodBox(P::YearRange)->isChecked());
    EXPECT_FALSE(d.periodBox(P::MonthYear)->isChecked());
    EXPECT_EQ(d.monthList()->currentText(), QStringLiteral("01"));
    EXPECT_EQ(d.monthList()->itemText(11), QStringLiteral("12"));
    // The year range runs from the oldest to the newest event, 2023 to 2025. The single year is
    // preset to the newest, and the two dates are the days of those events.
    EXPECT_EQ(d.yearFromSpin()->value(), 2023);
    EXPECT_EQ(d.yearToSpin()->value(), 2025);
    EXPECT_EQ(d.yearSpin()->value(), 2025);
    EXPECT_EQ(d.dateFromEdit()->text(), QStringLiteral("05.06.2023"));
    EXPECT_EQ(d.dateToEdit()->text(), QStringLiteral("02.01.2025"));
    EXPECT_FALSE(d.dateFromEdit()->isEnabled());
    EXPECT_TRUE(d.allCategories()->isChecked());
    EXPECT_EQ(d.allCategories()->text(), QStringLiteral("        Alle Rubriken"));
    EXPECT_EQ(d.categoryEdit()->text(), QStringLiteral("Alle Rubriken"));
    EXPECT_EQ(d.categoryGroup()->title(), QStringLiteral("Rubriken"));
    EXPECT_EQ(d.categoryList()->model()->rowCount(), 3);

    // The year spins keep to the book's years once editing ends.
    d.yearFromSpin()->setValue(1990);
    EXPECT_EQ(d.yearFromSpin()->value(), 2023);
    d.yearToSpin()->setValue(2031);
    EXPECT_EQ(d.yearToSpin()->value(), 2025);

    // Check boxes act as radio buttons; unchecking leaves the mode.
    clickRadio(d.periodBox(P::DateRange));
    EXPECT_EQ(d.period(), P::DateRange);
    EXPECT_FALSE(d.periodBox(P::YearRange)->isChecked());
    EXPECT_TRUE(d.dateFromEdit()->isEnabled());
    EXPECT_FALSE(d.yearFromSpin()->isEnabled());
    clickRadio(d.periodBox(P::DateRange));
    EXPECT_FALSE(d.periodBox(P::DateRange)->isChecked());
    EXPECT_EQ(d.period(), P::DateRange);

    // Typing a category is choosing it.
    d.categoryEdit()->setFocus(Qt::OtherFocusReason);
    // The field holds "Alle Rubriken"; with all of it selected, the first key replaces it.
    d.categoryEdit()->selectAll();
    QTest::keyClicks(d.categoryEdit(), QStringLiteral("Haus"));
    EXPECT_FALSE(d.allCategories()->isChecked());
    EXPECT_EQ(d.criteria().category, QStringLiteral("Haus"));
    EXPECT_FALSE(d.criteria().allCategories);
    clickRadio(d.allCategories());
    EXPECT_TRUE(d.criteria().allCategories);
    // Row 0 is "Auto ", the category of the oldest event, Reifen. The chooser and the search sort
    // their lists and have "Auto" first, so a row number from there does not fit here.
    d.clickCategory(0);
    EXPECT_EQ(d.categoryEdit()->text(), QStringLiteral("Auto ")) << "the totals list keeps the book's order";
    EXPECT_FALSE(d.allCategories()->isChecked());
    QTest::mouseClick(d.quitButton(), Qt::LeftButton);
    EXPECT_FALSE(state->dialogOpen());
}

// Follows one calculation through the result window: cells, chart, sorting, help, export and the
// way back to the criteria. February 2024 holds Miete with 100 and Dach with -40, so the total is
// 60.
TEST_F(Finding, TotalsOfFebruaryWithTheExpenseHighlightedAndANewCalculation) {
    book();
    ereignis::TotalsCriteriaDialog& d = windows->totalsCriteria();
    ereignis::TotalsResultWindow& r = windows->totalsResult();
    windows->openTotals();
    d.checkPeriod(P::MonthYear);
    // The months start at index 0, so index 1 is "02".
    d.monthList()->setCurrentIndex(1);
    d.yearSpin()->setValue(2024);
    QTest::mouseClick(d.calculateButton(), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(r.isVisible());
    EXPECT_EQ(r.windowTitle(), QStringLiteral("Daten berechnen"));
    EXPECT_EQ(r.frameGeometry(), platform.workArea());
    const grid::Grid& g = r.grid().grid();
    // Header, two events and the total.
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.rowText(0), QStringLiteral("Rubrik\nEreignis\nWo\nWann\nBetrag\n"));
    EXPECT_EQ(g.cell(4, 1), QStringLiteral("    100,00 € "));
    EXPECT_EQ(g.cell(4, 2), QStringLiteral("    -40,00 € "));
    EXPECT_EQ(g.cell(0, 3), QStringLiteral("Gesamtsumme"));
    EXPECT_EQ(g.cell(4, 3), QStringLiteral(" 60,00 €"));
    EXPECT_EQ(g.colInfo(3)->typ, QChar('D'));
    EXPECT_EQ(g.colInfo(4)->datAlign, 38);
    EXPECT_EQ(g.colInfo(0)->datAlign, 36);
    EXPECT_TRUE(r.chartToggle()->isChecked());
    EXPECT_TRUE(r.chart().isVisible());
    // The chart keeps the spellings apart: Miete's "Haus" and Dach's "haus" are two categories
    // here, although the category list shows them as one.
    EXPECT_EQ(r.chart().data().categories.size(), 2);
    EXPECT_TRUE(r.chart().data().months.isEmpty()) << "one month has no month chart";
    QTest::mouseClick(r.chartToggle(), Qt::LeftButton);
    EXPECT_FALSE(r.chart().isVisible());
    QTest::mouseClick(r.chartToggle(), Qt::LeftButton);

    // Sorted by each column, the total stays last.
    QHeaderView* header = r.grid().horizontalHeader();
    // Clicks the middle of each of the five column headers in turn. The total is a row of the same
    // grid, so sorting has to keep it out of the comparison and put it at the end again.
    for (int section = 0; section < 5; ++section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
        EXPECT_EQ(g.cell(0, g.rowCount() - 1), QStringLiteral("Gesamtsumme")) << section;
    }
    QTest::mouseClick(r.helpButton(), Qt::LeftButton);
    EXPECT_EQ(platform.helpTopics(), QList<int>{630});

    // "Export" writes only the CSV for spreadsheets, in the order shown, the total last.
    EXPECT_EQ(r.exportButton()->text(), QStringLiteral("Export"));
    // The answer must be set before the click, since the export asks for the file name at once.
    // The name is given without a suffix and the file is read as summen.csv, so the export adds
    // it.
    platform.answerFileDialog(data.filePath(QStringLiteral("summen")));
    QTest::mouseClick(r.exportButton(), Qt::LeftButton);
    ASSERT_FALSE(platform.fileDialogs().isEmpty());
    EXPECT_EQ(platform.fileDialogs().last().request.filter,
              QStringLiteral("CSV für Tabellenkalkulation (*.csv)"));
    const QList<QByteArray> lines = data.read(QStringLiteral("summen.csv")).split('\n');
    // Five pieces from four lines: the last line ends with a line break too, which leaves an empty
    // piece after it. Splitting at the line feed leaves the carriage return at the end of each
    // line.
    ASSERT_EQ(lines.size(), 5);
    // The file starts with the UTF-8 byte order mark, directly before the first heading.
    EXPECT_EQ(lines[0], QByteArray("\xEF\xBB\xBFRubrik;Ereignis;Wo;Wann;Betrag\r"));
    // Amounts are written without the currency sign and without padding, unlike the cells of the
    // grid.
    EXPECT_EQ(lines[3], QByteArray("Gesamtsumme;;;;60,00\r"));
    EXPECT_EQ(lines[4], QByteArray());
    // The two events stand in the order left by the last header click; only that the expense is
    // one of them and keeps its sign matters here.
    EXPECT_TRUE(lines[1].endsWith(";-40,00\r") || lines[2].endsWith(";-40,00\r"));
    EXPECT_EQ(messageTexts().last(), QStringLiteral(" Die Daten wurden exportiert.  "));

    // "Neu" swaps the result for the criteria dialog. The dialog state stays open and the host
    // hears nothing until the criteria dialog itself is closed.
    QTest::mouseClick(r.neuButton(), Qt::LeftButton);
    EXPECT_FALSE(r.isVisible());
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(state->dialogOpen());
    EXPECT_EQ(host->closed, 0);
    d.close();
    EXPECT_FALSE(state->dialogOpen());
}

// "Haus" picked from the list totals "haus" too, as the list merged them; typed, it is exact.
TEST_F(Finding, TotalsOfAPickedCategoryTakeEverySpellingTheListMerged) {
    book();
    ereignis::TotalsCriteriaDialog& d = windows->totalsCriteria();
    ereignis::TotalsResultWindow& r = windows->totalsResult();
    windows->openTotals();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.checkPeriod(P::YearRange);
    // The cast relies on the dialog using a QStringListModel for this list; another model class
    // would make it invalid.
    const QStringList entries = static_cast<QStringListModel*>(d.categoryList()->model())->stringList();
    ASSERT_EQ(entries.count(QStringLiteral("Haus")), 1);
    ASSERT_FALSE(entries.contains(QStringLiteral("haus")));
    const QModelIndex haus =
        d.categoryList()->model()->index(int(entries.indexOf(QStringLiteral("Haus"))), 0);
    // An entry outside the visible part has no place in the viewport to click on, so it is
    // scrolled into view first.
    d.categoryList()->scrollTo(haus);
    QTest::mouseClick(d.categoryList()->viewport(), Qt::LeftButton, {},
                      d.categoryList()->visualRect(haus).center());
    EXPECT_EQ(d.categoryEdit()->text(), QStringLiteral("Haus"));
    QTest::mouseClick(d.calculateButton(), Qt::LeftButton);
    ASSERT_TRUE(r.isVisible());
    // Dach is filed under "haus" and is included, because the list shows both spellings as one
    // entry. The empty text is the total row.
    EXPECT_EQ(column(r.grid().grid(), 1), (QStringList{"Miete", "Dach", ""}));
    r.close();

    windows->openTotals();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.checkPeriod(P::YearRange);
    // The field ends up with the same text as after the pick, yet only Miete is found now. The
    // dialog must therefore remember how the category got there; the text alone does not tell.
    d.categoryEdit()->clear();
    QTest::keyClicks(d.categoryEdit(), QStringLiteral("Haus"));
    QTest::mouseClick(d.calculateButton(), Qt::LeftButton);
    ASSERT_TRUE(r.isVisible());
    EXPECT_EQ(column(r.grid().grid(), 1), (QStringList{"Miete", ""}));
}

// An event whose date can't be read is left out of the sum and named in a message, while a bad
// bound typed by the user stops the calculation and keeps the dialog open.
TEST_F(Finding, TotalsNameTheRecordsWithoutValidDateAndRefuseABadBound) {
    book();
    storage::EventRecord half;
    half.Ereignis = QStringLiteral("Halb");
    half.Rubrik = QStringLiteral("Haus");
    // The month is blank, so this is no valid date, but the record is stored as it is.
    half.Wann = QStringLiteral("12.  .2024");
    half.Einnahmen = 5;
    ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), kBook, half));
    ereignis::TotalsCriteriaDialog& d = windows->totalsCriteria();
    windows->openTotals();
    d.checkPeriod(P::DateRange);
    // February 2023 has no 31st. The message quotes the text and names the field to correct, here
    // the start of the period.
    d.dateFromEdit()->setText(QStringLiteral("31.02.2023"));
    d.calculate();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(
        platform.messages().at(0).text,
        QStringLiteral(
            "  Das Datum „31.02.2023“ ist kein gültiges Datum.  \n  Bitte den Zeitraum von berichtigen.  "));
    EXPECT_TRUE(d.isVisible());
    platform.clearRecords();

    d.dateFromEdit()->setText(QStringLiteral("01.01.2023"));
    d.dateToEdit()->setText(QStringLiteral("31.12.2024"));
    d.calculate();
    // Records are numbered from 1 in the book's order. A missing "Halb" would give -1 + 1 = 0,
    // which the next line catches.
    const qsizetype n = names().indexOf(QStringLiteral("Halb")) + 1;
    ASSERT_GT(n, 0);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Der Datensatz Nr. %1 hat kein gültiges Datum und wurde "
                                         "nicht berechnet.")
                              .arg(n)});
    const grid::Grid& g = windows->totalsResult().grid().grid();
    EXPECT_EQ(g.cell(0, g.rowCount() - 1), QStringLiteral("Gesamtsumme"));
    // 100 - 40 - 80 - 300 + 0 = -320. With the 5 of the undated event counted in, it would be
    // -315.
    EXPECT_EQ(g.cell(4, g.rowCount() - 1), QStringLiteral("-320,00 €"));
    windows->totalsResult().close();
    EXPECT_FALSE(state->dialogOpen());
}

// --- small screen and pictures -----------------------------------------------------------------

void expectButtonsInside(QWidget& window, QRect area) {
    // Where the platform draws no window frame, frameGeometry() has the same size as the window.
    // The usual frame, ui::kFrame, is then added, so the check still leaves room for one.
    const QRect outer = window.frameGeometry().isValid() && window.frameGeometry().size() != window.size()
                            ? window.frameGeometry()
                            : QRect(window.pos(), window.size() + ui::kFrame);
    EXPECT_TRUE(area.contains(outer)) << window.windowTitle().toStdString() << " " << outer.x() << ","
                                      << outer.y() << " " << outer.width() << "x" << outer.height();
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        // Skips buttons the window itself hides, which may have no proper place. isVisibleTo()
        // asks about the button's own state within the window, whether or not the window is shown.
        if (!b->isVisibleTo(&window)) {
            continue;
        }
        // Buttons may lie in group boxes, where pos() is relative to the box, so the corner is
        // mapped to the window first.
        const QRect r(b->mapTo(&window, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.rect().contains(r)) << b->text().toStdString();
    }
}

// The chart of the totals window at both screen sizes for few and many categories: every label and
// legend entry lies inside the chart and clear of the others and of the bars, and the legend names
// every category the chart shows, in the order of the bars.
TEST_F(Finding, TotalsChartLabelsAndLegendFitAtBothSizes) {
    const QString longName = QStringLiteral("Versicherungen und Beiträge für das ganze Haus");
    // Not reset between the rounds: the book grows from 2 to 12 to 40 events, and each round adds
    // only what is missing.
    int added = 0;
    // The number of categories in the book and the number the chart shows. Up to 12 they are the
    // same; of 40 the chart shows 16, the last being the collective entry "Übrige".
    for (const auto& [count, shown] : {std::pair{2, 2}, std::pair{12, 12}, std::pair{40, 16}}) {
        // Category i has one event of 1.234 € times i + 1, income for even i, expense for odd i.
        for (; added < count; ++added) {
            const double amount = 1234.0 * (added + 1);
            // Days stay within 1 to 28 and so exist in every month; i = 39, for example, gives
            // 12.04.2024. The first two events already lie in January and February, which is
            // enough for a month chart.
            const QString date = QStringLiteral("%1.%2.2024")
                                     .arg(1 + added % 28, 2, 10, QChar('0'))
                                     .arg(1 + added % 12, 2, 10, QChar('0'));
            // Category 1 gets the long name, so a label that may need shortening is there from the
            // first round on.
            addEvent(QStringLiteral("E%1").arg(added), date, added % 2 ? amount : 0, added % 2 ? 0 : amount,
                     added == 1 ? longName : QStringLiteral("Rubrik %1").arg(added));
        }
        for (QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
            const std::string at = std::to_string(count) + " categories at " + std::to_string(screen.width());
            // The screen must be set before the window opens, because the result window takes its
            // size from the work area, here the screen less 30 pixels at the bottom.
            platform.setScreen(screen, QRect(QPoint(0, 0), screen - QSize(0, 30)), 96);
            windows->openTotals();
            ereignis::TotalsCriteriaDialog& d = windows->totalsCriteria();
            d.checkPeriod(P::YearRange);
            d.yearFromSpin()->setValue(2024);
            d.yearToSpin()->setValue(2024);
            d.calculate();
            ereignis::TotalsResultWindow& r = windows->totalsResult();
            // The chart is laid out for the widget's actual size, so the window has to be on
            // screen before layout() is asked.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
            const ereignis::TotalsChartWidget& w = r.chart();
            const events::TotalsChart chart = w.layout();
            const QRectF inside(w.rect());
            ASSERT_TRUE(chart.hasMonthChart()) << at;

            // Chart texts and legend labels go into one list, so the comparison below also finds a
            // legend label that runs into an axis or bar text.
            QList<events::ChartText> texts = chart.texts;
            for (const events::ChartLegendEntry& e : chart.legend) {
                texts.append(e.label);
                EXPECT_TRUE(inside.contains(e.swatch)) << at;
            }
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const events::ChartText& t = texts.at(i);
                EXPECT_TRUE(inside.contains(t.rect)) << at << ": " << t.text.toStdString();
                // Starting at i + 1 compares each pair once and never a text with itself.
                for (qsizetype j = i + 1; j < texts.size(); ++j) {
                    EXPECT_FALSE(t.rect.intersects(texts.at(j).rect))
                        << at << ": " << t.text.toStdString() << " / " << texts.at(j).text.toStdString();
                }
                for (const events::ChartBar& b : chart.bars) {
                    EXPECT_FALSE(t.rect.intersects(b.rect)) << at << ": " << t.text.toStdString();
                }
            }
            for (const events::ChartBar& b : chart.bars) {
                EXPECT_TRUE(inside.contains(b.rect)) << at;
                EXPECT_FALSE(b.rect.intersects(chart.legendArea)) << at;
            }

            const QList<events::CategorySum>& categories = w.data().categories;
            ASSERT_EQ(categories.size(), shown) << at;
            // Two entries more than categories: the legend begins with "Einnahmen" and "Ausgaben",
            // so category k is found at k + 2.
            ASSERT_EQ(chart.legend.size(), shown + 2) << at;
            EXPECT_EQ(chart.legend.at(0).label.text, QStringLiteral("Einnahmen")) << at;
            EXPECT_EQ(chart.legend.at(1).label.text, QStringLiteral("Ausgaben")) << at;
            for (int k = 0; k < shown; ++k) {
                const events::ChartLegendEntry& e = chart.legend.at(k + 2);
                EXPECT_EQ(e.category, k) << at;
                const QString name = categories.at(k).rubrik.trimmed();
                const QString label = e.label.text;
                // A name too long for its place may be cut and end in "…". What stands before that
                // sign must still be the beginning of the name.
                EXPECT_TRUE(label == name ||
                            (label.endsWith(QStringLiteral("…")) && name.startsWith(label.chopped(1))))
                    << at << ": " << label.toStdString() << " for " << name.toStdString();
            }
            if (count == 40) {
                EXPECT_EQ(chart.legend.last().label.text, QStringLiteral("Übrige")) << at;
            }
            // At least every other net is shown.
            qsizetype nets = 0;
            // Nets are recognised by their place: a text lying wholly in the category area counts
            // as one. Some may be left out for lack of room, but with 16 categories at least 8
            // must be there.
            for (const events::ChartText& t : chart.texts) {
                nets += chart.categoryArea.contains(t.rect) ? 1 : 0;
            }
            EXPECT_GE(2 * nets, shown) << at;
            if (count == 2) {
                // Two nets in short form above their bars.
                QStringList labels;
                for (const events::ChartText& t : chart.texts) {
                    labels.append(t.text);
                }
                // Category 0 has 1234 as income and category 1 has 2 times 1234 = 2468 as expense;
                // in thousands with one decimal these are 1,2 and -2,5.
                EXPECT_TRUE(labels.contains(QStringLiteral("-2,5 Tsd. €"))) << at;
                EXPECT_TRUE(labels.contains(QStringLiteral("1,2 Tsd. €"))) << at;
            }
            shot(r, QStringLiteral("totals-chart-%1-%2").arg(count).arg(screen.width()));
            // Closed before the next round, which opens the criteria again on another screen size
            // or with more categories.
            r.close();
        }
    }
}

// Adds nothing to the fixture. Its own name makes the test a separate suite, so a test filter can
// pick it or leave it out.
class FindingSmall : public Finding {};

TEST_F(FindingSmall, EveryWindowFitsAt800x600AndIsPictured) {
    book();
    for (QSize screen : {QSize(800, 600), QSize(1280, 1024)}) {
        // The lowest 30 pixels are kept free, as a task bar would take them. Every window has to
        // fit into what is left, 800 x 570 on the small screen.
        const QRect work(0, 0, screen.width(), screen.height() - 30);
        platform.setScreen(screen, work, 96);
        const QString size = QStringLiteral("-%1").arg(screen.width());
        // The windows are the same objects in both rounds. They are opened after the screen was
        // set, so the second round also shows that they adapt when the size has changed since the
        // last opening.
        ASSERT_TRUE(windows->openCategoryChooser(ereignis::ChooserMode::View));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->chooser()));
        expectButtonsInside(windows->chooser(), work);
        shot(windows->chooser(), QStringLiteral("chooser") + size);
        windows->chooser().close();

        ASSERT_TRUE(windows->openSearchDialog());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->search()));
        expectButtonsInside(windows->search(), work);
        shot(windows->search(), QStringLiteral("search") + size);
        windows->search().close();

        windows->openTotals();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows->totalsCriteria()));
        expectButtonsInside(windows->totalsCriteria(), work);
        shot(windows->totalsCriteria(), QStringLiteral("totals-criteria") + size);
        // Calculates with the presets, all years and all categories, so the result has every event
        // of the book in it.
        windows->totalsCriteria().calculate();
        ereignis::TotalsResultWindow& r = windows->totalsResult();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
        // The result window fills the work area exactly; the dialogs before it only have to lie
        // inside it.
        EXPECT_EQ(r.frameGeometry(), work);
        expectButtonsInside(r, work);
        shot(r, QStringLiteral("totals-result") + size);
        shot(r.chart(), QStringLiteral("totals-chart") + size);
        r.close();
        // Checked in each round, so a window that leaves the dialog state open is noticed before
        // the next screen size.
        EXPECT_FALSE(state->dialogOpen());
    }
}

} // namespace
