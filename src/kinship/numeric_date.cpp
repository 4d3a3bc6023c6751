/*
 * Turns a date into its ten-character text and back. Both directions take their offsets from
 * layoutOf, so a text is read at the positions it was written to as long as the same format is
 * given. monthDay holds month and day in one number, 100 times the month plus the day.
 */
#include "kinship/numeric_date.hpp"

#include <cstdlib>
#include <string>

namespace kinship {
namespace {

// Each format's template and the 0-based offsets of its parts in the 10-character text.
struct Layout {
    std::string_view templateText;
    std::size_t month;
    std::size_t day;
    std::size_t year;
};

Layout layoutOf(DateFormat format) {
    switch (format) {
    case DateFormat::DayMonthYear:
        return {"00.00.0000", 3, 0, 6};
    case DateFormat::YearMonthDay:
        return {"0000.00.00", 5, 8, 0};
    case DateFormat::MonthDayYear:
        break;
    }
    return {"00-00-0000", 0, 3, 6};
}

// Fills the part from its last digit leftwards, so missing digits become zeros and the template's
// separators stay: 7 in width 2 gives 07, 12345 in width 4 gives 2345.
void putDigits(std::string& text, std::size_t offset, std::size_t width, int value) {
    int rest = std::abs(value);
    for (std::size_t i = width; i-- > 0;) {
        text[offset + i] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
}

// Blanks anywhere are passed over, the first other non-digit ends the number, and a part
// without digits is 0.
int readPart(std::string_view text, std::size_t offset, std::size_t width) {
    int value = 0;
    for (std::size_t i = offset; i < offset + width; ++i) {
        // A text shorter than the layout reads as if padded with blanks.
        const char c = i < text.size() ? text[i] : ' ';
        if (c == ' ') {
            continue;
        }
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

DateFormat dateFormatFromCode(int code) {
    switch (code) {
    case 2:
        return DateFormat::DayMonthYear;
    case 3:
        return DateFormat::YearMonthDay;
    default:
        return DateFormat::MonthDayYear;
    }
}

platform::FixedText formatNumericDate(database::DateValue date, DateFormat format) {
    const auto at = layoutOf(format);
    std::string text(at.templateText);
    putDigits(text, at.month, 2, date.monthDay / 100);
    putDigits(text, at.day, 2, date.monthDay % 100);
    putDigits(text, at.year, 4, date.year);
    return platform::FixedText(NumericDateWidth, text);
}

database::DateValue parseNumericDate(std::string_view text, DateFormat format) {
    const auto at = layoutOf(format);
    const int month = readPart(text, at.month, 2);
    const int day = readPart(text, at.day, 2);
    // Two digits a part keep this at 99 * 100 + 99 = 9999 at most, which fits 16 bits, as does a
    // four-digit year.
    return {static_cast<std::int16_t>(readPart(text, at.year, 4)),
            static_cast<std::int16_t>(month * 100 + day)};
}

} // namespace kinship
