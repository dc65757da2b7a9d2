#pragma once
// The reminder window: today's date in the title, the program's two title lines, four boxes of a
// caption above a value for the entry shown, and the buttons "Nächster", "Ändern", "Style/Schrift"
// and "Beenden". The window only shows and reports; ReminderProgram decides what happens.
#include "core/reminder/dueentry.h"

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;

namespace chronik::weckling {

class ReminderWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReminderWindow(QWidget* parent = nullptr);

    // Shows entry in the four boxes.
    void showEntry(const reminder::DueEntry& entry);

    // The fonts: family for every text; the first title line in firstTitleSize points, the second in
    // secondTitleSize, captions and values in textSize.
    void applyFonts(const QString& family, int firstTitleSize, int secondTitleSize, int textSize);
    // The colours of the two title lines, the four captions and the four values. keepReadable: a
    // colour the user did not choose (the program's default), shown lighter or darker where the
    // style's background would leave it below a contrast of 4.5 : 1; a chosen colour is shown as it is.
    void setTitleColour(const QColor& colour, bool keepReadable = false);
    void setCaptionColour(const QColor& colour, bool keepReadable = false);
    void setValueColour(const QColor& colour, bool keepReadable = false);

    // Back to the size its contents ask for, and resizable from then on (until then the window keeps
    // exactly the size its contents ask for).
    void restoreNormalSize();
    bool isResizable() const;
    // Closes the window for the end of the program (the close box only asks for the end).
    void closeForGood();

    QLabel* titleLine(int i) const { return titles_.at(size_t(i)); }
    QLabel* caption(int i) const { return captions_.at(size_t(i)); }
    QLabel* value(int i) const { return values_.at(size_t(i)); }
    QPushButton* nextButton() const { return next_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* settingsButton() const { return settings_; }
    QPushButton* quitButton() const { return quit_; }

signals:
    void nextClicked();
    void changeClicked();
    void settingsClicked();
    // "Beenden".
    void quitClicked();
    // The close box: the program ends as with "Beenden", or, while it keeps watch in the background,
    // the window goes until something new is due.
    void closeBoxClicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A colour of the window's texts, and whether it may be adjusted to the style's background.
    struct TextColour {
        QColor colour;
        bool keepReadable = false;
    };
    void paintColours();
    void paintColour(QLabel* label, const TextColour& colour, QPalette::ColorRole background);

    std::array<QLabel*, 2> titles_{};
    std::array<QLabel*, 4> captions_{};
    std::array<QLabel*, 4> values_{};
    QPushButton* next_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* settings_ = nullptr;
    QPushButton* quit_ = nullptr;
    bool quitting_ = false;
    TextColour titleColour_, captionColour_, valueColour_;
};

} // namespace chronik::weckling
