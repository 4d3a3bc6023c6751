#include "forms/field_value.hpp"

#include <cmath>

namespace forms {

double fieldNumber(std::string_view text) {
    double value = 0;
    double scale = 0; // 0 until the decimal point, then the weight of the next digit
    int sign = 0;
    bool digits = false;
    for (char c : text) {
        if (c == ' ') {
            continue;
        }
        if ((c == '-' || c == '+') && sign == 0 && !digits && scale == 0) {
            sign = c == '-' ? -1 : 1;
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else {
            break;
        }
    }
    return sign < 0 ? -value : value;
}

long roundedFieldNumber(std::string_view text) {
    const double value = fieldNumber(text);
    // Far outside any field's range: clamp rather than overflow.
    if (value > 1e9) {
        return 1000000000L;
    }
    if (value < -1e9) {
        return -1000000000L;
    }
    return std::lround(value);
}

} // namespace forms
