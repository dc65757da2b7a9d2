/*
 * Drives the appointment list window through real mouse and key events and checks what the grid,
 * the host, the program state and the exported files show afterwards. Appointments go into the
 * data folder before the list is opened, because the rows are filled from it at that point.
 * Selection, sorting and the hand-over to the dialog all meet in the appointment number: the grid
 * row shows it, currentNumber() reports it and the dialog opens it. File and message dialogs are
 * answered by the scripted platform, so an answer has to be queued before the click that needs it.
 * Colours are checked on pixels of a grabbed picture of the grid.
 */
#include "appointments_fixture.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridmodel.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>

using namespace chronik;
using namespace chronik::appointmentstest;

namespace {

// Helpers to read and click the grid by its own column and row numbers, titles and number column
// included: row 0 holds the titles and column 0 the numbers, so the first appointment is row 1.
class AppointmentListTest : public AppointmentsFixture {
protected:
    // Read-only, so that the checks cannot change the cells; a test that has to act on the grid
    // goes through list().grid().grid().
    const grid::Grid& g() { return list().grid().grid(); }
    // The cells come back unchanged, padding included, because some tests compare the trailing
    // blanks. Note that cell() takes the column first.
    QStringList row(int r) {
        QStringList cells;
        for (int c = 0; c < g().colCount(); ++c) {
            cells.append(g().cell(c, r));
        }
        return cells;
    }
    // Yesterday, today and tomorrow of the fixed today (03.05.2024), for three persons.
    void threeAppointments() {
        // The dates are ascending, so the appointment numbers are fixed: Clara 1, Anna 2, Bernd 3.
        // The names sort differently (Anna, Bernd, Clara), which lets a test tell a row's position
        // from its appointment number once the list is sorted.
        add(QStringLiteral("Clara"), QStringLiteral("02.05.2024"), QStringLiteral("09:00"), 3,
            QStringLiteral("Karte"), QStringLiteral("Zahnarzt"));
        // The time with a leading blank and the blank time "  :  " are there to show how the list
        // trims them: it displays "8:15" and ":".
        add(QStringLiteral("Anna"), QStringLiteral("03.05.2024"), QStringLiteral(" 8:15"));
        add(QStringLiteral("Bernd"), QStringLiteral("04.05.2024"), QStringLiteral("  :  "), 0, QString(),
            QStringLiteral("Geburtstag"));
    }
    void clickTitle(int col) {
        QHeaderView* header = list().grid().horizontalHeader();
        // The header counts its sections without the fixed columns. With one fixed column, "Für
        // wen" (column 4) is section 3.
        const int section = col - g().fixedCols();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    }
    // The centre of a grid cell in the coordinates of the grid's viewport, where clicks go.
    QPoint cellCentre(int col, int row) {
        // gridCellRect() is relative to the grid widget, while mouse events go to its viewport;
        // without the mapping the click would be off by the space the headers take.
        return list().grid().viewport()->mapFrom(&list().grid(),
                                                 list().grid().gridCellRect(col, row).center());
    }
    // Returns the content of exactly the given name. If the window appends ".csv" to it, the
    // result is empty and the caller has to read the longer name itself.
    QByteArray exportTo(const QString& name) {
        // Queued before the click, since the file dialog is answered while the click is being
        // handled. An answer nobody asks for makes TearDown() report a failure.
        platform.answerFileDialog(data.filePath(name));
        QTest::mouseClick(list().exportButton(), Qt::LeftButton);
        return data.read(name);
    }
};

TEST_F(AppointmentListTest, FillShowsEveryAppointmentInFileOrderCoveringTheWorkArea) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    // Geometry, pixels and clicks depend on the window being on the screen, so tests that use them
    // wait here first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    EXPECT_EQ(host->opened, 1);
    EXPECT_EQ(list().windowTitle(), QStringLiteral("Termine bearbeiten"));
    EXPECT_FALSE(list().isModal());
    // The frame is compared, not the client area: the list takes up the whole work area of 1280 x
    // 984 from the fixture, not the full screen height of 1024.
    EXPECT_EQ(list().frameGeometry(), QRect(0, 0, 1280, 984));
    // One title row and three appointments.
    ASSERT_EQ(g().rowCount(), 4);
    EXPECT_EQ(row(0), (QStringList{"Nr. ", "Datum", "Zeit", "Hinweis", "Für wen", "Termin", "Vorlauf"}));
    // Text columns are padded with blanks to 30 characters and the lead days to 10 ("3 Tage" and
    // four blanks), so comparisons elsewhere trim the cell first.
    EXPECT_EQ(row(1), (QStringList{"1 ", "02.05.2024", "09:00", QStringLiteral("Karte").leftJustified(30),
                                   QStringLiteral("Clara").leftJustified(30),
                                   QStringLiteral("Zahnarzt").leftJustified(30), "3 Tage    "}));
    EXPECT_EQ(row(2).mid(0, 3), (QStringList{"2 ", "03.05.2024", "8:15"}));
    EXPECT_EQ(row(3).at(2), QStringLiteral(":"));
    EXPECT_EQ(g().fixedRows(), 1);
    EXPECT_EQ(g().fixedCols(), 1);
    EXPECT_EQ(list().grid().defaultRowHeight(), 22);
    // One entry per column from "Nr. " to "Vorlauf". The number column and the two date and time
    // columns have types of their own; the four text columns share the blank type.
    const QList<QChar> types{'I', 'D', 'D', ' ', ' ', ' ', ' '};
    const QList<int> aligns{38, 37, 37, 36, 36, 36, 36};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(g().colInfo(c)->typ, types[c]) << c;
        EXPECT_EQ(g().colInfo(c)->datAlign, aligns[c]) << c;
        EXPECT_EQ(g().colInfo(c)->titAlign, 37) << c;
    }
    // The number column: the data font on the header background.
    const storage::AppearanceSettings& s = state->appearance;
    EXPECT_EQ(g().colInfo(0)->datColor, s.AusgabeKopfHgFarbe);
    EXPECT_EQ(g().colInfo(1)->datColor, s.AusgabeDatenHgFarbe);
    // Stops the test before the fonts are dereferenced below if either pointer is null.
    ASSERT_TRUE(g().colInfo(0)->datFont && g().colInfo(1)->datFont);
    EXPECT_EQ(g().colInfo(0)->datFont->name, g().colInfo(1)->datFont->name);
    EXPECT_EQ(g().colInfo(0)->datFont->size, g().colInfo(1)->datFont->size);
    EXPECT_EQ(g().showSortIcon().size, grid::SortIconSize::M);
    EXPECT_EQ(g().showSortIcon().style, grid::SortIconStyle::Line);
    // 0 means that no row has been chosen yet; appointment numbers start at 1.
    EXPECT_EQ(list().currentNumber(), 0);

    // Leaving with "Beenden" has to tell the host once that the window closed and make it refresh
    // once.
    QTest::mouseClick(list().quitButton(), Qt::LeftButton);
    EXPECT_FALSE(list().isVisible());
    EXPECT_EQ(host->closed, 1);
    EXPECT_EQ(host->refreshes, 1);
}

TEST_F(AppointmentListTest, WithoutAppointmentsTheListSaysSoAndStaysClosed) {
    // Both ways of having no appointments: first no Termin.trm at all, then one of zero bytes. The
    // order matters, since the second pass creates the file.
    for (bool fileThere : {false, true}) {
        if (fileThere) {
            data.write(QStringLiteral("Termin.trm"), QByteArray());
        }
        // Drops the message of the first pass, so that each pass can expect exactly one.
        platform.clearRecords();
        EXPECT_FALSE(windows->openList());
        EXPECT_FALSE(list().isVisible());
        ASSERT_EQ(platform.messages().size(), 1);
        EXPECT_EQ(platform.messages().at(0).type, ui::MessageType::Information);
        EXPECT_EQ(platform.messages().at(0).text,
                  QStringLiteral("   Noch keine Termine vorhanden. \n Bitte geben Sie Ihre Termine ein. "));
        // In the first pass the file must still be absent, in the second it must still be there:
        // looking at the list changes neither.
        EXPECT_EQ(data.exists(QStringLiteral("Termin.trm")), fileThere) << "the list creates no file";
    }
    // One opening and one closing per pass: even the refused list is reported to the host in
    // pairs, which leaves the main window restored and no dialog marked as open.
    EXPECT_EQ(host->opened, 2);
    EXPECT_EQ(host->closed, 2);
    EXPECT_EQ(host->refreshes, 2);
    EXPECT_FALSE(state->dialogOpen());
}

TEST_F(AppointmentListTest, DatesOfTodayOrEarlierAreDrawnOnTheExpiredColour) {
    storage::AppearanceSettings& s = state->appearance;
    // Three clearly different colours, so that a pixel shows without doubt which rule painted it:
    // expired, plain or marked.
    s.AbgelaufenFarbe = 0x0000FF;     // red (stored as 0x00BBGGRR)
    s.AusgabeDatenHgFarbe = 0xFFFFFF; // white
    s.MarkiertHgFarbe = 0x00FF00;     // green
    s.AusgabeKopf3D = 0;
    s.AusgabeDaten3D = 0;
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    // Takes the cell highlight off first; otherwise the green of the selected cell could cover the
    // background being tested.
    list().grid().grid().cleanBlueCell();
    auto background = [&](int col, int r) {
        const QImage shot = list().grid().grab().toImage();
        const QRect cell = list().grid().gridCellRect(col, r);
        // Two pixels in from the left edge at half height, to hit the cell's background and not
        // its text or border.
        return QColor(shot.pixel(cell.left() + 2, cell.center().y()));
    };
    EXPECT_EQ(background(1, 1), QColor(255, 0, 0)) << "yesterday";
    // The limit is inclusive: with today at 03.05.2024, the 03.05. already counts as expired and
    // the 04.05. does not.
    EXPECT_EQ(background(1, 2), QColor(255, 0, 0)) << "today";
    EXPECT_EQ(background(1, 3), QColor(255, 255, 255)) << "tomorrow";
    // Same row as yesterday's date, next column: the colour belongs to the date cell and must not
    // spread over the row.
    EXPECT_EQ(background(2, 1), QColor(255, 255, 255)) << "only the date";
}

TEST_F(AppointmentListTest, TheFirstClickTurnsOnRowSelectionAndColumnSizing) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    // The state before the click is checked too, otherwise the checks below would also pass for a
    // list that starts with row selection.
    EXPECT_FALSE(g().rowSelect());
    EXPECT_EQ(list().grid().horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QTest::mouseClick(list().grid().viewport(), Qt::LeftButton, {}, cellCentre(4, 2));
    // Unsorted, the grid row and the appointment number agree: row 2 is appointment 2.
    EXPECT_EQ(list().currentNumber(), 2);
    EXPECT_TRUE(g().rowSelect());
    EXPECT_EQ(list().grid().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list().grid().horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(g().selectRowColor(), state->appearance.MarkiertHgFarbe);
}

TEST_F(AppointmentListTest, BearbeitenWithoutAClickOpensAppointmentOneAndKeepsTheDialogOpenState) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    // Nothing was clicked, so currentNumber() is still 0; the button then falls back to
    // appointment 1 instead of doing nothing.
    QTest::mouseClick(list().editButton(), Qt::LeftButton);
    EXPECT_FALSE(list().isVisible());
    ASSERT_TRUE(dialog().isVisible());
    // Page 1 is the editing page, page 0 the entry page.
    EXPECT_EQ(dialog().pages()->currentIndex(), 1);
    EXPECT_EQ(dialog().current(), 1);
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Clara"));
    EXPECT_EQ(host->closed, 0) << "the hand-over does not restore the main window";
    // The open state passes from the list to the dialog without a gap. Only the dialog's own
    // "Beenden" below ends it, and so the host counts a single closing for both windows.
    EXPECT_TRUE(state->dialogOpen());
    QTest::mouseClick(dialog().quitButton(), Qt::LeftButton);
    EXPECT_EQ(host->closed, 1);
    EXPECT_FALSE(state->dialogOpen());
    EXPECT_FALSE(list().isVisible()) << "the dialog does not reopen the list";
}

TEST_F(AppointmentListTest, AfterSortingByFuerWenTheRowsNumberIsOpened) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    clickTitle(4);
    ASSERT_EQ(g().cell(4, 1).trimmed(), QStringLiteral("Anna"));
    // Anna keeps number 2 although she is now in row 1: the number column moves with its row. The
    // cell ends in a blank, which events::rowNumber() accepts.
    EXPECT_EQ(g().cell(0, 1), QStringLiteral("2 "));
    // The first row's date is selected, and its appointment is the one "Bearbeiten >>" takes.
    EXPECT_EQ(g().col(), 1);
    EXPECT_EQ(g().row(), 1);
    // Sorting selects the first row, so the current number is Anna's 2 and no longer 0. A list
    // that used the row position would report 1 here.
    EXPECT_EQ(list().currentNumber(), 2);

    // A click on "Bernd" (appointment 3), then the sort again: the highlighted first row counts.
    QTest::mouseClick(list().grid().viewport(), Qt::LeftButton, {}, cellCentre(4, 2));
    EXPECT_EQ(list().currentNumber(), 3);
    clickTitle(4);
    // Read from the grid instead of being written out, as the direction of the second sort does
    // not matter here: what counts is that the highlighted row, the current number and the opened
    // appointment agree.
    const QString firstNr = g().cell(0, 1);
    EXPECT_EQ(list().currentNumber(), events::rowNumber(firstNr));
    QTest::mouseClick(list().editButton(), Qt::LeftButton);
    EXPECT_EQ(dialog().current(), events::rowNumber(firstNr));
    // Closes the dialog so that the list can be opened afresh below.
    dialog().quit();

    // A double click on the sorted list's first row opens that row's appointment.
    ASSERT_TRUE(windows->openList());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    // A newly opened list is back in file order; one title click sorts it ascending again, as the
    // next check confirms.
    clickTitle(4);
    ASSERT_EQ(g().cell(4, 1).trimmed(), QStringLiteral("Anna"));
    // As the system delivers it: press, release, then the double click.
    QTest::mouseClick(list().grid().viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
    QTest::mouseDClick(list().grid().viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().current(), 2);
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Anna"));
}

// A row reached with the arrow keys is the one Enter and "Bearbeiten >>" open; Escape is "Beenden".
TEST_F(AppointmentListTest, TheKeyboardChoosesAndOpensARowAndEscapeLeaves) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    QTest::mouseClick(list().grid().viewport(), Qt::LeftButton, {}, cellCentre(4, 1));
    ASSERT_EQ(list().currentNumber(), 1);
    // Two steps down from row 1 reach row 3. The current number has to follow the arrow keys, not
    // stay at the row clicked last.
    QTest::keyClick(&list().grid(), Qt::Key_Down);
    QTest::keyClick(&list().grid(), Qt::Key_Down);
    EXPECT_EQ(list().currentNumber(), 3);
    QTest::keyClick(&list().grid(), Qt::Key_Return);
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().current(), 3);
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Bernd"));
    dialog().quit();

    ASSERT_TRUE(windows->openList());
    // The dialog left above has already been counted, so the closing by Escape is checked as a
    // difference.
    const int closed = host->closed;
    // Focus goes to the grid explicitly: Escape has to work from there, where the keys would
    // otherwise belong to the table.
    list().grid().setFocus();
    QTest::keyClick(&list().grid(), Qt::Key_Escape);
    EXPECT_FALSE(list().isVisible());
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(host->closed, closed + 1);
    EXPECT_FALSE(state->dialogOpen());

    ASSERT_TRUE(windows->openList());
    list().quitButton()->setFocus(Qt::TabFocusReason);
    // Return opens an appointment when it is pressed in the grid, but on a focused button it must
    // press that button.
    QTest::keyClick(list().quitButton(), Qt::Key_Return);
    EXPECT_FALSE(list().isVisible());
    EXPECT_FALSE(dialog().isVisible()) << "Enter on \"Beenden\" opens nothing";
}

TEST_F(AppointmentListTest, ExportWritesTheTitleRowAndColumnsOneToSix) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    // The standard format: "#" after each field, the last one included, CRLF line ends and one
    // byte for "ü" (\xFC). The number column is left out, and the cells' padding is trimmed: "3
    // Tage    " becomes "3 Tage".
    const QByteArray expected = "Datum#Zeit#Hinweis#F\xFCr wen#Termin#Vorlauf#\r\n"
                                "02.05.2024#09:00#Karte#Clara#Zahnarzt#3 Tage#\r\n"
                                "03.05.2024#8:15##Anna##0 Tage#\r\n"
                                "04.05.2024#:##Bernd#Geburtstag#0 Tage#\r\n";
    // The chosen name "liste" has no suffix, so the content lands in "liste.csv" and reading
    // "liste" gives nothing.
    EXPECT_EQ(exportTo(QStringLiteral("liste")), QByteArray())
        << "the name without the suffix is not written";
    EXPECT_EQ(data.read(QStringLiteral("liste.csv")), expected);
    EXPECT_EQ(messageTexts(), (QStringList{" Die Daten wurden exportiert.  "}));
    ASSERT_EQ(platform.fileDialogs().size(), 1);
    EXPECT_EQ(platform.fileDialogs().at(0).request.filter,
              QStringLiteral("CSV-Dateien (*.csv *.CSV);;CSV für Tabellenkalkulation (*.csv)"));

    // For spreadsheets: UTF-8 with its mark, ";", the blank time empty, the lead days as numbers.
    platform.answerFileFilter(QStringLiteral("CSV für Tabellenkalkulation (*.csv)"));
    exportTo(QStringLiteral("tabelle"));
    // Here ";" only separates, so no line ends with one; "3 Tage" shrinks to 3 and the blank time
    // ":" to an empty field, leaving ";;;" between Bernd's date and his name.
    EXPECT_EQ(data.read(QStringLiteral("tabelle.csv")),
              QByteArray("\xEF\xBB\xBF"
                         "Datum;Zeit;Hinweis;F\xC3\xBCr wen;Termin;Vorlauf\r\n"
                         "02.05.2024;09:00;Karte;Clara;Zahnarzt;3\r\n"
                         "03.05.2024;8:15;;Anna;;0\r\n"
                         "04.05.2024;;;Bernd;Geburtstag;0\r\n"));

    // The names, as a table: ".csv" in exact lower case anywhere is kept.
    struct Name {
        const char* chosen;
        const char* written;
    };
    // No filter is answered for these, and the expected bytes are those of the "#" format again:
    // the spreadsheet choice holds for one export only.
    for (const Name& n : {Name{"termine.csv", "termine.csv"}, Name{"LISTE.CSV", "LISTE.CSV.csv"},
                          Name{"x.Csv", "x.Csv.csv"}}) {
        exportTo(QString::fromUtf8(n.chosen));
        EXPECT_EQ(data.read(QString::fromUtf8(n.written)), expected) << n.chosen;
    }
    // The name that already ended in ".csv" must not get the suffix twice.
    EXPECT_FALSE(data.exists(QStringLiteral("termine.csv.csv")));

    // Sorted by "Für wen": the rows in the order shown.
    clickTitle(4);
    EXPECT_EQ(exportTo(QStringLiteral("sortiert.csv")),
              QByteArray("Datum#Zeit#Hinweis#F\xFCr wen#Termin#Vorlauf#\r\n"
                         "03.05.2024#8:15##Anna##0 Tage#\r\n"
                         "04.05.2024#:##Bernd#Geburtstag#0 Tage#\r\n"
                         "02.05.2024#09:00#Karte#Clara#Zahnarzt#3 Tage#\r\n"));

    // Cancelled, an empty name and a single blank write nothing and say nothing.
    platform.clearRecords();
    // The folder is listed before and after, so a file written under an unforeseen name would show
    // up as well.
    const QStringList before = QDir(data.path()).entryList(QDir::Files);
    // The optional without a value stands for the cancelled dialog; the other two are confirmed
    // dialogs with an empty name and with one blank.
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString()),
                                                 std::optional<QString>(QStringLiteral(" "))}) {
        platform.answerFileDialog(answer);
        QTest::mouseClick(list().exportButton(), Qt::LeftButton);
    }
    EXPECT_TRUE(platform.messages().isEmpty());
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files), before);
}

TEST_F(AppointmentListTest, AFailedExportSaysWhyAndClaimsNothing) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    // A folder of the chosen name makes the write fail, since a folder cannot be opened as a file
    // for writing.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("ordner.csv")));
    exportTo(QStringLiteral("ordner.csv"));
    // Exactly one message: the error must not be followed by the text that reports a successful
    // export.
    ASSERT_EQ(platform.messages().size(), 1);
    const ui::RecordedMessage& m = platform.messages().at(0);
    EXPECT_EQ(m.type, ui::MessageType::Error);
    // Only the beginning is compared, up to the quotation mark that opens the file name, because
    // what follows depends on the temporary folder.
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("  Die Daten wurden nicht exportiert.  \n  Die Datei „")))
        << m.text.toStdString();
    // The failed export must not have removed or replaced what stood under that name.
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("ordner.csv"))).isDir());
}

TEST_F(AppointmentListTest, AFileChangedBehindTheListIsReadAgainBeforeExportOrBearbeiten) {
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    // Dora's date is the earliest, so she becomes appointment 1 and moves the others down by one.
    // The list is open with its old rows at this point.
    add(QStringLiteral("Dora"), QStringLiteral("01.05.2024"));
    const QByteArray exported = exportTo(QStringLiteral("neu.csv"));
    // Her line has to come directly before Clara's, which shows that the export took the new order
    // from the file. 10:00 is the default time of add().
    EXPECT_TRUE(exported.contains("\r\n01.05.2024#10:00##Dora##0 Tage#\r\n02.05.2024#"))
        << exported.toStdString();
    // The grid itself was refilled too: one title row and four appointments.
    EXPECT_EQ(g().rowCount(), 5);
    EXPECT_EQ(g().cell(4, 1).trimmed(), QStringLiteral("Dora"));

    // A click on Dora's row, then appointment 1 deleted behind the list: the list is read again and
    // the user chooses anew.
    list().selectRow(1);
    // Deletes Dora, whose row is selected. Clara becomes number 1, so opening the remembered
    // number would bring up the wrong person.
    ASSERT_TRUE(storage::termin_loeschen(data.folder(), 1));
    platform.clearRecords();
    QTest::mouseClick(list().editButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(list().isVisible());
    EXPECT_EQ(g().rowCount(), 4);
    EXPECT_EQ(g().cell(4, 1).trimmed(), QStringLiteral("Clara"));
    // The old choice is dropped along with the old rows, as its number no longer means the same
    // appointment.
    EXPECT_EQ(list().currentNumber(), 0);
    EXPECT_EQ(messageTexts(), (QStringList{"  Die Termine wurden inzwischen geändert.  \n"
                                           "  Bitte wählen Sie den Termin erneut.  "}));
    // The rows match the file now, so the second click goes through. With no row chosen it takes
    // appointment 1, now Clara.
    QTest::mouseClick(list().editButton(), Qt::LeftButton);
    EXPECT_EQ(dialog().editFields().fuerWen->text(), QStringLiteral("Clara"));
}

TEST_F(AppointmentListTest, TheButtonsAndTheirHelp) {
    data.copyInstallationFile(QStringLiteral("Ereignis-Hilfe.html"));
    platform.setHelpFile(data.filePath(QStringLiteral("Ereignis-Hilfe.html")));
    threeAppointments();
    ASSERT_TRUE(windows->openList());
    QStringList texts;
    int lastX = -1;
    for (QPushButton* b :
         {list().editButton(), list().quitButton(), list().exportButton(), list().helpButton()}) {
        texts.append(b->text());
        // Each button starts further right than the one before, so the order of the texts is also
        // the order on the screen.
        EXPECT_GT(b->x(), lastX);
        lastX = b->x();
    }
    EXPECT_EQ(texts, (QStringList{"Bearbeiten >>", "Beenden", "Export", "Hilfe"}));
    // Around the screen's centre.
    const int left = list().editButton()->mapTo(&list(), QPoint(0, 0)).x() + list().geometry().x();
    const int right = list().helpButton()->mapTo(&list(), QPoint(list().helpButton()->width(), 0)).x() +
                      list().geometry().x();
    // 640 is half the screen width of 1280; two pixels are allowed for rounding and odd widths.
    EXPECT_LE(std::abs((left + right) / 2 - 640), 2);
    QTest::mouseClick(list().helpButton(), Qt::LeftButton);
    EXPECT_EQ(platform.helpTopics(), (QList<int>{750}));
}

} // namespace

namespace {

// A yearly appointment's "Datum" is highlighted on the days it is due, also after the rows were
// sorted, and exactly for the appointments the reminder program shows.
TEST_F(AppointmentListTest, YearlyAppointmentsAreHighlightedOnTheirDueDaysOnly) {
    // The colours are set before the list opens: red marks a highlighted date, white a plain one.
    storage::AppearanceSettings& s = state->appearance;
    s.AbgelaufenFarbe = 0x0000FF;
    s.AusgabeDatenHgFarbe = 0xFFFFFF;
    s.AusgabeKopf3D = 0;
    s.AusgabeDaten3D = 0;
    // Writes the record directly, because add() has no parameter for JedesJahr, which makes an
    // appointment yearly.
    auto addYearly = [&](const QString& fuerWen, const QString& datum, int vorlauf) {
        storage::AppointmentRecord a;
        a.FuerWen = fuerWen;
        a.Datum = datum;
        a.Zeit = QStringLiteral("  :  ");
        a.Vorlauf = vorlauf;
        a.JedesJahr = 1;
        ASSERT_TRUE(storage::termin_einfuegen(data.folder(), a));
    };
    addYearly(QStringLiteral("Dora"), QStringLiteral("03.05.2020"), 0); // today
    // A yearly date counts by its day in the current year: 01.05.2024 has passed, so Emil is not
    // highlighted, while Bert below with the same stored date is, because his does not repeat.
    addYearly(QStringLiteral("Emil"), QStringLiteral("01.05.2019"), 0); // two days ago: over
    // Due on 09.05.2024, six days after the fixed today; a lead of seven days already includes
    // today.
    addYearly(QStringLiteral("Carl"), QStringLiteral("09.05.2021"), 7); // in six days, a week's lead
    add(QStringLiteral("Bert"), QStringLiteral("01.05.2019"));          // not yearly, in the past
    ASSERT_TRUE(windows->openList());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    // In date order Emil stands among the first two rows, sorted he is in row 4. A highlight tied
    // to the row position instead of the appointment would now be on the wrong row.
    clickTitle(4); // by "Für wen": Bert, Carl, Dora, Emil
    list().grid().grid().cleanBlueCell();
    const QImage shot = list().grid().grab().toImage();
    auto highlighted = [&](int r) {
        // Column 1 is "Datum", the only cell of the row that takes the colour.
        const QRect cell = list().grid().gridCellRect(1, r);
        return QColor(shot.pixel(cell.left() + 2, cell.center().y())) == QColor(255, 0, 0);
    };
    const QStringList names = {"Bert", "Carl", "Dora", "Emil"};
    const QList<bool> expected = {true, true, true, false};
    for (int r = 1; r <= 4; ++r) {
        // The name is asserted first, so that a wrong sort order is not mistaken for a wrong
        // colour.
        ASSERT_EQ(g().cell(4, r).trimmed(), names[r - 1]);
        EXPECT_EQ(highlighted(r), expected[r - 1]) << names[r - 1].toStdString();
    }
    // Dora is in row 3. Her date is due in 2024, but the cell keeps the year 2020 as entered.
    EXPECT_EQ(g().cell(1, 3), QStringLiteral("03.05.2020")) << "the stored text stays";
}

} // namespace
