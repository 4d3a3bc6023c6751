#pragma once

#include "database/date_value.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace gedcom {

using database::DateValue;

// What the date's qualifier mark says about it; the NAME record shows About as "?", Bound as
// "!" and Range as "@" beside the date.
enum class DateMark {
    None,
    About, // ABT, CAL, EST, INT, and a date only near what was written (see `note`)
    Bound, // BEF, AFT, or FROM or TO alone: the event was before or after the date
    Range, // BET ... AND ..., FROM ... TO ...: the date is the first of the two
};

struct GedcomDate {
    DateValue date;
    DateValue end; // the second date of a range
    DateMark mark = DateMark::None;
    // False when the text gave no date this system can store; `date` may still hold a year
    // found in it (with the About mark).
    bool understood = true;
    // Why it was not understood, or how it was turned (a French republican date), for the log.
    std::string note;
};

// Reads a GEDCOM date value: day, month and year as written (a dual year such as 1750/51 gives
// its later, new-style year), the qualifiers above, a date phrase in parentheses (no date), an
// interpreted date with its phrase (the date, About). Dates of the Julian calendar are kept as
// the record writes them; French republican dates become Gregorian ones; Hebrew dates and years
// before Christ are not understood. Words and months are read without regard to case.
GedcomDate parseDate(std::string_view text);

std::uint8_t qualifierBits(DateMark mark, bool deathDate);

} // namespace gedcom
