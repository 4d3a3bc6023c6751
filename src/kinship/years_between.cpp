#include "kinship/years_between.hpp"

#include "platform/decimal_digits.hpp"

#include <algorithm>

namespace kinship {

database::DateValue today(const platform::Clock& clock) {
    const auto now = clock.now();
    return {static_cast<std::int16_t>(now.year),
            static_cast<std::int16_t>(now.month * 100 + now.day)};
}

// Today is only needed for an end without any date.
void writeYearsBetween(database::DateValue start, database::DateValue end,
                       const platform::Clock& clock, std::span<char, YearsWidth> out) {
    const bool endsToday = start.year != 0 && end.year == 0 && end.monthDay <= 0;
    writeYearsBetween(start, end, endsToday ? today(clock) : database::DateValue{}, out);
}

void writeYearsBetween(database::DateValue start, database::DateValue end,
                       database::DateValue today, std::span<char, YearsWidth> out) {
    std::fill(out.begin(), out.end(), ' ');
    if (start.year == 0 || (end.year == 0 && end.monthDay > 0)) {
        return;
    }
    if (end.year == 0) {
        end = today;
    }
    // Comparing whole monthDay words: a start without month and day never loses the year.
    const int years = end.year - start.year - (end.monthDay < start.monthDay ? 1 : 0);
    if (years >= 1000) {
        return;
    }
    // Right-aligned, and only the last three characters fit: -150 shows as 150, -15 as -15.
    platform::putNumberBefore(out.data() + YearsWidth, years, YearsWidth);
}

YearsText yearsBetween(database::DateValue start, database::DateValue end,
                       const platform::Clock& clock) {
    YearsText result;
    writeYearsBetween(start, end, clock, result.chars());
    return result;
}

} // namespace kinship
