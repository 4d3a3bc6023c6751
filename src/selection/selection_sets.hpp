#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "platform/clock.hpp"
#include "platform/safe_save.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_state.hpp"

#include <cstdint>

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

enum class SetOperation { Load, Merge, And, Exclude };

// The F6 command: save the selection, or load, merge, intersect or exclude a saved one. A save
// writes through `saves`.
void runSelectionSetCommand(SelectionSetContext& context, platform::SaveSystem& saves);

// Opens the SELECT work file as handle 4, creating it when it does not exist. False without a
// message when the open NAME file holds no individuals.
bool openSelectFile(SelectionSetContext& context);

// Combines the set in the open SELECT work file with the current selection. False, with the
// selection unchanged, when the file is not a usable set of this NAME file.
bool loadSelectionSet(SelectionSetContext& context, SetOperation operation);

} // namespace selection
