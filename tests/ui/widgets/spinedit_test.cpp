/*
 * Checks a SpinEdit's starting value, alignment and wide range through setValue, then drives it
 * with simulated typing and arrow keys, reading back value() and the valueChanged signals.
 */
#include "ui/widgets/spinedit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using chronik::ui::SpinEdit;

TEST(SpinEdit, HasNoLimitsAndIsRightAligned) {
    SpinEdit edit;
    EXPECT_EQ(edit.value(), 0);
    EXPECT_TRUE(edit.alignment() & Qt::AlignRight);
    edit.setValue(-123456);
    EXPECT_EQ(edit.value(), -123456);
    edit.setValue(2000000000);
    EXPECT_EQ(edit.value(), 2000000000);
}

TEST(SpinEdit, TypedAndSteppedValuesReportEachChange) {
    SpinEdit edit;
    edit.show();
    QSignalSpy spy(&edit, qOverload<int>(&QSpinBox::valueChanged));
    // Selecting the initial "0" makes the typed text replace it instead of being inserted beside
    // it.
    edit.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&edit, "-25");
    EXPECT_EQ(edit.value(), -25);
    EXPECT_GE(spy.count(), 2); // "-2" and "-25" at least
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.value(), -26);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.value(), -24);
}
