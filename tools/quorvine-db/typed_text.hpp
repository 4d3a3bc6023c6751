#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qdb {

// A text from the command line (UTF-8) in the PC character set, as typing it into a field of
// the screen gives it; empty when a character has no place there or is a control code.
std::optional<std::string> typedText(std::string_view text);

} // namespace qdb
