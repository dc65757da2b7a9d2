// At 800 x 600 and 1280 x 1024 every button of the appointment dialog (both pages) and of the list
// lies within the work area; the pictures land in build/screenshots/ for a look.
#include "appointments_fixture.h"
#include "ui/widgets/placement.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>

using namespace chronik;
using namespace chronik::appointmentstest;

namespace {

// Area is in screen coordinates. The window is checked with its frame, by adding ui::kFrame to the
// client size, since the frame has to fit as well.
void expectButtonsInside(QWidget& window, QRect area) {
    const QRect outer(window.pos(), window.size() + ui::kFrame);
    EXPECT_TRUE(area.contains(outer))
        << "window " << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        // The dialog's buttons on the page not shown are found too, but have no place on the
        // screen at that moment.
        if (!b->isVisible()) {
            continue;
        }
        const QRect r(b->mapTo(&window, QPoint(0, 0)) + window.pos(), b->size());
        EXPECT_TRUE(area.contains(r)) << b->text().toStdString() << " at " << r.x() << "," << r.y();
    }
}

// The folder is created on demand. A picture that cannot be saved fails the test, but nothing
// compares its content.
void shot(QWidget& w, const QString& name) {
    const QString dir = QStringLiteral(CHRONIK_BIN_DIR "/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

// One test parameter. The name ends up in the test's name and in the file names, so it must be
// unique and consist of letters and digits.
struct Screen {
    QSize size;
    QRect workArea;
    const char* name;
};

class AppointmentScreens : public AppointmentsFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(AppointmentScreens, EveryButtonIsReachable) {
    // SetUp() has already chosen 1280 x 1024; this replaces it before either window is opened and
    // placed.
    platform.setScreen(GetParam().size, GetParam().workArea, 96);
    const QString suffix = QString::fromUtf8(GetParam().name);
    add(QStringLiteral("Clara"), QStringLiteral("02.05.2024"), QStringLiteral("09:00"), 3,
        QStringLiteral("Karte"), QStringLiteral("Zahnarzt"));
    add(QStringLiteral("Anna"), QStringLiteral("03.05.2024"));
    add(QStringLiteral("Bernd"), QStringLiteral("04.05.2024"), QStringLiteral("  :  "), 0, QString(),
        QStringLiteral("Geburtstag"));

    dialog().openForEntry();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    expectButtonsInside(dialog(), platform.workArea());
    shot(dialog(), QStringLiteral("termin_erfassen_") + suffix);
    // Switches the dialog, still open, to the editing page with appointment 2 (Anna), so the same
    // check now meets the other page's buttons.
    dialog().openForEditing(2);
    expectButtonsInside(dialog(), platform.workArea());
    shot(dialog(), QStringLiteral("termin_bearbeiten_") + suffix);
    dialog().hide();

    ASSERT_TRUE(windows->openList());
    ereignis::AppointmentListWindow& l = list();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    // The list fills the work area exactly, so it is enough to check its buttons against its own
    // rectangle.
    EXPECT_EQ(l.frameGeometry(), platform.workArea());
    for (QPushButton* b : l.findChildren<QPushButton*>()) {
        const QRect r(b->mapTo(&l, QPoint(0, 0)), b->size());
        EXPECT_TRUE(l.rect().contains(r)) << b->text().toStdString();
    }
    l.selectRow(2);
    shot(l, QStringLiteral("termine_liste_") + suffix);
    l.hide();
}

// The work areas are lower than the screens, 570 of 600 and 984 of 1024, so a window sized by the
// screen alone would fail.
INSTANTIATE_TEST_SUITE_P(Screens, AppointmentScreens,
                         ::testing::Values(Screen{QSize(800, 600), QRect(0, 0, 800, 570), "800"},
                                           Screen{QSize(1280, 1024), QRect(0, 0, 1280, 984), "1280"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
