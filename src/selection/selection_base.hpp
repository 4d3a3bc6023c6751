#pragma once

#include "database/database.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_sets.hpp"
#include "selection/selection_state.hpp"

namespace selection {

// Base C: marks every individual the open relationship work file lists, each once. IDs
// outside the table are not individuals of this NAME file and mark nothing.
void markWorkFileMembers(SelectionState& state, database::Database& db);

// A fresh table of the open NAME file's individuals built for `base`: A selects everyone; B
// loads the set in the open SELECT work file, its rules and secondary options with it (see
// combineSelectionSet); C marks the members of the open relationship work file. When the table
// cannot be built the base in force before stays, over an empty table.
SetResult fillBaseTable(database::Database& db, Base base, SelectionState& state, RuleSet& rules,
                        SecondaryOptions& secondaryOptions, const SetProgress& progress = {});

} // namespace selection
