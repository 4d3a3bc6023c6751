#pragma once

#include "database/database.hpp"
#include "selection/selection_sets.hpp"

#include <filesystem>
#include <string>

namespace qdb {

// The set saved in `file`, with its rules and secondary options, made the selection as base B
// makes it; a file that is not there is never made, as the screens make it. Empty when it was,
// else one line saying why not; the file is closed after.
std::string loadSavedBase(database::Database& db, const std::filesystem::path& file,
                          selection::SelectionState& selection, selection::RuleSet& rules,
                          selection::SecondaryOptions& secondary);

// The set saved in `file` combined with the selection by `operation`, as F6 combines it.
// Empty when it was, else one line saying why not; the file is closed after.
std::string combineSavedSet(database::Database& db, const std::filesystem::path& file,
                            selection::SetOperation operation, selection::SelectionState& selection,
                            selection::RuleSet& rules, selection::SecondaryOptions& secondary);

} // namespace qdb
