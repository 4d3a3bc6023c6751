#pragma once

#include <optional>
#include <utility>

namespace gedcom {

// An accented letter as its letter and its last combining mark (ǖ gives ü and the macron), or
// nullopt for a character with no such parts.
std::optional<std::pair<char32_t, char32_t>> decompose(char32_t c);
// The one character a letter and a combining mark make, when Unicode has it.
std::optional<char32_t> compose(char32_t base, char32_t mark);
bool isCombiningMark(char32_t c);

} // namespace gedcom
