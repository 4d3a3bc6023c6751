#pragma once

#include "database/date_value.hpp"
#include "platform/clock.hpp"

#include <span>

namespace exports {

// How long anyone is taken to live at most: someone born within it may be alive.
inline constexpr int LifeSpanYears = 110;

// The date LifeSpanYears before today; a birth after it lies within the span.
database::DateValue spanStart(const platform::LocalDateTime& today);

// A date within the span. A year without its month or day counts as its last day, so a
// date that may lie within the span does.
bool withinSpan(database::DateValue date, database::DateValue start);

// The dates of one individual and of the relatives the rule looks at.
struct LifeDates {
    database::DateValue birth;
    database::DateValue death;
};

// May be alive: no death date, and born within the span or, without a birth year, with a
// child, spouse or parent born or dead within it.
bool mayBeAlive(const LifeDates& self, std::span<const LifeDates> relatives,
                database::DateValue start);

} // namespace exports
