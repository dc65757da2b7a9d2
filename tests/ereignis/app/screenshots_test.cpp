// Pictures of the main window, the splash and the geometry dialog at 1280 x 1024 and 800 x 600, for
// looking at (written to the folder in CHRONIK_SCREENSHOTS, else <temp>/chronik-screenshots). The
// checks are the ones a picture shows: everything inside the window, nothing overlapping.
#include "ereignis/app/datascreen.h"
#include "ereignis/app/frame_support.h"
#include "ereignis/app/geometrydialog.h"
#include "ereignis/app/splashwindow.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace chronik;
using namespace chronik::test;
using ereignis::Command;

namespace {

// Starts the application with a filled book at two screen sizes, walks through its views and saves
// a picture of each. Before most pictures the widgets are checked to lie within their parent area,
// so a layout that spills over fails without anyone looking. The folder for the pictures is worked
// out and created anew for each one, and the screen size in the names keeps the two runs apart.
QString shotDir() {
    QString dir = qEnvironmentVariable("CHRONIK_SCREENSHOTS");
    if (dir.isEmpty()) {
        dir = QDir::temp().filePath("chronik-screenshots");
    }
    QDir().mkpath(dir);
    return dir;
}

// Draws the widget into a picture itself instead of copying the screen, so other windows cannot
// cover it. A file that cannot be written fails the test.
void shoot(QWidget& w, const QString& name) {
    const QString path = QDir(shotDir()).filePath(name + ".png");
    EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
}

// Mixes entries with and without a reminder date, long names and umlauts, so that the pictures
// show empty cells, wide texts and special letters.
void fillBook(const TempDataFolder& data) {
    const QString b = "Haus";
    addEvent(data, b, "Auto", "Inspektion", "12.01.2024", "01.03.2025");
    addEvent(data, b, "Auto", "TÜV-Abnahme", "15.02.2024", "07.03.2025");
    addEvent(data, b, "Versicherung", "Hausratversicherung", "01.03.2024", "20.03.2025");
    addEvent(data, b, "Garten", "Rasenmäher", "20.04.2024");
    addEvent(data, b, "Ärzte", "Zahnreinigung", "10.05.2024", "04.03.2025");
    addEvent(data, b, "Haushalt", "Waschmaschine", "02.06.2024");
    addEvent(data, b, "Steuern", "Einkommensteuererklärung", "31.07.2024", "31.07.2025");
    addEvent(data, b, "Haushalt", "Geschirrspüler", "11.11.2024");
    addAppointment(data, "05.03.2025", "Zahnarzt");
    addAppointment(data, "14.03.2025", "Elternabend");
    addAppointment(data, "02.04.2025", "Reifenwechsel");
}

struct ScreenCase {
    int width;
    int height;
    // Found by GoogleTest through the argument's type; failures then name the case as 800x600
    // instead of listing its bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class EreignisScreenshots : public ::testing::TestWithParam<ScreenCase> {};

// The area must be an ancestor of the child, as mapTo() requires. Touching the edge is allowed: in
// an area 800 wide, a child at x = 700 may be 100 wide but not 101.
void expectInside(QWidget& child, QWidget& area) {
    const QRect r(child.mapTo(&area, QPoint(0, 0)), child.size());
    EXPECT_TRUE(area.rect().contains(r))
        << child.objectName().toStdString() << " " << r.x() << "," << r.y() << " " << r.width() << "x"
        << r.height() << " in " << area.width() << "x" << area.height();
}

TEST_P(EreignisScreenshots, MainWindowSplashAndGeometryDialog) {
    const ScreenCase c = GetParam();
    const QString tag = QString("%1x%2").arg(c.width).arg(c.height);
    AppHarness h;
    h.data().copyInstallationFile("Ereignis-Hilfe.html");
    h.data().copyInstallationFile("Hintergrund/marbl24m.bmp");
    h.platform().setScreen(QSize(c.width, c.height), QRect(0, 0, c.width, c.height - 40), 96);
    writeOptions(h.data(), "Haus");
    fillBook(h.data());
    writeOwner(h.data(), "Haus", 0, 1, 3);
    ASSERT_TRUE(h.start());
    ereignis::MainWindow& w = *h.app().mainWindow();
    ereignis::DataScreen& ds = *w.dataScreen();
    EXPECT_FALSE(w.backgroundPicture().isNull());

    // Each button switches the overview, and the window is checked and pictured anew for each, as
    // the content differs.
    for (int k = 0; k < 3; ++k) {
        QTest::mouseClick(ds.button(k), Qt::LeftButton);
        // Lets pending layout and paint events run before anything is measured or pictured.
        h.processEvents();
        expectInside(ds, *w.clientArea());
        for (int b = 0; b < 3; ++b) {
            expectInside(*ds.button(b), ds);
        }
        shoot(w, QString("main-%1-overview%2").arg(tag).arg(k));
    }
    QToolButton* last = w.toolButton(Command::Beenden);
    expectInside(*last, *w.toolBarPanel());
    EXPECT_GE(ds.y(), w.toolBarPanel()->height());

    // Switches the data screen off to bring up the two titles; the same command further down
    // switches it on again for the geometry dialog.
    w.menuAction(Command::DatenbildEinAus)->trigger();
    h.processEvents();
    expectInside(*w.titleLabel(0), *w.clientArea());
    expectInside(*w.titleLabel(1), *w.clientArea());
    shoot(w, QString("main-%1-off").arg(tag));
    w.menuAction(Command::DatenbildEinAus)->trigger();

    w.menuAction(Command::DatenbildGeometrie)->trigger();
    h.processEvents();
    ereignis::GeometryDialog& dlg = *h.app().geometryDialog();
    for (QPushButton* b : {dlg.saveButton(), dlg.defaultsButton(), dlg.helpButton()}) {
        expectInside(*b, dlg);
    }
    shoot(dlg, QString("geometry-%1").arg(tag));
    dlg.close();

    // Built directly, not taken from the application. It is given the screen size, yet its own
    // size must be 514 x 371 in both cases, and its picture has no size in the name, so the second
    // run replaces the first.
    ereignis::SplashWindow splash(QSize(c.width, c.height));
    splash.show();
    h.processEvents();
    EXPECT_EQ(splash.size(), QSize(514, 371));
    shoot(splash, "splash");
}

// The whole test runs once per size; with the 40 lines taken off, the work areas are 1280 x 984
// and 800 x 560.
INSTANTIATE_TEST_SUITE_P(Screens, EreignisScreenshots,
                         ::testing::Values(ScreenCase{1280, 1024}, ScreenCase{800, 600}));

} // namespace
