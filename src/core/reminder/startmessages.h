#pragma once
// The messages for a failed start of the main program, by the shell's result code.
#include <QString>

namespace chronik::reminder {

// Result codes above this mean the program was started.
inline constexpr int kStartSucceededAbove = 32;

// The message for result code: the text of the shell's table, the empty text for any other code up
// to 32 (a code above 32 is success and has no message either).
QString startFailureText(int resultCode);

} // namespace chronik::reminder
