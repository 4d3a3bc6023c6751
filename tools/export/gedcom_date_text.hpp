#pragma once

#include "database/date_value.hpp"

#include <cstdint>
#include <string>

namespace exports {

// What the pair of qualifier bits beside a date in the NAME record says: "?" about, "!" before
// or after, "@" a range of which the date is the first.
enum class DateQualifier { Exact, About, Bound, Range };

DateQualifier birthQualifier(std::uint8_t qualifierFlags);
DateQualifier deathQualifier(std::uint8_t qualifierFlags);

// The date as a GEDCOM DATE value: 15 MAR 1850, MAR 1850 or 1850, after ABT, BEF or inside
// BET ... AND ... (the range's end is not recorded, so both ends are the date). A day and month
// without a year are written as such (20 JUL), as files with such dates write them and as the
// import reads them back; a month past 12 is left out with its day. Empty for no date.
std::string gedcomDate(database::DateValue date, DateQualifier qualifier = DateQualifier::Exact);

} // namespace exports
