// The width bound of the automatic column widths: never below the exact width, and the fast width
// pass that relies on it gives the exact pass's widths.
#include "ui/platform/fonts.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/filtergridcolors.h"
#include "ui/widgets/textwidthbound.h"

#include <QCollator>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace chronik::ui {
namespace {

// The grid fonts the program offers, and texts whose pairs kern, join or carry marks; the repeated
// pairs widen in some of the fonts, so that a bound without them falls short.
const grid::FontText kFonts[] = {
    {QStringLiteral("Tahoma"), 8},
    {QStringLiteral("Arial"), 10, grid::clWindowText, true},
    {QStringLiteral("Times New Roman"), 12},
    {QStringLiteral("Courier New"), 9},
    {QStringLiteral("Georgia"), 14, grid::clWindowText, false, true},
};
const char* const kTexts[] = {
    "AV",
    "To",
    "f)",
    "LT)",
    "fi",
    "ffl",
    "AVAVAVAVAVAVAVAVAVAVAVAVAVAVAV",
    "Tofu To To Ty Yo Wa Va LT) f) fi",
    "Äpfel Öl Übermaß für Jürgen",
    "1.234,50 €",
    "«Tor» r, f. -1 „L“",
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-",
    "r”r”r”r”r”r”r”r”r”r”r”r”r”r”r”",
    "-12.345.678,90 €",
    "Wasserrohrbruch im Kellergesch",
    "Reparatur der Dachrinne (Giebe",
    "iiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
    "",
};

class WidthBound : public ::testing::Test {
protected:
    void SetUp() override { installFontSubstitutions(); }
};

TEST_F(WidthBound, NeverBelowTheExactWidth) {
    for (const grid::FontText& f : kFonts) {
        const QFont font = gridFont(f);
        const TextWidthBound bound(font);
        const QFontMetrics exact(font);
        EXPECT_GE(bound.maxPairAdjustment(), 0.0);
        for (const char* t : kTexts) {
            for (int padding : {0, 1, 2}) {
                const QString text = QString::fromUtf8(t);
                const QString padded = QString(padding, QChar(' ')) + text + QString(padding, QChar(' '));
                const int b = bound.bound(text, padding);
                EXPECT_GE(b, exact.horizontalAdvance(padded)) << f.name.toStdString() << " " << t;
            }
        }
        // A character Windows-1252 lacks has no proven bound, nor has a control character whose
        // code is the byte of a character of the code page (U+0080 and "€").
        EXPECT_EQ(bound.bound(u"Łódź", 1), -1);
        EXPECT_EQ(bound.bound(u"12\u0080", 1), -1);
    }
}

// The same grid filled twice, once with the fast pass and once measuring every cell exactly: every
// column gets the same width, with each font as the column font.
TEST_F(WidthBound, FastWidthPassGivesTheExactPassWidths) {
    for (const grid::FontText& f : kFonts) {
        SCOPED_TRACE(f.name.toStdString());
        const QLocale german(QLocale::German, QLocale::Germany);
        FilterGrid fast(german, QCollator(german));
        FilterGrid exact(german, QCollator(german));
        exact.grid().setTextBound(nullptr);
        for (FilterGrid* g : {&fast, &exact}) {
            g->resize(900, 400);
            g->grid().setFont(f);
            g->grid().setColCount(3);
            g->grid().setRowCount(int(std::size(kTexts)) + 1);
            for (int r = 0; r < int(std::size(kTexts)); ++r) {
                const QString t = QString::fromUtf8(kTexts[r]);
                g->grid().setCell(0, r + 1, t);
                g->grid().setCell(1, r + 1, QString::fromUtf8(kTexts[std::size(kTexts) - 1 - r]));
                g->grid().setCell(2, r + 1, t.left(3));
            }
            g->grid().colSetMaxWidths(true, true, false);
        }
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(fast.grid().colWidth(c), exact.grid().colWidth(c)) << "column " << c;
        }
        EXPECT_GT(fast.grid().colWidth(0), 100);
    }
}

} // namespace
} // namespace chronik::ui
