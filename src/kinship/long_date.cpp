#include "kinship/long_date.hpp"

#include "forms/text_helpers.hpp"

#include <string>

namespace kinship {

platform::FixedText formatLongDate(database::DateValue date) {
    std::string text(LongDateWidth, ' ');
    if (date.year == 0 && date.monthDay == 0) {
        return platform::FixedText(LongDateWidth, text);
    }
    int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    // A negative month would be as unreadable as a thirteenth one.
    if (month < 0 || month > 12) {
        month = 0;
    }
    if (day > 0) {
        text.replace(0, 2, forms::rightAligned(day, 2));
    }
    text.replace(3, 3, MonthAbbreviations[static_cast<std::size_t>(month)]);
    if (date.year > 0 && date.year < 9999) {
        text.replace(7, 4, forms::rightAligned(date.year, 4));
    }
    return platform::FixedText(LongDateWidth, text);
}

} // namespace kinship
