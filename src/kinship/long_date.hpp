#pragma once

#include "database/date_value.hpp"
#include "platform/inline_text.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace kinship {

inline constexpr std::size_t MonthAbbreviationLength = 3;

// Index 0 stands for a month not recorded or out of range.
inline constexpr std::array<std::string_view, 13> MonthAbbreviations = {
    "???", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

inline constexpr std::size_t LongDateWidth = 11;

using LongDateText = platform::InlineText<LongDateWidth>;

// [15 Mar 1850]: the day right-aligned in 2 (blank when not recorded), the month's
// abbreviation, the year right-aligned in 4 (blank unless 1 to 9998). No date gives blanks.
LongDateText formatLongDate(database::DateValue date);
// The same written into the 11 characters of `out`, blanks included: where a report line has
// room for it, straight into the line.
void writeLongDate(database::DateValue date, std::span<char, LongDateWidth> out);

} // namespace kinship
