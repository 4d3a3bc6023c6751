#include "kinship/long_date.hpp"

#include <algorithm>

namespace kinship {

namespace {

// Positive n right-aligned in the `width` characters from `at`, which n's digits fit.
void putRightAligned(char* at, int n, int width) {
    for (int i = width - 1; i >= 0 && n > 0; --i, n /= 10) {
        at[i] = static_cast<char>('0' + n % 10);
    }
}

} // namespace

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
    if (day > 0) {
        putRightAligned(&out[0], day, 2);
    }
    const auto abbreviation = MonthAbbreviations[static_cast<std::size_t>(month)];
    // Three characters each, copied as such rather than through a copy of any length.
    for (std::size_t i = 0; i < MonthAbbreviationLength; ++i) {
        out[3 + i] = abbreviation[i];
    }
    if (date.year > 0 && date.year < 9999) {
        putRightAligned(&out[7], date.year, 4);
    }
}

LongDateText formatLongDate(database::DateValue date) {
    LongDateText text;
    writeLongDate(date, text.chars());
    return text;
}

} // namespace kinship
