/*
 * Turns a text into one key press and release per QChar, in text order, delivered before typeText
 * returns.
 */
#include "support/keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace chronik::test {

void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, static_cast<char>(c.unicode()));
        } else {
            // "ä" is 228, outside the ASCII branch; with Key_unknown the event's text alone
            // carries the character.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
}

} // namespace chronik::test
