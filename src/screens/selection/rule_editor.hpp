#pragma once

#include "forms/console.hpp"
#include "kinship/numeric_date.hpp"
#include "selection/selection_rule.hpp"

#include <cstdint>
#include <string_view>

namespace selection {

// Fills the rule screen's fields from slot `currentRule`, the dates in `format`.
void showRule(forms::Console& console, const RuleSet& rules, kinship::DateFormat format);

// Reads the rule screen into slot `currentRule` and works out its fieldMask; a last rule
// stored empty is no longer counted.
void storeRule(forms::Console& console, RuleSet& rules, kinship::DateFormat format);

// The store made before moving to another rule and on END: a rule stored non-empty at or past
// the last one in force becomes the last one, and the slot after it is cleared for editing.
void storeRuleWithExtension(forms::Console& console, RuleSet& rules, kinship::DateFormat format);

// The number an ID field's text begins with, held to a 16-bit word and then rounded.
std::int16_t ruleIdNumber(std::string_view text);

// Removes the empty rules among those in force, the others moving up in their order.
void closeUpRules(RuleSet& rules);

// The rule editor on the painted rule screen, until END.
void editRules(forms::Console& console, RuleSet& rules, kinship::DateFormat format);

} // namespace selection
