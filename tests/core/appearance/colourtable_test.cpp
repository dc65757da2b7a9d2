// The rules of the colour and font dialog: where fonts are stored, the 3D coupling, the names the
// background chooser lists and the chooser's size.
#include "core/appearance/colourtable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::appearance;
using storage::AppearanceSettings;

namespace {

// The settings rules behind the colour and font dialog are checked without opening a window: the
// functions get an AppearanceSettings value or a folder, and the tests look at the fields or names
// that result. One group fixes the table of colour buttons and its captions. Others follow a font
// into its stored places and the 3D flags through their coupling. The last ones cover the choice
// of background files and the size of their chooser.
TEST(ColourTable, TwentyOneButtonsWithTheirCaptionsAndOnlyTwoReachTheMainWindowAtOnce) {
    const QList<ColourButton>& all = colourButtons();
    ASSERT_EQ(all.size(), 21);
    // The groups must add up to the whole table: 9 + 4 + 8 = 21, with none for Style.
    EXPECT_EQ(colourButtonsOf(DialogMode::Hauptbildschirm).size(), 9);
    EXPECT_EQ(colourButtonsOf(DialogMode::Listen).size(), 4);
    EXPECT_EQ(colourButtonsOf(DialogMode::Datenausgabe).size(), 8);
    EXPECT_TRUE(colourButtonsOf(DialogMode::Style).isEmpty());
    QStringList atOnce;
    QStringList withoutPreset;
    for (const ColourButton& b : all) {
        if (b.appliesToMainWindow) {
            atOnce << b.caption;
        }
        if (!b.preset) {
            withoutPreset << b.caption;
        }
    }
    EXPECT_EQ(atOnce, (QStringList{"Hauptbildschirmhintergrund als Farbe",
                                   QString::fromUtf8("Hintergrund Menübar")}));
    EXPECT_EQ(withoutPreset,
              (QStringList{"Hauptbildschirmhintergrund als Farbe", "Farbe Schriftzug Norvik-Chronik",
                           QString::fromUtf8("Hintergrund Menübar"), "Hintergrund Summenzeile"}));
    // Every colour setting of the dialog once (DatenbildFarbe is not editable).
    QList<std::int32_t AppearanceSettings::*> settings;
    for (const ColourButton& b : all) {
        // A setting is a pointer to a member, so this compares which field a button edits, not its
        // colour value. Two buttons on one field would fail here.
        EXPECT_FALSE(settings.contains(b.setting)) << b.caption.toStdString();
        settings << b.setting;
    }
    EXPECT_FALSE(settings.contains(&AppearanceSettings::DatenbildFarbe));
    EXPECT_EQ(colourButtonsOf(DialogMode::Listen).at(3).caption,
              QString::fromUtf8("Farbe Fensterinnnenflächen"));
}

TEST(ColourTable, ModeCaptionsAndTitles) {
    EXPECT_EQ(modeCaption(DialogMode::Listen), "Listboxen und  Umrandung");
    // In Qt captions a doubled ampersand shows as one, while a single one would mark a shortcut
    // key.
    EXPECT_EQ(modeTitle(DialogMode::Listen), QString::fromUtf8("Listbox, Umrandung && Fensterinnenflächen"));
    EXPECT_EQ(modeCaption(DialogMode::Style), "Style oder Farbe");
    EXPECT_EQ(modeTitle(DialogMode::Style), "Style oder Farben");
}

TEST(ColourTable, AFontGoesIntoItsBlockAndTheCurrentFields) {
    AppearanceSettings s;
    const AppearanceSettings before = s;
    // The font is written twice: into block 3 and into the current fields without an index. The
    // data font of that block and the neighbouring block 2 must stay as they were.
    ASSERT_TRUE(
        setRowFont(s, DialogMode::Hauptbildschirm, FontRow::Ueberschrift, 3, {"Liberation Serif", 14}));
    EXPECT_EQ(s.Schriftbloecke[3].TitelSchrift, "Liberation Serif");
    EXPECT_EQ(s.Schriftbloecke[3].TitelGroesse, 14);
    EXPECT_EQ(s.TitelSchrift, "Liberation Serif");
    EXPECT_EQ(s.TitelGroesse, 14);
    EXPECT_EQ(s.Schriftbloecke[3].DatenSchrift, before.Schriftbloecke[3].DatenSchrift);
    EXPECT_EQ(s.Schriftbloecke[2], before.Schriftbloecke[2]);

    ASSERT_TRUE(
        setRowFont(s, DialogMode::Datenausgabe, FontRow::Daten, 0, {"DejaVu Sans Mono Condensed Bold", 9}));
    // "DejaVu Sans Mono " takes 17 characters, so only "Con" of the next word fits into 20. The
    // current field gets the same cut name, and rowFont returns it in that form.
    EXPECT_EQ(s.Schriftbloecke[0].AusgabeDatenSchrift, "DejaVu Sans Mono Con") << "cut to 20";
    EXPECT_EQ(s.AusgabeDatenSchrift, "DejaVu Sans Mono Con");
    EXPECT_EQ(s.AusgabeDatenGroesse, 9);
    EXPECT_EQ(s.Schriftbloecke[0].AusgabeDatenGroesse, 9);
    EXPECT_EQ(rowFont(s, DialogMode::Datenausgabe, FontRow::Daten, 0), (RowFont{"DejaVu Sans Mono Con", 9}));

    // Lists: only the data row acts, into ListeSchriftart (30 characters), no block touched.
    const AppearanceSettings beforeLists = s;
    EXPECT_FALSE(setRowFont(s, DialogMode::Listen, FontRow::Ueberschrift, 4, {"Liberation Sans", 20}));
    // Comparing the encoded records shows that the refused call changed no stored byte, not just
    // that it returned false.
    EXPECT_EQ(s.encode(), beforeLists.encode());
    ASSERT_TRUE(
        setRowFont(s, DialogMode::Listen, FontRow::Daten, 4, {"DejaVu Sans Mono Condensed Bold", 11}));
    EXPECT_EQ(s.ListeSchriftart, "DejaVu Sans Mono Condensed Bol");
    // The full name has 31 characters, so the limit of 30 for lists costs only the final "d".
    EXPECT_EQ(s.ListeSchriftart.size(), 30);
    EXPECT_EQ(s.ListeSchriftgroesse, 11);
    EXPECT_EQ(s.Schriftbloecke, beforeLists.Schriftbloecke);
    EXPECT_EQ(fontRowCaption(DialogMode::Listen, FontRow::Daten), "Datenfeld");
    EXPECT_EQ(fontRowCaption(DialogMode::Hauptbildschirm, FontRow::Daten), "Datenfelder");
    EXPECT_EQ(fontNameCap(DialogMode::Listen, FontRow::Daten), 30);
    EXPECT_EQ(fontNameCap(DialogMode::Hauptbildschirm, FontRow::Daten), 20);
}

TEST(ColourTable, ClearingTheHeaderFlagClearsTheDataFlag) {
    AppearanceSettings s;
    // A stored header 0 with data 1 opens with both clear.
    s.HauptKopf3D = 0;
    s.HauptDaten3D = 1;
    s.AusgabeKopf3D = 1;
    s.AusgabeDaten3D = 1;
    // Only the pair with a cleared header changes; the output pair has both flags set and passes
    // through unchanged.
    couple3D(s);
    EXPECT_EQ(s.HauptDaten3D, 0);
    EXPECT_EQ(s.AusgabeDaten3D, 1);
    // The data flag cannot be set without the header flag.
    setDaten3D(s, DialogMode::Hauptbildschirm, true);
    EXPECT_EQ(s.HauptDaten3D, 0);
    setKopf3D(s, DialogMode::Hauptbildschirm, true);
    // The order matters: the same call had no effect above and works now because the header flag
    // was set first.
    setDaten3D(s, DialogMode::Hauptbildschirm, true);
    EXPECT_EQ(s.HauptDaten3D, 1);
    // Clearing the header through the setter takes the data flag with it, without another call of
    // couple3D.
    setKopf3D(s, DialogMode::Datenausgabe, false);
    EXPECT_EQ(s.AusgabeKopf3D, 0);
    EXPECT_EQ(s.AusgabeDaten3D, 0);
    EXPECT_EQ(s.HauptKopf3D, 1) << "the other table keeps its flags";
    EXPECT_EQ(s.HauptDaten3D, 1);
}

TEST(ColourTable, TheChooserListsBmpFilesInAnySpellingWhoseNamesFitTheField) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("hintergrund"));
    // With the four characters of the ending this gives exactly 50, the longest name still listed;
    // the next one has 51 and is left out.
    const QString fifty = QString(46, QLatin1Char('a')) + ".bmp";
    const QString fiftyOne = QString(47, QLatin1Char('b')) + ".bmp";
    for (const QString& name :
         {QString("meer.bmp"), QString("Sand.BMP"), QString("moos.Bmp"), QString("notiz.txt"), QString("bmp"),
          fifty, fiftyOne, QString::fromUtf8("Ōzean.bmp"), QString::fromUtf8("Wüste.bmp")}) {
        QFile f(dir.path() + "/hintergrund/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    ASSERT_TRUE(QDir(dir.path() + "/hintergrund").mkdir("ordner.bmp"));
    // The directory, the other ending and the bare "bmp" drop out. "Ōzean.bmp" is short enough but
    // also missing: Latin-1 and Windows-1252 have ü but no Ō. The order ignores case, otherwise
    // "Sand.BMP" would come before "meer.bmp".
    EXPECT_EQ(backgroundPictureNames(storage::DataFolder(dir.path())),
              (QStringList{fifty, "meer.bmp", "moos.Bmp", "Sand.BMP", QString::fromUtf8("Wüste.bmp")}));
    // The folder "leer" was not created, so a missing picture directory must give an empty list.
    EXPECT_TRUE(backgroundPictureNames(storage::DataFolder(dir.path() + "/leer")).isEmpty());
}

TEST(ColourTable, ChooserSizeByDensity) {
    struct Case {
        int dpi;
        QSize size;
    };
    const QSize preview(360, 270);
    for (const Case& c :
         {Case{96, {580, 360}}, Case{72, {580, 360}}, Case{110, {580, 360}}, Case{120, {580, 370}},
          Case{144, {480, 430}}, Case{160, {480, 380}}, Case{192, {480, 390}}}) {
        SCOPED_TRACE(c.dpi);
        // Preview size and the second argument stay the same, so density alone decides. The size
        // is constant up to 110, grows by 10 in height at 120 and is narrower from 144 on, where
        // the height does not simply rise: 430, 380, 390.
        EXPECT_EQ(backgroundChooserSize(preview, 220, c.dpi), c.size);
    }
}

} // namespace
