/*
 * Tests the table view on top of grid::Grid, mostly by what reaches the screen: pictures are
 * grabbed and their pixels examined, and clicks go to the header widgets. The grid is the store
 * and counts the title rows and fixed columns, while the view's model starts behind them, so grid
 * cell (0, 1) is model index (0, 0) when there is one title row and no fixed column. Grid calls
 * name the column first, model calls the row first. Widths, sorting and the current cell are
 * checked in both directions between store and view.
 */
#include "support/locales.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridcolors.h"
#include "ui/widgets/filtergridmodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace chronik::ui {
namespace {

using test::german;

// Builds a grid whose row 0 holds the titles, hence the one extra row and the data starting at row
// 1. The locale is German, so "3,5" reads as three and a half.
std::unique_ptr<FilterGrid> makeView(const QStringList& titles, const QList<QStringList>& rows,
                                     int fixedCols = 0) {
    auto v = std::make_unique<FilterGrid>(german(), QCollator(german()));
    grid::Grid& g = v->grid();
    g.setColCount(static_cast<int>(titles.size()));
    g.setRowCount(static_cast<int>(rows.size()) + 1);
    g.setFixedCols(fixedCols);
    g.setRowCells(0, titles);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        g.setRowCells(static_cast<int>(r) + 1, rows.at(r));
    }
    v->resize(420, 220);
    v->grid().setCurrentCell(fixedCols, static_cast<int>(rows.size())); // the last row
    return v;
}

// Rows of the rectangle that hold dark (text) pixels, merged into bands.
int inkBands(const QImage& img, QRect r) {
    int bands = 0;
    bool inBand = false;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool ink = false;
        for (int x = r.left(); x <= r.right() && !ink; ++x) {
            // A grey value below 110 counts as text. One such pixel is enough for the whole pixel
            // row, so the inner loop stops there.
            ink = qGray(img.pixel(x, y)) < 110;
        }
        // A band is counted only where ink begins after a row without any. Two lines of text with
        // a light gap give 2; the dot of an i adds none when taller letters ink the same rows, as
        // in "sichtbar".
        if (ink && !inBand) {
            ++bands;
        }
        inBand = ink;
    }
    return bands;
}

TEST(FilterGridView, MultiLineCellPaintsTwoLinesAndItsRowGrows) {
    // U+00AF marks the line break inside a cell, so the first cell holds the two lines "a" and
    // "b".
    auto v = makeView({"Notiz", "Ort"}, {{"a\u00AFb", "Bonn"}, {"c", "Kiel"}});
    v->grid().colInfoC(0).datAlign = grid::kDtWordBreak;
    v->setDefaultRowHeight(18);
    v->show();
    (void)v->grab();
    // The first grab paints the cell, and the row height is read only after pending events have
    // run. The picture that is measured comes after that, when the row has its new height.
    QApplication::processEvents();
    const int grown = v->gridRowHeight(1);
    EXPECT_GT(grown, 18);
    EXPECT_EQ(v->gridRowHeight(2), 18);
    const QImage img = v->grab().toImage();
    // The inset leaves out the edge of the cell, where grid lines would count as ink.
    const QRect cell = v->gridCellRect(0, 1).adjusted(1, 1, -2, -2);
    EXPECT_EQ(inkBands(img, cell), 2);
    EXPECT_EQ(inkBands(img, v->gridCellRect(1, 1).adjusted(1, 1, -2, -2)), 1);
    // Painting never shrinks a row.
    v->grid().setCell(0, 1, QStringLiteral("a"));
    (void)v->grab();
    QApplication::processEvents();
    EXPECT_EQ(v->gridRowHeight(1), grown);
}

TEST(FilterGridView, CellStartingWithAControlCharacterIsBlank) {
    // "geheim" would leave ink if it were painted behind the tab; "sichtbar" in the same row
    // proves that the row was painted at all.
    auto v = makeView({"A", "B"}, {{"\tgeheim", "sichtbar"}, {"", ""}});
    v->show();
    const QImage img = v->grab().toImage();
    EXPECT_EQ(inkBands(img, v->gridCellRect(0, 1).adjusted(1, 1, -2, -2)), 0);
    EXPECT_EQ(inkBands(img, v->gridCellRect(1, 1).adjusted(1, 1, -2, -2)), 1);
}

TEST(FilterGridView, HeaderClickSortsOnlyAwayFromTheBorders) {
    auto v = makeView({"Betrag", "Wo"}, {{"12", "a"}, {"-5", "b"}, {"3,5", "c"}});
    // Type C compares amounts, which gives -5, 3,5, 12. Compared as text, "12" would come before
    // "3,5" and the last check on row 3 would fail.
    v->grid().colInfoC(0).typ = QLatin1Char('C');
    v->grid().setSortMouseEd(true);
    v->grid().setColWidth(0, 100);
    v->show();
    QApplication::processEvents();
    QHeaderView* h = v->horizontalHeader();
    auto clickAt = [&](int x) { QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 5)); };
    // With a width of 100, x = 2 and x = 97 are close enough to a border to count as being on it,
    // so the order and the sort fields must stay untouched.
    clickAt(2);
    clickAt(97);
    EXPECT_EQ(v->grid().cell(0, 1), QStringLiteral("12"));
    EXPECT_TRUE(v->grid().sortFields().empty());
    clickAt(50);
    EXPECT_EQ(v->grid().cell(0, 1), QStringLiteral("-5"));
    EXPECT_EQ(v->grid().cell(0, 3), QStringLiteral("12"));
    // A second click on the same title reverses the order, so 12 moves from row 3 to row 1.
    clickAt(50);
    EXPECT_EQ(v->grid().cell(0, 1), QStringLiteral("12"));
    EXPECT_EQ(v->gridModel()->data(v->gridModel()->index(0, 0)).toString(), QStringLiteral("12"));
}

QStringList column0(const grid::Grid& g) {
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) {
        out.append(g.cell(0, r));
    }
    return out;
}

TEST(FilterGridView, TheTitleOfAFixedColumnSortsByItToo) {
    auto v = makeView({"Nr. ", "Wo"}, {{"2 ", "b"}, {"10 ", "c"}, {"1 ", "a"}}, 1);
    v->grid().colInfoC(0).typ = QLatin1Char('I');
    v->grid().setSortMouseEd(true);
    v->grid().setColWidth(0, 60);
    v->show();
    QApplication::processEvents();
    // The header of the scrolling columns does not include fixed ones. Their titles lie in the
    // corner of the table, which Qt makes a button, so the click has to go there.
    auto* corner = v->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    // The click at x = 30 is meant for the middle of the 60 pixel column and needs a corner at
    // least that wide.
    ASSERT_GE(corner->width(), 60);
    auto clickAt = [&](int x) { QTest::mouseClick(corner, Qt::LeftButton, {}, QPoint(x, 5)); };
    clickAt(1); // on the border: no sort
    EXPECT_TRUE(v->grid().sortFields().empty());
    clickAt(30);
    EXPECT_EQ(column0(v->grid()), (QStringList{"Nr. ", "1 ", "2 ", "10 "}));
    EXPECT_EQ(v->grid().sortFields().size(), 1u);
    clickAt(30);
    EXPECT_EQ(column0(v->grid()), (QStringList{"Nr. ", "10 ", "2 ", "1 "}));
}

TEST(FilterGridView, DownOnTheLastRowAddsARowWhenAsked) {
    auto v = makeView({"A"}, {{"1"}, {"2"}});
    int added = 0;
    v->grid().onRowAddAuto = [&] { ++added; };
    v->show();
    v->setFocus();
    v->selectGridCell(0, 2);
    // Pressed once with the option off and once with it on: the first press leaves 3 rows (the
    // title and two data rows), the second makes 4.
    QTest::keyClick(v.get(), Qt::Key_Down);
    EXPECT_EQ(v->grid().rowCount(), 3);
    v->grid().setRowAddAuto(true);
    QTest::keyClick(v.get(), Qt::Key_Down);
    EXPECT_EQ(v->grid().rowCount(), 4);
    EXPECT_EQ(added, 1);
    // The cursor follows onto the new row, the last of rows 0 to 3. The model counts 3 because it
    // leaves out the title row.
    EXPECT_EQ(v->grid().row(), 3);
    EXPECT_EQ(v->gridModel()->rowCount(), 3);
}

TEST(FilterGridView, InPlaceEditSetsTheModifiedFlag) {
    auto v = makeView({"A", "B"}, {{"alt", "x"}});
    v->grid().setEditing(true);
    int changes = 0;
    v->grid().onChange = [&] { ++changes; };
    v->show();
    v->setFocus();
    v->selectGridCell(0, 1);
    v->edit(v->gridModel()->index(0, 0));
    // The editor is a child of the view only while a cell is being edited, so it can be looked up
    // only after edit().
    auto* editor = v->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("neu"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor commits through a queued call
    EXPECT_EQ(v->grid().cell(0, 1), QStringLiteral("neu"));
    EXPECT_TRUE(v->grid().modifiedDaten());
    EXPECT_EQ(changes, 1);
}

TEST(FilterGridView, ViewFollowsTheStoreAndSelectionFollowsTheView) {
    auto v = makeView({"Nr", "A", "B"}, {{"1", "a", "b"}, {"2", "c", "d"}}, 1);
    EXPECT_EQ(v->gridModel()->columnCount(), 2);
    EXPECT_EQ(v->gridModel()->rowCount(), 2);
    v->grid().rowAdd(v->grid().rowCount(), QStringLiteral("3\ne\nf"));
    EXPECT_EQ(v->gridModel()->rowCount(), 3);
    v->show();
    // One title row and one fixed column shift the index by one each: model row 1, column 1 is
    // grid row 2, column 2.
    v->setCurrentIndex(v->gridModel()->index(1, 1));
    EXPECT_EQ(v->grid().row(), 2);
    EXPECT_EQ(v->grid().col(), 2);
    // Grid column 1 is the first one that scrolls and therefore header section 0. The width of the
    // fixed column 0 goes to the vertical header instead.
    v->grid().setColWidth(1, 77);
    EXPECT_EQ(v->horizontalHeader()->sectionSize(0), 77);
    v->grid().setColWidth(0, 40);
    EXPECT_EQ(v->verticalHeader()->sizeHint().width(), 40);
}

TEST(FilterGridView, HeadersAreAsThickAsTheFixedRowsAndColumnsWhateverTheRowCount) {
    auto v = makeView({"Nr", "A", "B"}, {{"1", "a", "b"}}, 1);
    grid::Grid& g = v->grid();
    v->setDefaultRowHeight(20);
    g.setColWidth(0, 35);
    QList<QStringList> rows;
    for (int i = 0; i < 5000; ++i) {
        rows.append({QString::number(i + 1), QStringLiteral("x"), QStringLiteral("y")});
    }
    g.setRowsFrom(1, std::move(rows));
    // The title and 5000 rows make 5001, this adds one, and two fixed rows take two away again:
    // 5002 - 2 leaves 5000 rows in the model.
    g.setRowCount(g.rowCount() + 1);
    g.setFixedRows(2); // two title rows: the first data row joins them
    v->show();
    QApplication::processEvents();
    // Two fixed rows of 20 pixels give 40. The vertical header keeps the 35 set for column 0,
    // though a header sized by its row numbers would widen for 5000 rows.
    EXPECT_EQ(v->horizontalHeader()->sizeHint().height(), 40);
    EXPECT_EQ(v->horizontalHeader()->height(), 40);
    EXPECT_EQ(v->verticalHeader()->sizeHint().width(), 35);
    EXPECT_EQ(v->verticalHeader()->width(), 35);
    EXPECT_EQ(v->gridModel()->rowCount(), 5000);
    // The first data row lies right below the fixed rows, beside the fixed column.
    const QRect first = v->gridCellRect(1, 2);
    // gridCellRect() counts from the corner of the whole view, headers included, so it is compared
    // with the viewport's place in the view and also fits a grabbed picture.
    EXPECT_EQ(first.top(), v->viewport()->geometry().top());
    EXPECT_EQ(v->viewport()->geometry().left(), v->verticalHeader()->geometry().right() + 1);
}

TEST(FilterGridView, AutomaticWidthIsTheAdvanceOfTheWidestTextAsPainted) {
    // "AV", "VA" and "Tê" are kerning pairs of Liberation Sans: the painted text is narrower than
    // the sum of its characters.
    const QString widest = QStringLiteral("AVAVAV T\u00EA");
    auto v = makeView({"A", "B"}, {{widest, "x"}, {"AV", "y"}});
    grid::FontText font;
    font.name = QStringLiteral("Liberation Sans");
    font.size = 20;
    v->grid().setFont(font);
    v->grid().colInfoC(0).datFont = font;
    const QFontMetrics fm(gridFont(font));
    const QString shown = QStringLiteral(" ") + widest + QStringLiteral(" "); // one blank each side
    int charSum = 0;
    for (QChar c : shown) {
        charSum += fm.horizontalAdvance(c);
    }
    // Without kerning both sums would be equal, and a width added up character by character would
    // pass unnoticed; the test stops here instead.
    ASSERT_LT(fm.horizontalAdvance(shown), charSum) << "the font has no kerning pairs";

    v->colSetMaxWidths(false, false, false);
    EXPECT_EQ(v->grid().colWidth(0), fm.horizontalAdvance(shown));
    // In column 1 the title is wider than "x" and "y", so it decides the width, with the same
    // blank on each side.
    EXPECT_EQ(v->grid().colWidth(1), fm.horizontalAdvance(QStringLiteral(" B ")));
    v->grid().setDistance(3);
    v->colSetMaxWidths(false, false, false);
    EXPECT_EQ(v->grid().colWidth(0),
              fm.horizontalAdvance(QStringLiteral("   ") + widest + QStringLiteral("   ")));
}

TEST(FilterGridColors, SystemColoursMapToPaletteRoles) {
    QPalette pal;
    pal.setColor(QPalette::Button, QColor(1, 2, 3));
    pal.setColor(QPalette::Base, QColor(4, 5, 6));
    pal.setColor(QPalette::Highlight, QColor(7, 8, 9));
    EXPECT_EQ(gridColor(-2147483633, pal), QColor(1, 2, 3));
    EXPECT_EQ(gridColor(-2147483643, pal), QColor(4, 5, 6));
    EXPECT_EQ(gridColor(grid::clHighlight, pal), QColor(7, 8, 9));
    // Values that are not negative are plain colours with red in the lowest byte and blue in the
    // highest, the reverse of the usual RRGGBB: 0x0000FF is red.
    EXPECT_EQ(gridColor(0x0000FF, pal), QColor(255, 0, 0));
    const QFont f = gridFont(grid::FontText{QStringLiteral("Arial"), 10, 0, true, false, true, false});
    EXPECT_EQ(f.pointSize(), 10);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
}

TEST(FilterGridView, StyledGridPicture) {
    auto v = makeView({"Rubrik", "Ereignis", "Wann", "Betrag"},
                      {{"Haus", "Miete M\u00E4rz", "01.03.2024", "-800,00 \u20AC"},
                       {"Auto", "T\u00DCV", "15.04.2024", "-120,50 \u20AC"},
                       {"Gehalt", "Lohn April", "30.04.2024", "2.450,00 \u20AC"},
                       {"Haus", "Nebenkosten", "02.05.2024", "-210,00 \u20AC"}});
    grid::Grid& g = v->grid();
    for (int c = 0; c < g.colCount(); ++c) {
        grid::ColInfo& info = g.colInfoC(c);
        info.titAlign = 37;
        info.titFont = grid::FontText{QStringLiteral("DejaVu Sans"), 10, 0xFFFFFF, true};
        info.titColor = 0x8B4513; // dark blue
        info.datFont = grid::FontText{QStringLiteral("DejaVu Sans"), 9, 0x000000};
        info.datColor = 0xF5F0E8;
        info.width = 0;
    }
    g.colInfoC(2).typ = QLatin1Char('D');
    g.colInfoC(3).typ = QLatin1Char('C');
    g.colInfoC(3).datAlign = 38;
    g.setDrawingStyle(grid::DrawingStyle::Gradient);
    // Blue falls from 0x8B (139) to 0x3D (61) between the two colours, which is what the
    // comparison of the title's top and bottom pixels relies on.
    g.setGradientColors(0x8B4513, 0x3D1A05);
    g.setSortMouseEd(true);
    v->setRowColorProc([](FilterGrid& view, qint32&, CellCanvas& canvas, int col, int row, CellState) {
        // Row 0 is left out because it holds the title. Of the amounts only 2.450,00 exceeds 1000,
        // so exactly one cell turns yellow and bold.
        if (row >= 1 && col == 3 && view.grid().cellAsCurr(col, row) > 1000) {
            canvas.brush = QColor(255, 230, 120);
            canvas.font.setBold(true);
        }
    });
    v->resize(560, 200);
    v->show();
    g.colInfoSet(-1);
    // Sorted as dates, 30.04. comes third, before 02.05. Sorted as text it would come fourth, so
    // finding "Lohn April" in row 3 also proves the date order.
    g.headerClickSort(2);
    (void)v->grab();
    QApplication::processEvents();
    const QImage img = v->grab().toImage();
    const QString path = QStringLiteral(CHRONIK_BIN_DIR "/../filtergrid_styled.png");
    ASSERT_TRUE(img.save(path));
    // The highlighted amount (row of "Lohn April", now row 3 after the date sort) is yellow.
    EXPECT_EQ(g.cell(1, 3), QStringLiteral("Lohn April"));
    const QRect hot = v->gridCellRect(3, 3);
    // Three pixels in from the corner lies the background, clear of the grid line and the text.
    EXPECT_EQ(QColor(img.pixel(hot.left() + 3, hot.top() + 3)), QColor(255, 230, 120));
    // The header runs from the gradient start at the top to the end at the bottom.
    const QRect title = v->gridCellRect(0, 0);
    const QColor top(img.pixel(title.left() + 4, title.top() + 1));
    const QColor bottom(img.pixel(title.left() + 4, title.bottom() - 2));
    EXPECT_GT(top.blue(), bottom.blue());
    // The sort icon of column 2 is drawn in the title's font colour near the right edge.
    const QRect sorted = v->gridCellRect(2, 0);
    bool white = false;
    // A small area is searched rather than one pixel, so the check does not depend on the icon's
    // exact shape. White is the font colour set for the titles.
    for (int x = sorted.right() - 8; x < sorted.right(); ++x) {
        for (int y = sorted.top() + 2; y < sorted.top() + 9; ++y) {
            white = white || QColor(img.pixel(x, y)) == QColor(255, 255, 255);
        }
    }
    EXPECT_TRUE(white);
}

} // namespace
} // namespace chronik::ui
