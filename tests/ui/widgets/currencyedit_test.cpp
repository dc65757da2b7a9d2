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
        window.setLocale(QLocale(QLocale::German, QLocale::Germany));
        auto* layout = new QVBoxLayout(&window);
        amount = new CurrencyEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(amount);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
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
