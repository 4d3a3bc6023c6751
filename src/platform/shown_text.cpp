#include "platform/shown_text.hpp"

#include <cstdint>

namespace platform {
namespace {

constexpr char Digits[] = "0123456789ABCDEF";

void appendEscaped(std::string& text, std::uint8_t byte) {
    text += "\\x";
    text += Digits[byte >> 4];
    text += Digits[byte & 0x0F];
}

// The length of the well-formed UTF-8 sequence at the start of `text` that is not a C1
// control, or 0.
std::size_t printableSequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3F);
    }
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool wellFormed =
        point >= shortest[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    return wellFormed && point > 0x9F ? length : 0;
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
