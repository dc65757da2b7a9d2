#pragma once
// Typing into widgets as a user at a German keyboard does.
#include <QString>

class QWidget;

namespace chronik::test {

// Types text into w key by key: ASCII characters as their keys, the others (umlauts, "€", …) as the
// key events of a keyboard that has them, with the character as the event's text.
void typeText(QWidget* w, const QString& text);

} // namespace chronik::test
