#pragma once

#include "selection/selection_rule.hpp"

#include <string>
#include <string_view>

namespace qdb {

// One selection rule written as words, one word per field of the rule screen:
//
//   id=10..500 sex=M surname=~SMITH given=John born=1800..1850-06-30 bplace=York
//   died=..1900 dplace=#Lon married=Y children=N residence=C
//
// Patterns are kept exactly as typed (the sex and status letters upper-cased, as their fields
// do); a pattern with blanks is quoted ('van der' or "van der"). A range is LOW..HIGH with
// either end left open, or one value for both ends. Dates are YYYY, YYYY-MM or YYYY-MM-DD; a
// part left out is 00 in a lower bound and 99 in an upper one, as the rule screen's
// MM-DD-YYYY fields would be filled. The field mask is set as the rule editor sets it.
struct ParsedRule {
    selection::SelectionRule rule;
    // Empty when the words made a rule; otherwise the word at fault and why, on one line.
    std::string error;

    explicit operator bool() const { return error.empty(); }
};
[[nodiscard]] ParsedRule parseRuleWords(std::string_view text);

} // namespace qdb
