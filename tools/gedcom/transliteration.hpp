#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

// A character that code page 437 cannot hold, and what it became.
struct Transliteration {
    char32_t from = 0;
    std::string to;
};

// The text in code page 437. A character the code page holds stays as it is (é is é); any
// other becomes its nearest Latin form: its letter without the mark the code page lacks (ł is
// l, č is c), a double acute as a diaeresis (ő is ö), Greek and Cyrillic letters in Latin
// letters (Ж is Zh), typographic quotes and dashes as plain ones, and "?" where nothing is
// near. No byte below 32 is ever written: control characters and the code page's pictures of
// them become blanks or their nearest plain character. Every change is added to `changes`.
std::string toCodePage437(std::u32string_view text, std::vector<Transliteration>& changes);

// The bytes of an IBM PC file as they are, but for control characters, which become blanks.
std::string keepCodePage437(std::string_view raw, std::vector<Transliteration>& changes);

} // namespace gedcom
