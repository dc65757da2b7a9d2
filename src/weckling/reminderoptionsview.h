#pragma once
// How the settings of quorin.cfg reach the reminder window, and the colour values of the files.
#include "core/storage/reminderoptions.h"

#include <QColor>
#include <cstdint>

namespace chronik::weckling {

class ReminderWindow;

// A stored colour 0x00BBGGRR as a QColor, and back.
QColor colourOf(std::int32_t stored);
std::int32_t storedColour(const QColor& colour);

// The window as the program shows it at start: the first title line 5 points above
// UeberschriftGroesse, the second in UeberschriftGroesse, captions and values in TextGroesse, all in
// Schriftname, and the three colours.
void applyOptionsToWindow(ReminderWindow& window, const storage::ReminderOptions& options);

} // namespace chronik::weckling
