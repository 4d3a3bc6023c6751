#pragma once

#include <string>
#include <string_view>

namespace exports {

// Printable ASCII, which reads the same in code page 437 and in UTF-8.
bool isPlainPcText(std::string_view pcText);

// Code page 437 text as UTF-8. Most stored text is printable ASCII, the same in both, and is
// taken over as it is without a character-by-character conversion.
std::string utf8FromPc(std::string_view pcText);

} // namespace exports
