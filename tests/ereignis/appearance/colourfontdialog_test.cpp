// The colour and font dialog and the background chooser on a recording host: the 21 colour
// buttons, the ways out, the 3D boxes, the font panel, the chooser and the styles.
#include "ereignis/appearance/backgroundchooser.h"
#include "ereignis/appearance/colourfontdialog.h"
#include "ereignis/books/bookhost_fixture.h"

#include "core/appearance/screenclass.h"
#include "ui/style/visualstyles.h"
#include "ui/widgets/filtergrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;
using appearance::DialogMode;
using appearance::FontRow;
using storage::AppearanceSettings;

namespace {

// Compared character for character with the recorded message, so the runs of blanks, the blanks
// before the line breaks and the doubled punctuation are all part of the expected value.
const QString kGrundText =
    QString::fromUtf8("Durch die Grundeinstellung werden von Ihnen bereits geänderte\n"
                      "  Farbeinstellungen gelöscht und die in der Grundeinstellung \n"
                      "                     vordefinierten Farben eingestellt.           \n"
                      "           Möchten Sie die Grundeinstellung vornehmen.??      \n");

// Saves a plain single-colour image in BMP format whatever the case of the extension in the name.
// Tests give each picture its own size, so the size of a shown pixmap tells which file was loaded.
// The ASSERT leaves only this helper; the calling test goes on.
void writePicture(const TempDataFolder& data, const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    // QImage::save does not create missing folders, so the folder has to exist first.
    QDir().mkpath(data.filePath("Hintergrund"));
    ASSERT_TRUE(image.save(data.filePath("Hintergrund/" + name), "BMP"));
}

// Each test gets a fresh host and dialog. The usual course is to queue an answer on the scripted
// host, click the button that asks for it, then compare three places: the settings in memory, the
// bytes of farben.frb, and the host's counters of what reached the main window.
class ColourDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fills the settings in memory from the host's data folder, so a test starts with loaded
        // values and can tell a change in memory from a change on disk.
        ASSERT_TRUE(storage::farben_lesen(host_.dataFolder(), host_.state().appearance).ok());
        dialog_ = new ereignis::ColourFontDialog(host_, host_.mainWidget());
    }
    void TearDown() override {
        // Turns whatever the scripted host noted as unexpected into a test failure, so a test need
        // not check for surplus questions itself.
        for (const QString& line : host_.scripted().unexpected()) {
            ADD_FAILURE() << line.toStdString();
        }
        // An answer that was queued but never fetched fails too. Queuing one is therefore also a
        // check that the dialog really asks: a colour button that opened no colour choice would be
        // caught here.
        for (const QString& line : host_.scripted().unusedAnswers()) {
            ADD_FAILURE() << line.toStdString();
        }
    }
    AppearanceSettings& settings() { return host_.state().appearance; }
    // Reads and decodes the file anew on each call, so it shows what was saved, while settings()
    // shows what is in memory.
    AppearanceSettings stored() { return AppearanceSettings::decode(host_.data().read("farben.frb")); }
    // The ASSERT returns from this helper only, so a test whose dialog failed to open still runs
    // its next lines.
    void open() {
        dialog_->openFromMainWindow();
        ASSERT_TRUE(dialog_->isVisible());
    }
    // Sends a real mouse click and insists that a user could have made it. isVisible() is false
    // while any ancestor is hidden, so a button belonging to another mode needs selectMode()
    // first.
    void click(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Every counter and recorded call that the tests read lives in this object. It also owns the
    // main widget and through it the dialog, which is why TearDown deletes nothing.
    TestBookHost host_;
    ereignis::ColourFontDialog* dialog_ = nullptr; // a child of the host's main widget
};

// --- the 21 colour buttons -----------------------------------------------------------------------

struct ButtonCase {
    const char* caption;
    DialogMode mode;
    // A pointer to member, so one test body can read whichever colour field the row names, as
    // settings().*(c.setting).
    std::int32_t AppearanceSettings::*setting;
    // Whether the colour choice opens with the present colour already set; if false, the initial
    // colour is expected to be invalid.
    bool preset;
    // Whether confirming a colour repaints the main window's background straight away, without
    // saving.
    bool atOnce;
};

// The position in this table is the index passed to colourButton(), so the order matters. The
// caption cannot serve as a key: "Endfarbe" stands at index 8 for the main screen and again at
// index 20 for the output, each with its own setting.
const ButtonCase kButtons[] = {
    {"Hauptbildschirmhintergrund als Farbe", DialogMode::Hauptbildschirm,
     &AppearanceSettings::HauptHintergrundFarbe, false, true},
    {"Schriftfarbe Tabelle Überschriften", DialogMode::Hauptbildschirm,
     &AppearanceSettings::HauptKopfSchriftFarbe, true, false},
    {"Hintergrund Tabelle Überschriften", DialogMode::Hauptbildschirm, &AppearanceSettings::HauptKopfHgFarbe,
     true, false},
    {"Schriftfarbe Tabelle Datenausgabe", DialogMode::Hauptbildschirm,
     &AppearanceSettings::HauptDatenSchriftFarbe, true, false},
    {"Hintergrund Tabelle Datenausgabe", DialogMode::Hauptbildschirm, &AppearanceSettings::HauptDatenHgFarbe,
     true, false},
    {"Farbe Schriftzug Norvik-Chronik", DialogMode::Hauptbildschirm, &AppearanceSettings::SchriftzugFarbe,
     false, false},
    {"Hintergrund Menübar", DialogMode::Hauptbildschirm, &AppearanceSettings::MenueleisteFarbe, false, true},
    {"Farbe für abgelaufene Termine", DialogMode::Hauptbildschirm, &AppearanceSettings::AbgelaufenFarbe, true,
     false},
    {"Endfarbe", DialogMode::Hauptbildschirm, &AppearanceSettings::HauptVerlaufEndFarbe, true, false},
    {"Umrandungen", DialogMode::Listen, &AppearanceSettings::UmrandungFarbe, true, false},
    {"Listboxhintergrund", DialogMode::Listen, &AppearanceSettings::ListeHgFarbe, true, false},
    {"Listboxschriftfarbe", DialogMode::Listen, &AppearanceSettings::ListeSchriftFarbe, true, false},
    {"Farbe Fensterinnnenflächen", DialogMode::Listen, &AppearanceSettings::InnenFarbe, true, false},
    {"Hintergrundfarbe Datenbereich", DialogMode::Datenausgabe, &AppearanceSettings::AusgabeDatenHgFarbe,
     true, false},
    {"Hintergrundfarbe Überschrift", DialogMode::Datenausgabe, &AppearanceSettings::AusgabeKopfHgFarbe, true,
     false},
    {"Schriftfarbe Überschrift", DialogMode::Datenausgabe, &AppearanceSettings::AusgabeKopfSchriftFarbe, true,
     false},
    {"Schriftfarbe Datenfelder", DialogMode::Datenausgabe, &AppearanceSettings::AusgabeDatenSchriftFarbe,
     true, false},
    {"Hintergrund markierte Zeile", DialogMode::Datenausgabe, &AppearanceSettings::MarkiertHgFarbe, true,
     false},
    {"Schriftfarbe markierte Zeile", DialogMode::Datenausgabe, &AppearanceSettings::MarkiertSchriftFarbe,
     true, false},
    {"Hintergrund Summenzeile", DialogMode::Datenausgabe, &AppearanceSettings::SummenzeileFarbe, false,
     false},
    {"Endfarbe", DialogMode::Datenausgabe, &AppearanceSettings::AusgabeVerlaufEndFarbe, true, false},
};

// Adds an integer parameter to the dialog fixture: the index of a row in kButtons, which is also
// the number of the button under test.
class ColourButtonTest : public ColourDialogTest, public ::testing::WithParamInterface<int> {};

TEST_P(ColourButtonTest, ChoosesItsSettingInMemoryAndReachesTheMainWindowOnlyWhereItShould) {
    const int index = GetParam();
    const ButtonCase& c = kButtons[index];
    open();
    // The button must be on show before it can be clicked, and each row belongs to one mode only.
    dialog_->selectMode(c.mode);
    QPushButton* button = dialog_->colourButton(index);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    // Taken before the first click. It serves twice: as the value a cancelled choice must leave
    // alone, and as the colour the second choice must start from.
    const std::int32_t before = settings().*(c.setting);
    const QByteArray fileBefore = host_.data().read("farben.frb");

    // A cancelled choice changes nothing and writes no farb.txt.
    host_.scripted().answerColour(std::nullopt);
    // For index 0 even this cancelled click has an effect: it switches to colour mode and repaints
    // once, which the checks further down take into account.
    click(button);
    EXPECT_EQ(settings().*(c.setting), before);
    EXPECT_FALSE(host_.data().exists("farb.txt"));
    // Remembered so that the repaints caused by the confirmed choice can be counted apart from
    // those of the cancelled one.
    const int atOnceAfterCancel = host_.mainBackgrounds;

    // A confirmed one stores the colour in memory, writes farb.txt, not farben.frb.
    host_.scripted().answerColour(QColor(0x11, 0x22, 0x33));
    click(button);
    // Colours are stored with red in the lowest byte and blue in the third: red 0x11, green 0x22
    // and blue 0x33 give 0x332211, not 0x112233.
    EXPECT_EQ(settings().*(c.setting), 0x332211);
    EXPECT_TRUE(host_.data().exists("farb.txt"));
    EXPECT_EQ(host_.data().read("farben.frb"), fileBefore);
    // Both clicks must have opened a choice, the cancelled one included. The ASSERT also protects
    // the call to last() from an empty list.
    ASSERT_EQ(host_.scripted().colourChoices().size(), 2);
    const QColor initial = host_.scripted().colourChoices().last().initial;
    EXPECT_EQ(initial.isValid(), c.preset);
    if (c.preset) {
        // The stored number is taken apart into red, green and blue because its byte order is the
        // reverse of QColor's usual RRGGBB notation.
        EXPECT_EQ(initial,
                  QColor(storage::redPart(before), storage::greenPart(before), storage::bluePart(before)));
    }
    // For index 0 the counter goes from 1 to 2, for index 6 from 0 to 1; for the other buttons it
    // stays at 0.
    EXPECT_EQ(host_.mainBackgrounds - atOnceAfterCancel, c.atOnce ? 1 : 0);
    // Only the background colour switches to colour mode, also when cancelled.
    EXPECT_EQ(atOnceAfterCancel, index == 0 ? 1 : 0);
    EXPECT_EQ(settings().HintergrundAlsFarbe, index == 0 ? 1 : 0);
    // A chosen colour never triggers the full refresh; the tests below see that count rise after
    // saving and after restoring the defaults.
    EXPECT_EQ(host_.refreshes, 0);
}

// The upper bound is exclusive, so the indices run from 0 to 20. It has to grow together with
// kButtons, since a row beyond it would simply not be tested.
INSTANTIATE_TEST_SUITE_P(All21, ColourButtonTest, ::testing::Range(0, 21));

// --- ways out --------------------------------------------------------------------------------------

TEST_F(ColourDialogTest, OpensInTheMainScreenModeAndEveryWayOutGivesTheMainWindowBack) {
    open();
    EXPECT_EQ(dialog_->windowTitle(), QString::fromUtf8("Farben & Schriften ändern."));
    EXPECT_TRUE(dialog_->isModal());
    EXPECT_EQ(dialog_->mode(), DialogMode::Hauptbildschirm);
    EXPECT_TRUE(dialog_->modeButton(DialogMode::Hauptbildschirm)->isChecked());
    EXPECT_EQ(dialog_->modeTitleLabel()->text(), "Hauptbildschirm");
    EXPECT_TRUE(host_.dialogOpen());
    dialog_->selectMode(DialogMode::Listen);
    EXPECT_EQ(dialog_->modeTitleLabel()->text(),
              QString::fromUtf8("Listbox, Umrandung & Fensterinnenflächen"));
    // Centred, 30 pixels below the middle of the 1280 x 1024 screen.
    EXPECT_EQ(dialog_->pos(), QPoint((1280 - dialog_->width()) / 2, (1024 - dialog_->height()) / 2 + 30));
    click(dialog_->helpButton());
    EXPECT_EQ(host_.scripted().helpTopics(), QList<int>{950});

    // Opens the dialog afresh and leaves it by the named way; any name other than the first two
    // means Escape. The dialog must be closed before each call, as the lambda does the opening
    // itself.
    const auto leaveBy = [&](const char* how) {
        SCOPED_TRACE(how);
        open();
        // The count is compared relative to this point because closing the dialog beforehand has
        // already raised it.
        const int closedBefore = host_.closed;
        if (QString(how) == "Beenden") {
            click(dialog_->quitButton());
        } else if (QString(how) == "frame") {
            dialog_->close();
        } else {
            QTest::keyClick(dialog_, Qt::Key_Escape);
        }
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_FALSE(host_.dialogOpen());
        // Exactly one more: the host must be told of the closing once, neither missed nor
        // repeated, whichever way was taken.
        EXPECT_EQ(host_.closed, closedBefore + 1);
    };
    // Ends the opening from the top of the test, so that leaveBy starts from a closed dialog.
    dialog_->close();
    leaveBy("Beenden");
    leaveBy("frame");
    leaveBy("Escape");
    EXPECT_EQ(host_.refreshes, 0);
}

TEST_F(ColourDialogTest, BeendenKeepsTheChangeInMemorySpeichernWritesIt) {
    const QByteArray fileBefore = host_.data().read("farben.frb");
    open();
    dialog_->selectMode(DialogMode::Listen);
    host_.scripted().answerColour(QColor(0, 0, 0x80));
    click(dialog_->colourButton(10)); // Listboxhintergrund
    click(dialog_->quitButton());
    // Blue 0x80 sits in the third byte, hence 0x800000. The value outlives the dialog's closing
    // although the file is still the old one.
    EXPECT_EQ(settings().ListeHgFarbe, 0x800000);
    EXPECT_EQ(host_.data().read("farben.frb"), fileBefore);

    // Opening again must not reload the file, otherwise the unsaved colour would be lost before it
    // can be saved here.
    open();
    click(dialog_->saveButton());
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_FALSE(host_.dialogOpen());
    EXPECT_EQ(stored().ListeHgFarbe, 0x800000);
    EXPECT_EQ(host_.refreshes, 1);
}

TEST_F(ColourDialogTest, GrundeinstellungAsksNoChangesNothingYesWritesTheDefaults) {
    // A value unlike the default, so that keeping it after No and replacing it after Yes can both
    // be seen.
    settings().SchriftzugFarbe = 0x123456;
    open();
    host_.scripted().answerMessage(ui::Button::No);
    click(dialog_->defaultsButton());
    ASSERT_EQ(host_.scripted().messages().size(), 1);
    const ui::RecordedMessage& m = host_.scripted().messages()[0];
    EXPECT_EQ(m.text, kGrundText);
    EXPECT_EQ(m.type, ui::MessageType::Information);
    EXPECT_EQ(m.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(m.defaultButton, ui::Button::No); // Enter keeps the settings
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(settings().SchriftzugFarbe, 0x123456);
    EXPECT_EQ(host_.dataScreenPlacements, 0);
    EXPECT_EQ(host_.refreshes, 0);

    // Overwrites the file with bytes that no default record matches, so the comparison below can
    // succeed only if Yes really writes the file.
    host_.data().write("farben.frb", QByteArray(AppearanceSettings::kSize, '\x01'));
    host_.scripted().answerMessage(ui::Button::Yes);
    click(dialog_->defaultsButton());
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_FALSE(host_.dialogOpen());
    EXPECT_EQ(settings().SchriftzugFarbe, 15592672);
    // Compares the complete record with that of a freshly constructed settings object, so every
    // field must be back at its default, not just the one changed above.
    EXPECT_EQ(host_.data().read("farben.frb"), AppearanceSettings().encode());
    EXPECT_EQ(host_.dataScreenPlacements, 1);
    EXPECT_EQ(host_.refreshes, 1);
}

TEST_F(ColourDialogTest, AFailedWriteOfFarbenIsReported) {
    open();
    // A folder with the file's name makes the write fail whatever rights the test runs with. The
    // file has to go first, because mkdir fails while the name is taken.
    QFile::remove(host_.data().filePath("farben.frb"));
    ASSERT_TRUE(QDir(host_.data().path()).mkdir("farben.frb"));
    click(dialog_->saveButton());
    ASSERT_EQ(host_.scripted().messages().size(), 1);
    EXPECT_EQ(host_.scripted().messages()[0].type, ui::MessageType::Warning);
    EXPECT_TRUE(host_.scripted().messages()[0].text.contains("farben.frb"));
}

// --- 3D --------------------------------------------------------------------------------------------

TEST_F(ColourDialogTest, TheDataBoxFollowsTheHeaderBox) {
    // A contradictory pair, header flat but data in 3D. Opening the dialog must settle it, so the
    // values are set before open().
    settings().HauptKopf3D = 0;
    settings().HauptDaten3D = 1;
    open();
    QCheckBox* kopf = dialog_->kopf3DBox(0);
    QCheckBox* daten = dialog_->daten3DBox(0);
    EXPECT_EQ(kopf->text(), QString::fromUtf8("Tabellenüberschriften im 3D-Look  anzeigen."));
    EXPECT_EQ(daten->text(), "Datenbereich auch in 3D anzeigen.");
    EXPECT_FALSE(kopf->isChecked());
    EXPECT_FALSE(daten->isChecked());
    EXPECT_FALSE(daten->isEnabled());
    // The setting itself is corrected on opening, not merely the tick in the box.
    EXPECT_EQ(settings().HauptDaten3D, 0);

    click(kopf);
    EXPECT_EQ(settings().HauptKopf3D, 1);
    EXPECT_TRUE(daten->isEnabled());
    click(daten);
    EXPECT_EQ(settings().HauptDaten3D, 1);
    // Switching the header box off with the data box ticked must clear both settings and lock the
    // data box again.
    click(kopf);
    EXPECT_EQ(settings().HauptKopf3D, 0);
    EXPECT_EQ(settings().HauptDaten3D, 0);
    EXPECT_FALSE(daten->isChecked());
    EXPECT_FALSE(daten->isEnabled());

    dialog_->selectMode(DialogMode::Datenausgabe);
    // Index 1 is the pair for the output table, index 0 the one for the main table. A single click
    // is expected to leave 0, so this box starts ticked.
    click(dialog_->kopf3DBox(1));
    EXPECT_EQ(settings().AusgabeKopf3D, 0);
    EXPECT_EQ(settings().AusgabeDaten3D, 0);
    EXPECT_FALSE(dialog_->daten3DBox(1)->isEnabled());
}

// Both preview tables draw a marked data cell's text in the marked-row font colour, as the windows
// they stand for do.
TEST_F(ColourDialogTest, AMarkedPreviewCellShowsItsTextInTheMarkedFontColour) {
    // Red is the lowest byte, so 0x0000FF is red here and not blue.
    settings().MarkiertSchriftFarbe = 0x0000FF; // pure red
    open();
    for (ui::FilterGrid* grid : {dialog_->mainGrid(), dialog_->outputGrid()}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const QRect rect(0, 0, 80, 24);
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read; the image should not be
            // examined while a painter is still active on it.
            QPainter painter(&image);
            ui::CellState state;
            // The mark is passed in as a cell state, so no row has to be selected in the grid and
            // no window has to be painted.
            state.selected = true;
            grid->paintCell(painter, rect, 1, 1, state);
        }
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Adds 1 for each clearly red pixel. The limits leave room for smoothed glyph
                // edges: (255, 0, 0) counts, white does not, and neither does an even blend of the
                // two at about (255, 128, 128).
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        }
        // Asks for more than a few pixels, so a stray one does not pass as text, without depending
        // on the exact shape of the font.
        EXPECT_GT(red, 5);
    }
}

// --- fonts -----------------------------------------------------------------------------------------

TEST_F(ColourDialogTest, FontsGoIntoTheCurrentBlockAndFieldsAt819x614Into1024Normal) {
    // Has to precede open(), because the screen decides which font block the dialog works on; this
    // size at 96 dpi leads to block 2.
    host_.scripted().setScreen(QSize(819, 614), QRect(0, 0, 819, 584), 96);
    // A copy, not a reference, so later changes through the dialog do not alter the values
    // compared against.
    const AppearanceSettings before = settings();
    open();
    click(dialog_->fontButton(DialogMode::Hauptbildschirm));
    ASSERT_TRUE(dialog_->fontPanelShown());
    EXPECT_EQ(dialog_->fontRowLabel(FontRow::Ueberschrift)->text(), QString::fromUtf8("Überschrift"));
    EXPECT_EQ(dialog_->fontRowLabel(FontRow::Daten)->text(), "Datenfelder");
    QComboBox* names = dialog_->fontNameBox(FontRow::Ueberschrift);
    QSpinBox* size = dialog_->fontSizeBox(FontRow::Ueberschrift);
    EXPECT_EQ(size->maximum(), 100);
    EXPECT_EQ(size->value(), before.Schriftbloecke[2].TitelGroesse);
    ASSERT_GT(names->count(), 1);
    for (int i = 0; i < names->count(); ++i) {
        EXPECT_LE(names->itemText(i).size(), 20);
    }
    // Picks an entry that is not the current one, since a combo box reports a change only when the
    // index really moves.
    const QString other = names->itemText(names->currentIndex() == 0 ? 1 : 0);
    names->setCurrentIndex(names->findText(other));
    size->setValue(17);
    // A reference into the live settings. The change must arrive twice, in this block and in the
    // plain fields of the same name checked after it.
    const storage::FontBlock& b = settings().Schriftbloecke[2];
    EXPECT_EQ(b.TitelSchrift, other);
    EXPECT_EQ(b.TitelGroesse, 17);
    EXPECT_EQ(settings().TitelSchrift, other);
    EXPECT_EQ(settings().TitelGroesse, 17);
    EXPECT_EQ(settings().Schriftbloecke[4], before.Schriftbloecke[4]) << "not the block of class 1280";
    // value_or puts in an empty font if the column has none, so a missing font shows up as a
    // failed comparison.
    EXPECT_EQ(dialog_->mainGrid()->grid().colInfoC(0).titFont.value_or(grid::FontText{}).size, 17)
        << "the preview is restyled";
    click(dialog_->backButton());
    EXPECT_FALSE(dialog_->fontPanelShown());
    EXPECT_EQ(dialog_->mode(), DialogMode::Hauptbildschirm);
}

// The main screen preview shows the data screen's table in the fonts of this screen's class, not
// in the fields last copied on another screen.
TEST_F(ColourDialogTest, TheMainScreenPreviewTakesTheFontsOfThisScreensBlock) {
    struct Case {
        QSize screen;
        int dpi;
        int block;
    };
    // Block 4 belongs to 1280 x 1024 and block 0 to 800 x 600, both at 96 dpi; 1024 x 768 at 120
    // dpi gives block 3, so resolution and dpi both count.
    for (const Case& c :
         {Case{QSize(1280, 1024), 96, 4}, Case{QSize(800, 600), 96, 0}, Case{QSize(1024, 768), 120, 3}}) {
        SCOPED_TRACE(c.block);
        host_.scripted().setScreen(c.screen, QRect(QPoint(0, 0), c.screen), c.dpi);
        // Leftovers that the preview must ignore: if it read these fields instead of the block, it
        // would show 30 and 28.
        settings().TitelGroesse = 30; // left from another screen
        settings().DatenGroesse = 28;
        open();
        const storage::FontBlock& b = settings().Schriftbloecke[size_t(c.block)];
        grid::Grid& g = dialog_->mainGrid()->grid();
        EXPECT_EQ(g.colInfoC(1).titFont.value_or(grid::FontText{}).size, b.TitelGroesse);
        EXPECT_EQ(g.colInfoC(1).datFont.value_or(grid::FontText{}).size, b.DatenGroesse);
        EXPECT_EQ(g.colInfoC(1).datFont.value_or(grid::FontText{}).name, b.DatenSchrift);
        // Closed before the next round so that open() runs anew under the next screen.
        dialog_->close();
    }
}

// The lists show "Arial" by the face that stands in for it; changing only a size keeps the stored
// name in every mode, so a file read on another system still names its own font.
TEST_F(ColourDialogTest, ChangingOnlyASizeKeepsTheStoredFontName) {
    open();
    struct Case {
        DialogMode mode;
        FontRow row;
    };
    for (const Case& c :
         {Case{DialogMode::Hauptbildschirm, FontRow::Daten},
          Case{DialogMode::Hauptbildschirm, FontRow::Ueberschrift}, Case{DialogMode::Listen, FontRow::Daten},
          Case{DialogMode::Datenausgabe, FontRow::Daten}}) {
        // Joins mode and row in one number, so a failure message tells which case it came from.
        SCOPED_TRACE(int(c.mode) * 10 + int(c.row));
        dialog_->selectMode(c.mode);
        click(dialog_->fontButton(c.mode));
        ASSERT_TRUE(dialog_->fontPanelShown());
        // The stored name must be matched to an entry even when the list shows a different face
        // for it; an index of -1 would mean that nothing was selected.
        ASSERT_GE(dialog_->fontNameBox(c.row)->currentIndex(), 0);
        QSpinBox* size = dialog_->fontSizeBox(c.row);
        // Steps from the current value, so the box is certain to report a change and the expected
        // results can be written as the old size plus 3.
        size->setValue(size->value() + 3);
        // Leaves the font panel so that the next round can choose another mode and reach its font
        // button.
        click(dialog_->backButton());
    }
    const storage::FontBlock& b = settings().Schriftbloecke[4]; // 1280 x 1024 at 96 dpi
    EXPECT_EQ(b.DatenSchrift, "Arial");
    EXPECT_EQ(b.TitelSchrift, "Arial");
    EXPECT_EQ(b.AusgabeDatenSchrift, "Arial");
    EXPECT_EQ(settings().DatenSchrift, "Arial");
    EXPECT_EQ(settings().TitelSchrift, "Arial");
    EXPECT_EQ(settings().AusgabeDatenSchrift, "Arial");
    EXPECT_EQ(settings().ListeSchriftart, "Verdana");
    // 9 becomes 12, which also shows that the size was applied once and that the cases for the
    // other modes left this field alone.
    EXPECT_EQ(b.DatenGroesse, 9 + 3);
    EXPECT_EQ(settings().ListeSchriftgroesse, 8 + 3);
}

TEST_F(ColourDialogTest, ForListsOnlyTheDataRowActs) {
    const AppearanceSettings before = settings();
    open();
    dialog_->selectMode(DialogMode::Listen);
    click(dialog_->fontButton(DialogMode::Listen));
    EXPECT_EQ(dialog_->fontRowLabel(FontRow::Daten)->text(), "Datenfeld");
    EXPECT_FALSE(dialog_->fontNameBox(FontRow::Ueberschrift)->isEnabled());
    EXPECT_FALSE(dialog_->fontSizeBox(FontRow::Ueberschrift)->isEnabled());
    // A disabled spin box still accepts setValue() from code and reports the change, so the dialog
    // itself has to disregard this row for lists.
    dialog_->fontSizeBox(FontRow::Ueberschrift)->setValue(33);
    // Comparing the encoded records covers all stored fields at once.
    EXPECT_EQ(settings().encode(), before.encode());
    dialog_->fontSizeBox(FontRow::Daten)->setValue(12);
    EXPECT_EQ(settings().ListeSchriftgroesse, 12);
    EXPECT_EQ(settings().ListeSchriftart, "Verdana") << "only the size changed";
    EXPECT_EQ(settings().Schriftbloecke, before.Schriftbloecke);
}

// --- background ------------------------------------------------------------------------------------

TEST_F(ColourDialogTest, TheChooserSwitchesToPictureListsTheFolderAndSavesOrKeepsInMemory) {
    writePicture(host_.data(), "marbl24m.bmp", QSize(8, 8));
    writePicture(host_.data(), "Meer.BMP", QSize(16, 12));
    // A file that is no picture, to show that the list leaves it out; "Meer.BMP" above shows that
    // the extension's case does not matter.
    host_.data().write("Hintergrund/liesmich.txt", "x");
    // Starts in colour mode, so the switch to picture mode caused by opening the chooser can be
    // seen.
    settings().HintergrundAlsFarbe = 1;
    open();
    click(dialog_->pictureButton());
    ereignis::BackgroundChooser* chooser = dialog_->backgroundChooser();
    ASSERT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowTitle(), QString::fromUtf8("Hauptbildschirm verändern"));
    EXPECT_TRUE(chooser->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(chooser->parentWidget(), dialog_);
    EXPECT_EQ(settings().HintergrundAlsFarbe, 0);
    EXPECT_EQ(host_.mainBackgrounds, 1);
    EXPECT_EQ(chooser->namePanel()->text(), "marbl24m.bmp");
    EXPECT_EQ(chooser->preview()->pixmap().size(), QSize(8, 8));
    EXPECT_TRUE(dialog_->mainPicture()->isVisibleTo(dialog_->mainPreview()));
    QStringList listed;
    for (int i = 0; i < chooser->list()->count(); ++i) {
        listed << chooser->list()->item(i)->text();
    }
    // The order ignores case: "marbl24m" comes before "Meer" because a precedes e. Sorting by
    // character code would put the capital M first.
    EXPECT_EQ(listed, (QStringList{"marbl24m.bmp", "Meer.BMP"}));
    EXPECT_EQ(chooser->pos(), QPoint((1280 - chooser->width()) / 2, (1024 - chooser->height()) / 2 + 50));

    // Selecting a row is enough to change the setting in memory, the chooser's own preview and the
    // picture in the colour dialog behind it.
    chooser->list()->setCurrentRow(1);
    EXPECT_EQ(settings().HintergrundBild, "Meer.BMP");
    EXPECT_EQ(chooser->namePanel()->text(), "Meer.BMP");
    EXPECT_EQ(chooser->preview()->pixmap().size(), QSize(16, 12));
    EXPECT_EQ(dialog_->mainPicture()->pixmap().size(), QSize(16, 12));
    click(chooser->quitButton());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(stored().HintergrundBild, "marbl24m.bmp") << "Beenden writes nothing";
    EXPECT_EQ(host_.mainBackgrounds, 1) << "nor repaints the main window";
    EXPECT_TRUE(dialog_->isVisible());

    click(dialog_->pictureButton());
    // The chooser opens on the picture held in memory, although the file still names the old one.
    EXPECT_EQ(chooser->namePanel()->text(), "Meer.BMP");
    settings().SchriftzugFarbe = 0x010203; // an unsaved change of the colour dialog is written too
    click(chooser->helpButton());
    EXPECT_EQ(host_.scripted().helpTopics(), QList<int>{1950});
    click(chooser->saveButton());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(stored().HintergrundBild, "Meer.BMP");
    EXPECT_EQ(stored().HintergrundAlsFarbe, 0);
    EXPECT_EQ(stored().SchriftzugFarbe, 0x010203);
    // One repaint came from the first opening; the other two fall between reopening the chooser
    // and saving. Selecting a picture and leaving by "Beenden" added none.
    EXPECT_EQ(host_.mainBackgrounds, 3);
    EXPECT_TRUE(dialog_->isVisible()) << "the colour dialog stays";
}

// Without the mouse: Enter in the chooser's list saves the picture, Escape is "Beenden"; in the
// colour dialog Enter presses the focused button.
TEST_F(ColourDialogTest, EnterAndEscapeInTheChooserAndOnTheDialogsButtons) {
    writePicture(host_.data(), "marbl24m.bmp", QSize(8, 8));
    writePicture(host_.data(), "Meer.BMP", QSize(16, 12));
    open();
    click(dialog_->pictureButton());
    ereignis::BackgroundChooser* chooser = dialog_->backgroundChooser();
    ASSERT_TRUE(chooser->isVisible());
    chooser->list()->setFocus();
    // Moves from the first entry to the second, so the chooser must have made the stored picture
    // its current row on opening.
    QTest::keyClick(chooser->list(), Qt::Key_Down);
    EXPECT_EQ(settings().HintergrundBild, "Meer.BMP");
    // Sent to the list because that is where the focus is; the key has to take effect for the
    // whole chooser from there.
    QTest::keyClick(chooser->list(), Qt::Key_Escape);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(stored().HintergrundBild, "marbl24m.bmp") << "Escape writes nothing, as Beenden";
    EXPECT_TRUE(dialog_->isVisible());

    click(dialog_->pictureButton());
    // No row is changed this time: Enter saves the picture that was chosen earlier and kept in
    // memory through Escape.
    QTest::keyClick(chooser->list(), Qt::Key_Return);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(stored().HintergrundBild, "Meer.BMP");
    EXPECT_TRUE(dialog_->isVisible());

    dialog_->pictureButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog_->pictureButton(), Qt::Key_Return);
    EXPECT_TRUE(chooser->isVisible());
    click(chooser->quitButton());
}

TEST_F(ColourDialogTest, TheBackgroundColourHidesThePictureAlsoWhenCancelled) {
    writePicture(host_.data(), "marbl24m.bmp", QSize(8, 8));
    open();
    // The starting point of the test: the picture is showing. isVisibleTo asks only about the
    // widgets up to the preview, so it does not depend on the windows around it.
    EXPECT_TRUE(dialog_->mainPicture()->isVisibleTo(dialog_->mainPreview()));
    host_.scripted().answerColour(std::nullopt);
    click(dialog_->colourButton(0));
    EXPECT_EQ(settings().HintergrundAlsFarbe, 1);
    EXPECT_FALSE(dialog_->mainPicture()->isVisibleTo(dialog_->mainPreview()));
    // The main window is repainted once although no colour was chosen, because the switch to
    // colour mode alone changes its background.
    EXPECT_EQ(host_.mainBackgrounds, 1);
}

// --- styles ----------------------------------------------------------------------------------------

TEST_F(ColourDialogTest, AStyleIsAppliedAndStoredOwnColoursReturnToWindows) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // The visual style belongs to the whole process, so it is noted here and put back at the end
    // for the tests that follow.
    const QString styleBefore = ui::currentVisualStyle(*app);
    open();
    dialog_->selectMode(DialogMode::Style);
    EXPECT_EQ(dialog_->modeTitleLabel()->text(), "Style oder Farben");
    // Without a selected style there is nothing to activate; the button is expected to unlock only
    // after the list has a current item.
    EXPECT_FALSE(dialog_->activateButton()->isEnabled());
    EXPECT_EQ(dialog_->activeStyleLabel()->text(), "Aktiver Style > " + styleBefore);
    const QList<QListWidgetItem*> items =
        dialog_->styleList()->findItems("Lavender Classico", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    dialog_->styleList()->setCurrentItem(items[0]);
    EXPECT_TRUE(dialog_->activateButton()->isEnabled());
    click(dialog_->activateButton());
    EXPECT_EQ(ui::currentVisualStyle(*app), "Lavender Classico");
    EXPECT_EQ(host_.state().styleName, "Lavender Classico");
    // The file holds the bare style name, with no line break after it.
    EXPECT_EQ(host_.data().read("Styledat.txt"), "Lavender Classico");
    EXPECT_EQ(host_.maximised, 1);
    EXPECT_EQ(dialog_->activeStyleLabel()->text(), "Aktiver Style > Lavender Classico");
    // While a style is active, the lists mode cannot be chosen; returning to own colours unlocks
    // the modes again.
    EXPECT_FALSE(dialog_->modeButton(DialogMode::Listen)->isEnabled());
    EXPECT_TRUE(dialog_->isVisible());

    click(dialog_->ownColoursButton());
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_FALSE(host_.dialogOpen());
    EXPECT_EQ(host_.state().styleName, "Windows");
    EXPECT_EQ(host_.data().read("Styledat.txt"), "Windows");
    EXPECT_EQ(ui::currentVisualStyle(*app), "Windows");
    EXPECT_EQ(host_.maximised, 2);
    // Walks through all modes by number. isEnabled() can be asked although the dialog has just
    // closed, as it does not depend on being visible.
    for (int m = 0; m < appearance::kDialogModes; ++m) {
        EXPECT_TRUE(dialog_->modeButton(DialogMode(m))->isEnabled());
    }
    ui::applyVisualStyle(*app, styleBefore);
}

} // namespace
