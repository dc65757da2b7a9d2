/*
 * Builds the window in which the style, font, sizes and colours of the reminder window are chosen,
 * and carries the choices into the program's option objects and files. One list serves two modes:
 * enterMode() fills it, takeEntry() shows a picked name, and activateSelected() or save() acts on
 * it according to mode_. Colours and check boxes change the referenced options at once, while
 * sizes and font stay in their controls until save() runs in font mode. Both leave() and the close
 * box go through leaving_, which keeps waitEnded() from being emitted twice. After construction,
 * open() sizes, places and shows the window.
 */
#include "weckling/remindersettingswindow.h"

#include "core/storage/appearance.h"
#include "core/text/placement.h"
#include "ui/platform/colourchoice.h"
#include "ui/platform/fonts.h"
#include "ui/platform/platform.h"
#include "ui/platform/windowhelp.h"
#include "ui/style/visualstyles.h"
#include "weckling/reminderoptionsview.h"
#include "weckling/reminderwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace chronik::weckling {

namespace {

const QString kWindowTitle = QStringLiteral("Farb- und Schriftwahl");

// Duplicates are removed by exact comparison, so "Arial" and "arial" would both stay. The
// collator's locale is fixed to German, which keeps the order independent of the system's
// language.
QStringList sortedUnique(QStringList names) {
    names.removeDuplicates();
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names the collator takes as equal fall back to the plain comparison, which gives them a
    // fixed order: for "arial" and "Arial" c is 0, and "Arial" comes first because 'A' (65) is
    // below 'a' (97).
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

// Changes a copy of the label's palette and sets it back, so the other palette roles keep their
// colours.
void paintText(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

// Appending the default name does no harm where the list already holds it, since sortedUnique()
// drops the second one.
QStringList settingsStyleNames() {
    QStringList names = ui::visualStyleNames();
    names.append(ui::kDefaultStyleName);
    return sortedUnique(names);
}

// options, settings and styleName are kept as references and must outlive the window. reminder may
// be null, and the methods that use it check for that.
ReminderSettingsWindow::ReminderSettingsWindow(ui::Platform& platform, storage::DataFolder folder,
                                               storage::ReminderOptions& options,
                                               storage::WecklingSettings& settings, QString& styleName,
                                               ReminderWindow* reminder)
    : QWidget(nullptr, Qt::Window), platform_(platform), folder_(std::move(folder)), options_(options),
      settings_(settings), styleName_(styleName), reminder_(reminder) {
    setObjectName(QStringLiteral("ReminderSettingsWindow"));
    // The window deletes itself after closing, so it must be created with new, and its owner must
    // not use the pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kWindowTitle);

    auto* outer = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns);

    // Left: modes, sizes, colours, melody, the active name.
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);
    auto* modes = new QHBoxLayout;
    styleMode_ = new QPushButton(QStringLiteral("Style ändern"), this);
    fontMode_ = new QPushButton(QStringLiteral("Schriften ändern"), this);
    modes->addWidget(styleMode_);
    modes->addWidget(fontMode_);
    left->addLayout(modes);
    left->addSpacing(6);

    auto* sizes = new QGridLayout;
    titleSizeLabel_ = new QLabel(QStringLiteral("Schriftgrösse Überschrift "), this);
    textSizeLabel_ = new QLabel(QStringLiteral("Schriftgrösse Termine"), this);
    titleSize_ = new QSpinBox(this);
    textSize_ = new QSpinBox(this);
    for (QSpinBox* s : {titleSize_, textSize_}) {
        // Set before the values are filled in: the spin box's own range ends at 99, and a stored
        // size of 120 would be cut to that. With this range a stored 0 is shown as 1.
        s->setRange(1, 200);
    }
    sizes->addWidget(titleSizeLabel_, 0, 0);
    sizes->addWidget(titleSize_, 0, 1);
    sizes->addWidget(textSizeLabel_, 1, 0);
    sizes->addWidget(textSize_, 1, 1);
    sizes->setColumnStretch(0, 1);
    left->addLayout(sizes);
    left->addSpacing(6);

    // The order is that of the enum Colour, because the index i below serves both as the place in
    // samples_ and as the colour handed to chooseColour().
    const std::array<QString, 3> sampleTexts{QStringLiteral("Schriftfarbe Überschriften"),
                                             QStringLiteral("Schriftfarbe Überschriften Termin"),
                                             QStringLiteral("Schriftfarbe Termine")};
    auto* colours = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        samples_[size_t(i)] = new QLabel(sampleTexts[size_t(i)], this);
        QFont bold = samples_[size_t(i)]->font();
        bold.setBold(true);
        samples_[size_t(i)]->setFont(bold);
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        button->setToolTip(sampleTexts[size_t(i)]);
        button->setAccessibleName(sampleTexts[size_t(i)]);
        colourButtons_[size_t(i)] = button;
        colours->addWidget(samples_[size_t(i)], i, 0);
        colours->addWidget(button, i, 1);
        // i is captured by value, since the loop variable is gone by the time the button is
        // clicked.
        connect(button, &QToolButton::clicked, this, [this, i] { chooseColour(Colour(i)); });
    }
    colours->setColumnStretch(0, 1);
    left->addLayout(colours);
    left->addSpacing(6);

    melody_ = new QCheckBox(this);
    left->addWidget(melody_);
    notify_ = new QCheckBox(QStringLiteral("Meldung des Desktops zeigen"), this);
    left->addWidget(notify_);
    background_ = new QCheckBox(QStringLiteral("Im Hintergrund bleiben"), this);
    left->addWidget(background_);
    left->addSpacing(6);
    heading_ = new QLabel(this);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setMaxLength(60);
    left->addWidget(heading_);
    left->addWidget(nameEdit_);
    left->addStretch();

    // Right: the active name, the list, "Style aktivieren".
    auto* right = new QVBoxLayout;
    columns->addLayout(right, 2);
    activeName_ = new QLabel(this);
    activeName_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    activeName_->setAlignment(Qt::AlignCenter);
    activeName_->setMargin(4);
    right->addWidget(activeName_);
    model_ = new QStringListModel(this);
    list_ = new QListView(this);
    list_->setModel(model_);
    // A string list model has editable items, so without this a double click would open an editor
    // instead of just activating the name.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(200, 240);
    right->addWidget(list_, 1);
    activate_ = new QPushButton(QStringLiteral("Style aktivieren"), this);
    right->addWidget(activate_);

    // Bottom row.
    auto* bottom = new QHBoxLayout;
    defaults_ = new QPushButton(QStringLiteral("Grundeinst."), this);
    save_ = new QPushButton(QStringLiteral("Speichern >>"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    for (QPushButton* b : {defaults_, save_, quit_, help_}) {
        bottom->addWidget(b);
    }
    outer->addSpacing(8);
    outer->addLayout(bottom);

    // Finds just the buttons created so far, so it has to stay below the last of them. Enter is
    // meant to move the focus and not to press a button.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
    }

    connect(styleMode_, &QPushButton::clicked, this, &ReminderSettingsWindow::enterStyleMode);
    connect(fontMode_, &QPushButton::clicked, this, &ReminderSettingsWindow::enterFontMode);
    // Changes the option in memory; the file follows with save(). The caption has to change with
    // the state, because it names what the next click does.
    connect(melody_, &QCheckBox::toggled, this, [this](bool on) {
        options_.Melodie = on ? 1 : 0;
        setMelodyCaption();
    });
    connect(notify_, &QCheckBox::toggled, this, [this](bool on) { settings_.meldung = on; });
    connect(background_, &QCheckBox::toggled, this, [this](bool on) { settings_.hintergrund = on; });
    connect(list_, &QListView::clicked, this,
            [this](const QModelIndex& index) { takeEntry(index.data().toString()); });
    // takeEntry() comes first so that the edit and the panel show the name even when
    // activateSelected() then cannot apply it as a style.
    connect(list_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        takeEntry(index.data().toString());
        activateSelected();
    });
    connect(activate_, &QPushButton::clicked, this, &ReminderSettingsWindow::activateSelected);
    connect(defaults_, &QPushButton::clicked, this, &ReminderSettingsWindow::resetToDefaults);
    connect(save_, &QPushButton::clicked, this, &ReminderSettingsWindow::save);
    connect(quit_, &QPushButton::clicked, this, &ReminderSettingsWindow::quitSettings);
    ui::connectHelp(*this, help_, [this] { showHelp(); });

    // The starting state: the settings in memory, style mode.
    titleSize_->setValue(options_.UeberschriftGroesse);
    textSize_->setValue(options_.TextGroesse);
    showColours();
    {
        // Blocked so that showing the option does not run the toggled handler, which writes to
        // options_. The caption is therefore set by hand afterwards.
        const QSignalBlocker block(melody_);
        melody_->setChecked(options_.Melodie == 1);
    }
    setMelodyCaption();
    showSettingsBoxes();
    enterStyleMode();

    // Enter and the arrows move between the controls (see eventFilter).
    for (QWidget* w : findChildren<QWidget*>()) {
        // The search goes down through all levels, so it also reaches the line edits inside the
        // spin boxes and the list's viewport, which receive events of their own. It must come
        // after the last control is created.
        w->installEventFilter(this);
    }
}

void ReminderSettingsWindow::open() {
    // The size has to be settled first, because the centred position is worked out from size().
    adjustSize();
    move(text::centredPosition(platform_.screenSize(), size(), 0, 50));
    show();
    raise();
    activateWindow();
    styleMode_->setFocus();
}

void ReminderSettingsWindow::enterStyleMode() {
    enterMode(Mode::Style, settingsStyleNames(), QStringLiteral("Aktiver Style"), styleName_);
}

void ReminderSettingsWindow::enterFontMode() {
    enterMode(Mode::Font, ui::settingsFontNames(), QStringLiteral("Aktive Schrift"), options_.Schriftname);
}

void ReminderSettingsWindow::enterMode(Mode mode, const QStringList& names, const QString& heading,
                                       const QString& active) {
    // Set before takeEntry() is called below, which reads mode_ to decide on the font of the edit.
    mode_ = mode;
    for (QWidget* w :
         std::initializer_list<QWidget*>{titleSizeLabel_, textSizeLabel_, titleSize_, textSize_}) {
        w->setEnabled(mode == Mode::Font); // the sizes belong to the font
    }
    // Replacing the names resets the model, so no entry is current after a change of mode until
    // the user picks one.
    model_->setStringList(names);
    heading_->setText(heading);
    takeEntry(active); // the name, in its own font in the font mode
    // Must follow takeEntry(), which enables the button. Showing the active name is not a choice,
    // so there is nothing to activate yet.
    activate_->setEnabled(false);
}

// The font starts from the window's own each time, so a family shown in font mode does not linger
// in the edit once style mode is entered.
void ReminderSettingsWindow::takeEntry(const QString& name) {
    nameEdit_->setText(name);
    QFont f = font();
    if (mode_ == Mode::Font) {
        f.setFamily(name);
    }
    nameEdit_->setFont(f);
    activeName_->setText(name);
    activate_->setEnabled(true);
}

// In font mode this merely takes the current name into the edit, and the font reaches the options
// through save(). In style mode it applies the style, stores its name and closes the window.
void ReminderSettingsWindow::activateSelected() {
    if (mode_ != Mode::Style) {
        const QModelIndex current = list_->currentIndex();
        if (current.isValid()) {
            takeEntry(current.data().toString());
        }
        return;
    }
    // Without a current entry the first name of the list is used. With an empty list that index is
    // invalid too, its text is empty, and the check below returns.
    QModelIndex index = list_->currentIndex();
    if (!index.isValid()) {
        index = model_->index(0, 0);
    }
    const QString name = index.data().toString();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The style is applied before its name is taken over, so after a failure styleName_ and the
    // file keep the old name and the window stays open.
    if (name.isEmpty() || !app || !ui::applyVisualStyle(*app, name)) {
        return; // a style that cannot be applied leaves the current one
    }
    styleName_ = name;
    const storage::IoResult written = storage::styledat1_speichern(folder_, styleName_);
    report(written);
    leave(false); // the reminder window keeps waiting
}

void ReminderSettingsWindow::chooseColour(Colour which) {
    std::int32_t* field = which == TitleColour     ? &options_.UeberschriftFarbe
                          : which == CaptionColour ? &options_.TerminUeberschriftFarbe
                                                   : &options_.TextFarbe;
    // The chooser's custom colours are kept in every case, also after a cancelled choice.
    const ui::ColourChoice chosen =
        ui::chooseStoredColour(platform_, folder_, *field, ui::CustomColoursWrite::AfterEveryChoice, this);
    if (chosen.colour) {
        *field = *chosen.colour;
        showColours();
        if (reminder_) {
            const QColor c = colourOf(*field);
            if (which == TitleColour) {
                reminder_->setTitleColour(c);
            } else if (which == CaptionColour) {
                reminder_->setCaptionColour(c);
            } else {
                reminder_->setValueColour(c);
            }
        }
    }
    report(chosen.written);
}

// What is taken from the controls depends on the mode: the style name in style mode, the sizes and
// the font in font mode. Both files are written in either mode, and the messages come before
// leave(), while the window can still be their parent.
void ReminderSettingsWindow::save() {
    if (mode_ == Mode::Style) {
        // The name is stored as it stands in the edit. Applying a style is the work of
        // activateSelected().
        styleName_ = nameEdit_->text();
        const storage::IoResult written = storage::styledat1_speichern(folder_, styleName_);
        report(written);
        if (reminder_) {
            reminder_->restoreNormalSize();
        }
    } else {
        options_.UeberschriftGroesse = titleSize_->value();
        options_.TextGroesse = textSize_->value();
        // Cut to the length the option allows; a shorter name is taken whole.
        options_.Schriftname = nameEdit_->text().left(storage::ReminderOptions::kSchriftnameCap);
        if (reminder_) {
            // Both title lines in the same size until the next start gives the first its 5 points more.
            reminder_->applyFonts(options_.Schriftname, options_.UeberschriftGroesse,
                                  options_.UeberschriftGroesse, options_.TextGroesse);
        }
    }
    // Stored as the enum's number: 1 for style mode, 2 for font mode.
    options_.Modus = int(mode_);
    // Written with the settings as they are now, also when quorin.cfg does not exist yet.
    const storage::IoResult written = storage::weckoptionen_speichern(folder_, options_);
    report(written);
    // Written even when the options before it could not be, so one failed file does not hold back
    // the other. Each failure gets its own message.
    const storage::IoResult settingsWritten = storage::writeWecklingSettings(folder_, settings_);
    report(settingsWritten);
    leave(true);
}

// Works in both modes and leaves the window open. The options are reset first, because the sizes
// and colour samples below are filled from options_.
void ReminderSettingsWindow::resetToDefaults() {
    const storage::IoResult written = storage::weckoptionen_grundwerte(folder_, options_);
    report(written);

    titleSize_->setValue(options_.UeberschriftGroesse);
    textSize_->setValue(options_.TextGroesse);
    showColours();
    {
        // With the signal blocked the handler does not write to options_ here, and the caption
        // needs its own call.
        const QSignalBlocker block(melody_);
        melody_->setChecked(false);
    }
    setMelodyCaption();
    const storage::WecklingSettings defaults;
    settings_.meldung = defaults.meldung;
    settings_.hintergrund = defaults.hintergrund;
    showSettingsBoxes();
    const storage::IoResult settingsWritten = storage::writeWecklingSettings(folder_, settings_);
    report(settingsWritten);

    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The name is taken over and stored whether or not the style can be applied, unlike in
    // activateSelected().
    styleName_ = ui::kStartStyleName;
    if (app) {
        ui::applyVisualStyle(*app, styleName_);
    }
    const storage::IoResult style = storage::styledat1_speichern(folder_, styleName_);
    report(style);

    // The edit shows the default of what the mode edits: the font, or in style mode the style.
    if (mode_ == Mode::Font) {
        nameEdit_->setText(options_.Schriftname);
        QFont f = font();
        f.setFamily(options_.Schriftname);
        nameEdit_->setFont(f);
        activeName_->setText(options_.Schriftname);
    } else {
        nameEdit_->setText(styleName_);
        activeName_->setText(styleName_);
    }
}

// Writes no file. Colours and check boxes already changed stay in the options in memory, while
// sizes and a font name not yet saved are dropped with the controls.
void ReminderSettingsWindow::quitSettings() {
    leave(true);
}

void ReminderSettingsWindow::showHelp() {
    if (!platform_.showHelp(1600, this)) {
        platform_.message(ui::MessageType::Information, kWindowTitle,
                          QStringLiteral("Die Hilfedatei „Velamin.html“ wurde nicht gefunden."),
                          ui::Buttons::Ok, this);
    }
}

void ReminderSettingsWindow::closeWithoutEffect() {
    leave(false);
}

// leaving_ is set before close(), because close() runs closeEvent() at once, and that would
// otherwise emit waitEnded() even for endWait false. A second call returns without effect.
void ReminderSettingsWindow::leave(bool endWait) {
    if (leaving_) {
        return;
    }
    leaving_ = true;
    close();
    // Emitting after close() works because WA_DeleteOnClose defers the deletion to the event loop,
    // so the object still exists here.
    if (endWait) {
        emit waitEnded();
    }
}

// Coming from leave(), leaving_ is already true and nothing is emitted. From the close box it is
// still false, so the signal goes out here, and a later leave() does nothing.
void ReminderSettingsWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!leaving_) {
        // The close box does what "Beenden" does.
        leaving_ = true;
        emit waitEnded();
    }
}

// Returning true swallows the key before the control sees it. Down in a size box therefore moves
// to the next control instead of turning 12 into 11. Enter moves on from the list as well, since
// inList counts for the arrows alone.
bool ReminderSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool inList = watched == list_ || watched == list_->viewport();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        focusNextChild();
        return true; // not passed on
    }
    // The list keeps its arrows for walking through its names.
    if (!inList && key == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    if (!inList && key == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Paints all three samples from options_, so it can be called after any change. The stored form
// has red in the lowest byte: 0x000000FF is pure red.
void ReminderSettingsWindow::showColours() {
    paintText(samples_[TitleColour], colourOf(options_.UeberschriftFarbe));
    paintText(samples_[CaptionColour], colourOf(options_.TerminUeberschriftFarbe));
    paintText(samples_[ValueColour], colourOf(options_.TextFarbe));
}

void ReminderSettingsWindow::setMelodyCaption() {
    melody_->setText(melody_->isChecked() ? QStringLiteral("Melodie ausschalten")
                                          : QStringLiteral("Melodie einschalten"));
}

// Both boxes are blocked so that setting them does not write back into settings_ what was just
// read from it.
void ReminderSettingsWindow::showSettingsBoxes() {
    const QSignalBlocker blockNotify(notify_);
    const QSignalBlocker blockBackground(background_);
    notify_->setChecked(settings_.meldung);
    background_->setChecked(settings_.hintergrund);
}

// The result counts as true after a success. An empty text shows nothing, so an ordinary write
// stays silent.
void ReminderSettingsWindow::report(const storage::IoResult& io) {
    const QString& text = io ? io.notice() : io.reason();
    if (!text.isEmpty()) {
        platform_.message(ui::MessageType::Warning, kWindowTitle, text, ui::Buttons::Ok, this);
    }
}

} // namespace chronik::weckling
