#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "kinship/numeric_date.hpp"
#include "options/option_string.hpp"
#include "platform/clock.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_state.hpp"

namespace selection {

// What the F3 command works with, lent by the program for the command's run.
struct SelectCommand {
    forms::Console& console;
    SelectionState& selection;
    RuleSet& rules;
    database::Database& db;
    options::OptionsEditor& options;
    const platform::Clock& clock;
    kinship::DateFormat dateFormat;
    SecondaryOptions& secondaryOptions;
};

// F3: the rule screen in the inner panel and the command prompt, until Escape; then report
// options page 1 again.
void runSelectCommand(SelectCommand& command);

// Option 1: asks for the base and builds the table from it, asking again after a failure.
// False when the user pressed Escape, which leaves F3.
bool chooseSelectionBase(SelectCommand& command);

} // namespace selection
