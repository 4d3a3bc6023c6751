#pragma once

#include <array>
#include <string_view>

namespace selection {

// The system's own Soundex variant: a letter and three digits, "0" where nothing was stored.
struct SoundCode {
    std::array<char, 4> chars{'0', '0', '0', '0'};

    std::string_view view() const { return {chars.data(), chars.size()}; }
    char initial() const { return chars[0]; }

    friend bool operator==(const SoundCode&, const SoundCode&) = default;
};

// The Soundex digit of each letter A to Z.
inline constexpr std::string_view SoundexDigits = "01230120022455012623010202";

// The code of characters 1 to `length` of `buffer` (fewer when the buffer is shorter). A digit
// survives the vowels between two letters of the same digit, so those give one digit, unlike
// the common American rule. With `prefixMode` the scan stops as soon as the code so far equals
// `target`, so the beginning of a longer word can match.
SoundCode soundexCode(std::string_view buffer, int length);
SoundCode soundexCode(std::string_view buffer, int length, const SoundCode& target,
                      bool prefixMode);
// Whether that code equals `target`; the scan ends at the first character that tells.
bool soundsLike(std::string_view buffer, int length, const SoundCode& target, bool prefixMode);

} // namespace selection
