/*
 * Turns a stored date and its two qualifier bits into the text of a GEDCOM date. The qualifier
 * functions pick the bits for birth or death, and gedcomDate puts the matching word before the
 * plain date, writing both into one local buffer.
 */
#include "export/gedcom_date_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace exports {
namespace {

constexpr std::array<std::string_view, 12> Months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Two bits give an index from 0 to 3, so the table covers every value. Flags of 0x90 give 1,
// About, for birth at shift 4 and 2, Bound, for death at shift 6.
DateQualifier qualifierOf(std::uint8_t flags, int shift) {
    constexpr std::array<DateQualifier, 4> byBits = {DateQualifier::Exact, DateQualifier::About,
                                                     DateQualifier::Bound, DateQualifier::Range};
    return byBits[static_cast<std::size_t>((flags >> shift) & 3)];
}

// "12 JAN 1850", "JAN 1850" or "1850", or nothing; written from `out`, its end returned.
char* putPlainDate(char* out, database::DateValue date) {
    // Month and day share one number: 315 is month 3, day 15.
    const int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    char* const start = out;
    if (date.monthDay > 0 && month >= 1 && month <= 12) {
        // A day out of range is dropped while the month stays, so 300 gives MAR.
        if (day >= 1 && day <= 31) {
            out = std::to_chars(out, out + 2, day).ptr;
            *out++ = ' ';
        }
        out = std::copy_n(Months[static_cast<std::size_t>(month - 1)].data(), 3, out);
    }
    if (date.year > 0) {
        // The blank is written only after a month, so a year alone starts at once.
        if (out > start) {
            *out++ = ' ';
        }
        out = std::to_chars(out, out + 5, date.year).ptr;
    }
    return out;
}

} // namespace

DateQualifier birthQualifier(std::uint8_t qualifierFlags) {
    return qualifierOf(qualifierFlags, 4);
}

DateQualifier deathQualifier(std::uint8_t qualifierFlags) {
    return qualifierOf(qualifierFlags, 6);
}

std::string gedcomDate(database::DateValue date, DateQualifier qualifier) {
    // Made in place, "BET 31 DEC 32767 AND 31 DEC 32767" at most, so the string is made once.
    char text[40];
    std::string_view lead;
    switch (qualifier) {
    case DateQualifier::About:
        lead = "ABT ";
        break;
    case DateQualifier::Bound:
        lead = "BEF ";
        break;
    case DateQualifier::Range:
        lead = "BET ";
        break;
    case DateQualifier::Exact:
        break;
    }
    char* const plain = std::copy(lead.begin(), lead.end(), text);
    char* end = putPlainDate(plain, date);
    // Nothing was written after the lead word, so that word is dropped too.
    if (end == plain) {
        return "";
    }
    if (qualifier == DateQualifier::Range) {
        // The view starts after the lead word, so only the date is repeated: BET 1850 AND 1850.
        const std::string_view sameEnd(plain, static_cast<std::size_t>(end - plain));
        constexpr std::string_view And = " AND ";
        end = std::copy(And.begin(), And.end(), end);
        end = std::copy(sameEnd.begin(), sameEnd.end(), end);
    }
    return std::string(text, end);
}

} // namespace exports
