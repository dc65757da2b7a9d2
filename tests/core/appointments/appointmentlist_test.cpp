/*
 * Follows appointments from the record to the list row, through the appointment file into the
 * grid, and out to a text export. listRow builds seven cells padded for display; collectListRows
 * numbers and collects them from the data folder, and putListRows sets them under a title row. The
 * export works on the same padded rows, so it has to trim them again and leave out the running
 * number. Each test that touches files uses its own temporary data folder.
 */
#include "core/appointments/appointmentlist.h"
#include "core/events/eventexport.h"
#include "core/grid/grid.h"
#include "support/datafolder_fixture.h"
#include "support/records.h"

#include <QCollator>
#include <QFile>
#include <gtest/gtest.h>

using namespace chronik;

namespace {

TEST(AppointmentListRow, CellsAreTrimmedOrPaddedAndNeverCut) {
    struct Case {
        qint64 nr;
        storage::AppointmentRecord rec;
        QStringList cells;
    };
    const QString long40 = QString(40, QLatin1Char('x'));
    // The record helper takes the appointment text before the note and the person, but the row
    // shows note, person, then text. The distinct words in the first case reveal a swapped column.
    const Case cases[] = {
        {1,
         test::appointmentRecord(QStringLiteral("05.03.2025"), QStringLiteral("14:30"),
                                 QStringLiteral("Zahnarzt"), QStringLiteral("Karte"),
                                 QStringLiteral("Jürgen"), 3),
         {QStringLiteral("1 "), QStringLiteral("05.03.2025"), QStringLiteral("14:30"),
          QStringLiteral("Karte                         "), QStringLiteral("Jürgen                        "),
          QStringLiteral("Zahnarzt                      "), QStringLiteral("3 Tage    ")}},
        // The empty masks lose their outer blanks; a time typed with a blank for the first digit too.
        {12,
         test::appointmentRecord(QStringLiteral("  .  .    "), QStringLiteral("  :  "), QString(), QString(),
                                 QString(), 0),
         {QStringLiteral("12 "), QStringLiteral(".  ."), QStringLiteral(":"), QString(30, QLatin1Char(' ')),
          QString(30, QLatin1Char(' ')), QString(30, QLatin1Char(' ')), QStringLiteral("0 Tage    ")}},
        {3,
         test::appointmentRecord(QStringLiteral(" 1.03.2025"), QStringLiteral(" 9:05"), long40, long40,
                                 long40, 1000),
         {QStringLiteral("3 "), QStringLiteral("1.03.2025"), QStringLiteral("9:05"), long40, long40, long40,
          QStringLiteral("1000 Tage ")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(appointments::listRow(c.nr, c.rec), c.cells) << c.nr;
    }
}

TEST(AppointmentListFill, ReadsEveryAppointmentInFileOrderAndLeavesAMissingFileMissing) {
    test::TempDataFolder dir;
    const storage::DataFolder folder = dir.folder();
    appointments::ListContent none = appointments::collectListRows(folder);
    // A missing file counts as an empty list, not as a read error, and reading must not create it.
    EXPECT_TRUE(none.io);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_FALSE(dir.exists(QStringLiteral("Termin.trm")));

    // The later date is inserted first; the rows below come back with 01.03.2025 in front, so the
    // insertion, not the call order, decides the place in the file.
    ASSERT_TRUE(storage::termin_einfuegen(
        folder, test::appointmentRecord(QStringLiteral("05.03.2025"), QStringLiteral("10:00"), QString(),
                                        QStringLiteral("a"), QString(), 0)));
    ASSERT_TRUE(storage::termin_einfuegen(
        folder, test::appointmentRecord(QStringLiteral("01.03.2025"), QStringLiteral("11:00"), QString(),
                                        QStringLiteral("b"), QString(), 0)));
    const appointments::ListContent two = appointments::collectListRows(folder);
    ASSERT_EQ(two.rows.size(), 2);
    // The number is the position in the list: the appointment inserted second is shown as 1.
    EXPECT_EQ(two.rows[0].mid(0, 4),
              (QStringList{"1 ", "01.03.2025", "11:00", QStringLiteral("b").leftJustified(30)}));
    EXPECT_EQ(two.rows[1].at(0), QStringLiteral("2 "));

    // The grid gets the title row and the rows; without rows one empty data row.
    const QLocale de(QLocale::German, QLocale::Germany);
    grid::Grid g(de, QCollator(de));
    // Columns and the fixed title row are set before the rows are put in; the rows then start at
    // grid row 1.
    g.setColCount(appointments::kListColumns);
    g.setFixedRows(1);
    g.setFixedCols(1);
    appointments::putListRows(g, QList<QStringList>(two.rows));
    ASSERT_EQ(g.rowCount(), 3);
    QStringList titles;
    for (int c = 0; c < g.colCount(); ++c) {
        titles.append(g.cell(c, 0));
    }
    EXPECT_EQ(titles, (QStringList{"Nr. ", "Datum", "Zeit", "Hinweis", "Für wen", "Termin", "Vorlauf"}));
    // cell takes the column first, then the row: this is the date of the second appointment, below
    // the title row.
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("05.03.2025"));
    // Filling again with nothing shrinks the grid from 3 rows to 2, and the "1 " that stood in the
    // first data row must be gone.
    appointments::putListRows(g, {});
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.cell(0, 1), QString());
}

TEST(AppointmentListExport, TitleRowAndColumnsOneToSixTrimmedInWindows1252) {
    const QList<QStringList> rows{
        appointments::listRow(1,
                              test::appointmentRecord(QStringLiteral("01.03.2025"), QStringLiteral("09:00"),
                                                      QStringLiteral("Zahnarzt"), QStringLiteral("Karte"),
                                                      QStringLiteral("Jürgen"), 3)),
        appointments::listRow(2,
                              test::appointmentRecord(QStringLiteral("  .  .    "), QStringLiteral("  :  "),
                                                      QStringLiteral("Geburtstag € 50"), QString(),
                                                      QStringLiteral("Anna"), 0)),
    };
    const QStringList titleRow{"Nr. ", "Datum", "Zeit", "Hinweis", "Für wen", "Termin", "Vorlauf"};
    const events::ExportLayout layout = appointments::exportLayout(titleRow);
    // Every field is followed by #, the last one too, and lines end in CR LF. The bytes are
    // written as escapes because the file holds one byte per character: FC is ü and 80 is the euro
    // sign in Windows-1252. The letter r and the blank after them also end the escapes, which
    // would otherwise swallow following hex digits.
    const QByteArray expected = "Datum#Zeit#Hinweis#F\xFCr wen#Termin#Vorlauf#\r\n"
                                "01.03.2025#09:00#Karte#J\xFCrgen#Zahnarzt#3 Tage#\r\n"
                                ".  .#:##Anna#Geburtstag \x80 50#0 Tage#\r\n";
    test::TempDataFolder dir;
    const QString path = dir.filePath(QStringLiteral("termine.csv"));
    // The callback hands out references into rows, so rows must stay alive and unchanged until the
    // export returns.
    ASSERT_TRUE(events::writeExport(path, layout, rows.size(),
                                    [&](qsizetype r, int c) -> const QString& { return rows.at(r).at(c); }));
    EXPECT_EQ(dir.read(QStringLiteral("termine.csv")), expected);
}

} // namespace
