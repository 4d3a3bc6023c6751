#include "kinship/years_between.hpp"

#include <string>

namespace kinship {

database::DateValue today(const platform::Clock& clock) {
    const auto now = clock.now();
    return {static_cast<std::int16_t>(now.year),
            static_cast<std::int16_t>(now.month * 100 + now.day)};
}

platform::FixedText yearsBetween(database::DateValue start, database::DateValue end,
                                 const platform::Clock& clock) {
    platform::FixedText result(YearsWidth);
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
    // Only the last three characters fit: -150 shows as 150.
    auto digits = std::to_string(years);
    if (digits.size() > YearsWidth) {
        digits.erase(0, digits.size() - YearsWidth);
    }
    result.assign(std::string(YearsWidth - digits.size(), ' ') + digits);
    return result;
}

} // namespace kinship
