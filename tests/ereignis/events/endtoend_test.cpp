// The whole program in-process on a fresh data folder: three events typed into the capture dialog,
// the list sorted by "Betrag" and exported, the book read back record by record.
#include "core/storage/eventbook.h"
#include "core/storage/options.h"
#include "core/storage/owner.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/mainwindow.h"
#include "ereignis/events/categorychooserdialog.h"
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventform.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "ereignis/events/searchdialog.h"
#include "ereignis/events/totalscriteriadialog.h"
#include "ereignis/events/totalsresultwindow.h"
#include "support/app_harness.h"
#include "support/keyboard.h"
#include "ui/widgets/currencyedit.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/limitededit.h"
#include "ui/widgets/spinedit.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

using namespace chronik;

namespace {

// The widget is looked up at the moment of each call and is null when nothing has the focus, so
// the result must not be kept across a key that moves the focus.
QWidget* focused() {
    return QApplication::focusWidget();
}

using test::typeText;

// Types text into the focused field, then Enter.
void typeEnter(const QString& text) {
    typeText(focused(), text);
    // Looked up a second time, so that Enter goes to the field that has the focus after the
    // typing.
    QTest::keyClick(focused(), Qt::Key_Return);
}

// Selects the whole field with the keyboard and types text over it (Delete empties it).
void retype(QWidget* field, const QString& text) {
    // The key events are sent to this widget directly, but the later calls on focused() rely on
    // the focus really being here.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would send no key at all and leave the selected old content standing,
    // so Delete does the emptying.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        typeText(field, text);
    }
}

// An empty result, from a variable that is unset or set to nothing, switches the pictures off;
// shot() then does nothing.
QString shotDir() {
    const QByteArray env = qgetenv("CHRONIK_EVENTS_SHOTS");
    return env.isEmpty() ? QString() : QString::fromLocal8Bit(env);
}

// Saves a picture of the widget as name.png and creates the folder if needed. The check is an
// EXPECT, so a picture that cannot be written marks the test as failed but lets it run on.
void shot(QWidget& w, const QString& name) {
    if (!shotDir().isEmpty()) {
        QDir().mkpath(shotDir());
        EXPECT_TRUE(w.grab().save(QDir(shotDir()).filePath(name + QStringLiteral(".png"))));
    }
}

TEST(EventsEndToEnd, ThreeEventsTypedListedSortedExportedAndReadBack) {
    test::AppHarness h;
    // The date is pinned because the third event below has its reminder due on this very day,
    // 03.05.2024.
    h.platform().setToday(QDate(2024, 5, 3));
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    const storage::DataFolder folder = h.data().folder();
    // The book, its owner record and the options that name the book are all written before
    // h.start(), so the program finds them in the data folder when it comes up.
    ASSERT_TRUE(storage::buchdatei_anlegen(folder, QStringLiteral("Haus")));
    storage::OwnerRecord owner;
    owner.Vorname = QStringLiteral("Anna");
    owner.Name = QStringLiteral("Berg");
    owner.Waehrung = QStringLiteral("€");
    owner.Datenbildschirm = 1;
    ASSERT_TRUE(storage::stamm_speichern(folder, QStringLiteral("Haus"), owner));
    storage::OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Haus");
    ASSERT_TRUE(storage::optionen_speichern(folder, options));

    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();
    ASSERT_NE(mw, nullptr);
    // The event windows hang below the main window as a child object, and the dialog, list and
    // editor used further down are all fetched from it. ASSERT stops the test here, before a null
    // pointer is used.
    auto* events = mw->findChild<ereignis::EventWindows*>();
    ASSERT_NE(events, nullptr);

    mw->menuAction(ereignis::Command::Erfassen)->trigger();
    ereignis::EventCaptureDialog& dialog = events->capture();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_TRUE(h.app().state().dialogOpen());
    ereignis::EventForm& f = dialog.form();
    ASSERT_EQ(focused(), f.rubrik);

    // 1: an expense with a reminder, a lead time and a description.
    typeEnter(QStringLiteral("Haus"));
    typeEnter(QStringLiteral("Dach"));
    typeEnter(QStringLiteral("Kiel"));
    ASSERT_EQ(focused(), f.wann->lineEdit());
    // Eight digits without dots are enough; the record read back at the end holds them as
    // 02.05.2024.
    typeEnter(QStringLiteral("02052024"));
    ASSERT_EQ(focused(), f.betrag);
    // A blank is accepted between the thousands: "1 250,50" is stored as 1250.5. It ends up in
    // Ausgaben because the expense button is left as the dialog presets it.
    typeEnter(QStringLiteral("1 250,50"));
    QTest::keyClick(focused(), Qt::Key_Return); // past the radio buttons
    ASSERT_EQ(focused(), f.termin->lineEdit());
    typeEnter(QStringLiteral("10052024"));
    ASSERT_EQ(focused(), f.vorlauf);
    typeEnter(QStringLiteral("3"));
    ASSERT_EQ(focused(), f.beschreibung);
    // No Enter follows here, because in the description it would break the line instead of moving
    // on. The break that the field receives on being entered stands before the text, so the book
    // holds "\r\nZiegel".
    QTest::keyClicks(f.beschreibung, QStringLiteral("Ziegel"));
    shot(dialog, QStringLiteral("capture"));
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    // Success is reported in the caption and not in a message box, which is why the loop below can
    // treat every recorded message as a failure.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datensatz erfolgreich gespeichert"));

    // 2: an income without reminder. Since the description had the focus, Enter no longer moves on.
    retype(f.rubrik, QStringLiteral("Arbeit"));
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(focused(), f.rubrik);
    // With Enter no longer moving on, each field is now given the focus by retype() or by Tab.
    retype(f.ereignis, QStringLiteral("Gehalt"));
    retype(f.wo, QStringLiteral("Büro"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), f.wann->lineEdit());
    // The save before has emptied the date, so the digits are typed without selecting anything
    // first.
    typeText(focused(), QStringLiteral("30042024"));
    retype(f.betrag, QStringLiteral("2000"));
    // Space on the focused radio button picks it by keyboard, which turns the 2000 into an income.
    f.einnahmen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.einnahmen, Qt::Key_Space);
    EXPECT_TRUE(f.einnahmen->isChecked());
    // The reminder and lead time belong to the first event and must not reach this one: the record
    // is expected with a blank date and 0 days.
    retype(f.termin->lineEdit(), QString());
    retype(f.vorlauf, QStringLiteral("0"));
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);

    // 3: no amount, a reminder due today.
    retype(f.rubrik, QStringLiteral("Auto"));
    retype(f.ereignis, QStringLiteral("TÜV"));
    retype(f.wo, QStringLiteral("Kiel"));
    retype(f.wann->lineEdit(), QStringLiteral("03052024"));
    // An emptied amount counts as zero, so it does not matter for this record which radio button
    // is set; both sums are read back as 0.
    retype(f.betrag, QString());
    retype(f.termin->lineEdit(), QStringLiteral("03052024"));
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    // Reports the text of each message the three saves may have raised. ADD_FAILURE does not stop
    // the test, so the remaining steps still show what was stored.
    for (const ui::RecordedMessage& m : h.platform().messages()) {
        ADD_FAILURE() << "message: " << m.text.toStdString();
    }

    QTest::mouseClick(dialog.quitButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(h.app().state().dialogOpen());

    // The list, sorted by a click on the "Betrag" title, then exported.
    mw->menuAction(ereignis::Command::Bearbeiten)->trigger();
    ereignis::EventListWindow& list = events->list();
    ASSERT_TRUE(list.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QHeaderView* header = list.grid().horizontalHeader();
    // Column 5 is counted with the fixed columns, while the header counts without them. With one
    // fixed column, for example, the section to click would be 4.
    const int section = 5 - list.grid().grid().fixedCols();
    // The click goes to the middle of the title, away from the section edges where a header starts
    // resizing. A section at 300 that is 80 wide is hit at 340.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
    list.grid().grid().cleanBlueCell();
    shot(list, QStringLiteral("list"));
    // The answer has to be in place before the click, since the export asks for its file while the
    // click is being handled. It carries no extension, yet the file is read below as liste.csv, so
    // the export adds it.
    h.platform().answerFileDialog(h.data().filePath(QStringLiteral("liste")));
    QTest::mouseClick(list.exportButton(), Qt::LeftButton);

    QFile expected(QStringLiteral(CHRONIK_FIXTURES "/events/liste_nach_betrag.csv"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const QByteArray exported = h.data().read(QStringLiteral("liste.csv"));
    // Compared byte for byte with the fixture, so line ends, encoding and row order all count. On
    // a mismatch the whole export is printed.
    EXPECT_EQ(exported, expected.readAll()) << exported.toStdString();

    // The editor on the first row of the sorted list, for a look.
    QTest::mouseClick(list.editButton(), Qt::LeftButton);
    ereignis::RecordEditorWindow& editor = events->editor();
    ASSERT_TRUE(editor.isVisible());
    // The number is 2 although the editor was opened from the first row, so current() does not
    // count the rows of the sorted list.
    EXPECT_EQ(editor.current(), 2);
    shot(editor, QStringLiteral("editor"));
    QTest::mouseClick(editor.quitButton(), Qt::LeftButton);
    EXPECT_FALSE(h.app().state().dialogOpen());
    // The program is shut down before the book is read, so what follows checks what is on disk and
    // not what a window still holds.
    h.shutdown();

    // The book, record by record.
    storage::EventBookReader reader(folder, QStringLiteral("Haus"));
    ASSERT_TRUE(reader.open());
    ASSERT_EQ(reader.count(), 3);
    storage::EventRecord r;
    // The records come in the order of their dates, not of their typing: 30.04., 02.05., 03.05.,
    // though the event of 02.05. was typed first. Sorting the list on screen has not changed the
    // book.
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.Rubrik, QStringLiteral("Arbeit"));
    EXPECT_EQ(r.Ereignis, QStringLiteral("Gehalt"));
    EXPECT_EQ(r.Wo, QStringLiteral("Büro"));
    EXPECT_EQ(r.Wann, QStringLiteral("30.04.2024"));
    EXPECT_DOUBLE_EQ(r.Einnahmen, 2000.0);
    EXPECT_DOUBLE_EQ(r.Ausgaben, 0.0);
    // A blank date is stored as its template, ten characters of blanks with the two dots in place,
    // and not as an empty string.
    EXPECT_EQ(r.Termin, QStringLiteral("  .  .    "));
    EXPECT_EQ(r.Vorlauf, 0);
    EXPECT_EQ(r.Beschreibung, QString());
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.Rubrik, QStringLiteral("Haus"));
    EXPECT_EQ(r.Ereignis, QStringLiteral("Dach"));
    EXPECT_EQ(r.Wo, QStringLiteral("Kiel"));
    EXPECT_EQ(r.Wann, QStringLiteral("02.05.2024"));
    EXPECT_DOUBLE_EQ(r.Ausgaben, 1250.5);
    EXPECT_DOUBLE_EQ(r.Einnahmen, 0.0);
    EXPECT_EQ(r.Termin, QStringLiteral("10.05.2024"));
    EXPECT_EQ(r.Vorlauf, 3);
    EXPECT_EQ(r.Beschreibung, QStringLiteral("\r\nZiegel"));
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.Rubrik, QStringLiteral("Auto"));
    EXPECT_EQ(r.Ereignis, QStringLiteral("TÜV"));
    EXPECT_EQ(r.Wann, QStringLiteral("03.05.2024"));
    EXPECT_DOUBLE_EQ(r.Ausgaben, 0.0);
    EXPECT_DOUBLE_EQ(r.Einnahmen, 0.0);
    EXPECT_EQ(r.Termin, QStringLiteral("03.05.2024"));
    // After the last record next() returns false, which is the normal end of a reading loop.
    EXPECT_FALSE(reader.next(r));
    // The file is nothing but records of one fixed size: no header, no separators, and no space
    // left over from the saves.
    EXPECT_EQ(h.data().read(QStringLiteral("Haus.was")).size(), 3 * storage::EventRecord::kSize);
}

// The data screen reaches the event list through the program: a double click on a category of
// the overview opens the list of that category, and closing it restores the main window.
TEST(EventsEndToEnd, DoubleClickOnACategoryOfTheDataScreenOpensItsList) {
    test::AppHarness h;
    h.platform().setToday(QDate(2024, 5, 3));
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    const storage::DataFolder folder = h.data().folder();
    ASSERT_TRUE(storage::buchdatei_anlegen(folder, QStringLiteral("Haus")));
    // "Haus" gets two events and "Auto" one, so a list that ignored the category would show three
    // rows where one is expected.
    for (const auto& [rubrik, name, wann] :
         {std::tuple{"Haus", "Dach", "01.05.2024"}, std::tuple{"Auto", "TÜV", "02.05.2024"},
          std::tuple{"Haus", "Fenster", "03.05.2024"}}) {
        storage::EventRecord r;
        // The tuples hold plain char pointers, so the text is converted from UTF-8 explicitly;
        // "TÜV" depends on it.
        r.Rubrik = QString::fromUtf8(rubrik);
        r.Ereignis = QString::fromUtf8(name);
        r.Wann = QString::fromUtf8(wann);
        r.Termin = QStringLiteral("  .  .    ");
        r.Ausgaben = 10;
        ASSERT_TRUE(storage::ereignis_einfuegen(folder, QStringLiteral("Haus"), r));
    }
    storage::OwnerRecord owner;
    owner.Waehrung = QStringLiteral("€");
    owner.Datenbildschirm = 1;
    owner.Uebersicht = 0;
    ASSERT_TRUE(storage::stamm_speichern(folder, QStringLiteral("Haus"), owner));
    storage::OptionsRecord options;
    options.Ereignisbuch = QStringLiteral("Haus");
    ASSERT_TRUE(storage::optionen_speichern(folder, options));

    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();
    auto* events = mw->findChild<ereignis::EventWindows*>();
    ASSERT_NE(events, nullptr);
    ui::FilterGrid* overview = mw->dataScreen()->overviewGrid();
    const grid::Grid& g = overview->grid();
    int autoRow = -1;
    // Starts below the fixed rows, so a title cannot be taken for a category. If "Auto" is not
    // found, autoRow stays -1 and the check after the loop ends the test before an index is built
    // from it.
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
        if (g.cell(0, row).trimmed() == QStringLiteral("Auto")) {
            autoRow = row;
        }
    }
    ASSERT_GE(autoRow, 0);
    // The model counts its rows without the fixed ones: with one fixed row, grid row 2 is model
    // row 1.
    const QModelIndex index = overview->model()->index(autoRow - g.fixedRows(), 0);
    // The signal is raised directly instead of through the mouse, so the test covers what is
    // connected to it and does not depend on where the row is drawn.
    emit overview->doubleClicked(index);

    ereignis::EventListWindow& list = events->list();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.mode(), events::ListMode::Category);
    EXPECT_TRUE(h.app().state().dialogOpen());
    EXPECT_FALSE(mw->dataScreen()->isVisible());
    const grid::Grid& rows = list.grid().grid();
    ASSERT_EQ(rows.rowCount() - rows.fixedRows(), 1);
    EXPECT_EQ(rows.cell(1, rows.fixedRows()).trimmed(), QStringLiteral("TÜV"));

    // Closed as a window, not through its button; this way too must clear the dialog state and
    // bring the data screen back.
    list.close();
    EXPECT_FALSE(h.app().state().dialogOpen());
    EXPECT_TRUE(mw->dataScreen()->isVisible());
}

} // namespace

// Through the main window: the chooser's category in the list, a search, and the totals of one
// category, each command back to the main window.
TEST(EventsEndToEnd, ChooserSearchAndTotalsFromTheMainWindow) {
    test::AppHarness h;
    h.platform().setToday(QDate(2024, 5, 3));
    h.platform().setScreen(QSize(1280, 1024), QRect(0, 0, 1280, 984), 96);
    const storage::DataFolder folder = h.data().folder();
    h.data().copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    const QString book = QStringLiteral("Haus");
    ASSERT_TRUE(storage::buchdatei_anlegen(folder, book));
    storage::OwnerRecord owner;
    owner.Waehrung = QStringLiteral("€");
    owner.Datenbildschirm = 1;
    ASSERT_TRUE(storage::stamm_speichern(folder, book, owner));
    storage::OptionsRecord options;
    options.Ereignisbuch = book;
    ASSERT_TRUE(storage::optionen_speichern(folder, options));
    // Writes one event straight into the book; the expense comes before the income in the
    // arguments. A failing ASSERT_TRUE leaves just this lambda, and the test goes on without the
    // event.
    auto add = [&](const char* rubrik, const char* ereignis, const char* wann, double aus, double ein) {
        storage::EventRecord r;
        r.Rubrik = QString::fromUtf8(rubrik);
        r.Ereignis = QString::fromUtf8(ereignis);
        r.Wo = QStringLiteral("Kiel");
        r.Wann = QString::fromUtf8(wann);
        r.Termin = QStringLiteral("  .  .    ");
        r.Ausgaben = aus;
        r.Einnahmen = ein;
        ASSERT_TRUE(storage::ereignis_einfuegen(folder, book, r));
    };
    // The numbers are chosen for the totals at the end: "Haus" has 100 of income and 40 of
    // expense, and the 80 of "Auto" must stay out.
    add("Haus", "Miete", "01.02.2024", 0, 100);
    add("Haus", "Dach", "10.02.2024", 40, 0);
    add("Auto", "TÜV", "03.03.2024", 80, 0);

    ASSERT_TRUE(h.start());
    ereignis::MainWindow* mw = h.app().mainWindow();
    auto* events = mw->findChild<ereignis::EventWindows*>();
    ASSERT_NE(events, nullptr);

    mw->menuAction(ereignis::Command::RubrikAnsehen)->trigger();
    ereignis::CategoryChooserDialog& chooser = events->chooser();
    ASSERT_TRUE(chooser.isVisible());
    EXPECT_TRUE(h.app().state().dialogOpen());
    chooser.clickEntry(1);
    QTest::mouseClick(chooser.continueButton(), Qt::LeftButton);
    ASSERT_TRUE(events->list().isVisible());
    // One title row and the two events of "Haus"; all three events would give 4.
    EXPECT_EQ(events->list().grid().grid().rowCount(), 3);
    QTest::mouseClick(events->list().quitButton(), Qt::LeftButton);
    EXPECT_FALSE(h.app().state().dialogOpen());

    mw->menuAction(ereignis::Command::Suchen)->trigger();
    ereignis::SearchDialog& search = events->search();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
    ASSERT_EQ(focused(), search.textEdit());
    // A radio button reacts on its indicator and its text, not on its whole width, so the click
    // goes to the left edge, 8 pixels in and at half height.
    QTest::mouseClick(search.radio(events::SearchKind::Ereignis), Qt::LeftButton, {},
                      QPoint(8, search.radio(events::SearchKind::Ereignis)->height() / 2));
    // Choosing the kind of search hands the focus back to the text field, so the typing can follow
    // at once.
    ASSERT_EQ(focused(), search.textEdit());
    typeText(focused(), QStringLiteral("tÜ"));
    EXPECT_EQ(search.textEdit()->text(), QStringLiteral("tÜ"));
    // A search that finds something closes its dialog and opens the list with the hits.
    QTest::mouseClick(search.searchButton(), Qt::LeftButton);
    EXPECT_FALSE(search.isVisible());
    ASSERT_TRUE(events->list().isVisible()) << "t is folded to T, Ü is taken as it is";
    EXPECT_EQ(events->list().grid().grid().cell(events::kColEreignis, 1).trimmed(), QStringLiteral("TÜV"));
    events->list().close();
    EXPECT_FALSE(h.app().state().dialogOpen());

    mw->menuAction(ereignis::Command::Berechnen)->trigger();
    ereignis::TotalsCriteriaDialog& criteria = events->totalsCriteria();
    ASSERT_TRUE(criteria.isVisible());
    // Sorted since the search filled the lists: "Auto", "Haus".
    criteria.clickCategory(1);
    EXPECT_EQ(criteria.criteria().category, QStringLiteral("Haus"));
    QTest::mouseClick(criteria.calculateButton(), Qt::LeftButton);
    ereignis::TotalsResultWindow& result = events->totalsResult();
    ASSERT_TRUE(result.isVisible());
    const grid::Grid& g = result.grid().grid();
    // The rows count from 0, so the sum checked next, in row 3, stands in the last one.
    ASSERT_EQ(g.rowCount(), 4);
    // 100 of income less 40 of expense gives 60, formatted with a comma, the owner's currency and
    // a leading blank that belongs to the expected text.
    EXPECT_EQ(g.cell(4, 3), QStringLiteral(" 60,00 €"));
    QTest::mouseClick(result.quitButton(), Qt::LeftButton);
    EXPECT_FALSE(h.app().state().dialogOpen());
    // None of the commands above, the search included, may have raised a message on its way.
    EXPECT_TRUE(h.platform().messages().isEmpty());
    h.shutdown();
}
