/*
 * Takes the active book's owner record through one cycle per opening: openModal() reads it from
 * disk into the shared program state, fill() copies it into the widgets of three pages, and save()
 * copies the widgets back, writes the file and then applies the password entries. The tool bar
 * width runs on its own path: the host previews it while the dialog is open, the options file gets
 * it after a save, and otherwise the stored width is put back. openModal() has to come first,
 * since it sets book_, the name under which save() writes.
 */
#include "ereignis/books/ownerdatadialog.h"

#include "core/appearance/mainframe.h"
#include "core/books/password.h"
#include "ereignis/books/bookparts.h"
#include "ereignis/books/hiddenentry.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"
#include "ui/widgets/spinedit.h"
#include "ui/widgets/storablecheck.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {

// Used twice, as the input limit of the six owner edits and as the cut in save(), so a change here
// keeps both in step.
constexpr int kOwnerFieldLength = 30;
constexpr int kCurrencyLength = 3;
// Bounds of the width spin edit. A QSpinBox clamps what is set from code, so 130 would become 119.
constexpr int kMinButtonWidth = 41;
constexpr int kMaxButtonWidth = 119;

const QString kNoActiveBook =
    QStringLiteral("                    Es ist kein aktives Ereignisbuch vorhanden.               \n"
                   "   Wählen Sie ein anderes Ereignisbuch unter >Ereignisbuch wechseln<  \n"
                   "       oder legen Sie ein neues unter >Neues Ereignisbuch anlegen< an.     \n"
                   "                                                                                ");

// Serves the two day counts and also the row height and the button width, so no range is set here.
// A caller that needs one sets it itself, as the button width does.
ui::SpinEdit* daySpin(QWidget* parent) {
    auto* spin = new ui::SpinEdit(parent);
    spin->setFixedWidth(70);
    return spin;
}

} // namespace

// The pages are built first, because the connections and the two filter lists below use widgets
// that the build methods create. No data is shown yet; fill() does that at each opening.
OwnerDataDialog::OwnerDataDialog(ProgramHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle(QStringLiteral("Stammdaten & Passwort"));

    pages_ = new QTabWidget(this);
    pages_->addTab(buildOwnerPage(), QStringLiteral("Stammdaten"));
    pages_->addTab(buildSettingsPage(), QStringLiteral("Einstellungen"));
    pages_->addTab(buildPasswordPage(), QStringLiteral("Passwort"));

    auto* bar = new ButtonBar(QStringLiteral("Speichern >>"), QStringLiteral("Beenden"),
                              QStringLiteral("Hilfe"), 110, this);
    save_ = bar->left();
    close_ = bar->middle();
    help_ = bar->right();

    stackOverBar(*this, *pages_, *bar, QSize(640, 420));

    // Index 2 is the password page, by the order of the addTab() calls above. Moving or inserting
    // a page means changing this number.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2) {
            first_->setFocus(Qt::OtherFocusReason);
        }
    });
    connect(save_, &QPushButton::clicked, this, &OwnerDataDialog::save);
    connect(close_, &QPushButton::clicked, this, &OwnerDataDialog::reject);
    connectWindowHelp(host_.state().platform(), *this, help_, 750);

    // The widgets on which Up and Down move the focus. eventFilter() looks a widget up in this
    // list before it takes the arrow keys, so being filtered alone is not enough.
    arrowFields_ = {ownerEdits_[0], ownerEdits_[1],   ownerEdits_[2], ownerEdits_[3], ownerEdits_[4],
                    ownerEdits_[5], allAppointments_, currency_,      euro_,          widthRadio_,
                    first_,         second_,          hide_};
    for (QWidget* w : arrowFields_) {
        w->installEventFilter(this);
    }
    // The spin edits keep Up and Down for their steps; Enter moves on from them as from the others.
    for (QWidget* w : {dataScreenDays_, reminderDays_, rowHeight_, widthSpin_}) {
        w->installEventFilter(this);
    }
}

// The entries are child widgets and are deleted later, in the QObject base destructor, so both
// pointers are still valid here.
OwnerDataDialog::~OwnerDataDialog() {
    wipeEntries();
}

QWidget* OwnerDataDialog::buildOwnerPage() {
    // Created without a parent: addTab() in the constructor hands the page to the tab widget,
    // which then owns it.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(40, 24, 40, 24);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // The order is fixed by position: index i here must match ownerEdits_[i], the texts array in
    // fill() and the assignments in save(). Index 3, for example, is PLZ/Ort and goes to
    // rec.PlzOrt.
    const QStringList labels = {QStringLiteral(" Name"),    QStringLiteral(" Vorname"),
                                QStringLiteral(" Strasse"), QStringLiteral(" PLZ/Ort"),
                                QStringLiteral(" Telefon"), QStringLiteral(" Fax")};
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(labels[i], page);
        label->setFixedSize(110, 26);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        ownerLabels_.append(label);
        ownerEdits_[i] = new QLineEdit(page);
        ownerEdits_[i]->setMaxLength(kOwnerFieldLength);
        ownerEdits_[i]->setFixedWidth(330);
        grid->addWidget(label, i, 0);
        grid->addWidget(ownerEdits_[i], i, 1);
    }
    // The empty column 2 and the empty row 6 take all spare space, which keeps the labels and
    // edits together at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(6, 1);
    return page;
}

// Everything on this page belongs to the owner record except the button width, which belongs to
// the program options. That is why the width alone has a live connection to the host.
QWidget* OwnerDataDialog::buildSettingsPage() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(24, 18, 24, 18);
    v->setSpacing(10);

    allAppointments_ = new QCheckBox(QStringLiteral("Alle Termine immer im Hauptbildschirm anzeigen."), page);
    v->addWidget(allAppointments_);

    // Builds one line with a spin edit between two labels. The new spin edit is written to the
    // member passed by reference, and the widgets of the line are returned so that a caller can
    // switch them together.
    auto dayLine = [&](ui::SpinEdit*& spin, const QString& tail) {
        auto* h = new QHBoxLayout;
        auto* before = new QLabel(QStringLiteral("Termine bis "), page);
        spin = daySpin(page);
        auto* after = new QLabel(tail, page);
        h->addWidget(before);
        h->addWidget(spin);
        h->addWidget(after);
        h->addStretch();
        v->addLayout(h);
        return QList<QWidget*>{before, spin, after};
    };
    // This line is kept because it is disabled as a whole, labels included, while all appointments
    // are shown. The reminder line stays enabled, so its list is dropped.
    dataScreenLine_ =
        dayLine(dataScreenDays_, QStringLiteral("Tage nach dem Termin im Datenbildschirm anzeigen."));
    dayLine(reminderDays_, QStringLiteral("Tage nach dem Termin im Terminanzeiger anzeigen."));

    auto* currencyLine = new QHBoxLayout;
    currencyLine->addWidget(new QLabel(QStringLiteral("Währungsbezeichnung"), page));
    currency_ = new QLineEdit(page);
    currency_->setMaxLength(kCurrencyLength);
    currency_->setFixedWidth(60);
    euro_ = new QPushButton(QStringLiteral("€"), page);
    euro_->setFixedWidth(36);
    // Push buttons in a QDialog are auto-default. Without this the euro button could become the
    // default button and be pressed by an Enter meant for something else.
    euro_->setAutoDefault(false);
    currencyLine->addWidget(currency_);
    currencyLine->addWidget(euro_);
    currencyLine->addStretch();
    v->addLayout(currencyLine);

    auto* rowLine = new QHBoxLayout;
    rowLine->addWidget(new QLabel(QStringLiteral("Zeilenhöhe in Tabellen "), page));
    rowHeight_ = daySpin(page);
    rowLine->addWidget(rowHeight_);
    rowLine->addStretch();
    v->addLayout(rowLine);

    auto* widthLine = new QHBoxLayout;
    widthRadio_ = new QRadioButton(QStringLiteral("Weite der Programmbutton anpassen."), page);
    widthSpin_ = daySpin(page);
    widthSpin_->setRange(kMinButtonWidth, kMaxButtonWidth);
    widthLine->addWidget(widthRadio_);
    widthLine->addWidget(widthSpin_);
    widthLine->addStretch();
    v->addLayout(widthLine);
    v->addStretch();

    // Runs on a change of state only, so fill() also sets the line itself for the case where the
    // check box already has the right state.
    connect(allAppointments_, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : dataScreenLine_) {
            w->setEnabled(!on);
        }
    });
    // The sign and two spaces fill exactly the three characters that the currency field takes.
    connect(euro_, &QPushButton::clicked, this, [this] { currency_->setText(QStringLiteral("€  ")); });
    // Uses clicked, which setChecked() does not emit, so the reset in fill() cannot enable the
    // spin edit again.
    connect(widthRadio_, &QRadioButton::clicked, this, [this] {
        widthSpin_->setEnabled(true);
        widthSpin_->setValue(appearance::knopfbreite(widthSpin_->value()));
    });
    // Live preview: each new value goes straight to the tool bar while nothing is stored yet.
    // openModal() undoes it when the dialog closes without a save. Values set from code fire this
    // signal too, which is why fill() blocks it.
    connect(widthSpin_, &QSpinBox::valueChanged, this,
            [this](int width) { host_.setToolButtonWidth(width); });
    return page;
}

// Builds the two entries with their hint, the hide switch and two empty text lines. fill() writes
// those lines, since their wording depends on whether the book has a password.
QWidget* OwnerDataDialog::buildPasswordPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(40, 20, 40, 20);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("Bitte ein Passwort mit max. 10 Zeichen eingeben. "), page), 0,
                    0, 1, 2);
    first_ = new HiddenEntry(books::kMaxPasswordLength, page);
    second_ = new HiddenEntry(books::kMaxPasswordLength, page);
    first_->setFixedWidth(180);
    second_->setFixedWidth(180);
    grid->addWidget(new QLabel(QStringLiteral("Passwort eingeben            "), page), 1, 0);
    grid->addWidget(first_, 1, 1, Qt::AlignLeft);
    // Short passwords are allowed, but the password space is what an attacker of the owner file
    // searches: a hint while the entry holds 1 to 7 characters. Its line is kept, so nothing moves.
    shortHint_ = new QLabel(page);
    shortHint_->setMinimumHeight(shortHint_->fontMetrics().height());
    grid->addWidget(shortHint_, 2, 0, 1, 3);
    // The signal comes from the setText() in HiddenEntry::display(), after the kept text has
    // changed, so entryLength() is already the new count. The text of the edit may be only "#"
    // signs, but its length is not needed here. With 7 characters the hint shows, the 8th clears
    // it, and so does wiping the entry.
    connect(first_, &QLineEdit::textChanged, this, [this] {
        const int n = first_->entryLength();
        shortHint_->setText(
            n >= 1 && n <= 7
                ? QStringLiteral("Kurze Passwörter sind leicht zu erraten – besser 8 bis 10 Zeichen.")
                : QString());
    });
    grid->addWidget(new QLabel(QStringLiteral("Passwort wiederholen"), page), 3, 0);
    grid->addWidget(second_, 3, 1, Qt::AlignLeft);
    hide_ = new QCheckBox(QStringLiteral("Passwort verdeckt eingeben"), page);
    // Set before the connection below exists, so no signal reaches the entries. They start hidden
    // on their own, and the two agree.
    hide_->setChecked(true);
    grid->addWidget(hide_, 4, 1);
    status_ = new QLabel(page);
    instruction_ = new QLabel(page);
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    // The two texts reach into the stretching third column: a long one must not widen the columns
    // of the fields, which stay in place whether a password exists or not.
    grid->addWidget(status_, 5, 0, 1, 3);
    grid->addWidget(instruction_, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(2, 1);

    // Both entries follow the one switch, so they are never shown in different ways. The typed
    // characters stay; only their display changes.
    connect(hide_, &QCheckBox::toggled, this, [this](bool hiding) {
        first_->setHiding(hiding);
        second_->setHiding(hiding);
    });
    // A separate connection on clicked: the focus returns to the first entry when the user
    // operates the box, not when code changes its state.
    connect(hide_, &QCheckBox::clicked, this, [this] { first_->setFocus(Qt::OtherFocusReason); });
    return page;
}

// Runs one whole opening and blocks in exec() until the dialog closes. What has to happen after
// closing, for a save as well as for a cancel, stands behind exec() and is chosen by saved_.
void OwnerDataDialog::openModal() {
    book_ = host_.state().activeBook();
    if (book_.isEmpty()) {
        informUser(host_.state().platform(), kNoActiveBook, host_.mainWidget());
        return;
    }
    const storage::IoResult read =
        storage::stamm_lesen(host_.state().dataFolder(), book_, host_.state().owner);
    reportFailure(host_.state().platform(), read, host_.mainWidget());
    fill();
    pages_->setCurrentIndex(0);
    ui::placeCentred(*this, host_.state().platform(), 0, 60);
    // The dialog object is used again and again, so the flag of an earlier opening must be cleared
    // before exec(). save() is the place that sets it.
    saved_ = false;
    // Pairs with windowClosed() below. The early return for a missing book comes before this call,
    // so the two stay balanced.
    host_.windowOpened();
    exec();
    // Stands directly behind exec() to cover every way of closing: saving, "Beenden" and Escape.
    // The dialog lives on, so the typed passwords would otherwise stay in it until the next
    // opening.
    wipeEntries();
    host_.windowClosed();
    // save() has changed the options in memory only; here they go to disk. The dialog is closed by
    // now, so messages take the main window as their parent.
    if (saved_) {
        host_.state().setCreatingNewBook(false);
        reportFailure(host_.state().platform(),
                      storage::optionen_speichern(host_.state().dataFolder(), host_.state().options),
                      host_.mainWidget());
        host_.ownerRecordChanged();
    } else {
        // Closed without storing: the tool bar keeps its stored width.
        host_.setToolButtonWidth(appearance::knopfbreite(host_.state().options.Knopfbreite));
    }
}

// Copies the program state into the widgets and resets what an earlier opening left behind: the
// width controls, the password entries and the colours.
void OwnerDataDialog::fill() {
    const storage::OwnerRecord& rec = host_.state().owner;
    const QString texts[6] = {rec.Name, rec.Vorname, rec.Strasse, rec.PlzOrt, rec.Telefon, rec.Fax};
    for (int i = 0; i < 6; ++i) {
        ownerEdits_[i]->setText(texts[i]);
    }
    // Exactly 1 counts as on; any other stored value shows the box unchecked and leaves the day
    // line enabled.
    allAppointments_->setChecked(rec.AlleTermine == 1);
    for (QWidget* w : dataScreenLine_) {
        w->setEnabled(rec.AlleTermine != 1);
    }
    dataScreenDays_->setValue(rec.TageDatenbild);
    reminderDays_->setValue(rec.TageTerminanzeiger);
    currency_->setText(rec.Waehrung);
    rowHeight_->setValue(rec.Zeilenhoehe);
    {
        // Without the blocker, loading the stored width would fire valueChanged and resize the
        // tool bar before the user has done anything. The inner scope ends the block right after
        // the value is set.
        const QSignalBlocker quiet(widthSpin_);
        widthSpin_->setValue(appearance::knopfbreite(host_.state().options.Knopfbreite));
    }
    widthSpin_->setEnabled(false);
    // Qt can refuse to uncheck the checked button of an auto-exclusive group, so the property is
    // lifted for the reset and restored afterwards.
    widthRadio_->setAutoExclusive(false);
    widthRadio_->setChecked(false);
    widthRadio_->setAutoExclusive(true);

    wipeEntries();
    // Chooses the wording only. What the two entries do to the password is decided in save(), by
    // applyPasswordEntries().
    if (books::isProtected(rec.passwortBytes())) {
        status_->setText(QStringLiteral("     Passwort vorhanden"));
        instruction_->setText(
            QStringLiteral("Zum ändern des Passwortes bitte das gültige Passwort 2 x eingeben:"));
    } else {
        status_->setText(QStringLiteral("Kein Passwort vorhanden"));
        instruction_->setText(QStringLiteral("Neues Passwort eingeben und wiederholen."));
    }

    // Applied at each opening, not in the constructor, so that colours changed in between show in
    // this long-lived dialog.
    const storage::AppearanceSettings& look = host_.state().appearance;
    for (int i = 0; i < pages_->count(); ++i) {
        ui::applyInnerPanel(*pages_->widget(i), look);
    }
    for (QWidget* label : ownerLabels_) {
        ui::setBackground(*label, ui::farbe(look.ListeHgFarbe));
        ui::setTextColour(*label, ui::farbe(look.ListeSchriftFarbe));
    }
    ui::applyDialogFrame(*save_->parentWidget(), look);
}

// Writes the owner file up to two times: first with the data and settings and the password fields
// as they were, then again only if the entries changed those fields. A failure in the password
// step therefore leaves the other data stored.
void OwnerDataDialog::save() {
    storage::OwnerRecord& rec = host_.state().owner;
    const storage::DataFolder& folder = host_.state().dataFolder();
    ui::Platform& platform = host_.state().platform();

    // The texts are checked before rec is touched, because rec is the shared record in memory: a
    // refusal must leave it as it was.
    QList<ui::LabelledField> texts;
    for (int i = 0; i < 6; ++i) {
        // The list holds QWidget pointers, but buildOwnerPage() puts nothing except QLabel objects
        // into it, which the cast relies on.
        texts.append({static_cast<QLabel*>(ownerLabels_[i])->text(), ownerEdits_[i]});
    }
    texts.append({QStringLiteral("Währungsbezeichnung"), currency_});
    if (!ui::checkStorable(platform, texts, this)) {
        return; // nothing is written, the dialog stays open
    }

    rec.Name = ownerEdits_[0]->text().left(kOwnerFieldLength);
    rec.Vorname = ownerEdits_[1]->text().left(kOwnerFieldLength);
    rec.Strasse = ownerEdits_[2]->text().left(kOwnerFieldLength);
    rec.PlzOrt = ownerEdits_[3]->text().left(kOwnerFieldLength);
    rec.Telefon = ownerEdits_[4]->text().left(kOwnerFieldLength);
    rec.Fax = ownerEdits_[5]->text().left(kOwnerFieldLength);
    rec.Zeilenhoehe = rowHeight_->value();
    // An emptied field keeps the stored number of days. value() would still return some number for
    // it, so the text has to be tested.
    if (!dataScreenDays_->cleanText().trimmed().isEmpty()) {
        rec.TageDatenbild = dataScreenDays_->value();
    }
    if (!reminderDays_->cleanText().trimmed().isEmpty()) {
        rec.TageTerminanzeiger = reminderDays_->value();
    }
    rec.AlleTermine = allAppointments_->isChecked() ? 1 : 0;
    rec.Waehrung = currency_->text().left(kCurrencyLength);
    // Taken whether or not the radio button was clicked. If it was not, the spin edit still holds
    // the width that fill() put there. Only memory changes here; openModal() writes the options.
    host_.state().options.Knopfbreite = widthSpin_->value();

    const storage::IoResult written = storage::stamm_speichern(folder, book_, rec);
    if (written) {
        host_.state().setOwnerFileDamaged(false); // a whole record again
    }
    if (!written) {
        reportFailure(platform, written, this); // the password is not touched when the file cannot be written
    } else {
        QString p1 = first_->entry();
        QString p2 = second_->entry();
        // The change is worked out on a copy of the password fields, and a second copy keeps the
        // values that the file has just been written with, for the way back if the next write
        // fails.
        books::PasswordFields fields = books::passwordFieldsOf(rec);
        const books::PasswordFields before = fields;
        books::PasswordChange change = books::applyPasswordEntries(fields, p1, p2, folder);
        books::wipe(p1);
        books::wipe(p2);
        books::putPasswordFields(rec, fields);
        // Tells the two causes of HashFailed apart. A failed second write has been reported
        // already and sets change to HashFailed, so the switch shows neither a success message nor
        // a second error.
        bool reported = false;
        if (books::changesOwnerFile(change)) {
            const storage::IoResult again = storage::stamm_speichern(folder, book_, rec);
            if (!again) {
                books::putPasswordFields(rec, before); // memory stays as the file is
                reportFailure(platform, again, this);
                reported = true;
                change = books::PasswordChange::HashFailed;
            }
        }
        switch (change) {
        case books::PasswordChange::Mismatch:
            informUser(platform, QStringLiteral("\n   Die Passwörter stimmen nicht überein.     \n"), this);
            break;
        case books::PasswordChange::Removed:
            informUser(platform,
                       QStringLiteral("\n                 Das Passwort war richtig.       \n"
                                      "           Das alte Passwort wurde gelöscht.           "),
                       this);
            break;
        case books::PasswordChange::Unchanged:
            break;
        case books::PasswordChange::Set:
            informUser(platform, QStringLiteral("\n    Neues Passwort gespeichert.      \n"), this);
            platform.closeHelp();
            break;
        case books::PasswordChange::RemovedByMaster:
            informUser(platform, QStringLiteral("\n  Das MasterPasswort war richtig.     \n"), this);
            platform.closeHelp();
            break;
        case books::PasswordChange::Wrong:
            informUser(platform,
                       QStringLiteral("\n                 Das Passwort war falsch.     \n"
                                      "         Das alte Passwort wurde nicht gelöscht.           "),
                       this);
            platform.closeHelp();
            break;
        case books::PasswordChange::HashFailed:
            if (!reported) {
                platform.message(ui::MessageType::Error, QStringLiteral("Fehler"),
                                 QStringLiteral("Das Passwort konnte nicht gespeichert werden."),
                                 ui::Buttons::Ok, this);
            }
            break;
        }
    }
    // openModal() reads this once exec() has returned and then stores the options instead of
    // putting the old width back.
    saved_ = true;
    accept();
}

void OwnerDataDialog::wipeEntries() {
    first_->wipeEntry();
    second_->wipeEntry();
}

// Runs at each opening, after openModal() has selected the first page, so the name field is
// visible when it gets the focus.
void OwnerDataDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ownerEdits_[0]->setFocus(Qt::OtherFocusReason);
}

void OwnerDataDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on a focused button ("Speichern >>" after the last field) presses it; in the fields it
    // moves on (see eventFilter). Escape stays the dialog's own: "Beenden".
    if (!handleDialogKeys(*this, event, [] {}, {})) {
        QDialog::keyPressEvent(event);
    }
}

// Sees keys before the filtered widget does. Returning true ends the event there; everything not
// handled goes on to the widget.
bool OwnerDataDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out so that Enter on the number pad counts like Return. With
        // Shift, Ctrl or Alt held the key is not taken here.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            // Enter moves to the next field; on a button it presses the button.
            if (auto* button = qobject_cast<QPushButton*>(watched)) {
                // Among the filtered widgets this applies to the euro button. The check boxes and
                // the radio button are no QPushButton, so Enter moves on from them.
                button->click();
            } else {
                focusNextPrevChild(true);
            }
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier &&
            arrowFields_.contains(qobject_cast<QWidget*>(watched))) {
            // True moves forward in the tab order, false back: from Vorname, Down goes to Strasse
            // and Up to Name.
            focusNextPrevChild(key->key() == Qt::Key_Down);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace chronik::ereignis
