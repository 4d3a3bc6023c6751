#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The character a code page 437 byte shows on the PC screen. Byte 0 is a blank, and 1 to 31
// and 127 are the PC's glyphs, so no byte of the data can ever act as a control code.
char32_t codePage437Glyph(std::uint8_t byte);

// The code page 437 byte for a typed character, when the PC character set has it.
std::optional<std::uint8_t> codePage437Byte(char32_t character);

// PC text as UTF-8, each byte as its glyph, for output read outside the program's own screen.
std::string codePage437ToUtf8(std::string_view pcText);

} // namespace platform
