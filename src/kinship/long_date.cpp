#include "kinship/long_date.hpp"

#include "platform/decimal_digits.hpp"

#include <algorithm>

namespace kinship {

void writeLongDate(database::DateValue date, std::span<char, LongDateWidth> out) {
    std::fill(out.begin(), out.end(), ' ');
    if (date.year == 0 && date.monthDay == 0) {
        return;
    }
    int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    // A negative month would be as unreadable as a thirteenth one.
    if (month < 0 || month > 12) {
        month = 0;
    }
    // The day in characters 1 and 2 and the year in 8 to 11, right-aligned.
    if (day > 0) {
        platform::putDigitsBefore(out.data() + 2, static_cast<unsigned>(day), 2);
    }
    const auto abbreviation = MonthAbbreviations[static_cast<std::size_t>(month)];
    // Three characters each, copied as such rather than through a copy of any length.
    for (std::size_t i = 0; i < MonthAbbreviationLength; ++i) {
        out[3 + i] = abbreviation[i];
    }
    if (date.year > 0 && date.year < 9999) {
        platform::putDigitsBefore(out.data() + out.size(), static_cast<unsigned>(date.year), 4);
    }
}

LongDateText formatLongDate(database::DateValue date) {
    LongDateText text;
    writeLongDate(date, text.chars());
    return text;
}

} // namespace kinship
