#pragma once

#include <string_view>

namespace forms {

// The number a field's text holds, read from its start: blanks are skipped wherever they
// stand, then an optional sign, digits and one decimal point; reading stops at the first
// character that cannot continue the number. No number reads as 0 ("1 2" is 12, "8/" is 8).
double fieldNumber(std::string_view text);

// The same, rounded to the nearest whole number (halves away from zero).
long roundedFieldNumber(std::string_view text);

} // namespace forms
