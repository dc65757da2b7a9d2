// Pictures of the five book windows for looking at, and a check that no text of theirs is cut off.
#include "ereignis/books/bookwindows.h"
#include "ereignis/books/createbookdialog.h"
#include "ereignis/books/deletebookdialog.h"
#include "ereignis/books/ownerdatadialog.h"
#include "ereignis/books/passwordgate.h"
#include "ereignis/books/switchbookdialog.h"

#include "bookhost_fixture.h"
#include "booktest_support.h"
#include "support/program_harness.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace chronik;

namespace {

// Every label and button of window shows its whole text.
void expectTextsFit(QWidget& window) {
    // Widgets are judged by isVisibleTo(), which leaves out those on tab pages that are not
    // current. A window with tabs must therefore be checked once for each page.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&window) && !label->text().isEmpty()) {
            // A label is cut off when its preferred width exceeds its actual one; one pixel is
            // allowed for rounding.
            EXPECT_LE(label->sizeHint().width(), label->width() + 1)
                << window.windowTitle().toStdString() << ": \"" << label->text().toStdString()
                << "\" is cut off";
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&window) && !button->text().isEmpty()) {
            // A push button's size hint has a style minimum; its text needs its advance and a margin.
            const int needed = qobject_cast<QPushButton*>(button)
                                   ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                                   : button->sizeHint().width();
            // For a push button the needed width is the text's advance plus 8 pixels, so a text 60
            // pixels wide needs a button at least 67 wide, given the one pixel of tolerance.
            EXPECT_LE(needed, button->width() + 1) << window.windowTitle().toStdString() << ": \""
                                                   << button->text().toStdString() << "\" is cut off";
        }
    }
}

void shoot(QWidget& window, const QString& name) {
    // The window has to be shown and its events handled first, because the widths are not final
    // before the layout has run. Hiding it afterwards keeps it out of the way of the next one.
    window.show();
    QApplication::processEvents();
    expectTextsFit(window);
    test::saveScreenshot(window, name);
    window.hide();
}

TEST(BookWindowPictures, AllFiveFitTheirTexts) {
    test::TestBookHost host;
    host.data().write(QStringLiteral("Haus.was"), QByteArray());
    host.data().write(QStringLiteral("Auto.was"), QByteArray());
    // The book gets a password, so that the two gates at the end are built for a protected book.
    host.data().write(QStringLiteral("Haus.sti"),
                      test::ownerBytes(QStringLiteral("Muster"), QStringLiteral("x")));
    host.setActiveBook(QStringLiteral("Haus"));

    ereignis::BookWindows books(host);
    books.createDialog().nameEdit()->setText(QStringLiteral("Haushalt 2024"));
    shoot(books.createDialog(), QStringLiteral("books-create"));

    // The switch dialog is pictured for both purposes, since its window title depends on the
    // purpose.
    ereignis::SwitchBookDialog pick(host, ereignis::SwitchBookDialog::Purpose::Menu);
    shoot(pick, QStringLiteral("books-switch"));
    ereignis::SwitchBookDialog afterDelete(host, ereignis::SwitchBookDialog::Purpose::AfterDelete);
    shoot(afterDelete, QStringLiteral("books-switch-after-delete"));

    // deleteBook() is not called here, so the dialog is prepared by hand before it is shown.
    books.deleteDialog().prepare();
    shoot(books.deleteDialog(), QStringLiteral("books-delete"));

    ereignis::OwnerDataDialog& owner = books.ownerDialog();
    // The owner dialog is opened modally, so its pages are visited from a script step while
    // openModal() is running. Closing it at the end of the step lets that call return.
    test::ModalScript script;
    script.then<ereignis::OwnerDataDialog>("owner", [](ereignis::OwnerDataDialog& d) {
        const QStringList names = {QStringLiteral("books-owner-stammdaten"),
                                   QStringLiteral("books-owner-einstellungen"),
                                   QStringLiteral("books-owner-passwort")};
        // Each page is made current and laid out before it is measured, because widgets on the
        // other pages are skipped by the check.
        for (int page = 0; page < 3; ++page) {
            d.pages()->setCurrentIndex(page);
            QApplication::processEvents();
            expectTextsFit(d);
            test::saveScreenshot(d, names[page]);
        }
        d.closeButton()->click();
    });
    owner.openModal();

    ereignis::PasswordGate gate(host, QStringLiteral("Haus"), ereignis::GateMode::Start);
    shoot(gate, QStringLiteral("books-gate"));
    ereignis::PasswordGate confirm(host, QStringLiteral("Haus"), ereignis::GateMode::Confirm);
    shoot(confirm, QStringLiteral("books-gate-confirm"));
}

} // namespace
