#pragma once

#include "gedcom/record_text.hpp"

#include <cstddef>
#include <string>

namespace gedcom {

struct PersonalName {
    std::string surname; // in code page 437, not yet cut to its width
    std::string given;
};

// A NAME structure: the surname between the slashes, or SURN (with SPFX before it) when the
// record gives it and it is more than the same word in other letter case; the given names
// before the slashes, or GIVN (its comma-separated parts) when there are none; the suffix
// after the slashes, or NSFX, after the given names. Underscores, which some programs put
// between the words of one part, and runs of blanks become one blank.
PersonalName readPersonalName(RecordText& text, std::size_t nameLine);

// Whether two texts are equal but for the case of their ASCII letters.
bool sameWord(std::string_view a, std::string_view b);

} // namespace gedcom
