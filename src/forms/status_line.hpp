#pragma once

#include "forms/console.hpp"

#include <string_view>

namespace forms {

inline constexpr int StatusRow = 25;

// Row 25 holds one message or question at a time, written from its own column, with blanks
// before it and after it up to column 78, in the current colours.
void showStatus(Console& console, int column, std::string_view message);
// The message at its column with `detail` (the system's reason, say) after it: the whole moves
// left as far as it needs to end by column 78, and is cut there when even column 1 is not
// enough. Without a detail, showStatus.
void showStatusWithDetail(Console& console, int column, std::string_view message,
                          std::string_view detail);
void clearStatusLine(Console& console);
void errorTone(Console& console);
// Waits for one key press, clears the status line and gives the key to callers that care.
platform::Key waitAnyKey(Console& console);
// Asks until the answer is Y or N in either case; every other key sounds the error tone.
bool askYesNo(Console& console, int column, std::string_view question);

} // namespace forms
