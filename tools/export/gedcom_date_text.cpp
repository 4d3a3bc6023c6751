#include "export/gedcom_date_text.hpp"

#include <array>
#include <charconv>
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

// "12 JAN 1850", "JAN 1850" or "1850", or nothing; written at the end of `text`.
void appendPlainDate(std::string& text, database::DateValue date) {
    const int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    char digits[8];
    const auto start = text.size();
    if (date.monthDay > 0 && month >= 1 && month <= 12) {
        if (day >= 1 && day <= 31) {
            text.append(digits, std::to_chars(digits, digits + sizeof digits, day).ptr);
            text += ' ';
        }
        text += Months[static_cast<std::size_t>(month - 1)];
    }
    if (date.year > 0) {
        if (text.size() > start) {
            text += ' ';
        }
        text.append(digits, std::to_chars(digits, digits + sizeof digits, date.year).ptr);
    }
}

} // namespace

DateQualifier birthQualifier(std::uint8_t qualifierFlags) {
    return qualifierOf(qualifierFlags, 4);
}

DateQualifier deathQualifier(std::uint8_t qualifierFlags) {
    return qualifierOf(qualifierFlags, 6);
}

std::string gedcomDate(database::DateValue date, DateQualifier qualifier) {
    std::string text;
    switch (qualifier) {
    case DateQualifier::About:
        text = "ABT ";
        break;
    case DateQualifier::Bound:
        text = "BEF ";
        break;
    case DateQualifier::Range:
        text = "BET ";
        break;
    case DateQualifier::Exact:
        break;
    }
    const auto plainStart = text.size();
    appendPlainDate(text, date);
    if (text.size() == plainStart) {
        return "";
    }
    if (qualifier == DateQualifier::Range) {
        const auto plain = text.substr(plainStart);
        text += " AND ";
        text += plain;
    }
    return text;
}

} // namespace exports
