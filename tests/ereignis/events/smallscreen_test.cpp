// On an 800 x 600 screen the capture dialog and the record editor fit the work area, so that every
// button can be reached; on a large screen they keep their drawn size below the centre.
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventlistwindow.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "events_fixture.h"
#include "ui/widgets/placement.h"

#include <QPushButton>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

// Whether every push button of window lies within area, counting the window frame's room.
void expectButtonsInside(QWidget& window, QRect area) {
    // Qt's pos() of a top-level window is the corner of its frame, while size() leaves the frame
    // out, so kFrame is added to get the full outer size.
    const QRect outer(window.pos(), window.size() + ui::kFrame);
    EXPECT_TRUE(area.contains(outer))
        << "window " << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        // Hidden buttons are skipped, since a button that is not shown need not be reachable.
        if (!b->isVisible()) {
            continue;
        }
        const QRect r(b->mapTo(&window, QPoint(0, 0)) + window.pos(), b->size());
        EXPECT_TRUE(area.contains(r)) << b->text().toStdString() << " at " << r.x() << "," << r.y();
    }
}

class SmallScreen : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        // This must follow the base SetUp and precede any window, because the tests create their
        // windows against this work area. It is 30 pixels lower than the screen.
        platform.setScreen(QSize(800, 600), QRect(0, 0, 800, 570), 96);
    }
};

TEST_F(SmallScreen, CaptureAndEditorFitTheWorkArea) {
    addEvent(QStringLiteral("Abschlag"), QStringLiteral("02.05.2024"), 12.5);
    events::EventPickLists pickLists;
    ereignis::EventCaptureDialog capture(*host, pickLists);
    capture.openFor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&capture));
    expectButtonsInside(capture, platform.workArea());
    capture.hide();

    ereignis::EventWindows windows(*host);
    windows.editor().openAt(1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&windows.editor()));
    expectButtonsInside(windows.editor(), platform.workArea());
    windows.editor().hide();
}

TEST_F(SmallScreen, TheListCoversTheWorkAreaByItsFrame) {
    addEvent(QStringLiteral("Abschlag"), QStringLiteral("02.05.2024"), 12.5);
    ereignis::EventWindows windows(*host);
    ASSERT_TRUE(windows.openWholeBook());
    ereignis::EventListWindow& list = windows.list();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // frameGeometry() includes the frame, so the client area has to be smaller than the work area
    // by the frame's margins.
    EXPECT_EQ(list.frameGeometry(), platform.workArea());
    for (QPushButton* b : list.findChildren<QPushButton*>()) {
        // Both rectangles are in the list's own client coordinates here, so the window position is
        // not added.
        const QRect r(b->mapTo(&list, QPoint(0, 0)), b->size());
        EXPECT_TRUE(list.rect().contains(r)) << b->text().toStdString();
    }
    list.close();
}

TEST(Placement, ClientForFrame) {
    // The margins come off each side: x 0+4, y 0+28, width 800-4-4=792, height 570-28-4=538.
    EXPECT_EQ(ui::clientForFrame(QRect(0, 0, 800, 570), QMargins(4, 28, 4, 4)), QRect(4, 28, 792, 538));
    EXPECT_EQ(ui::clientForFrame(QRect(0, 30, 1280, 954), QMargins(1, 22, 1, 1)), QRect(1, 52, 1278, 931));
}

TEST(Placement, FittedSizeAndKeptInside) {
    const QRect small(0, 0, 800, 570);
    const QRect large(0, 0, 1280, 984);
    // The expected size leaves 8 pixels of width and 32 of height for the frame: 800-8=792 and
    // 570-32=538.
    EXPECT_EQ(ui::fittedSize(QSize(860, 640), QSize(500, 400), small), QSize(792, 538));
    EXPECT_EQ(ui::fittedSize(QSize(860, 640), QSize(500, 400), large), QSize(860, 640));
    EXPECT_EQ(ui::fittedSize(QSize(860, 640), QSize(820, 560), small), QSize(820, 560))
        << "never below the minimum";
    // With the frame the window would end at 4+792+8=804 and 81+538+32=651, past 800 and 570, so
    // it moves left by 4 and up by 81.
    EXPECT_EQ(ui::keptInside(QPoint(4, 81), QSize(792, 538), small), QPoint(0, 0));
    EXPECT_EQ(ui::keptInside(QPoint(210, 242), QSize(860, 640), large), QPoint(210, 242));
    // The height of 560+32 does not fit into 570. Aligning the bottom edge would put the top at
    // -22, so the top edge wins and y becomes 0.
    EXPECT_EQ(ui::keptInside(QPoint(-30, 30), QSize(820, 560), small), QPoint(0, 0))
        << "top left corner first";
    EXPECT_EQ(ui::keptInside(QPoint(100, 10), QSize(300, 200), QRect(0, 40, 800, 530)), QPoint(100, 40));
}

} // namespace
