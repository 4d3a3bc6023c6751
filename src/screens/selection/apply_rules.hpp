#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "kinship/numeric_date.hpp"
#include "platform/clock.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_state.hpp"

namespace selection {

// What applying the rules works with, lent by the F3 command for one application.
struct RuleApplication {
    forms::Console& console;
    const platform::Clock& clock;
    database::Database& db;
    RuleSet& rules;
    SelectionState& selection;
    SecondaryOptions& secondaryOptions;
    // The rule screen is shown again in it afterwards.
    kinship::DateFormat dateFormat;
};

// Option 3 of F3: every marked individual is a candidate and stays selected when a rule in
// force holds for it; the relatives that the secondary options ask for are added. Escape
// during the pass ends it after the current individual. Returns to the F3 prompt with every
// file closed.
void applyRules(RuleApplication& run);

} // namespace selection
