/*
 * Builds the borderless start window entirely in its constructor, as three labels stacked for
 * title, picture and foot text. The resources are registered first because the picture is loaded
 * from them, and the window is centred last, once its fixed size is known. The caller still has to
 * show it.
 */
#include "ereignis/app/splashwindow.h"

#include "core/text/placement.h"
#include "ui/style/appearance.h"

#include <QLabel>
#include <QPixmap>

// Stands outside the namespaces because Q_INIT_RESOURCE declares a function that must be found in
// the global one.
static void initSplashResources() {
    Q_INIT_RESOURCE(ereignis);
}

namespace chronik::ereignis {

namespace {
constexpr int kWidth = 514;
constexpr int kHeight = 371;
// The three bands fill the height exactly: 41 + 300 + 30 = 371, which puts the foot at y = 341.
constexpr int kTitleHeight = 41;
constexpr int kPictureHeight = 300;
constexpr int kFootHeight = 30;
} // namespace

SplashWindow::SplashWindow(QSize screen, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    initSplashResources();
    setObjectName(QStringLiteral("SplashWindow"));
    setFixedSize(kWidth, kHeight);
    ui::setBackground(*this, QColor(0xC0, 0xC0, 0xC0)); // silver

    title_ = new QLabel(QStringLiteral("Norvik-Chronik 4"), this);
    title_->setGeometry(0, 0, kWidth, kTitleHeight);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(ui::fontPixels(QStringLiteral("Georgia"), 29, false, true));
    ui::setTextColour(*title_, QColor(0x20, 0x2C, 0x5A));

    picture_ = new QLabel(this);
    picture_->setGeometry(0, kTitleHeight, kWidth, kPictureHeight);
    picture_->setScaledContents(true); // stretched to fit
    picture_->setPixmap(QPixmap(QStringLiteral(":/ereignis/splash.png")));

    foot_ = new QLabel(QStringLiteral("Bitte warten . . . Die Daten werden eingelesen."), this);
    foot_->setGeometry(0, kTitleHeight + kPictureHeight, kWidth, kFootHeight);
    foot_->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPixelSize(13);
    foot_->setFont(f);

    move(text::centredPosition(screen, size()));
}

} // namespace chronik::ereignis
