/*
 * Converts UTF-8 from the command line into code page 437 bytes, and refuses the whole text when
 * one character does not fit.
 */
#include "typed_text.hpp"

#include "platform/code_page_437.hpp"
#include "platform/utf8.hpp"

namespace qdb {

std::optional<std::string> typedText(std::string_view text) {
    std::string pc;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        char32_t character = c;
        std::size_t length = 1;
        // Bytes below 0x80 are ASCII and stand for themselves; a higher one starts a sequence,
        // such as the two bytes C3 A9 that become the single byte 0x82.
        if (c >= 0x80) {
            const auto decoded = platform::decodeUtf8(text.substr(at));
            character = decoded.character;
            length = decoded.length;
        }
        // A length of 0 must end here, since the loop advances by length and would otherwise never
        // finish.
        const auto byte = length == 0 ? std::nullopt : platform::codePage437Byte(character);
        if (!byte || *byte < 0x20) {
            return std::nullopt;
        }
        pc += static_cast<char>(*byte);
        at += length;
    }
    return pc;
}

} // namespace qdb
