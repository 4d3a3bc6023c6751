#include "kinship/long_date.hpp"

#include "platform/decimal_digits.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace kinship {
namespace {

// Each of the MonthAbbreviations with a blank after it, four characters a month.
constexpr std::size_t MonthStep = MonthAbbreviationLength + 1;
constexpr auto MonthsWithBlank = [] {
    std::array<char, MonthStep * MonthAbbreviations.size()> text{};
    for (std::size_t month = 0; month < MonthAbbreviations.size(); ++month) {
        for (std::size_t i = 0; i < MonthStep; ++i) {
            text[MonthStep * month + i] =
                i < MonthAbbreviationLength ? MonthAbbreviations[month][i] : ' ';
        }
    }
    return text;
}();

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
    // The day in characters 1 and 2 and the year in 8 to 11, right-aligned: both fit, so
    // their digits are put straight where they go.
    if (day >= 10) {
        platform::putTwoDigits(out.data(), static_cast<unsigned>(day));
    } else if (day > 0) {
        out[1] = static_cast<char>('0' + day);
    }
    // The abbreviation and the blank after it, in characters 4 to 7, as one block of four.
    std::memcpy(out.data() + 3,
                MonthsWithBlank.data() + MonthStep * static_cast<std::size_t>(month), MonthStep);
    if (date.year > 0 && date.year < 9999) {
        const auto year = static_cast<unsigned>(date.year);
        if (year >= 10) {
            platform::putTwoDigits(out.data() + 9, year % 100);
        } else {
            out[10] = static_cast<char>('0' + year);
        }
        if (year >= 1000) {
            platform::putTwoDigits(out.data() + 7, year / 100);
        } else if (year >= 100) {
            out[8] = static_cast<char>('0' + year / 100);
        }
    }
}

LongDateText formatLongDate(database::DateValue date) {
    LongDateText text;
    writeLongDate(date, text.chars());
    return text;
}

} // namespace kinship
