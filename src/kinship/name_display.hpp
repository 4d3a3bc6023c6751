#pragma once

#include "platform/inline_text.hpp"

#include <cstddef>
#include <string_view>

namespace kinship {

inline constexpr std::size_t SurnameWidth = 20;
inline constexpr std::size_t GivenNamesWidth = 30;
inline constexpr std::size_t NameTextWidth = 65;

// The names of one individual as the NAME record holds them; each is taken at its stored
// width (padded or cut), so fixed texts and plain strings both do.
struct NameParts {
    // The individual's surname, or the husband's when she is shown under it.
    std::string_view displaySurname;
    // True when displaySurname is the husband's: her own surname then follows her given names.
    bool substituted = false;
    std::string_view ownSurname;
    std::string_view givenNames;
};

struct NameStyle {
    bool surnameFirst = true;
    bool surnameCaps = false;
};

using NameText = platform::InlineText<NameTextWidth>;

// The name as the NAME column shows it, 65 characters blank-padded.
NameText formatName(const NameParts& name, NameStyle style);

} // namespace kinship
