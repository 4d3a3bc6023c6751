#pragma once

#include "platform/clock.hpp"

#include <string>
#include <string_view>

namespace platform {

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

// A number inside a status-line message: a blank (or the minus sign) before it, a blank after.
inline std::string messageNumber(long n) {
    std::string text(n < 0 ? "" : " ");
    text += std::to_string(n);
    text += ' ';
    return text;
}

// The time of day as messages show it: hours of the 24-hour clock, minutes and seconds, each
// in two digits.
inline std::string timeOfDayText(const platform::LocalDateTime& t) {
    const auto two = [](int n) {
        return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
    };
    return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

} // namespace platform
