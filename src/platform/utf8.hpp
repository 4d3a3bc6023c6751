#pragma once

#include <string>

namespace platform {

// Adds the character's UTF-8 bytes.
void appendUtf8(std::string& out, char32_t c);

// The character alone as UTF-8.
inline std::string utf8Of(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

} // namespace platform
