#pragma once

#include "database/date_value.hpp"
#include "platform/clock.hpp"
#include "platform/inline_text.hpp"

#include <cstddef>
#include <span>

namespace kinship {

inline constexpr std::size_t YearsWidth = 3;

using YearsText = platform::InlineText<YearsWidth>;

// Whole years from start to end (an age, years married), right-aligned in 3 characters;
// an end without any date means today, read from the clock at each call. Blanks when the
// start has no year, the end has a day but no year, or the years reach 1000.
YearsText yearsBetween(database::DateValue start, database::DateValue end,
                       const platform::Clock& clock);
// The same written into the 3 characters of `out`, blanks included.
void writeYearsBetween(database::DateValue start, database::DateValue end,
                       const platform::Clock& clock, std::span<char, YearsWidth> out);
// The same with today given: a report reads the clock once for all its lines.
void writeYearsBetween(database::DateValue start, database::DateValue end,
                       database::DateValue today, std::span<char, YearsWidth> out);

// Today as a date of the family files.
database::DateValue today(const platform::Clock& clock);

} // namespace kinship
