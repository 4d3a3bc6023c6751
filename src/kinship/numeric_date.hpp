#pragma once

#include "database/date_value.hpp"
#include "platform/fixed_text.hpp"

#include <cstddef>
#include <string_view>

namespace kinship {

// The user's date format, from the first byte of the block's programSettings entry 0.
enum class DateFormat { MonthDayYear = 1, DayMonthYear = 2, YearMonthDay = 3 };

// The suite only hands over 1, 2 or 3; any other byte falls back to month-day-year rather
// than leaving the rule screen without a format.
DateFormat dateFormatFromCode(int code);

inline constexpr std::size_t NumericDateWidth = 10;

// [03-15-1850], [15.03.1850] or [1850.03.15]: two digits of month and day, four of the
// year, leading zeros; longer values keep their last digits and lose their sign.
platform::FixedText formatNumericDate(database::DateValue date, DateFormat format);

// Reads the three parts back at their positions. No range check: the rule screen judges.
database::DateValue parseNumericDate(std::string_view text, DateFormat format);

} // namespace kinship
