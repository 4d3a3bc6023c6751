#pragma once

#include <string>
#include <string_view>

namespace forms {

// The decimal digits of a non-negative number, without blanks.
inline std::string numberText(int n) {
    return std::to_string(n);
}

// The first character, upper-cased when it is a letter a to z.
inline std::string upperFirst(std::string_view text) {
    char c = text.empty() ? ' ' : text.front();
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 32);
    }
    return std::string(1, c);
}

// A number right-aligned in `width` places; a longer number keeps all its digits.
inline std::string rightAligned(long n, std::size_t width) {
    auto digits = std::to_string(n);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), ' ');
    }
    return digits;
}

} // namespace forms
