#include "kinship/years_between.hpp"

namespace kinship {

database::DateValue today(const platform::Clock& clock) {
    const auto now = clock.now();
    return {static_cast<std::int16_t>(now.year),
            static_cast<std::int16_t>(now.month * 100 + now.day)};
}

YearsText yearsBetween(database::DateValue start, database::DateValue end,
                       const platform::Clock& clock) {
    YearsText result;
    if (start.year == 0 || (end.year == 0 && end.monthDay > 0)) {
        return result;
    }
    if (end.year == 0) {
        end = today(clock);
    }
    // Comparing whole monthDay words: a start without month and day never loses the year.
    const int years = end.year - start.year - (end.monthDay < start.monthDay ? 1 : 0);
    if (years >= 1000) {
        return result;
    }
    // Right-aligned, and only the last three characters fit: -150 shows as 150, -15 as -15.
    int rest = years < 0 ? -years : years;
    std::size_t at = YearsWidth;
    do {
        result[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && at > 0);
    if (years < 0 && at > 0) {
        result[--at] = '-';
    }
    return result;
}

} // namespace kinship
