// Pictures of the settings window with its two boxes at both screen sizes and of the tray menu, with
// the checks that nothing is cut off.
#include "weckling/weckling_test_support.h"

#include <QCheckBox>
#include <QMenu>

using namespace chronik;
using namespace chronik::test;

namespace {

// Maps the top left corner of w into the coordinates of in, so in must be a parent of w at some
// level. Lying inside is not enough: a layout can squeeze a widget until its text is cut, which
// the comparison with the size hint catches.
void expectWhole(QWidget& w, QWidget& in) {
    const QRect r(w.mapTo(&in, QPoint(0, 0)), w.size());
    EXPECT_TRUE(in.rect().contains(r)) << w.objectName().toStdString();
    EXPECT_GE(w.width(), w.sizeHint().width()) << "cut: " << w.metaObject()->className();
}

struct ScreenCase {
    int width;
    int height;
    // GoogleTest finds this through argument-dependent lookup and names a failing case as 800x600
    // instead of dumping its bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
};

class WecklingScreenshots : public WecklingTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(WecklingScreenshots, TheSettingsWithTheNewBoxesFitTheScreen) {
    const ScreenCase c = GetParam();
    // The usable area is 40 pixels shorter than the screen, so 800x600 leaves 800x560.
    h.platform().setScreen(QSize(c.width, c.height), QRect(0, 0, c.width, c.height - 40), 96);
    book(QStringLiteral("Haus"), {due(QStringLiteral("Heizung"))});
    ASSERT_TRUE(h.start());
    weckling::ReminderSettingsWindow& s = openSettings();
    QApplication::processEvents();
    // pos() already counts the window frame, so it is paired with the frame's size and not with
    // size().
    const QRect frame(s.pos(), s.frameGeometry().size());
    EXPECT_TRUE(QRect(0, 0, c.width, c.height).contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    for (QWidget* w :
         std::initializer_list<QWidget*>{s.melodyBox(), s.notifyBox(), s.backgroundBox(), s.saveButton(),
                                         s.defaultsButton(), s.quitButton(), s.helpButton()}) {
        expectWhole(*w, s);
    }
    saveScreenshot(s, QStringLiteral("weckling-einstellungen-%1x%2").arg(c.width).arg(c.height));
}

INSTANTIATE_TEST_SUITE_P(Screens, WecklingScreenshots,
                         ::testing::Values(ScreenCase{1280, 1024}, ScreenCase{800, 600}));

TEST_F(WecklingTest, TheTrayMenu) {
    // Written before the start, because without background mode there is no tray menu.
    h.data().write(QStringLiteral("Weckling.cfg"), "hintergrund=1\n");
    ASSERT_TRUE(h.start());
    QMenu* menu = app().trayMenu();
    ASSERT_NE(menu, nullptr);
    menu->popup(QPoint(100, 100));
    // popup() returns at once, so the menu needs a round of events before it is measured.
    QApplication::processEvents();
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) {
            EXPECT_TRUE(menu->actionGeometry(a).width() <= menu->width()) << a->text().toStdString();
        }
    }
    saveScreenshot(*menu, QStringLiteral("weckling-tray-menu"));
    menu->hide();
}

} // namespace
