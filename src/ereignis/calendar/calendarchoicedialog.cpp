/*
 * Asks in a modal loop which appointments a calendar file is to hold and keeps the answer as the
 * next preselection. ask() lends the dialog to the window it is called from and takes it back,
 * while askOver() sets the buttons for the given book, runs the loop and reads the result. The
 * dialog object is reused, so texts, enabled states, colours and size are set anew at each call.
 */
#include "ereignis/calendar/calendarchoicedialog.h"

#include "ereignis/state/programstate.h"
#include "ereignis/state/startmessages.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace chronik::ereignis {

namespace {
constexpr int kHelpTopic = 2000;
}

CalendarChoiceDialog::CalendarChoiceDialog(ProgramState& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Kalenderdatei"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    question_ = new QLabel(QStringLiteral("Was soll in die Kalenderdatei?"), this);
    layout->addWidget(question_);
    termine_ = new QRadioButton(QStringLiteral("Allgemeine Termine"), this);
    buch_ = new QRadioButton(this);
    beide_ = new QRadioButton(QStringLiteral("Beides"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {termine_, buch_, beide_}) {
        group->addButton(b);
        layout->addWidget(b);
    }
    layout->addSpacing(8);
    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    help_ = new QPushButton(QStringLiteral("Hilfe"), this);
    ok_->setDefault(true);
    buttons->addStretch();
    for (QPushButton* b : {ok_, cancel_, help_}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connectWindowHelp(state_.platform(), *this, help_, kHelpTopic);
}

std::optional<CalendarChoiceDialog::Choice> CalendarChoiceDialog::ask(const QString& book, QWidget* over) {
    // Shown as a dialog of the window it was asked from, so that this window stays in front of
    // the main window while the choice is open; afterwards it belongs to its own parent again.
    QWidget* const home = parentWidget();
    // The flags are passed on at each change of parent, because setParent() with a parent alone
    // clears the window flags and would turn the dialog into a plain child widget.
    const Qt::WindowFlags flags = windowFlags();
    if (over && over != home) {
        setParent(over, flags);
    }
    const std::optional<Choice> chosen = askOver(book);
    // Qt deletes children with their parent, so a dialog left under the other window would be
    // destroyed together with it.
    if (parentWidget() != home) {
        setParent(home, flags);
    }
    return chosen;
}

std::optional<CalendarChoiceDialog::Choice> CalendarChoiceDialog::askOver(const QString& book) {
    const bool hasBook = !book.isEmpty();
    buch_->setText(hasBook ? QStringLiteral("Termine des Ereignisbuchs „%1“").arg(book)
                           : QStringLiteral("Termine des Ereignisbuchs (kein Buch gewählt)"));
    buch_->setEnabled(hasBook);
    beide_->setEnabled(hasBook);
    // Without a book only the appointments are preselected and the remembered choice is left
    // alone: with Beide remembered, an empty book shows Termine, and cancelling keeps Beide for
    // the next call.
    const Choice shown = hasBook ? choice_ : Choice::Termine;
    (shown == Choice::Termine ? termine_ : shown == Choice::Buch ? buch_ : beide_)->setChecked(true);
    ui::applyDialogFrame(*this, state_.appearance);
    // The text of the book button varies in length, so the size has to be settled before the
    // dialog is centred.
    adjustSize();
    ui::placeCentred(*this, state_.platform(), 0, 50);
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Reached only after OK, so a cancelled dialog never changes the remembered choice.
    choice_ = termine_->isChecked() ? Choice::Termine : buch_->isChecked() ? Choice::Buch : Choice::Beide;
    return choice_;
}

} // namespace chronik::ereignis
