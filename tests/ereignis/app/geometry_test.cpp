// The data screen's geometry: slot choice, the dialog's live preview, "Speichern" and
// "Grundeinstellung"; and the highlight of due dates on the data screen.
#include "core/storage/appearance.h"
#include "core/storage/screenlayout.h"
#include "core/text/placement.h"
#include "ereignis/app/datascreen.h"
#include "ereignis/app/frame_support.h"
#include "ereignis/app/geometrydialog.h"
#include "ui/widgets/filtergrid.h"
#include "ui/widgets/spinedit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace chronik;
using namespace chronik::test;
using ereignis::Command;

namespace {

// Runs the whole application on a simulated screen and checks three things against each other:
// where the data screen stands, what the geometry dialog shows, and what Datenbild.dtb holds.
// Screen size, dpi and data files must be set up before start(), because the slot and the layout
// come from them. After that an edit in the dialog goes into the layout in memory and moves the
// data screen at once, while the file changes only on saving or on a Yes to the defaults question.
// The colour test at the end leaves geometry aside and paints single grid cells to compare their
// backgrounds.
const QString kBook = QStringLiteral("Haus");

// Each test gets a new harness, so no layout or message carries over from one test to the next.
// The tests call startOn() first, since the two pointers are null until then.
class EreignisGeometry : public ::testing::Test {
protected:
    // Prepares the files, starts the application and fetches the window and the dialog. A layout
    // that a test wants loaded must be in the folder before this call. It returns void because the
    // ASSERT_ macros leave the function with a plain return.
    void startOn(QSize screen, int dpi, int datenbildschirm = 1) {
        h.data().copyInstallationFile("Ereignis-Hilfe.html");
        // The work area is 40 pixels shorter than the screen, which shows which of the two the
        // data screen is centred on: at 1080 lines a height of 450 gives top 315 from the screen,
        // but would give 295 from the work area.
        h.platform().setScreen(screen, QRect(0, 0, screen.width(), screen.height() - 40), dpi);
        writeOptions(h.data(), kBook);
        addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
        writeOwner(h.data(), kBook, 0, datenbildschirm);
        ASSERT_TRUE(h.start());
        w = h.app().mainWindow();
        // The dialog object already exists after the start, before the menu has opened it, so its
        // slot can be read while it is hidden.
        dlg = h.app().geometryDialog();
        ASSERT_NE(dlg, nullptr);
    }
    // Decodes the file afresh on each call, so a comparison with it shows what was really written
    // and not what the application holds in memory.
    storage::ScreenLayoutRecord fileLayout() {
        return storage::ScreenLayoutRecord::decode(h.data().read("Datenbild.dtb"));
    }
    // The order is that of the dialog's fields: width, height, left offset, top offset.
    QList<int> spins() {
        return {dlg->spinEdit(0)->value(), dlg->spinEdit(1)->value(), dlg->spinEdit(2)->value(),
                dlg->spinEdit(3)->value()};
    }

    AppHarness h;
    // Both belong to the application inside h and are not deleted here.
    ereignis::MainWindow* w = nullptr;
    ereignis::GeometryDialog* dlg = nullptr;
};

TEST_F(EreignisGeometry, FullHdChangesOnlySlot7OnSpeichernAndThePreviewIsWhereSpeichernPutsIt) {
    startOn(QSize(1920, 1080), 96);
    EXPECT_EQ(dlg->slot(), 7);
    // Slot 7 defaults: 730 x 450, left -12, top 0.
    EXPECT_EQ(w->dataScreen()->geometry(), QRect(583, 315, 730, 450));

    w->menuAction(Command::DatenbildGeometrie)->trigger();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->isModal());
    EXPECT_EQ(dlg->windowTitle(), "Datenbildschirm verändern");
    EXPECT_EQ(spins(), (QList<int>{730, 450, -12, 0}));
    EXPECT_TRUE(h.app().state().dialogOpen());
    EXPECT_TRUE(w->dataScreen()->isVisible());
    EXPECT_EQ(dlg->pos(), text::centredPosition(QSize(1920, 1080), dlg->size(), 0, 50));

    dlg->spinEdit(0)->setValue(800);
    dlg->spinEdit(3)->setValue(-30);
    // Taken before saving, to be compared again afterwards. The wider window is centred anew, x =
    // (1920 - 800) / 2 - 12 = 548, and the offset lifts it from 315 to 285.
    const QRect preview = w->dataScreen()->geometry();
    EXPECT_EQ(preview, QRect(548, 285, 800, 450));
    // The buttons are centred on the new width by the three-button rule: c = 400.
    EXPECT_EQ(w->dataScreen()->button(0)->mapTo(w->dataScreen(), QPoint(0, 0)).x(), 400 - 188 - 15);

    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(h.app().state().dialogOpen());
    EXPECT_EQ(w->dataScreen()->geometry(), preview);
    // A new record holds the defaults, so only the two edited values are set. Comparing whole
    // records also proves that the other nine slots were left alone.
    storage::ScreenLayoutRecord expected;
    expected.Breite[7] = 800;
    expected.Oben[7] = -30;
    EXPECT_EQ(fileLayout(), expected);
}

// Datenbild.dtb's values have no limits. With the smallest and largest an int holds, the data screen
// moves its way however far (a larger offset right or down, a larger size left or up, as it is
// centred) and never wraps round to the other side, and the dialog shows and saves what the file holds.
TEST(EreignisGeometryValues, ValuesWithoutLimitsPlaceTheDataScreenTheirWayAndAreKept) {
    using Row = storage::ScreenLayoutRecord::Row;
    // One row of the table ties a value in the record, reached through a pointer to member, to its
    // spin edit and to the axis and direction in which it moves the data screen.
    struct Field {
        const char* name;
        Row storage::ScreenLayoutRecord::*row;
        int spin;    // the dialog's spin edit
        bool isSize; // Breite, Hoehe: the data screen is centred on it
        bool across; // the left edge (else the top)
    };
    const Field fields[] = {
        {"Breite", &storage::ScreenLayoutRecord::Breite, 0, true, true},
        {"Hoehe", &storage::ScreenLayoutRecord::Hoehe, 1, true, false},
        {"Links", &storage::ScreenLayoutRecord::Links, 2, false, true},
        {"Oben", &storage::ScreenLayoutRecord::Oben, 3, false, false},
    };
    const auto sign = [](qint64 v) { return (v > 0) - (v < 0); };
    for (const Field& f : fields) {
        // The place with the value 0, kept per field and used as the reference for the other three
        // values.
        std::optional<QRect> atZero;
        // 0 has to stay first: the first pass only stores the reference, and the later passes
        // compare with it.
        for (const std::int32_t v :
             {0, std::numeric_limits<std::int32_t>::min(), -1, std::numeric_limits<std::int32_t>::max()}) {
            SCOPED_TRACE(std::string(f.name) + " = " + std::to_string(v));
            // A new application for each value, since the layout has to be in the file before the
            // start reads it.
            AppHarness h;
            h.data().copyInstallationFile("Ereignis-Hilfe.html");
            h.platform().setScreen(QSize(1920, 1080), QRect(0, 0, 1920, 1040), 96); // slot 7
            writeOptions(h.data(), kBook);
            addEvent(h.data(), kBook, "Auto", "TÜV", "01.02.2024");
            writeOwner(h.data(), kBook, 0, 1);
            // The defaults with a single value replaced, so a shift can come from that value
            // alone.
            storage::ScreenLayoutRecord layout;
            (layout.*f.row)[7] = v;
            h.data().write("Datenbild.dtb", layout.encode());
            ASSERT_TRUE(h.start());
            ereignis::MainWindow* w = h.app().mainWindow();
            const QRect g = w->dataScreen()->geometry();
            if (!atZero) {
                atZero = g;
            } else {
                // Subtracted in 64 bits, because the distance between two int coordinates can be
                // larger than an int holds.
                const qint64 moved = f.across ? qint64(g.x()) - atZero->x() : qint64(g.y()) - atZero->y();
                // A size of -1 may round to the same place as 0; the extremes move it for certain.
                const int way = f.isSize ? -sign(v) : sign(v);
                // The weaker check holds for -1 too: the data screen may stay put but must not go
                // the opposite way. A wrap round would show up here as a move with the wrong sign.
                EXPECT_NE(sign(moved), -way) << g.x() << "," << g.y();
                if (v != -1) {
                    EXPECT_EQ(sign(moved), way) << g.x() << "," << g.y();
                }
                // A size below zero must give a width or height of exactly 0, not a negative one;
                // the largest int must still give a positive one.
                if (f.isSize) {
                    EXPECT_EQ(sign(f.across ? g.width() : g.height()), v > 0 ? 1 : 0);
                }
            }

            ereignis::GeometryDialog* dlg = h.app().geometryDialog();
            w->menuAction(Command::DatenbildGeometrie)->trigger();
            ASSERT_TRUE(dlg->isVisible());
            EXPECT_EQ(dlg->spinEdit(f.spin)->value(), v);
            QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
            // Compared byte for byte: opening and saving without an edit must neither clamp the
            // extreme value nor touch another one.
            EXPECT_EQ(h.data().read("Datenbild.dtb"), layout.encode());
            EXPECT_TRUE(h.platform().messages().isEmpty());
        }
    }
}

// Enter moves from field to field and on to "Speichern", where it saves; Escape acts as the close box.
TEST_F(EreignisGeometry, EnterMovesThroughTheFieldsAndSavesOnSpeichern) {
    startOn(QSize(1920, 1080), 96);
    w->menuAction(Command::DatenbildGeometrie)->trigger();
    ASSERT_TRUE(dlg->isVisible());
    dlg->spinEdit(0)->setFocus();
    // Selected first, so that the typed digits replace the 730 already there.
    dlg->spinEdit(0)->selectAll();
    QTest::keyClicks(dlg->focusWidget(), "800");
    // Three Returns lead from field 0 to field 3; the next one reaches the save button, and only
    // the one after that saves.
    for (int i = 1; i < 4; ++i) {
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(dlg->focusWidget(), dlg->spinEdit(i)) << "field " << i;
    }
    QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
    ASSERT_EQ(dlg->focusWidget(), dlg->saveButton());
    QTest::keyClick(dlg->saveButton(), Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(fileLayout().Breite[7], 800);

    w->menuAction(Command::DatenbildGeometrie)->trigger();
    ASSERT_TRUE(dlg->isVisible());
    QTest::keyClick(dlg->spinEdit(1), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(h.app().state().dialogOpen());
}

TEST_F(EreignisGeometry, GrundeinstellungYesResetsAllTenSlotsInTheFile) {
    // Changes in slots 0, 7 and 9, though the screen uses only slot 7. That tells a reset of the
    // whole file from a reset of the current slot.
    storage::ScreenLayoutRecord changed;
    changed.Breite[0] = 111;
    changed.Oben[9] = 99;
    changed.Links[7] = 5;
    ASSERT_TRUE(storage::datenbild_speichern(h.data().folder(), changed).ok());
    startOn(QSize(1280, 1024), 96);
    EXPECT_EQ(h.app().state().layout, changed);

    w->menuAction(Command::DatenbildGeometrie)->trigger();
    EXPECT_EQ(spins(), (QList<int>{730, 450, 5, 0}));
    // The answer is laid down before the click, because the question is asked and answered while
    // the click is being handled.
    h.platform().answerMessage(ui::Button::Yes);
    QTest::mouseClick(dlg->defaultsButton(), Qt::LeftButton);
    ASSERT_EQ(h.platform().messages().size(), 1);
    const ui::RecordedMessage& q = h.platform().messages().front();
    EXPECT_EQ(q.type, ui::MessageType::Information);
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(q.defaultButton, ui::Button::No); // Enter keeps the settings
    EXPECT_EQ(q.text, "Durch die Grundeinstellung werden von Ihnen bereits geänderte    \n"
                      " Einstellungen gelöscht und die vordefinierten Werte eingestellt.\n"
                      "        Möchten Sie die Grundeinstellung vornehmen??             \n");
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(fileLayout(), storage::ScreenLayoutRecord());
    EXPECT_EQ(h.app().state().layout, storage::ScreenLayoutRecord());
    EXPECT_EQ(w->dataScreen()->geometry(), QRect(263, 287, 730, 450)); // slot 7 defaults, -12
}

TEST_F(EreignisGeometry, GrundeinstellungNoKeepsThePreviewInMemoryAndWritesNothing) {
    startOn(QSize(1024, 768), 96);
    EXPECT_EQ(dlg->slot(), 5);
    // The bytes after the start, to prove at the end that neither the preview nor the answer No
    // wrote to the file.
    const QByteArray before = h.data().read("Datenbild.dtb");
    w->menuAction(Command::DatenbildGeometrie)->trigger();
    dlg->spinEdit(0)->setValue(700); // width: all four values go to slot 5
    const storage::ScreenLayoutRecord& mem = h.app().state().layout;
    EXPECT_EQ(mem.Breite[5], 700);
    EXPECT_EQ(mem.Hoehe[5], 440);
    EXPECT_EQ(mem.Links[5], -14);
    EXPECT_EQ(mem.Oben[5], 0);
    h.platform().answerMessage(ui::Button::No);
    QTest::mouseClick(dlg->defaultsButton(), Qt::LeftButton);
    // The dialog closes on No as well; only the resetting and the writing are left out.
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(h.app().state().layout.Breite[5], 700);
    EXPECT_EQ(w->dataScreen()->width(), 700);
    EXPECT_EQ(h.data().read("Datenbild.dtb"), before);
}

TEST_F(EreignisGeometry, SmallScreenWithLargeFontsMovesBySlot2) {
    startOn(QSize(800, 600), 120);
    // The dpi counts in the choice of the slot, not only the size of the screen. Place: x = (800 -
    // 550) / 2 - 4 = 121, y = (600 - 428) / 2 - 22 = 64.
    EXPECT_EQ(dlg->slot(), 2);
    // Slot 2: 550 x 428, left -4, top -22.
    EXPECT_EQ(w->dataScreen()->geometry(), QRect(121, 64, 550, 428));
    w->menuAction(Command::DatenbildGeometrie)->trigger();
    dlg->spinEdit(3)->setValue(10);
    EXPECT_EQ(w->dataScreen()->geometry(), QRect(121, 96, 550, 428));
    // Closing keeps the 10 in memory but does not save it, so the file still equals the defaults
    // below.
    dlg->close();
    EXPECT_FALSE(h.app().state().dialogOpen());
    EXPECT_EQ(h.app().state().layout.Oben[2], 10); // the close box keeps the preview in memory
    EXPECT_EQ(fileLayout(), storage::ScreenLayoutRecord());
}

TEST_F(EreignisGeometry, TheDataScreenStaysInSightWhileTheDialogIsOpenEvenWhenItIsOff) {
    // The last argument switches the data screen off, so the window starts with its title labels
    // showing instead.
    startOn(QSize(1280, 1024), 96, 0);
    EXPECT_FALSE(w->dataScreen()->isVisible());
    EXPECT_TRUE(w->titleLabel(0)->isVisible());
    w->menuAction(Command::DatenbildGeometrie)->trigger();
    EXPECT_TRUE(w->dataScreen()->isVisible());
    EXPECT_FALSE(w->titleLabel(0)->isVisible());
    EXPECT_FALSE(w->titleLabel(1)->isVisible());
    QTest::mouseClick(dlg->helpButton(), Qt::LeftButton);
    EXPECT_EQ(h.platform().helpTopics(), QList<int>{900});
    // Closing the dialog must bring back the state from before it: data screen hidden, titles
    // visible.
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(w->dataScreen()->isVisible());
    EXPECT_TRUE(w->titleLabel(0)->isVisible());
    EXPECT_TRUE(w->titleLabel(1)->isVisible());
}

TEST_F(EreignisGeometry, AFailedWriteOfDatenbildIsReportedAndKeepsTheValuesInMemory) {
    startOn(QSize(1280, 1024), 96);
    // A folder in the file's place: the new version cannot replace it.
    ASSERT_TRUE(QFile::remove(h.data().filePath("Datenbild.dtb")));
    ASSERT_TRUE(QDir(h.data().path()).mkdir("Datenbild.dtb"));
    w->menuAction(Command::DatenbildGeometrie)->trigger();
    // The lower height is centred anew: y = (1024 - 400) / 2 = 312.
    dlg->spinEdit(1)->setValue(400);
    const QRect preview = w->dataScreen()->geometry();
    EXPECT_EQ(preview, QRect(263, 312, 730, 400));
    QTest::mouseClick(dlg->saveButton(), Qt::LeftButton);
    ASSERT_EQ(h.platform().messages().size(), 1);
    EXPECT_EQ(h.platform().messages().front().type, ui::MessageType::Warning);
    EXPECT_TRUE(h.platform().messages().front().text.contains("Datenbild.dtb"))
        << h.platform().messages().front().text.toStdString();
    EXPECT_FALSE(dlg->isVisible());
    // The failed write does not roll anything back: the new height stays in memory and the data
    // screen stays where the preview put it.
    EXPECT_EQ(h.app().state().layout.Hoehe[7], 400);
    EXPECT_EQ(w->dataScreen()->geometry(), preview);
    EXPECT_TRUE(w->dataScreen()->isVisible());
}

// The colour of a painted grid cell near its top-left corner (the background).
QColor cellBackground(ui::FilterGrid& grid, int col, int row) {
    QImage img(120, 24, QImage::Format_RGB32);
    // Magenta is neither of the expected colours, so a cell that paints no background fails the
    // comparison.
    img.fill(Qt::magenta);
    QPainter p(&img);
    grid.paintCell(p, QRect(0, 0, 120, 24), col, row, ui::CellState{});
    p.end();
    return img.pixelColor(2, 12);
}

// Painting may round a channel by one.
::testing::AssertionResult near(const QColor& a, const QColor& b) {
    if (std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
        std::abs(a.blue() - b.blue()) <= 2) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << a.name().toStdString() << " is not " << b.name().toStdString();
}

TEST(EreignisDataScreenColours, DueDatesAreHighlighted) {
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    writeOptions(h.data(), kBook);
    addEvent(h.data(), kBook, "Auto", "Heute", "01.02.2024", "05.03.2025");
    addEvent(h.data(), kBook, "Auto", "Morgen", "01.02.2024", "06.03.2025");
    addAppointment(h.data(), "05.03.2025", "Heute");
    addAppointment(h.data(), "06.03.2025", "Morgen");
    writeOwner(h.data(), kBook, 1, 1);
    storage::AppearanceSettings flat; // data cells without gradient, so that the colour is exact
    flat.HauptDaten3D = 0;
    ASSERT_TRUE(storage::farben_speichern(h.data().folder(), flat).ok());
    ASSERT_TRUE(h.start()); // today: 05.03.2025
    ereignis::DataScreen& ds = *h.app().mainWindow()->dataScreen();
    const QColor highlight(192, 212, 218); // AbgelaufenFarbe 14341568
    const QColor data(204, 209, 167);      // HauptDatenHgFarbe 10998220

    ui::FilterGrid& og = *ds.overviewGrid();
    // Makes sure that row 2 is the entry due today before its colour is judged; row 3 then serves
    // as the one not yet due.
    ASSERT_EQ(og.grid().cell(3, 2).trimmed(), "05.03.2025");
    EXPECT_TRUE(near(cellBackground(og, 3, 2), highlight));
    EXPECT_TRUE(near(cellBackground(og, 3, 3), data));
    EXPECT_TRUE(near(cellBackground(og, 2, 2), data)); // only the reminder date

    // The appointment grid is checked after switching to its overview; there the rows to compare
    // are 1 and 2.
    QTest::mouseClick(ds.button(2), Qt::LeftButton);
    ui::FilterGrid& ag = *ds.appointmentGrid();
    ASSERT_EQ(ag.grid().cell(1, 1), "05.03.2025");
    EXPECT_TRUE(near(cellBackground(ag, 1, 1), highlight));
    EXPECT_TRUE(near(cellBackground(ag, 1, 2), data));
}

} // namespace
