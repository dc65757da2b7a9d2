/*
 * Checks how stored appearance settings become table styles, fonts, colours and a background
 * picture path, and how a style is put on a grid. The screen size and density choose the font
 * sizes, while the colours and gradient flags come from the settings. The last test follows the
 * whole path: settings to TableStyle to applyTableStyle to the column descriptions and drawing
 * state of the grid.
 */
#include "core/appearance/tablestyle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::appearance;

TEST(TableStyle, DataScreenTakesTheBlockOfTheScreenClass) {
    const storage::AppearanceSettings s; // the defaults
    // 1280 x 1024 at 120 dpi: block 1280 large, data 8, header 9.
    const TableStyle big = dataScreenStyle(s, QSize(1280, 1024), 120);
    EXPECT_EQ(big.daten, (FontSpec{"Arial", 8}));
    EXPECT_EQ(big.titel, (FontSpec{"Arial", 9}));
    // Colours are plain integers handed through from the settings, so these numbers pin the
    // defaults; changing a default breaks them here.
    EXPECT_EQ(big.kopfHg, 962484);
    EXPECT_EQ(big.kopfSchrift, 8404992);
    EXPECT_EQ(big.datenHg, 10998220);
    EXPECT_EQ(big.verlaufEnde, 11463913);
    EXPECT_TRUE(big.kopfVerlauf);
    EXPECT_TRUE(big.datenVerlauf);
    // 1024 x 600 fits no class: the 1280 normal block, 9 and 11.
    const TableStyle odd = dataScreenStyle(s, QSize(1024, 600), 96);
    EXPECT_EQ(odd.daten.size, 9);
    EXPECT_EQ(odd.titel.size, 11);
    EXPECT_EQ(dataScreenButtonFont(s, QSize(1600, 1200), 96), (FontSpec{"Arial", 9}));
    EXPECT_EQ(outputListFont(s, QSize(1024, 768), 96), (FontSpec{"Arial", 10}));
}

TEST(TableStyle, OutputTablesAndFlags) {
    storage::AppearanceSettings s;
    s.AusgabeKopf3D = 0;
    // A plain test for non-zero would take 2 as switched on and fail below.
    s.AusgabeDaten3D = 2; // only 1 switches a gradient on
    s.AusgabeTitelSchrift = "Georgia";
    const TableStyle t = ausgabeTabellenStil(s);
    EXPECT_FALSE(t.kopfVerlauf);
    EXPECT_FALSE(t.datenVerlauf);
    EXPECT_EQ(t.kopfHg, 9088172);
    EXPECT_EQ(t.datenHg, 10738383);
    // Only the font name was changed, so the size 10 still comes from the defaults.
    EXPECT_EQ(t.titel, (FontSpec{"Georgia", 10}));
    EXPECT_EQ(t.daten, (FontSpec{"Arial", 8}));
    EXPECT_EQ(t.verlaufEnde, 8450283);
    EXPECT_EQ(highlightColours(s).hintergrund, 14341568);
    EXPECT_EQ(selectedRowColours(s).schrift, 128);
}

TEST(TableStyle, BackgroundPictureOnlyInPictureMode) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("hintergrund"));
    QFile f(dir.path() + "/hintergrund/MARBL24M.BMP");
    // An empty file is enough, as only the path is compared.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const storage::DataFolder folder(dir.path());
    storage::AppearanceSettings s;
    EXPECT_EQ(backgroundPicturePath(s, folder), dir.path() + "/hintergrund/MARBL24M.BMP");
    // The picture file still exists here, so the empty path comes from the setting alone.
    s.HintergrundAlsFarbe = 1;
    EXPECT_TRUE(backgroundPicturePath(s, folder).isEmpty());
}

TEST(TableStyle, StylingRuleOnAGrid) {
    grid::Grid g(QLocale(QLocale::German, QLocale::Germany),
                 QCollator(QLocale(QLocale::German, QLocale::Germany)));
    g.setColCount(3);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setRowCount(2);
    grid::FontText base;
    // Name and bold differ from what the style brings, which shows below what is replaced (the
    // name becomes Arial) and what is inherited (bold stays).
    base.name = "Tahoma";
    base.bold = true;
    g.setFont(base);
    g.colInfoC(2).typ = QLatin1Char('I'); // an existing description keeps what the rule does not set
    storage::AppearanceSettings s;
    s.HauptKopf3D = 1;
    s.HauptDaten3D = 0;
    const TableStyle t = dataScreenStyle(s, QSize(1280, 1024), 96); // 1280 normal: data 9, header 11
    applyTableStyle(g, t);

    const grid::ColInfo* fixed = g.colInfo(0);
    ASSERT_NE(fixed, nullptr);
    // Both fonts are optional and are dereferenced below, so the test has to stop here if either
    // is not set.
    ASSERT_TRUE(fixed->titFont && fixed->datFont);
    EXPECT_EQ(fixed->titFont->name, "Arial");
    EXPECT_EQ(fixed->titFont->size, 11);
    EXPECT_EQ(fixed->titFont->color, 8404992);
    EXPECT_TRUE(fixed->titFont->bold); // copied from the grid's font
    // A fixed column looks like the header all the way down: its data cells take the title font,
    // size 11 instead of 9, and the header background.
    EXPECT_EQ(*fixed->datFont, *fixed->titFont);
    EXPECT_EQ(fixed->datColor, 962484);
    EXPECT_EQ(fixed->titAlign, 37);

    const grid::ColInfo* data = g.colInfo(2);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->typ, QLatin1Char('I'));
    EXPECT_EQ(data->datFont->size, 9);
    // The data font differs from the title font in size but shares its colour.
    EXPECT_EQ(data->datFont->color, 8404992);
    EXPECT_EQ(data->datColor, 10998220);
    EXPECT_EQ(data->titColor, 962484);

    EXPECT_EQ(g.drawingStyle(), grid::DrawingStyle::Gradient);
    EXPECT_EQ(g.gradientStartColor(), 962484);
    EXPECT_EQ(g.gradientEndColor(), 11463913);
    EXPECT_FALSE(g.gradientToAllCells());

    // The same grid is styled a second time with both flags turned round, so values left from the
    // first call would show. The header flag picks the drawing style; the data flag only decides
    // whether the gradient covers all cells.
    TableStyle classic = t;
    classic.kopfVerlauf = false;
    classic.datenVerlauf = true;
    applyTableStyle(g, classic);
    EXPECT_EQ(g.drawingStyle(), grid::DrawingStyle::Classic);
    EXPECT_EQ(g.fixedColor(), 962484);
    EXPECT_TRUE(g.gradientToAllCells());
}
