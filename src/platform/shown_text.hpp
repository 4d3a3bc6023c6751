#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Text from outside (a path or a word from the command line) as a message on a terminal shows
// it. A control byte, a C1 control or a bidirectional override written in UTF-8 and a byte
// that is no part of UTF-8 become \xNN, so a name cannot send a control sequence to the
// terminal nor turn the line around; everything else, UTF-8 letters included, stays.
std::string shown(std::string_view text);
inline std::string shown(const std::filesystem::path& path) {
    return shown(std::string_view(path.native()));
}
// Exact for a std::string, so that neither of the others is ambiguous.
inline std::string shown(const std::string& text) {
    return shown(std::string_view(text));
}

} // namespace platform
