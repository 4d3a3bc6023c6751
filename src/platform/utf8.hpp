#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How many bytes the UTF-8 character that `lead` starts has, 2 to 4; 0 for a byte that starts
// none (ASCII, a continuation byte, or a lead no well-formed character has).
std::size_t utf8Length(unsigned char lead);

// The well-formed UTF-8 character at the start of `text` and its length; a length of 0 when the
// bytes there are not one (cut short, an overlong form, a surrogate or past U+10FFFF). ASCII is
// not taken: its bytes stand for themselves.
struct Utf8Character {
    std::size_t length = 0;
    char32_t character = 0;
};
Utf8Character decodeUtf8(std::string_view text);

// Adds the character's UTF-8 bytes.
void appendUtf8(std::string& out, char32_t c);

// The character alone as UTF-8.
inline std::string utf8Of(char32_t c) {
    std::string out;
    appendUtf8(out, c);
    return out;
}

} // namespace platform
