#pragma once

#include "forms/console.hpp"
#include "platform/fixed_text.hpp"

#include <string>
#include <string_view>

namespace database {

// Some of the open messages clear the status line once the key is pressed; others leave the
// message standing for the caller to replace.
enum class AfterKey { ClearStatus, KeepStatus };

// Shows a failed open's message in colour element 1 and waits for one key.
void showOpenFailure(forms::Console& console, int column, std::string_view message, AfterKey after);

// The "cannot open" message names the file as stored, blanks and all.
inline std::string unableToOpen(std::string_view lead, const platform::FixedText& storedName) {
    return std::string(lead) + storedName.str() + "...";
}

} // namespace database
