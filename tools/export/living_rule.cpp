/*
 * Decides from recorded dates whether someone may be alive, comparing them with a start date that
 * the caller gets once from spanStart and passes in.
 */
#include "export/living_rule.hpp"

#include <algorithm>

namespace exports {

database::DateValue spanStart(const platform::LocalDateTime& today) {
    return {static_cast<std::int16_t>(today.year - LifeSpanYears),
            static_cast<std::int16_t>(today.month * 100 + today.day)};
}

bool withinSpan(database::DateValue date, database::DateValue start) {
    if (date.year <= 0) {
        return false;
    }
    const int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    const bool monthKnown = month >= 1 && month <= 12;
    // An unknown part takes its highest value: monthDay 0 gives 1231 and 600 gives 631. That 31
    // June does not exist is harmless, as the value is only compared.
    const int latest = monthKnown ? month * 100 + (day >= 1 && day <= 31 ? day : 31) : 1231;
    return database::DateValue{date.year, static_cast<std::int16_t>(latest)} > start;
}

bool mayBeAlive(const LifeDates& self, std::span<const LifeDates> relatives,
                database::DateValue start) {
    if (!self.death.isEmpty()) {
        return false;
    }
    // A known birth year settles it, and relatives are not consulted.
    if (self.birth.year > 0) {
        return withinSpan(self.birth, start);
    }
    return std::any_of(relatives.begin(), relatives.end(), [&](const LifeDates& relative) {
        return withinSpan(relative.birth, start) || withinSpan(relative.death, start);
    });
}

} // namespace exports
