#include "export/sortable_date.hpp"

#include <cstdio>

namespace exports {

std::string sortableDate(database::DateValue date) {
    if (date.year <= 0 || date.year >= 9999) {
        return "";
    }
    char text[11];
    int length = std::snprintf(text, sizeof text, "%04d", date.year);
    const int month = date.monthDay / 100;
    const int day = date.monthDay % 100;
    if (date.monthDay > 0 && month >= 1 && month <= 12) {
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                                "-%02d", month);
        if (day >= 1 && day <= 31) {
            length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                                    "-%02d", day);
        }
    }
    return {text, static_cast<std::size_t>(length)};
}

} // namespace exports
