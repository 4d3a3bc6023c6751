/*
 * Writes a date as zero-padded text, from the year down to the last part known, so that text order
 * is date order.
 */
#include "export/sortable_date.hpp"

namespace exports {

std::string sortableDate(database::DateValue date) {
    if (date.year <= 0 || date.year >= 9999) {
        return "";
    }
    // Built in place: "YYYY-MM-DD" at most, so the string is made once.
    char text[10];
    std::size_t length = 0;
    auto digits = [&](int n, int width) {
        // Takes digits from the highest place down: 850 at width 4 gives 0, 8, 5, 0.
        for (int d = width - 1, scale = width == 4 ? 1000 : 10; d >= 0; --d, scale /= 10) {
            text[length++] = static_cast<char>('0' + n / scale % 10);
        }
    };
    digits(date.year, 4);
    const int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    // The day is nested here, so it is never written without its month: 1850 with monthDay 1305
    // gives "1850".
    if (date.monthDay > 0 && month >= 1 && month <= 12) {
        text[length++] = '-';
        digits(month, 2);
        if (day >= 1 && day <= 31) {
            text[length++] = '-';
            digits(day, 2);
        }
    }
    return std::string(text, length);
}

} // namespace exports
