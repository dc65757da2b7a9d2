// Pictures at 1280 x 1024 and 800 x 600 of the refused text in the capture dialog and of the
// editor's question before it leaves a changed record, each with the real message box the Qt
// Platform shows for it drawn over the window where it opens.
#include "ereignis/events/eventcapturedialog.h"
#include "ereignis/events/eventform.h"
#include "ereignis/events/eventwindows.h"
#include "ereignis/events/recordeditorwindow.h"
#include "events_fixture.h"
#include "support/program_harness.h"
#include "ui/platform/qtplatform.h"
#include "ui/widgets/limitededit.h"

#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace chronik;
using namespace chronik::eventstest;

namespace {

// Shows the box through the Qt Platform, takes its picture once it is up and closes it; the
// picture is drawn onto the window's own at the place the box had on the screen.
QImage windowWithBox(QWidget& window, const std::function<void(ui::Platform&)>& ask,
                     QStringList& buttonTexts) {
    QImage picture = window.grab().toImage();
    ui::QtPlatform qt;
    QImage box;
    QPoint at;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible()) {
            return;
        }
        QApplication::processEvents();
        box = shown->grab().toImage();
        at = window.mapFromGlobal(shown->geometry().topLeft());
        for (QAbstractButton* b : shown->buttons()) {
            buttonTexts.append(b->text());
        }
        poll.stop();
        shown->reject();
    });
    poll.start();
    ask(qt);
    EXPECT_FALSE(box.isNull());
    QPainter p(&picture);
    // A box larger than the window, or placed outside it, is drawn at its centre.
    if (!QRect(QPoint(0, 0), picture.size()).contains(QRect(at, box.size()))) {
        at = QPoint((picture.width() - box.width()) / 2, (picture.height() - box.height()) / 2);
    }
    p.drawImage(at, box);
    return picture;
}

void save(const QImage& image, const QString& name) {
    const QString dir = QStringLiteral(CHRONIK_BIN_DIR "/../screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(QDir(dir).absoluteFilePath(name + QStringLiteral(".png"))));
}

class InputPictures : public EventsFixture, public ::testing::WithParamInterface<QSize> {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        const QSize screen = GetParam();
        platform.setScreen(screen, QRect(QPoint(0, 0), screen - QSize(0, 30)), 96);
    }
    QString suffix() const {
        return QStringLiteral("-%1x%2").arg(GetParam().width()).arg(GetParam().height());
    }
};

TEST_P(InputPictures, RefusedTextAndTheEditorsQuestion) {
    addEvent(QStringLiteral("Stadtfest"), QStringLiteral("01.05.2024"), 12.5);
    addEvent(QStringLiteral("Markt"), QStringLiteral("02.05.2024"));

    ereignis::EventCaptureDialog capture(*host, pickLists);
    capture.openFor();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&capture));
    capture.form().ereignis->setText(QStringLiteral("Reise"));
    capture.form().wo->setText(QStringLiteral("Łódź"));
    capture.save();
    ASSERT_EQ(messageTexts().size(), 1);
    const QString refusal = messageTexts().at(0);
    EXPECT_EQ(focused(), capture.form().wo);
    QStringList buttons;
    save(windowWithBox(
             capture,
             [&](ui::Platform& qt) {
                 qt.message(ui::MessageType::Warning, QStringLiteral("Warnung"), refusal, ui::Buttons::Ok,
                            &capture);
             },
             buttons),
         QStringLiteral("capture-refused-text") + suffix());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    capture.close();

    ereignis::EventWindows windows(*host);
    windows.editor().openAt(1, 2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.editor()));
    windows.editor().form().wo->setText(QStringLiteral("Hamburg"));
    ASSERT_TRUE(windows.editor().hasUnsavedChanges());
    buttons.clear();
    save(windowWithBox(
             windows.editor(),
             [&](ui::Platform& qt) {
                 qt.message(ui::MessageType::Question, QStringLiteral("Daten bearbeiten"),
                            QStringLiteral("Änderungen an Datensatz 1 speichern?"), ui::Buttons::YesNoCancel,
                            &windows.editor(), ui::Button::Cancel);
             },
             buttons),
         QStringLiteral("editor-unsaved-question") + suffix());
    EXPECT_EQ(buttons.size(), 3);
    windows.editor().close();
}

INSTANTIATE_TEST_SUITE_P(Screens, InputPictures, ::testing::Values(QSize(1280, 1024), QSize(800, 600)));

} // namespace
