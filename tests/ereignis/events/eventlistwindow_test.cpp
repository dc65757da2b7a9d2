/*
 * Drives the event list window on a real book: the storage layer writes the records, an opener of
 * EventWindows fills the grid, and the tests read back cells, memo, titles, dialogs and exported
 * bytes. Row 0 of the grid is the header, so records start at row 1, while currentNumber() is a
 * record's number in the book and is 0 while no row has been chosen. Records are numbered by date,
 * not in the order of adding. Answers to dialogs are queued before the call that opens them, and
 * an answer left unused fails the test in TearDown.
 */
#include "core/appearance/tablestyle.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "events_fixture.h"
#include "ui/style/appearance.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

// Owns the windows in the derived class so that they are destroyed before the host and the state,
// which belong to the base fixture and which the windows are built on.
class ListTest : public EventsFixture {
protected:
    // The base set-up comes first because it creates the host. A failed ASSERT in there returns
    // from the base function alone, but the host is made before the first ASSERT, so the reference
    // taken here is still valid.
    void SetUp() override {
        EventsFixture::SetUp();
        windows = std::make_unique<ereignis::EventWindows>(*host);
    }
    ereignis::EventListWindow& list() { return windows->list(); }
    // The first grid() is the widget, the second the cells behind it. This reference is const, so
    // tests that sort go through list().grid().grid() instead.
    const grid::Grid& g() { return list().grid().grid(); }
    // Collects one row as text; r = 0 gives the header. cell() takes the column before the row,
    // and the texts keep their padding, so a comparison has to spell out the blanks or trim them.
    QStringList row(int r) {
        QStringList cells;
        for (int c = 0; c < g().colCount(); ++c) {
            cells.append(g().cell(c, r));
        }
        return cells;
    }
    // Added out of date order, so that a record's number differs from its place here: Gehalt of
    // 30.04. becomes record 1, Dach of 02.05. record 2 and TÜV of 03.05. record 3. Between them
    // they cover an expense, an income and no amount; TÜV also has no description.
    void threeEvents() {
        addEvent(QStringLiteral("Dach"), QStringLiteral("02.05.2024"), 1250.5, 0, QStringLiteral("Haus"),
                 QStringLiteral("Ziegel"));
        addEvent(QStringLiteral("Gehalt"), QStringLiteral("30.04.2024"), 0, 2000, QStringLiteral("Arbeit"),
                 QStringLiteral("April"));
        addEvent(QStringLiteral("TÜV"), QStringLiteral("03.05.2024"), 0, 0, QStringLiteral("Auto"));
    }
    std::unique_ptr<ereignis::EventWindows> windows;
};

TEST_F(ListTest, WholeBookFillShowsEveryRecordCoveringTheWorkArea) {
    threeEvents();
    ASSERT_TRUE(windows->openWholeBook());
    EXPECT_EQ(list().windowTitle(), QStringLiteral("Ereignisbuch bearbeiten/ansehen"));
    // The frame, not the inside, covers the work area: nothing is cut off at its bottom.
    EXPECT_EQ(list().frameGeometry(), QRect(0, 0, 1280, 984));
    // The header and three records.
    EXPECT_EQ(g().rowCount(), 4);
    EXPECT_EQ(row(0),
              (QStringList{"Nr. ", "Ereignis", "Rubrik", "Wann", "Wo", "Betrag", "Termin", "Vorlauf"}));
    // The padding is part of what is checked: the event name is filled up to 25 characters and the
    // category to 20. A record without a reminder shows the blank date mask, not an empty cell.
    EXPECT_EQ(row(1), (QStringList{"1 ", "Gehalt                   ", "Arbeit              ", "30.04.2024",
                                   "Kiel", "  2.000,00 € ", "  .  .    ", "   0 Tage"}));
    // An expense is stored as a positive Ausgaben value and shown with a minus: 1250.5 becomes
    // -1.250,50 €. TÜV in row 3 has neither amount, so its cell is empty rather than 0,00 €.
    EXPECT_EQ(row(2).at(5), QStringLiteral(" -1.250,50 € "));
    EXPECT_EQ(row(3).at(5), QString());
    EXPECT_EQ(list().memo()->toPlainText(), QStringLiteral("April"));
    EXPECT_EQ(list().memoGroup()->title(), QStringLiteral("Bemerkung"));
    // No row has been chosen yet, although the memo already shows the text of record 1. Both are
    // needed: edit() takes the first row's record when the number is 0.
    EXPECT_EQ(list().currentNumber(), 0);
    EXPECT_EQ(list().grid().defaultRowHeight(), 22);
    EXPECT_EQ(g().colInfo(6)->typ, QChar('D'));
    EXPECT_EQ(g().colInfo(5)->datAlign, 38);
    EXPECT_EQ(host->opened, 1);
}

TEST_F(ListTest, ARowClickReadsThatRecordsDescription) {
    threeEvents();
    ASSERT_TRUE(windows->openWholeBook());
    // Row and record number agree here because the list is unsorted; row 2 is Dach, whose
    // description is Ziegel.
    list().selectRow(2);
    EXPECT_EQ(list().currentNumber(), 2);
    EXPECT_EQ(list().memo()->toPlainText(), QStringLiteral("Ziegel"));
    EXPECT_TRUE(list().editButton()->isEnabled());
    // edit() hands over to the editor: the list hides, and the editor gets the chosen number, 2,
    // together with the number of records, 3, which bounds its navigation.
    list().edit();
    EXPECT_FALSE(list().isVisible());
    EXPECT_TRUE(windows->editor().isVisible());
    EXPECT_EQ(windows->editor().current(), 2);
    EXPECT_EQ(windows->editor().count(), 3);
}

TEST_F(ListTest, ARowReachedWithTheArrowKeysIsTheOneShownAndOpened) {
    threeEvents();
    ASSERT_TRUE(windows->openWholeBook());
    ui::FilterGrid& fg = list().grid();
    // The click needs pixels, so the view is asked for the rectangle of column 1, row 1. Mouse
    // events of an item view belong to its viewport, whereas the key presses below go to the grid
    // itself.
    const QRect first = fg.visualRect(fg.gridModel()->indexOfCell(1, 1));
    QTest::mouseClick(fg.viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(list().currentNumber(), 1);
    QTest::keyClick(&fg, Qt::Key_Down);
    EXPECT_EQ(g().row(), 2);
    EXPECT_EQ(list().currentNumber(), 2);
    EXPECT_EQ(list().memo()->toPlainText(), QStringLiteral("Ziegel"));
    QTest::keyClick(&fg, Qt::Key_Down);
    EXPECT_EQ(list().currentNumber(), 3);
    // TÜV has no description, so the memo has to be emptied; if it kept Ziegel, the text of the
    // previous row would stand beside this record.
    EXPECT_EQ(list().memo()->toPlainText(), QString());
    // Enter opens the highlighted row, as a double click does.
    QTest::keyClick(&fg, Qt::Key_Return);
    EXPECT_FALSE(list().isVisible());
    ASSERT_TRUE(windows->editor().isVisible());
    EXPECT_EQ(windows->editor().current(), 3);
}

// The sort happens before a row was chosen. Dach holds the one negative amount, -1.250,50, and
// moves to row 1 although it is record 2, so edit() has to open 2; taking the row for the record
// number would open Gehalt.
TEST_F(ListTest, SortingSelectsTheFirstRowAndBearbeitenTakesTheFirstRowsRecord) {
    threeEvents();
    ASSERT_TRUE(windows->openWholeBook());
    list().grid().grid().headerClickSort(5); // "Betrag"
    EXPECT_EQ(g().cell(1, 1).trimmed(), QStringLiteral("Dach"));
    EXPECT_EQ(g().row(), 1);
    EXPECT_EQ(g().col(), 1);
    list().edit();
    EXPECT_EQ(windows->editor().current(), 2); // the first row after the sort, not record 1
}

// A row was chosen before the sort, so a remembered number could go stale. The highlight goes to
// row 1, and number and memo must move from 3 to 2 with it; otherwise Dach would be highlighted
// while edit() opened TÜV.
TEST_F(ListTest, AfterASortTheHighlightedRowIsTheRecordShownAndOpened) {
    threeEvents();
    ASSERT_TRUE(windows->openWholeBook());
    list().selectRow(3); // TÜV, record 3
    ASSERT_EQ(list().currentNumber(), 3);
    list().grid().grid().headerClickSort(5); // "Betrag": Dach first
    EXPECT_EQ(g().row(), 1);
    EXPECT_EQ(g().cell(1, g().row()).trimmed(), QStringLiteral("Dach"));
    EXPECT_EQ(list().currentNumber(), 2);
    EXPECT_EQ(list().memo()->toPlainText(), QStringLiteral("Ziegel"));
    list().edit();
    EXPECT_EQ(windows->editor().current(), 2);
}

TEST_F(ListTest, ExportWritesTheRowsShownWithTheCsvRule) {
    threeEvents();
    ASSERT_TRUE(windows->openWholeBook());
    // The export follows the order on the screen: sorted by category the records come as 1, 3, 2,
    // which is the order of the expected lines.
    list().grid().grid().headerClickSort(2); // "Rubrik": Arbeit, Auto, Haus
    // With the "#" filter an upper-case suffix does not count as the suffix, so LISTE.CSV is
    // written as LISTE.CSV.csv.
    platform.answerFileDialog(data.filePath(QStringLiteral("LISTE.CSV")));
    list().exportFile();
    ASSERT_EQ(platform.fileDialogs().size(), 1);
    // The dialog gets no default suffix because the window completes the name itself.
    EXPECT_EQ(platform.fileDialogs().at(0).request.defaultSuffix, QString());
    EXPECT_EQ(platform.fileDialogs().at(0).request.kind, ui::FileKind::Export);
    // The bytes are Windows-1252, where \x80 is the euro sign and \xDC the Ü. The number column is
    // left out and cells are trimmed, which shrinks the blank date mask to two dots with blanks
    // between. A "#" ends every field, the last one included, so TÜV's missing amount leaves two
    // of them side by side.
    EXPECT_EQ(data.read(QStringLiteral("LISTE.CSV.csv")),
              QByteArray("Ereignis#Rubrik#Wann#Wo#Betrag#Termin#Vorlauf#\r\n"
                         "Gehalt#Arbeit#30.04.2024#Kiel#2.000,00 \x80#.  .#0 Tage#\r\n"
                         "T\xDCV#Auto#03.05.2024#Kiel##.  .#0 Tage#\r\n"
                         "Dach#Haus#02.05.2024#Kiel#-1.250,50 \x80#.  .#0 Tage#\r\n"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(" Die Daten wurden exportiert.  ")});

    // A cancelled dialog ends the export without a message. That is why three exports leave two
    // messages: the success and the error for the missing folder.
    platform.answerFileDialog(std::nullopt); // cancelled
    list().exportFile();
    platform.answerFileDialog(data.filePath(QStringLiteral("fehlt/liste"))); // the folder does not exist
    list().exportFile();
    ASSERT_EQ(platform.messages().size(), 2);
    EXPECT_EQ(platform.messages().at(1).type, ui::MessageType::Error);
    EXPECT_TRUE(platform.messages().at(1).text.startsWith(
        QStringLiteral("  Die Daten wurden nicht exportiert.  \n")));
}

TEST_F(ListTest, ExportForSpreadsheetsAsksBeforeReplacingAndTheHashExportWarnsOfHashes) {
    threeEvents();
    // The "#" in this name does no harm between semicolons, but in the other format it reads as
    // one separator too many.
    addEvent(QStringLiteral("Rechnung #12"), QStringLiteral("04.05.2024"), 12.5, 0, QStringLiteral("Büro"));
    ASSERT_TRUE(windows->openWholeBook());
    // The spreadsheet filter is offered after the "#" one; a name without the suffix gets it.
    platform.answerFileDialog(data.filePath(QStringLiteral("tabelle")));
    platform.answerFileFilter(QStringLiteral("CSV für Tabellenkalkulation (*.csv)"));
    list().exportFile();
    ASSERT_EQ(platform.fileDialogs().size(), 1);
    EXPECT_EQ(platform.fileDialogs().at(0).request.filter,
              QStringLiteral("CSV-Dateien (*.csv *.CSV);;CSV für Tabellenkalkulation (*.csv)"));
    // This format is UTF-8 with a byte order mark, has no separator at the line end, and writes
    // plain values: 2000,00 without grouping or currency, 0 without "Tage", and nothing for a
    // blank reminder. The literal is split after \xBF because a hex escape swallows following hex
    // digits, and the E of Ereignis is one.
    EXPECT_EQ(data.read(QStringLiteral("tabelle.csv")),
              QByteArray("\xEF\xBB\xBF"
                         "Ereignis;Rubrik;Wann;Wo;Betrag;Termin;Vorlauf\r\n"
                         "Gehalt;Arbeit;30.04.2024;Kiel;2000,00;;0\r\n"
                         "Dach;Haus;02.05.2024;Kiel;-1250,50;;0\r\n"
                         "T\xC3\x9CV;Auto;03.05.2024;Kiel;;;0\r\n"
                         "Rechnung #12;B\xC3\xBC"
                         "ro;04.05.2024;Kiel;-12,50;;0\r\n"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral(" Die Daten wurden exportiert.  ")});

    // The same name again: asked, "Nein" is the default and keeps the file.
    platform.clearRecords();
    // Known content replaces the first export, so that a file left alone can be told from one
    // written again.
    data.write(QStringLiteral("tabelle.csv"), "alt");
    platform.answerFileDialog(data.filePath(QStringLiteral("tabelle")));
    platform.answerFileFilter(QStringLiteral("CSV für Tabellenkalkulation (*.csv)"));
    platform.answerMessage(ui::Button::No);
    list().exportFile();
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Question);
    EXPECT_EQ(platform.messages().at(0).buttons, ui::Buttons::YesNo);
    EXPECT_EQ(platform.messages().at(0).defaultButton, ui::Button::No);
    EXPECT_EQ(platform.messages().at(0).text,
              QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?")
                  .arg(data.filePath(QStringLiteral("tabelle.csv"))));
    EXPECT_EQ(data.read(QStringLiteral("tabelle.csv")), QByteArray("alt"));

    // The "#" export (the first filter) to a name whose suffix it adds: asked too; "Ja" replaces the
    // file, and the message names the rows whose "#" shifts the columns.
    platform.clearRecords();
    data.write(QStringLiteral("liste.csv"), "alt");
    platform.answerFileDialog(data.filePath(QStringLiteral("liste")));
    platform.answerMessage(ui::Button::Yes);
    list().exportFile();
    EXPECT_TRUE(data.read(QStringLiteral("liste.csv")).startsWith("Ereignis#Rubrik#"));
    // The warning counts rows: Rechnung #12 is the one row of four with a "#" in a field.
    EXPECT_EQ(messageTexts(),
              (QStringList{
                  QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?")
                      .arg(data.filePath(QStringLiteral("liste.csv"))),
                  QStringLiteral(" Die Daten wurden exportiert.  \n\nIn 1 Zeile enthält ein Feld das Zeichen "
                                 "„#“; dort verschieben sich die Spalten. Für eine Tabellenkalkulation "
                                 "wählen Sie „CSV für Tabellenkalkulation (*.csv)“.")}));
}

TEST_F(ListTest, AnExistingFileIsAskedAboutWhetherTheNameWasTypedWithOrWithoutItsSuffix) {
    threeEvents();
    ASSERT_TRUE(windows->openWholeBook());
    const QString spreadsheet = QStringLiteral("CSV für Tabellenkalkulation (*.csv)");
    const QString hash = QStringLiteral("CSV-Dateien (*.csv *.CSV)");
    // One case: the name typed into the dialog, the filter picked there, the file this must lead
    // to, and the answer to the question about replacing it.
    struct Case {
        QString typed;
        QString filter;
        QString written;
        ui::Button answer;
    };
    // A name without a suffix gets .csv. With the spreadsheet filter TABELLE.CSV already counts as
    // complete and keeps its capitals, unlike with the "#" filter.
    const Case cases[] = {
        {QStringLiteral("tabelle.csv"), spreadsheet, QStringLiteral("tabelle.csv"), ui::Button::No},
        {QStringLiteral("tabelle.csv"), spreadsheet, QStringLiteral("tabelle.csv"), ui::Button::Yes},
        {QStringLiteral("TABELLE.CSV"), spreadsheet, QStringLiteral("TABELLE.CSV"), ui::Button::No},
        {QStringLiteral("tabelle"), spreadsheet, QStringLiteral("tabelle.csv"), ui::Button::No},
        {QStringLiteral("liste.csv"), hash, QStringLiteral("liste.csv"), ui::Button::No},
        {QStringLiteral("liste.csv"), hash, QStringLiteral("liste.csv"), ui::Button::Yes},
        {QStringLiteral("liste"), hash, QStringLiteral("liste.csv"), ui::Button::Yes},
    };
    // The old content begins unlike both export headers, so the first bytes tell whether the file
    // was replaced.
    const QByteArray old("alt;\r\nzwei Zeilen\r\n");
    for (const Case& c : cases) {
        // Typed name and answer together differ in each of the seven cases, so a failure can be
        // traced to its case.
        SCOPED_TRACE(c.typed.toStdString() + " " + ui::buttonName(c.answer).toStdString());
        // Dialogs and messages of the case before are dropped, and the file is written afresh
        // below; otherwise the counts would add up and an export from a "Ja" would remain for the
        // next case.
        platform.clearRecords();
        data.write(c.written, old);
        platform.answerFileDialog(data.filePath(c.typed));
        platform.answerFileFilter(c.filter);
        platform.answerMessage(c.answer);
        list().exportFile();
        // The program asks, not the file dialog, so that the question and its text are the same
        // for a name typed with the suffix and one that gets it.
        ASSERT_EQ(platform.fileDialogs().size(), 1);
        EXPECT_FALSE(platform.fileDialogs().at(0).request.confirmOverwrite);
        ASSERT_FALSE(platform.messages().isEmpty());
        const ui::RecordedMessage& question = platform.messages().at(0);
        EXPECT_EQ(question.text, QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?")
                                     .arg(data.filePath(c.written)));
        EXPECT_EQ(question.title, QStringLiteral("Export"));
        EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(question.defaultButton, ui::Button::No);
        const QByteArray after = data.read(c.written);
        if (c.answer == ui::Button::No) {
            EXPECT_EQ(after, old);
            EXPECT_EQ(platform.messages().size(), 1) << "nothing else said after Nein";
        } else {
            EXPECT_TRUE(after.startsWith(c.filter == spreadsheet ? QByteArray("\xEF\xBB\xBF"
                                                                              "Ereignis;Rubrik;")
                                                                 : QByteArray("Ereignis#Rubrik#")))
                << after.toStdString();
            // value(1) yields an empty string when there is no second message, so the check fails
            // instead of reading past the end of the list.
            EXPECT_EQ(messageTexts().value(1), QStringLiteral(" Die Daten wurden exportiert.  "));
        }
    }
}

TEST_F(ListTest, CategoryModeHasItsTitleNoHelpAndAnEmptyRowWithoutMatch) {
    threeEvents();
    // Blanks around the category are ignored, but the rest must match as a whole: "Hau" further
    // down finds nothing.
    ASSERT_TRUE(windows->openCategory(QStringLiteral(" Haus ")));
    EXPECT_EQ(list().windowTitle(), QStringLiteral("Rubrik ansehen/bearbeiten"));
    EXPECT_EQ(g().rowCount(), 2);
    // The first column keeps the number in the book; Dach is 2 even as the first row of this list.
    EXPECT_EQ(row(1).at(0), QStringLiteral("2 "));
    // The event name is padded to 30 characters here, 4 letters and 26 blanks, against 25 in the
    // list of the whole book.
    EXPECT_EQ(row(1).at(1), QStringLiteral("Dach") + QString(26, QChar(' ')));
    // In category mode this click opens no help topic; the same button opens topic 400 once the
    // whole book is shown.
    QTest::mouseClick(list().helpButton(), Qt::LeftButton);
    EXPECT_TRUE(platform.helpTopics().isEmpty());
    // A category without records still opens. The grid keeps one empty row below the header, and
    // the edit button is disabled because that row stands for no record.
    ASSERT_TRUE(windows->openCategory(QStringLiteral("Hau")));
    EXPECT_EQ(g().rowCount(), 2);
    EXPECT_TRUE(g().rowEmpty(1));
    EXPECT_FALSE(list().editButton()->isEnabled());
    ASSERT_TRUE(windows->openWholeBook());
    QTest::mouseClick(list().helpButton(), Qt::LeftButton);
    EXPECT_EQ(platform.helpTopics(), QList<int>{400});
    QTest::mouseClick(list().quitButton(), Qt::LeftButton);
    EXPECT_FALSE(list().isVisible());
    // Refilling the open list in another mode counts as no close; the host hears of one when the
    // quit button is used.
    EXPECT_EQ(host->closed, 1);
    EXPECT_FALSE(state->dialogOpen());
}

TEST_F(ListTest, EmptyBookAndSearchWithoutMatchShowTheirMessages) {
    EXPECT_FALSE(windows->openWholeBook()); // the opener's own check
    EXPECT_FALSE(list().fillWholeBook());   // the fill's own words
    threeEvents();
    events::SearchCriterion c;
    c.kind = events::SearchKind::Ereignis;
    // "Boot" occurs in no event name, while "ach" below is found inside Dach: the search accepts a
    // part of the name.
    c.value = QStringLiteral("Boot");
    EXPECT_FALSE(windows->openSearch(c));
    c.value = QStringLiteral("ach");
    EXPECT_TRUE(windows->openSearch(c));
    EXPECT_EQ(list().windowTitle(), QStringLiteral("Gesuchten Datensatz bearbeiten"));
    // The first two texts differ in one blank before "Bitte", which shows whether the opener or
    // the fill spoke.
    EXPECT_EQ(messageTexts(), (QStringList{QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                                          "  Bitte geben Sie Ihre Ereignisdaten ein. "),
                                           QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                                          " Bitte geben Sie Ihre Ereignisdaten ein. "),
                                           QStringLiteral("    Keine Ereignisdaten gemäss. \n"
                                                          "   Ihren Suchkriterien vorhanden.   ")}));
    // Three calls returned false, and the host heard of three closes.
    EXPECT_EQ(host->closed, 3);
}

TEST_F(ListTest, DueRemindersAndExpensesAreHighlighted) {
    addEvent(QStringLiteral("Fällig"), QStringLiteral("01.05.2024"), 10);
    // Filled in by hand because addEvent writes the blank mask as the reminder date. Today is
    // fixed at 03.05.2024, so 20.05. lies ahead, and the event date puts this record in row 2,
    // below Fällig.
    storage::EventRecord later;
    later.Ereignis = QStringLiteral("Später");
    later.Wann = QStringLiteral("02.05.2024");
    later.Termin = QStringLiteral("20.05.2024");
    later.Einnahmen = 5;
    ASSERT_TRUE(storage::ereignis_einfuegen(data.folder(), kBook, later));
    state->appearance.AusgabeDaten3D = 0; // plain data cells, so one pixel tells the colour
    ASSERT_TRUE(windows->openWholeBook());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    list().grid().grid().cleanBlueCell();
    const QImage shot = list().grid().grab().toImage();
    // Reads a pixel near the cell's top left corner, 2 to the right and 3 down, rather than in the
    // middle, where text may be drawn. The cell's rectangle serves directly as image coordinates,
    // which fits a picture taken at a device pixel ratio of 1.
    auto background = [&](int col, int row) {
        const QRect r = list().grid().gridCellRect(col, row);
        return shot.pixelColor(r.left() + 2, r.top() + 3);
    };
    const QColor highlight = ui::farbe(appearance::highlightColours(state->appearance).hintergrund);
    EXPECT_EQ(background(6, 1), highlight); // the blank mask is no later date
    EXPECT_EQ(background(5, 1), highlight); // an expense
    EXPECT_NE(background(6, 2), highlight); // 20.05.2024 is still to come
    EXPECT_NE(background(5, 2), highlight); // an income
    // The place has no reason to stand out; this shows that single cells are coloured, not the
    // whole row.
    EXPECT_NE(background(4, 1), highlight);
}

} // namespace
