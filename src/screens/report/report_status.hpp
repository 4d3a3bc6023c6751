#pragma once

#include "forms/console.hpp"

#include <string>
#include <string_view>

namespace report {

// What the status line says while the report is being sent.
inline constexpr std::string_view PrintingMessage = "Printing Search/Select LIST";
inline constexpr int PrintingColumn = 27;

// "Printing Search/Select LIST" in colour element 1.
void showPrinting(forms::Console& console);

// A message from its column in colour element 1, the row blanked before it and after it up to
// column 71 only.
void showShortStatus(forms::Console& console, int column, std::string_view message);

} // namespace report
