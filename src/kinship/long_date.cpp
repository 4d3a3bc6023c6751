#include "kinship/long_date.hpp"

#include <algorithm>
#include <array>

namespace kinship {

namespace {

// Positive n right-aligned in the `width` characters from `at`, which n's digits fit.
void putRightAligned(char* at, int n, int width) {
    for (int i = width - 1; i >= 0 && n > 0; --i, n /= 10) {
        at[i] = static_cast<char>('0' + n % 10);
    }
}

} // namespace

platform::FixedText formatLongDate(database::DateValue date) {
    // Built in place: a report formats several dates on every line.
    std::array<char, LongDateWidth> text;
    text.fill(' ');
    const std::string_view shown(text.data(), text.size());
    if (date.year == 0 && date.monthDay == 0) {
        return platform::FixedText(LongDateWidth, shown);
    }
    int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    // A negative month would be as unreadable as a thirteenth one.
    if (month < 0 || month > 12) {
        month = 0;
    }
    if (day > 0) {
        putRightAligned(&text[0], day, 2);
    }
    const auto abbreviation = MonthAbbreviations[static_cast<std::size_t>(month)];
    std::copy(abbreviation.begin(), abbreviation.end(), &text[3]);
    if (date.year > 0 && date.year < 9999) {
        putRightAligned(&text[7], date.year, 4);
    }
    return platform::FixedText(LongDateWidth, shown);
}

} // namespace kinship
