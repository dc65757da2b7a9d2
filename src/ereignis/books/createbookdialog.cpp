/*
 * Asks for the name of a new book and passes it on by signal, without checking or creating
 * anything itself. The dialog stays open after createRequested; the receiver either puts the focus
 * back in the edit or hides the dialog with closeQuietly. Giving up runs through reject, which
 * sends cancelled.
 */
#include "ereignis/books/createbookdialog.h"

#include "core/books/bookname.h"
#include "ereignis/books/bookparts.h"
#include "ereignis/state/dialogkeys.h"
#include "ereignis/state/programhost.h"
#include "ereignis/state/programstate.h"
#include "ereignis/state/windowhelp.h"
#include "ui/platform/platform.h"
#include "ui/style/appearance.h"
#include "ui/widgets/placement.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace chronik::ereignis {

CreateBookDialog::CreateBookDialog(ProgramHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setWindowTitle(QStringLiteral("Neues Ereignisbuch anlegen."));
    setModal(false);

    QFrame* inner = newInnerPanel(this);
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(16, 14, 16, 14);
    grid->setVerticalSpacing(6);
    auto* line1 = new QLabel(QStringLiteral("Bitte einen Dateinamen mit max. 15  Zeichen"), inner);
    auto* line2 = new QLabel(QStringLiteral("ohne Dateiendung eingeben."), inner);
    line1->setAlignment(Qt::AlignCenter);
    line2->setAlignment(Qt::AlignCenter);
    grid->addWidget(line1, 0, 0, 1, 2);
    grid->addWidget(line2, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Dateiname"), inner), 2, 0);
    edit_ = new QLineEdit(inner);
    edit_->setMaxLength(books::kMaxBookNameLength); // pasted text is cut; typing is refused with a message
    grid->addWidget(edit_, 2, 1);
    grid->setRowMinimumHeight(2, 34);

    auto* bar = new ButtonBar(QStringLiteral("Anlegen >>"), QStringLiteral("Abbrechen"),
                              QStringLiteral("Hilfe ?"), 100, this);
    create_ = bar->left();
    cancel_ = bar->middle();
    help_ = bar->right();

    stackOverBar(*this, *inner, *bar, QSize(400, 190));

    const storage::AppearanceSettings& look = host_.state().appearance;
    ui::applyInnerPanel(*inner, look);
    ui::applyDialogFrame(*bar, look);
    ui::applyListColours(*edit_, look);

    // The filter sees each key press before the edit does, which is what lets it refuse a
    // character with a message.
    edit_->installEventFilter(this);
    connect(create_, &QPushButton::clicked, this, [this] { emit createRequested(edit_->text()); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] { emit createRequested(edit_->text()); });
    connect(cancel_, &QPushButton::clicked, this, &CreateBookDialog::reject);
    connectWindowHelp(host_.state().platform(), *this, help_, 350);
}

void CreateBookDialog::openForNewBook() {
    // The same dialog serves every new book, so the name typed last time has to go.
    edit_->clear();
    ui::placeCentred(*this, host_.state().platform(), 0, 45);
    show();
    raise();
    activateWindow();
    edit_->setFocus(Qt::OtherFocusReason);
}

// Visibility is read first because QDialog::reject hides the dialog. A call on a dialog that is
// already hidden thus neither closes the help nor sends cancelled a second time.
void CreateBookDialog::reject() {
    const bool wasVisible = isVisible();
    QDialog::reject();
    if (wasVisible) {
        host_.state().platform().closeHelp();
        emit cancelled();
    }
}

void CreateBookDialog::keyPressEvent(QKeyEvent* event) {
    // Enter on a focused button presses it (in the edit it is "Anlegen >>", see returnPressed).
    if (!handleDialogKeys(
            *this, event, [] {}, [this] { reject(); })) {
        QDialog::keyPressEvent(event);
    }
}

bool CreateBookDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Backspace and the like carry no printable text and pass through, as do shortcuts: Ctrl+V
        // reaches the edit, whose own maximum length then cuts the text.
        const bool printable =
            !typed.isEmpty() && typed.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Selected text is subtracted because typing replaces it. With a limit of 15 and 15
        // characters entered, one more gives 15 - 0 + 1 = 16 and is refused; with 3 of them
        // selected it is 15 - 3 + 1 = 13 and goes in.
        if (printable &&
            edit_->text().size() - edit_->selectedText().size() + typed.size() > books::kMaxBookNameLength) {
            host_.state().platform().message(ui::MessageType::Error, QStringLiteral("Hinweis"),
                                             QStringLiteral("Es sind nur 15 Zeichen zugelassen."),
                                             ui::Buttons::Ok, this);
            // Returning true ends the handling of the key, so the edit never gets it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace chronik::ereignis
