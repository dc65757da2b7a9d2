#pragma once
// The splash window shown while Ereignis reads its data: borderless, 514 x 371 pixels, centred on
// the screen, with a title bar, a 514 x 300 picture and a foot bar.
#include <QWidget>

class QLabel;

namespace chronik::ereignis {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // screen: the screen size the splash is centred on.
    explicit SplashWindow(QSize screen, QWidget* parent = nullptr);

    QLabel* titleBar() const { return title_; }
    QLabel* picture() const { return picture_; }
    QLabel* footBar() const { return foot_; }

private:
    QLabel* title_;
    QLabel* picture_;
    QLabel* foot_;
};

} // namespace chronik::ereignis
