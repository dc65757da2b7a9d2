/*
 * Covers two helpers for entry forms. LimitedEdit refuses a typed character beyond its limit and
 * reports it through the platform object, which here records the message so that the test can read
 * it. FormKeys watches the keys and focus of a whole form: Enter moves on until the description
 * has been entered, arrows move between chosen fields, and the keypad's plus and minus step a
 * value. The description also gets a line break on entering, which is taken back if nothing was
 * typed. FormKeys thus keeps state between events, and several tests depend on their steps running
 * in this order.
 */
#include "support/scriptedplatform.h"
#include "ui/widgets/limitededit.h"

#include "support/qt_printers.h"
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace chronik::ui;

namespace {

TEST(LimitedEditTest, RefusesThe21stCharacterWithItsMessageAndBackspacePasses) {
    ScriptedPlatform platform;
    LimitedEdit edit(20, platform);
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("Haushalt und Garten ")); // 20 characters
    ASSERT_EQ(edit.text().size(), 20);
    EXPECT_TRUE(platform.messages().isEmpty());
    QTest::keyClick(&edit, Qt::Key_X);
    EXPECT_EQ(edit.text(), QStringLiteral("Haushalt und Garten "));
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).text, QStringLiteral("\n  Es sind nur 20 Zeichen möglich.  \n"));
    EXPECT_EQ(platform.messages().at(0).type, MessageType::Information);
    EXPECT_EQ(platform.messages().at(0).buttons, Buttons::Ok);

    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_S);
    // Backspace takes the blank, leaving 19 characters, and the s makes 20 again: the limit itself
    // is still allowed, so no second message appears.
    EXPECT_EQ(edit.text(), QStringLiteral("Haushalt und Garten") + QStringLiteral("s"));
    EXPECT_EQ(platform.messages().size(), 1);

    // Typing over a selection does not make the text longer.
    edit.setSelection(0, 1);
    // The text is full, but one character is selected: 20 - 1 + 1 stays at 20. A check of the
    // length alone would refuse this key.
    QTest::keyClick(&edit, 'M');
    EXPECT_EQ(edit.text(), QStringLiteral("Maushalt und Gartens"));
    EXPECT_EQ(platform.messages().size(), 1);
}

TEST(LimitedEditTest, ThirtyCharacterLimitHasItsOwnMessage) {
    ScriptedPlatform platform;
    LimitedEdit edit(30, platform);
    edit.show();
    edit.setFocus();
    // 31 keys against a limit of 30: the last one is refused, which gives exactly one message.
    QTest::keyClicks(&edit, QString(31, QChar('a')));
    EXPECT_EQ(edit.text(), QString(30, QChar('a')));
    ASSERT_EQ(platform.messages().size(), 1);
    EXPECT_EQ(platform.messages().at(0).text, QStringLiteral("\n  Es sind nur 30 Zeichen möglich.  \n"));
    edit.setText(QString(50, QChar('b'))); // a pasted or set text is cut to the limit
    EXPECT_EQ(edit.text(), QString(30, QChar('b')));
}

class FormKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        a = new QLineEdit(&form);
        b = new QLineEdit(&form);
        c = new QLineEdit(&form);
        description = new QPlainTextEdit(&form);
        button = new QPushButton(QStringLiteral("Speichern"), &form);
        for (QWidget* w : std::initializer_list<QWidget*>{a, b, c, description, button}) {
            layout->addWidget(w);
        }
        keys = new FormKeys(&form, description);
        // The two flags allow Up and Down, in that order. The first field goes only down, the
        // second both ways; c is not registered, so arrows do nothing there.
        keys->addArrowField(a, false, true);
        keys->addArrowField(b, true, true);
        keys->setStepField(c);
        keys->attach();
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        a->setFocus(Qt::OtherFocusReason);
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // The widgets below are children of the form and are deleted with it, so the raw pointers need
    // no cleaning up.
    QWidget form;
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    QLineEdit* c = nullptr;
    QPlainTextEdit* description = nullptr;
    QPushButton* button = nullptr;
    FormKeys* keys = nullptr;
};

TEST_F(FormKeysTest, EnterMovesOnUntilTheDescriptionHadTheFocus) {
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(focused(), b);
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(focused(), c);
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_EQ(focused(), description);
    EXPECT_TRUE(keys->descriptionEntered());
    // Entering adds a line break even to an empty description, hence the lone "\n".
    EXPECT_EQ(description->toPlainText(), QStringLiteral("\n"));
    // From now on Enter belongs to the control: it breaks lines in the description.
    QTest::keyClicks(description, QStringLiteral("Zeile"));
    QTest::keyClick(description, Qt::Key_Return);
    EXPECT_EQ(focused(), description);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("\nZeile\n"));
    a->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(focused(), a);
    // Having entered the description is remembered after the focus has left it, which is why Enter
    // in a did nothing just now. reset() forgets it and Enter moves on again.
    keys->reset();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(focused(), b);
}

TEST_F(FormKeysTest, EnterOnAButtonPressesIt) {
    QSignalSpy clicked(button, &QPushButton::clicked);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    // Exactly one click: Enter must not be handled by both the form keys and the button.
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(FormKeysTest, DescriptionGetsALineBreakOnEnteringThatPassingThroughTakesBack) {
    description->setPlainText(QStringLiteral("Text"));
    description->moveCursor(QTextCursor::End);
    description->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Text\n"));
    EXPECT_EQ(keys->descriptionText(), QStringLiteral("Text")); // nothing typed after it yet
    // Leaving with nothing typed takes the line break out again, however often it happens.
    a->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Text"));
    description->setFocus(Qt::MouseFocusReason);
    a->setFocus(Qt::TabFocusReason);
    description->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Text\n"));
    // The window becoming active again (after a message box) is no entering and no leaving.
    QFocusEvent left(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(description, &left);
    QFocusEvent reactivated(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(description, &reactivated);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Text\n"));
    // Typed text keeps the line break it was typed after.
    QTest::keyClicks(description, QStringLiteral("mehr"));
    // Once something is typed, the added line break is part of the text and is returned with it;
    // before that, descriptionText() left it out.
    EXPECT_EQ(keys->descriptionText(), QStringLiteral("Text\nmehr"));
    a->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Text\nmehr"));
    // A text set while the focus was inside is the program's, not a pass-through: it stays.
    description->setFocus(Qt::TabFocusReason);
    // Setting the text replaces the added line break as well. Leaving must not cut anything from
    // "Neu", although nothing was typed.
    description->setPlainText(QStringLiteral("Neu"));
    a->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Neu"));
}

TEST_F(FormKeysTest, ArrowsActOnReleaseInTheirFields) {
    QSignalSpy moved(keys, &FormKeys::arrowMoved);
    // Press and release are sent apart because keyClick() does both at once and could not show
    // which of them moves the focus.
    QTest::keyPress(a, Qt::Key_Down);
    EXPECT_EQ(focused(), a); // nothing on the press
    QTest::keyRelease(a, Qt::Key_Down);
    EXPECT_EQ(focused(), b);
    ASSERT_EQ(moved.count(), 1);
    // The signal carries the field that was left and true for Down.
    EXPECT_EQ(moved.at(0).at(0).value<QWidget*>(), a);
    EXPECT_TRUE(moved.at(0).at(1).toBool());
    QTest::keyClick(b, Qt::Key_Up);
    EXPECT_EQ(focused(), a);
    QTest::keyClick(a, Qt::Key_Up); // Up is not one of a's keys
    EXPECT_EQ(focused(), a);
    // Down from a and Up from b make two; the refused Up adds none.
    EXPECT_EQ(moved.count(), 2);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down); // c has no arrow keys
    EXPECT_EQ(focused(), c);
}

TEST_F(FormKeysTest, KeypadMinusAndPlusStepOnlyInTheStepField) {
    QSignalSpy stepped(keys, &FormKeys::stepped);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(c, Qt::Key_Plus, Qt::KeypadModifier);
    // Only the keypad modifier tells the two minus keys apart. The stepping keys are swallowed, so
    // the text holds just this one "-".
    QTest::keyClick(c, Qt::Key_Minus); // the main keyboard's minus is typed
    ASSERT_EQ(stepped.count(), 2);
    EXPECT_EQ(stepped.at(0).at(0).toInt(), -1);
    EXPECT_EQ(stepped.at(1).at(0).toInt(), 1);
    EXPECT_EQ(c->text(), QStringLiteral("-"));
    // The same keypad key in another field must not step, so the count stays at 2.
    QTest::keyClick(a, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(stepped.count(), 2);
}

} // namespace
