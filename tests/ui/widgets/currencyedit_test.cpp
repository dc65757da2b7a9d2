/*
 * Drives a CurrencyEdit with key, mouse and focus events in a shown window and checks three
 * things: the text while typing, the text once the focus has left, and the number value() reads
 * from it. The fixture puts a plain QLineEdit beside it, so that leaving is a real change of
 * focus. Further down the same window serves each way the focus can arrive, where the old amount
 * has to be selected so that typing replaces it.
 */
#include "ui/widgets/currencyedit.h"

#include "support/qt_printers.h"
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using chronik::ui::CurrencyEdit;

namespace {

class CurrencyEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The children take over the window's locale, so the comma is the decimal sign and the dot
        // groups thousands, whatever the machine is set to.
        window.setLocale(QLocale(QLocale::German, QLocale::Germany));
        auto* layout = new QVBoxLayout(&window);
        amount = new CurrencyEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(amount);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        // Qt gives the keyboard focus only to a widget of the active window; before that, leave()
        // would not cause the focus change that formats the text.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        amount->setFocus();
    }
    void leave() { other->setFocus(Qt::TabFocusReason); }
    QWidget window;
    CurrencyEdit* amount = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(CurrencyEditTest, ShowsTheDisplayFormatWhenLeft) {
    QTest::keyClicks(amount, QStringLiteral("1234,5"));
    EXPECT_EQ(amount->text(), QStringLiteral("1234,5")); // kept as typed while editing
    leave();
    EXPECT_EQ(amount->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(amount->value(), 1234.5);
}

TEST_F(CurrencyEditTest, RefusesLettersAndKeepsBlanksNegativesAndEmptiness) {
    // Letters are dropped key by key, which leaves "-1 000". The blank stays as typed and is read
    // as grouping on leaving: -1000, shown as "-1.000,00".
    QTest::keyClicks(amount, QStringLiteral("-1 0a0x0"));
    EXPECT_EQ(amount->text(), QStringLiteral("-1 000"));
    leave();
    EXPECT_EQ(amount->text(), QStringLiteral("-1.000,00"));
    amount->clear();
    amount->setFocus();
    leave();
    EXPECT_EQ(amount->text(), QString());
    EXPECT_FALSE(amount->value().has_value());
}

TEST_F(CurrencyEditTest, LeavesATextThatIsNoNumberAlone) {
    // Each character is allowed by itself, so the second comma gets in; only the whole text fails
    // to read as a number.
    QTest::keyClicks(amount, QStringLiteral("1,2,3"));
    leave();
    EXPECT_EQ(amount->text(), QStringLiteral("1,2,3"));
    EXPECT_FALSE(amount->value().has_value());
}

TEST_F(CurrencyEditTest, SetValueUsesTheDisplayFormat) {
    amount->setValue(-1234567.891);
    EXPECT_EQ(amount->text(), QStringLiteral("-1.234.567,89"));
    amount->setValue(0);
    EXPECT_EQ(amount->text(), QStringLiteral("0,00"));
}

} // namespace

namespace {

enum class Arrival { Tab, Backtab, Click, Program };

class CurrencyEditFocus : public CurrencyEditTest, public ::testing::WithParamInterface<Arrival> {};

// However the focus arrives, typing replaces the amount shown ("0,00" + "100" is 100, not "0,00100").
TEST_P(CurrencyEditFocus, TypingReplacesTheAmountShown) {
    amount->setText(QStringLiteral("0,00"));
    other->setFocus(Qt::OtherFocusReason);
    switch (GetParam()) {
    case Arrival::Tab:
        QTest::keyClick(other, Qt::Key_Tab); // wraps round to amount
        break;
    case Arrival::Backtab:
        QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier); // other follows amount
        break;
    case Arrival::Click:
        QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 4, amount->height() / 2));
        break;
    case Arrival::Program:
        amount->setFocus(Qt::OtherFocusReason);
        break;
    }
    ASSERT_EQ(QApplication::focusWidget(), amount);
    EXPECT_EQ(amount->selectedText(), QStringLiteral("0,00"));
    QTest::keyClicks(amount, QStringLiteral("100"));
    EXPECT_EQ(amount->text(), QStringLiteral("100"));
    EXPECT_EQ(amount->value(), 100.0);
}

INSTANTIATE_TEST_SUITE_P(Ways, CurrencyEditFocus,
                         ::testing::Values(Arrival::Tab, Arrival::Backtab, Arrival::Click, Arrival::Program));

TEST_F(CurrencyEditTest, ASecondClickPlacesTheCaretAndAReturnedWindowKeepsIt) {
    amount->setText(QStringLiteral("12,50"));
    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 4, amount->height() / 2));
    EXPECT_TRUE(amount->hasSelectedText());
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(amount->width() - 4, amount->height() / 2));
    EXPECT_FALSE(amount->hasSelectedText()) << "within the edit a click places the caret";
    // The two events stand for the window losing and regaining activation. Selecting everything on
    // such a return would let the next key wipe out the amount.
    QFocusEvent left(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(amount, &left);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(amount, &back);
    EXPECT_FALSE(amount->hasSelectedText());
}

} // namespace
