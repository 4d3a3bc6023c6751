#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "platform/clock.hpp"
#include "platform/safe_save.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_sets.hpp"
#include "selection/selection_state.hpp"

namespace selection {

// What saving and combining selection sets reads and changes.
struct SelectionSetContext {
    forms::Console& console;
    const platform::Clock& clock;
    database::Database& db;
    SelectionState& selection;
    RuleSet& rules;
    SecondaryOptions& secondaryOptions;
};

// The F6 command: save the selection, or load, merge, intersect or exclude a saved one. A save
// writes through `saves`.
void runSelectionSetCommand(SelectionSetContext& context, platform::SaveSystem& saves);

// Opens the SELECT work file the session block names as handle 4, creating it when it does not
// exist; a failure is shown. False without a message when the open NAME file holds no
// individuals.
bool openSelectFileShowing(SelectionSetContext& context);

// Combines the set in the open SELECT work file with the current selection, each step shown
// with its time and the new counts at the end. False, with the selection unchanged and the
// reason shown, when the file is not a usable set of this NAME file.
bool loadSelectionSetShowing(SelectionSetContext& context, SetOperation operation);

} // namespace selection
