/*
 * Lays out the reminder window, fills its four boxes from an entry and passes button clicks on as
 * signals without acting on them itself. Fonts are set on the labels directly, whereas colours are
 * remembered, so that changeEvent() can paint them again on new backgrounds. The layout holds the
 * window at the size of its contents until restoreNormalSize() releases it. Closing emits
 * closeBoxClicked() unless closeForGood() has set quitting_ first.
 */
#include "weckling/reminderwindow.h"

#include "core/appearance/contrast.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace chronik::weckling {

namespace {

// The value boxes are wide enough for the 30 characters the dialogs of the main program accept.
constexpr int kValueCharacters = 30;

} // namespace

// The flags name the title, the system menu and the close button one by one, which leaves out the
// buttons for minimising and maximising.
ReminderWindow::ReminderWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ReminderWindow"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 12, 18, 14);
    outer->setSpacing(6);
    // Not resizable: the window keeps the size its contents ask for until "Speichern >>" in style
    // mode of the settings gives it back its normal, resizable size.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    titles_[0] = new QLabel(QStringLiteral("Norvik-Chronik"), this);
    titles_[1] = new QLabel(QStringLiteral("Terminwächter"), this);
    for (QLabel* t : titles_) {
        t->setAlignment(Qt::AlignCenter);
        outer->addWidget(t);
    }
    outer->addSpacing(8);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < 4; ++i) {
        captions_[size_t(i)] = new QLabel(this);
        values_[size_t(i)] = new QLabel(this);
        QLabel* v = values_[size_t(i)];
        v->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        v->setAutoFillBackground(true);
        // paintColours() measures the contrast of the values against this same role, so the two
        // must be changed together.
        v->setBackgroundRole(QPalette::Base);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->setMargin(3);
        // Each box takes two grid rows, the caption above the value. For i = 3 the integer
        // division gives row (3 / 2) * 2 = 2 and column 1, so the caption stands in row 2 and the
        // value in row 3.
        const int row = (i / 2) * 2;
        const int column = i % 2;
        grid->addWidget(captions_[size_t(i)], row, column);
        grid->addWidget(v, row + 1, column);
    }
    grid->setRowMinimumHeight(2, 24); // room between the upper and the lower boxes
    grid->setAlignment(Qt::AlignTop);
    outer->addLayout(grid);
    outer->addSpacing(10);

    auto* buttons = new QHBoxLayout;
    next_ = new QPushButton(QStringLiteral("Nächster"), this);
    change_ = new QPushButton(QStringLiteral("Ändern"), this);
    settings_ = new QPushButton(QStringLiteral("Style/Schrift"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    buttons->addStretch();
    for (QPushButton* b : {next_, change_, settings_, quit_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    next_->setDefault(true);

    connect(next_, &QPushButton::clicked, this, &ReminderWindow::nextClicked);
    connect(change_, &QPushButton::clicked, this, &ReminderWindow::changeClicked);
    connect(settings_, &QPushButton::clicked, this, &ReminderWindow::settingsClicked);
    connect(quit_, &QPushButton::clicked, this, &ReminderWindow::quitClicked);
}

void ReminderWindow::showEntry(const reminder::DueEntry& entry) {
    const reminder::EntryTexts texts = reminder::entryTexts(entry);
    for (size_t i = 0; i < 4; ++i) {
        captions_[i]->setText(texts.captions[i]);
        values_[i]->setText(texts.values[i]);
    }
    // The focus returns to "Nächster" with every entry, so the keyboard alone can go through them.
    next_->setFocus();
}

// Sizes below 1 are raised to 1, because Qt accepts only point sizes above zero. The title sizes
// come separately: with 20 stored, the start passes 25 and 20, the settings window 20 and 20.
void ReminderWindow::applyFonts(const QString& family, int firstTitleSize, int secondTitleSize,
                                int textSize) {
    QFont base = font();
    base.setFamily(family);

    QFont first = base;
    first.setPointSize(std::max(1, firstTitleSize));
    titles_[0]->setFont(first);
    QFont second = base;
    second.setPointSize(std::max(1, secondTitleSize));
    titles_[1]->setFont(second);

    QFont text = base;
    text.setPointSize(std::max(1, textSize));
    QFont bold = text;
    bold.setBold(true);
    // Measured in the new text font, so the boxes grow with it: an average width of 7 pixels gives
    // 7 * 30 = 210. It is a minimum, and longer texts may still widen the box.
    const int width = QFontMetrics(text).averageCharWidth() * kValueCharacters;
    for (size_t i = 0; i < 4; ++i) {
        captions_[i]->setFont(bold);
        values_[i]->setFont(text);
        values_[i]->setMinimumWidth(width);
    }
    for (QPushButton* b : {next_, change_, settings_, quit_}) {
        b->setFont(text);
    }
}

// Starts from the remembered colour and not from the one the label shows, so adjustments do not
// add up over several changes of style. An invalid colour is not adjusted.
void ReminderWindow::paintColour(QLabel* label, const TextColour& colour, QPalette::ColorRole background) {
    QColor shown = colour.colour;
    if (colour.keepReadable && shown.isValid()) {
        const QColor back = palette().color(background);
        const appearance::Rgb readable = appearance::readableOn({shown.red(), shown.green(), shown.blue()},
                                                                {back.red(), back.green(), back.blue()});
        shown = QColor(readable.red, readable.green, readable.blue);
    }
    QPalette p = label->palette();
    // Both text roles get the colour, so it holds whichever of them the label draws with.
    p.setColor(QPalette::WindowText, shown);
    p.setColor(QPalette::Text, shown);
    label->setPalette(p);
}

void ReminderWindow::paintColours() {
    for (QLabel* t : titles_) {
        paintColour(t, titleColour_, QPalette::Window);
    }
    for (QLabel* c : captions_) {
        paintColour(c, captionColour_, QPalette::Window);
    }
    for (QLabel* v : values_) {
        paintColour(v, valueColour_, QPalette::Base); // the value boxes fill with the base colour
    }
}

// Like the other two setters, this stores the colour with its flag and repaints all the labels.
// The flag has to be kept, because a later change of style needs it again.
void ReminderWindow::setTitleColour(const QColor& colour, bool keepReadable) {
    titleColour_ = {colour, keepReadable};
    paintColours();
}

void ReminderWindow::setCaptionColour(const QColor& colour, bool keepReadable) {
    captionColour_ = {colour, keepReadable};
    paintColours();
}

void ReminderWindow::setValueColour(const QColor& colour, bool keepReadable) {
    valueColour_ = {colour, keepReadable};
    paintColours();
}

// Painting sets the palettes of the labels and not that of the window, so it does not bring this
// handler another palette change of its own.
void ReminderWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Another style brings other backgrounds: the default colours follow them.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
        event->type() == QEvent::StyleChange) {
        paintColours();
    }
}

bool ReminderWindow::isResizable() const {
    return layout()->sizeConstraint() != QLayout::SetFixedSize;
}

// The order matters. While the layout has its fixed constraint it would set the limits again, so
// that goes first, and then the limits it left behind are lifted. activate() brings the layout up
// to date before sizeHint() is read.
void ReminderWindow::restoreNormalSize() {
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    resize(sizeHint());
}

// quitting_ must be set before close(), or closeEvent() would report the program's own closing as
// a click on the close box.
void ReminderWindow::closeForGood() {
    quitting_ = true;
    close();
}

// The signal goes out before the base class handles the event, so directly connected slots run
// while the window is still open. The event is not refused here, and without WA_DeleteOnClose the
// closed window is hidden but not deleted.
void ReminderWindow::closeEvent(QCloseEvent* event) {
    if (!quitting_) {
        emit closeBoxClicked();
    }
    QWidget::closeEvent(event);
}

} // namespace chronik::weckling
