#include "export/gedcom_date_text.hpp"

#include <array>
#include <string_view>

namespace exports {
namespace {

constexpr std::array<std::string_view, 12> Months = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

DateQualifier qualifierOf(std::uint8_t flags, int shift) {
    constexpr std::array<DateQualifier, 4> byBits = {DateQualifier::Exact, DateQualifier::About,
                                                     DateQualifier::Bound, DateQualifier::Range};
    return byBits[static_cast<std::size_t>((flags >> shift) & 3)];
}

std::string plainDate(database::DateValue date) {
    const int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    std::string text;
    if (date.monthDay > 0 && month >= 1 && month <= 12) {
        if (day >= 1 && day <= 31) {
            text = std::to_string(day) + ' ';
        }
        text += Months[static_cast<std::size_t>(month - 1)];
    }
    if (date.year > 0) {
        text += (text.empty() ? "" : " ") + std::to_string(date.year);
    }
    return text;
}

} // namespace

DateQualifier birthQualifier(std::uint8_t qualifierFlags) {
    return qualifierOf(qualifierFlags, 4);
}

DateQualifier deathQualifier(std::uint8_t qualifierFlags) {
    return qualifierOf(qualifierFlags, 6);
}

std::string gedcomDate(database::DateValue date, DateQualifier qualifier) {
    const auto plain = plainDate(date);
    if (plain.empty()) {
        return "";
    }
    switch (qualifier) {
    case DateQualifier::About:
        return "ABT " + plain;
    case DateQualifier::Bound:
        return "BEF " + plain;
    case DateQualifier::Range:
        return "BET " + plain + " AND " + plain;
    case DateQualifier::Exact:
        break;
    }
    return plain;
}

} // namespace exports
