#include "platform/shown_text.hpp"

#include "platform/utf8.hpp"

#include <cstdint>

namespace platform {
namespace {

constexpr char Digits[] = "0123456789ABCDEF";

void appendEscaped(std::string& text, std::uint8_t byte) {
    text += "\\x";
    text += Digits[byte >> 4];
    text += Digits[byte & 0x0F];
}

// The embeddings, overrides and isolates that turn the text after them around on screen, so
// that a name can show as another one.
bool isBidiControl(char32_t character) {
    return (character >= 0x202A && character <= 0x202E) ||
           (character >= 0x2066 && character <= 0x2069);
}

// The length of the well-formed UTF-8 sequence at the start of `text` that is not a C1
// control nor a bidirectional control, or 0.
std::size_t printableSequence(std::string_view text) {
    const auto found = decodeUtf8(text);
    return found.character > 0x9F && !isBidiControl(found.character) ? found.length : 0;
}

} // namespace

std::string shown(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const auto byte = static_cast<std::uint8_t>(text.front());
        std::size_t taken = 1;
        if (byte >= 0x20 && byte < 0x7F) {
            result += text.front();
        } else if (byte >= 0x80 && (taken = printableSequence(text)) > 0) {
            result.append(text.substr(0, taken));
        } else {
            taken = 1;
            appendEscaped(result, byte);
        }
        text.remove_prefix(taken);
    }
    return result;
}

} // namespace platform
