/*
 * Lets the user pick one search criterion and turns it into a search of the active book.
 * chooseKind() keeps the whole dialog in step with the chosen kind: which fields are enabled,
 * which pick list is visible and where the focus goes. search() collects the fields through
 * input(), closes the dialog, checks the book and the entry, and hands the finished criterion to
 * openSearch_. The pick lists are expected to be filled before openFor() shows them. Each way out
 * either passes control on to openSearch_ or restores the main window.
 */
#include "ereignis/events/searchdialog.h"

#include "core/events/picklists.h"
#include "core/storage/eventbook.h"
#include "ereignis/events/picklistpanel.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/currencyedit.h"
#include "ui/widgets/dateedit.h"
#include "ui/widgets/placement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {

const QString kInfoTitle = QStringLiteral("Information");
using K = events::SearchKind;

// The item text itself, leading blanks included, is what input() passes on as the operator, so
// changing an entry changes what buildSearch() receives. The first entry, ">=", is the one
// openFor() selects.
QComboBox* operatorList(QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->addItems({QStringLiteral("  >="), QStringLiteral("  <="), QStringLiteral("  =")});
    return c;
}

} // namespace

SearchDialog::SearchDialog(ProgramHost& host, events::EventPickLists& pickLists, QWidget* parent)
    : QWidget(parent, Qt::Dialog), host_(host), state_(host.state()), pickLists_(pickLists) {
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Daten suchen"));
    const QLocale locale = state_.platform().locale();
    ui::Platform& platform = state_.platform();

    selection_ = new QGroupBox(QStringLiteral("Auswahlkriterien"), this);
    const char* names[] = {"Rubrik",     "Ereignis", "Ort des Ereignisses", "Summe", "Datum des Ereignisses",
                           "Termindatum"};
    for (int i = 0; i < 6; ++i) {
        radios_[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromUtf8(names[i]), selection_);
    }
    amount_ = new ui::CurrencyEdit(selection_);
    amount_->setLocale(locale);
    // Fits the message in search(), which asks for amounts without thousands separators.
    amount_->setDisplayGrouping(false);
    waehrung_ = new QLabel(selection_);
    waehrung_->setMinimumWidth(30);
    wann_ = new ui::DateEdit(selection_);
    // platform is a reference, so the lambda refers to the platform object itself and stays valid
    // after the constructor; that object has to outlive the date fields.
    wann_->setTodayProvider([&platform] { return platform.today(); });
    termin_ = new ui::DateEdit(selection_);
    termin_->setTodayProvider([&platform] { return platform.today(); });
    opSum_ = operatorList(selection_);
    opWann_ = operatorList(selection_);
    opTermin_ = operatorList(selection_);

    criteria_ = new QGroupBox(QStringLiteral("Suchkriterien"), selection_);
    prompt_ = new QLabel(QStringLiteral("Bitte eine Rubrik eingeben."), criteria_);
    text_ = new QLineEdit(criteria_);
    exact_ = new QCheckBox(QStringLiteral("Exakte Suche ?"), criteria_);
    auto* criteriaLayout = new QVBoxLayout(criteria_);
    criteriaLayout->addWidget(prompt_);
    criteriaLayout->addWidget(text_);
    criteriaLayout->addWidget(exact_);

    auto* grid = new QGridLayout(selection_);
    grid->addWidget(radio(K::Rubrik), 0, 0);
    grid->addWidget(radio(K::Ereignis), 1, 0);
    grid->addWidget(radio(K::Wo), 2, 0);
    grid->addWidget(radio(K::Summe), 3, 0);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(amount_, 1);
    amountRow->addWidget(waehrung_);
    grid->addLayout(amountRow, 3, 1);
    grid->addWidget(opSum_, 3, 2);
    grid->addWidget(radio(K::Wann), 4, 0);
    grid->addWidget(wann_, 4, 1);
    grid->addWidget(opWann_, 4, 2);
    grid->addWidget(radio(K::Termin), 5, 0);
    grid->addWidget(termin_, 5, 1);
    grid->addWidget(opTermin_, 5, 2);
    grid->addWidget(criteria_, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(7, 1);

    picks_ = new PickListPanel(this);
    // Only the third title differs from the panel's own; it matches the wording of the third radio
    // button.
    picks_->setTitles(
        {QStringLiteral("Rubrik"), QStringLiteral("Ereignis"), QStringLiteral("Ort des Ereignisses")});

    search_ = new QPushButton(QStringLiteral("Suchen >>"), this);
    quit_ = new QPushButton(QStringLiteral("Beenden"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {search_, quit_, help_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
        buttons->addSpacing(10);
    }
    buttons->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(selection_, 3);
    columns->addWidget(picks_, 2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addLayout(buttons);
    resize(720, 440);

    // Connected to clicked, not toggled: chooseKind() checks the button itself, and setChecked()
    // sends no clicked signal, so the handler does not call itself.
    for (K k : {K::Rubrik, K::Ereignis, K::Wo, K::Summe, K::Wann, K::Termin}) {
        connect(radio(k), &QRadioButton::clicked, this, [this, k] { chooseKind(k); });
    }
    // The kind of the entry can be ignored, because the visible list follows the chosen kind and
    // the panel is disabled for amounts and dates. The entry replaces whatever was typed.
    connect(picks_, &PickListPanel::entryClicked, this, [this](PickKind, const QString& text) {
        text_->setText(text);
        text_->setFocus(Qt::OtherFocusReason);
    });
    connect(search_, &QPushButton::clicked, this, &SearchDialog::search);
    connect(quit_, &QPushButton::clicked, this, [this] {
        state_.platform().closeHelp();
        close();
    });
    connectWindowHelp(state_.platform(), *this, help_, 600);
}

// Null for the three text kinds, which have no operator. input() tests for this; chooseKind() asks
// only for the kinds that have a list.
QComboBox* SearchDialog::opList(K kind) const {
    switch (kind) {
    case K::Summe:
        return opSum_;
    case K::Wann:
        return opWann_;
    case K::Termin:
        return opTermin_;
    default:
        return nullptr;
    }
}

void SearchDialog::openFor() {
    ui::Platform& platform = state_.platform();
    host_.windowOpened();
    // Applied at every opening, so changed appearance settings take effect in this reused dialog.
    applyLook();
    picks_->setEntries(pickLists_.search);
    text_->setEnabled(true);
    text_->clear();
    wann_->clear();
    exact_->setChecked(false);
    waehrung_->setText(state_.owner.Waehrung);
    for (QComboBox* c : {opSum_, opWann_, opTermin_}) {
        c->setCurrentIndex(0);
    }
    amount_->setValue(0);
    // Brings the enabled fields, the prompt and the visible list in line with Rubrik, whatever
    // kind was chosen when the dialog was last used.
    chooseKind(K::Rubrik);
    // The same size as in the constructor; change both together.
    ui::fitToWorkArea(*this, platform, QSize(720, 440));
    ui::placeCentred(*this, platform, 0, 50);
    show();
    raise();
    activateWindow();
    // chooseKind() moves no focus for Rubrik, so it is set here, once the window is shown and
    // active.
    text_->setFocus(Qt::OtherFocusReason);
}

void SearchDialog::applyLook() {
    const storage::AppearanceSettings& s = state_.appearance;
    ui::Platform& platform = state_.platform();
    ui::applyDialogFrame(*this, s);
    ui::applyInnerPanel(*selection_, s);
    ui::applyInnerPanel(*criteria_, s);
    ui::applyInnerPanel(*picks_, s);
    // The list type is spelled out because the pointers have different classes, from which the
    // loop could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{amount_, wann_->lineEdit(), termin_->lineEdit()}) {
        ui::applyListColours(*w, s);
    }
    for (int i = 0; i < 3; ++i) {
        ui::applyOutputList(*picks_->view(static_cast<PickKind>(i)), s, platform.screenSize(),
                            platform.pixelDensity());
    }
    // The search text stays yellow whatever the list colours are.
    QPalette pal = text_->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 0));
    pal.setColor(QPalette::Text, QColor(0, 0, 0));
    text_->setPalette(pal);
}

// Called by the radio buttons and by openFor(), hence the explicit setChecked(). The fields are
// enabled before the switch moves the focus, since a disabled widget cannot take it. Fields of the
// other kinds keep their contents and are only disabled.
void SearchDialog::chooseKind(K kind) {
    kind_ = kind;
    radio(kind)->setChecked(true);
    const bool textKind = kind == K::Rubrik || kind == K::Ereignis || kind == K::Wo;
    prompt_->setEnabled(textKind);
    text_->setEnabled(textKind);
    exact_->setEnabled(textKind);
    amount_->setEnabled(kind == K::Summe);
    waehrung_->setEnabled(kind == K::Summe);
    wann_->setEnabled(kind == K::Wann);
    termin_->setEnabled(kind == K::Termin);
    for (K k : {K::Summe, K::Wann, K::Termin}) {
        opList(k)->setEnabled(k == kind);
    }
    picks_->setEnabled(textKind);
    switch (kind) {
    case K::Rubrik:
        prompt_->setText(QStringLiteral("Bitte eine Rubrik eingeben."));
        picks_->showList(PickKind::Rubrik);
        break;
    case K::Ereignis:
        prompt_->setText(QStringLiteral("Bitte ein Ereignis eingeben."));
        picks_->showList(PickKind::Ereignis);
        text_->setFocus(Qt::OtherFocusReason);
        break;
    case K::Wo:
        prompt_->setText(QStringLiteral("Ort des Ereignisses eingeben."));
        picks_->showList(PickKind::Wo);
        text_->setFocus(Qt::OtherFocusReason);
        break;
    // For an amount or a date the prompt and the pick list stay as the last text kind left them,
    // only disabled.
    case K::Summe:
        amount_->setFocus(Qt::OtherFocusReason);
        break;
    case K::Wann:
        wann_->lineEdit()->setFocus(Qt::OtherFocusReason);
        break;
    case K::Termin:
        termin_->lineEdit()->setFocus(Qt::OtherFocusReason);
        break;
    }
}

// Copies every field and leaves it to kind to say which one counts. Amount and dates stay raw
// text, so that search() can quote them in its messages. With Summe and the second operator
// chosen, opText is "  <="; for a text kind it stays empty.
events::SearchInput SearchDialog::input() const {
    events::SearchInput in;
    in.kind = kind_;
    in.text = text_->text();
    in.exact = exact_->isChecked();
    in.amount = amount_->text();
    in.wann = wann_->text();
    in.termin = termin_->text();
    if (QComboBox* op = opList(kind_)) {
        in.opText = op->currentText();
    }
    return in;
}

void SearchDialog::search() {
    ui::Platform& platform = state_.platform();
    const events::SearchInput in = input();
    // Closes the dialog without restoring the main window. From here on each early return has to
    // call restoreMain() itself, and the messages take the main window as parent because the
    // dialog is gone.
    handOver();
    // The book may have changed since the dialog opened.
    storage::EventBookReader reader(state_.dataFolder(), state_.activeBook());
    const storage::IoResult io = reader.open();
    // A false result means the failure was reported and the search cannot go on.
    if (!reportFailure(platform, io, host_.mainWidget())) {
        restoreMain();
        return;
    }
    // Tested before the entry is, so with an empty book the user is told about the missing data
    // even if the criterion is unusable too.
    if (reader.count() == 0) {
        platform.message(ui::MessageType::Information, kInfoTitle,
                         QStringLiteral("   Noch keine Ereignisdaten vorhanden. \n"
                                        "                                        "),
                         ui::Buttons::Ok, host_.mainWidget());
        restoreMain();
        return;
    }
    const events::BuiltSearch built = events::buildSearch(in, platform.locale());
    if (!built.ok()) {
        QString text;
        // The two named problems quote the entry without its outer blanks: a rejected amount " abc
        // " appears as „abc“. The default branch asks for a search term.
        switch (built.problem) {
        case events::SearchInputProblem::BadAmount:
            text =
                QStringLiteral("  Der Betrag „%1“ ist keine Zahl.  \n  Bitte ohne Tausenderpunkte eingeben, "
                               "etwa -100,00.  ")
                    .arg(in.amount.trimmed());
            break;
        case events::SearchInputProblem::BadDate:
            text = QStringLiteral("  Das Datum „%1“ ist kein gültiges Datum.  ")
                       .arg((kind_ == K::Wann ? in.wann : in.termin).trimmed());
            break;
        default:
            text = QStringLiteral("    Bitte einen Begriff zum suchen eingeben.   \n"
                                  "     Benutzen sie zur Info den Hilfebutton.    \n");
            break;
        }
        platform.message(ui::MessageType::Information, kInfoTitle, text, ui::Buttons::Ok, host_.mainWidget());
        restoreMain();
        return;
    }
    // The receiver reports to the host and fills the list; without one there is nothing to open
    // and the main window comes back.
    if (openSearch_) {
        openSearch_(built.criterion);
    } else {
        restoreMain();
    }
}

// The flag holds only during close(), whose closeEvent() would otherwise restore the main window
// before the search has run.
void SearchDialog::handOver() {
    handingOver_ = true;
    close();
    handingOver_ = false;
}

void SearchDialog::restoreMain() {
    host_.windowClosed();
    host_.refreshMainWindow();
}

// Escape goes through the button's click, so both ways of leaving run the same handler.
void SearchDialog::keyPressEvent(QKeyEvent* event) {
    // Enter is "Suchen >>", Escape "Beenden".
    if (!handleDialogKeys(
            *this, event, [this] { search(); }, [this] { quit_->click(); })) {
        QWidget::keyPressEvent(event);
    }
}

// Restores the main window only when the close was accepted and is not part of a search; search()
// does its own restoring.
void SearchDialog::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted() && !handingOver_) {
        state_.platform().closeHelp();
        restoreMain();
    }
}

} // namespace chronik::ereignis
