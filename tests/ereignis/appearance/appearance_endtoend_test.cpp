// The colour dialog and the background chooser in the running program: what reaches the main
// window at once, what a restart keeps, and the style at the next start. Pictures of every mode,
// the font panel, the chooser and the main window after each kind of change at 1280 x 1024 and
// 800 x 600 are written to <build>/screenshots for looking at.
#include "ereignis/app/datascreen.h"
#include "ereignis/app/frame_support.h"
#include "ereignis/appearance/backgroundchooser.h"
#include "ereignis/appearance/colourfontdialog.h"
#include "ui/style/appearance.h"
#include "ui/style/visualstyles.h"
#include "ui/widgets/filtergrid.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;
using appearance::DialogMode;
using appearance::FontRow;
using ereignis::Command;

namespace {

const QString kBook = QStringLiteral("Haus");

// A picture of a single colour. The format is named explicitly, so the spelling of the file
// extension does not decide how it is written.
void writePicture(const TempDataFolder& data, const QString& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(data.filePath("Hintergrund"));
    ASSERT_TRUE(image.save(data.filePath("Hintergrund/" + name), "BMP"));
}

// Must run before h.start(), because the program finds its options, owner data and pictures in
// this folder. It does not start the program, so a test can still change the screen afterwards.
void prepare(AppHarness& h, QSize screen = QSize(1280, 1024)) {
    h.platform().setScreen(screen, QRect(QPoint(0, 0), screen - QSize(0, 40)), 96);
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook);
    writeOwner(h.data(), kBook, 0, 1);
    addEvent(h.data(), kBook, "Auto", "Inspektion", "12.01.2024");
    addEvent(h.data(), kBook, "Garten", "Rasen", "20.04.2024");
    // The two pictures differ in size, and the tests tell by backgroundPicture().size() which one
    // is shown.
    writePicture(h.data(), "marbl24m.bmp", QSize(32, 32), QColor(200, 190, 170));
    writePicture(h.data(), "Meer.BMP", QSize(48, 40), QColor(40, 90, 160));
}

// Opens the dialog as the user does, by the tool button, and returns the program's own dialog.
// After a shutdown the reference must be fetched again.
ereignis::ColourFontDialog& openColours(AppHarness& h) {
    ereignis::MainWindow* w = h.app().mainWindow();
    QToolButton* tool = w->toolButton(Command::Farben);
    EXPECT_TRUE(tool->isEnabled());
    EXPECT_TRUE(w->menuAction(Command::Farben)->isEnabled());
    QTest::mouseClick(tool, Qt::LeftButton);
    ereignis::ColourFontDialog* d = h.app().colourDialog();
    EXPECT_TRUE(d && d->isVisible());
    return *d;
}

// Reads the colour set in the palette, not a painted pixel, so a picture lying over the area does
// not matter.
QColor clientColour(AppHarness& h) {
    return h.app().mainWindow()->clientArea()->palette().color(QPalette::Window);
}

TEST(AppearanceInProgram,
     BackgroundColourAtOnceThePictureBackWithTheChooserAndADeletedPictureLeavesTheColour) {
    AppHarness h;
    prepare(h);
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    // No appearance settings were written, so this is the picture that the default settings name.
    EXPECT_EQ(w->backgroundPicture().size(), QSize(32, 32));

    ereignis::ColourFontDialog& d = openColours(h);
    EXPECT_FALSE(w->dataScreen()->isVisible());
    // Cancelled: colour mode all the same.
    h.platform().answerColour(std::nullopt);
    // Button 0 is the background colour. The answer has to be set before the click, because the
    // colour is asked for during it.
    QTest::mouseClick(d.colourButton(0), Qt::LeftButton);
    EXPECT_TRUE(w->backgroundPicture().isNull());
    // Cancelling leaves the colour value as it was, and that is still the default here.
    EXPECT_EQ(clientColour(h), ui::farbe(storage::AppearanceSettings().HauptHintergrundFarbe));
    h.platform().answerColour(QColor(10, 120, 30));
    QTest::mouseClick(d.colourButton(0), Qt::LeftButton);
    EXPECT_EQ(clientColour(h), QColor(10, 120, 30));
    // The menu bar at once too; the lettering not before the refresh.
    h.platform().answerColour(QColor(250, 250, 0));
    QTest::mouseClick(d.colourButton(6), Qt::LeftButton);
    EXPECT_EQ(w->toolBarPanel()->palette().color(QPalette::Window), QColor(250, 250, 0));
    h.platform().answerColour(QColor(255, 0, 0));
    QTest::mouseClick(d.colourButton(5), Qt::LeftButton);
    // The counterpart stands after "Speichern" below, where the same label must have the red.
    EXPECT_NE(w->titleLabel(0)->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The chooser switches back to the picture; "Speichern" shows the new one.
    QTest::mouseClick(d.pictureButton(), Qt::LeftButton);
    EXPECT_EQ(w->backgroundPicture().size(), QSize(32, 32));
    ereignis::BackgroundChooser* chooser = d.backgroundChooser();
    // Row 0 is the marble picture, row 1 "Meer.BMP" with its extension in capitals.
    chooser->list()->setCurrentRow(1);
    EXPECT_EQ(w->backgroundPicture().size(), QSize(32, 32))
        << "a choice alone does not repaint the main window";
    QTest::mouseClick(chooser->saveButton(), Qt::LeftButton);
    EXPECT_EQ(w->backgroundPicture().size(), QSize(48, 40));
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(w->dataScreen()->isVisible());
    EXPECT_EQ(w->titleLabel(0)->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The picture deleted: the next refresh leaves the colour.
    ASSERT_TRUE(QFile::remove(h.data().filePath("Hintergrund/Meer.BMP")));
    // The settings still name the deleted picture. The refresh must notice that the file is gone
    // and fall back to the colour chosen earlier in this test.
    w->refresh();
    EXPECT_TRUE(w->backgroundPicture().isNull());
    EXPECT_EQ(clientColour(h), QColor(10, 120, 30));
}

// Makes the same change twice and leaves the dialog once by each button; a restart on the same
// data folder then shows which change was written to disk.
TEST(AppearanceInProgram, BeendenHoldsForTheRunSpeichernAlsoAfterARestart) {
    AppHarness h;
    prepare(h);
    ASSERT_TRUE(h.start());
    ereignis::ColourFontDialog& d = openColours(h);
    d.selectMode(DialogMode::Listen);
    h.platform().answerColour(QColor(0, 0, 0x80));
    QTest::mouseClick(d.colourButton(10), Qt::LeftButton);
    QTest::mouseClick(d.quitButton(), Qt::LeftButton);
    EXPECT_TRUE(h.app().mainWindow()->dataScreen()->isVisible());
    // A list opened later in the run takes it from the settings.
    EXPECT_EQ(h.app().state().appearance.ListeHgFarbe, 0x800000);
    h.shutdown();
    ASSERT_TRUE(h.start());
    // Back to the default: "Beenden" kept the change in memory only.
    EXPECT_EQ(h.app().state().appearance.ListeHgFarbe, storage::AppearanceSettings().ListeHgFarbe);

    // A fresh reference, since the first dialog belonged to the run that has been shut down.
    ereignis::ColourFontDialog& d2 = openColours(h);
    d2.selectMode(DialogMode::Listen);
    h.platform().answerColour(QColor(0, 0, 0x80));
    QTest::mouseClick(d2.colourButton(10), Qt::LeftButton);
    QTest::mouseClick(d2.saveButton(), Qt::LeftButton);
    h.shutdown();
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.app().state().appearance.ListeHgFarbe, 0x800000);
}

TEST(AppearanceInProgram, AStyleHoldsAtTheNextStartOwnColoursEnableTheListModeAgain) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The visual style belongs to the one QApplication that all tests share, so it is noted here
    // and put back at the end.
    const QString before = ui::currentVisualStyle(*app);
    AppHarness h;
    prepare(h);
    ASSERT_TRUE(h.start());
    ereignis::ColourFontDialog& d = openColours(h);
    EXPECT_TRUE(d.modeButton(DialogMode::Listen)->isEnabled());
    d.selectMode(DialogMode::Style);
    // value(0) gives null when there is no "Fusion" entry; the check on the current item below
    // then stops the test.
    d.styleList()->setCurrentItem(d.styleList()->findItems("Fusion", Qt::MatchExactly).value(0));
    ASSERT_NE(d.styleList()->currentItem(), nullptr);
    QTest::mouseClick(d.activateButton(), Qt::LeftButton);
    // The file holds the bare name, without a line end.
    EXPECT_EQ(h.data().read("Styledat.txt"), "Fusion");
    QTest::mouseClick(d.quitButton(), Qt::LeftButton);
    h.shutdown();

    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.app().state().styleName, "Fusion");
    EXPECT_EQ(ui::currentVisualStyle(*app), "Fusion");
    ereignis::ColourFontDialog& d2 = openColours(h);
    // Under a chosen style the list colours cannot be set, so that mode is locked until the
    // program's own colours are back.
    EXPECT_FALSE(d2.modeButton(DialogMode::Listen)->isEnabled());
    d2.selectMode(DialogMode::Style);
    EXPECT_EQ(d2.activeStyleLabel()->text(), "Aktiver Style > Fusion");
    QTest::mouseClick(d2.ownColoursButton(), Qt::LeftButton);
    // This button closes the dialog by itself; no "Beenden" follows.
    EXPECT_FALSE(d2.isVisible());
    EXPECT_TRUE(h.app().mainWindow()->dataScreen()->isVisible());
    h.shutdown();

    ASSERT_TRUE(h.start());
    // "Windows" is the name under which the program runs with its own colours, and the list mode
    // opens again with it.
    EXPECT_EQ(h.app().state().styleName, "Windows");
    ereignis::ColourFontDialog& d3 = openColours(h);
    EXPECT_TRUE(d3.modeButton(DialogMode::Listen)->isEnabled());
    QTest::mouseClick(d3.quitButton(), Qt::LeftButton);
    h.shutdown();
    ui::applyVisualStyle(*app, before);
}

// A font set in the dialog's font panel reaches the data screen with "Speichern >>" and after a
// restart, on 1024 x 768 at 125 % (819 x 614) as on the screens of a class.
TEST(AppearanceInProgram, FontsFromTheDialogReachTheDataScreenOnEveryScreen) {
    struct Case {
        QSize screen;
        int dpi;
        // Index of the font block in which the settings must land. At 1280 x 1024 it depends on
        // the resolution, 4 at 96 dpi and 5 at 120; at 819 x 614 it is 2 for both.
        int block;
    };
    for (const Case& c : {Case{{819, 614}, 96, 2}, Case{{819, 614}, 120, 2}, Case{{1024, 768}, 96, 2},
                          Case{{1280, 1024}, 96, 4}, Case{{1280, 1024}, 120, 5}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2 at %3")
                         .arg(c.screen.width())
                         .arg(c.screen.height())
                         .arg(c.dpi)
                         .toStdString());
        // A new harness for each case, so fonts saved on one screen cannot make the next case
        // pass.
        AppHarness h;
        prepare(h, c.screen);
        // prepare() has set the screen at 96 dpi; this call replaces it and must come before the
        // start.
        h.platform().setScreen(c.screen, QRect(QPoint(0, 0), c.screen - QSize(0, 40)), c.dpi);
        ASSERT_TRUE(h.start());
        ereignis::ColourFontDialog& d = openColours(h);
        QTest::mouseClick(d.fontButton(DialogMode::Hauptbildschirm), Qt::LeftButton);
        ASSERT_TRUE(d.fontPanelShown());
        QComboBox* names = d.fontNameBox(FontRow::Daten);
        ASSERT_GT(names->count(), 1);
        // Takes a font other than the current one, so the comparison later cannot succeed without
        // a change. This needs at least two fonts on the machine.
        const QString other = names->itemText(names->currentIndex() == 0 ? 1 : 0);
        names->setCurrentIndex(names->findText(other));
        // Data and heading get different sizes, so mixing the two up would show.
        d.fontSizeBox(FontRow::Daten)->setValue(15);
        d.fontSizeBox(FontRow::Ueberschrift)->setValue(17);
        QTest::mouseClick(d.saveButton(), Qt::LeftButton);

        // Decoded from the file and not taken from the running program, so it shows what was
        // really written and into which block.
        const storage::FontBlock stored =
            storage::AppearanceSettings::decode(h.data().read("farben.frb")).Schriftbloecke[size_t(c.block)];
        EXPECT_EQ(stored.DatenSchrift, other);
        EXPECT_EQ(stored.DatenGroesse, 15);
        EXPECT_EQ(stored.TitelGroesse, 17);
        // The first pass checks the running program, the second the same settings read back from
        // disk.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "after Speichern" : "after a restart");
            // Fetched anew in each pass, because the restart in between replaces the main window
            // and its screen.
            ereignis::DataScreen* screen = h.app().mainWindow()->dataScreen();
            ASSERT_TRUE(screen->isVisible());
            // The grid shown; the other one is styled when its overview is chosen.
            ui::FilterGrid* grid =
                screen->overviewGrid()->isVisible() ? screen->overviewGrid() : screen->appointmentGrid();
            ASSERT_TRUE(grid->isVisible());
            const grid::ColInfo& data = grid->grid().colInfoC(1);
            // The fonts of a column are optional; value_or keeps the comparison defined where none
            // is set.
            EXPECT_EQ(data.titFont.value_or(grid::FontText{}).size, 17);
            EXPECT_EQ(data.datFont.value_or(grid::FontText{}).size, 15);
            EXPECT_EQ(data.datFont.value_or(grid::FontText{}).name, other);
            if (run == 0) {
                h.shutdown();
                ASSERT_TRUE(h.start());
            }
        }
    }
}

class AppearanceScreenshots : public ::testing::TestWithParam<QSize> {};

// Apart from the checks that both dialogs fit into the work area, this test only writes pictures;
// their look is judged by eye.
TEST_P(AppearanceScreenshots, EveryModeTheFontPanelTheChooserAndTheMainWindow) {
    const QSize screen = GetParam();
    const QString tag = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    AppHarness h;
    prepare(h, screen);
    ASSERT_TRUE(h.start());
    ereignis::MainWindow* w = h.app().mainWindow();
    w->resize(screen - QSize(0, 40));
    ereignis::ColourFontDialog& d = openColours(h);
    const QRect work = h.platform().workArea();
    EXPECT_TRUE(work.contains(d.geometry())) << tag.toStdString();
    // Indexed by the number of the mode, so it needs one name for each of kDialogModes, in the
    // order of the enumeration.
    const char* names[] = {"main", "lists", "output", "style"};
    for (int m = 0; m < appearance::kDialogModes; ++m) {
        d.selectMode(DialogMode(m));
        saveScreenshot(d, "appearance-" + tag + "-mode-" + names[m]);
    }
    d.selectMode(DialogMode::Hauptbildschirm);
    d.openFontPanel();
    saveScreenshot(d, "appearance-" + tag + "-fontpanel");
    d.selectMode(DialogMode::Hauptbildschirm);
    QTest::mouseClick(d.pictureButton(), Qt::LeftButton);
    ereignis::BackgroundChooser* chooser = d.backgroundChooser();
    EXPECT_TRUE(work.contains(chooser->geometry())) << tag.toStdString();
    chooser->list()->setCurrentRow(1);
    saveScreenshot(*chooser, "appearance-" + tag + "-chooser");
    QTest::mouseClick(chooser->saveButton(), Qt::LeftButton);
    saveScreenshot(*w, "appearance-" + tag + "-main-picture");
    h.platform().answerColour(QColor(60, 110, 90));
    // Switches from the picture saved just before to a plain colour, so the next screenshot shows
    // the main window without a picture.
    QTest::mouseClick(d.colourButton(0), Qt::LeftButton);
    h.platform().answerColour(QColor(230, 200, 120));
    QTest::mouseClick(d.colourButton(6), Qt::LeftButton);
    saveScreenshot(*w, "appearance-" + tag + "-main-colour-menubar");
    h.platform().answerColour(QColor(120, 0, 0));
    QTest::mouseClick(d.colourButton(2), Qt::LeftButton);
    QTest::mouseClick(d.saveButton(), Qt::LeftButton);
    saveScreenshot(*w, "appearance-" + tag + "-main-after-save");
    // Resetting to the defaults asks first, so the "Ja" is set before the button is clicked.
    h.platform().answerMessage(ui::Button::Yes);
    // "Speichern" has closed the dialog. The same object is shown again, which is why d can still
    // be used below.
    openColours(h);
    QTest::mouseClick(d.defaultsButton(), Qt::LeftButton);
    saveScreenshot(*w, "appearance-" + tag + "-main-defaults");
}

// The test name is the width alone, "1280" or "800", so a further screen needs a width of its own.
INSTANTIATE_TEST_SUITE_P(Screens, AppearanceScreenshots,
                         ::testing::Values(QSize(1280, 1024), QSize(800, 600)),
                         [](const auto& info) { return std::to_string(info.param.width()); });

} // namespace
