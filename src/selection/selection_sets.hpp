#pragma once

#include "database/database.hpp"
#include "platform/safe_save.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_state.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace selection {

enum class SetOperation { Load, Merge, And, Exclude };

// The word of the operation in its messages, before "ing" and "ed": "Load", "Merg", "AND",
// "Exclud".
std::string stemOf(SetOperation operation);

// Told at each step of a save or a set operation: the step's message, up to the time of day
// a screen shows after it, and the status-line column it starts at.
using SetProgress = std::function<void(int column, const std::string& lead)>;

// Opens `path` as the SELECT work file, handle 4, creating it when it does not exist. False
// when it cannot be opened, and without trying when the open NAME file holds no individuals.
bool openSelectFile(database::Database& db, const std::filesystem::path& path);

enum class SetOutcome {
    Done,
    Invalid,   // not a SELECT work file, or one cut short
    Unmatched, // the set of another NAME file, or of another size than the table to combine
};

struct [[nodiscard]] SetResult {
    SetOutcome outcome = SetOutcome::Done;
    // What the status line says when it failed, from `column`.
    std::string message;
    int column = 0;

    bool done() const { return outcome == SetOutcome::Done; }
};

// Combines the set in the open SELECT work file with the selection: Load replaces the table,
// its counts, its rules and the secondary options; Merge and AND combine each mark and the
// secondary options and take the stored rules; Exclude keeps the plain selections the set does
// not hold. The NAME file must be open. On a failure nothing has changed.
SetResult combineSelectionSet(database::Database& db, SetOperation operation,
                              SelectionState& selection, RuleSet& rules,
                              SecondaryOptions& secondaryOptions, const SetProgress& progress = {});

// The SELECT work file for the selection, its rules and secondary options, stamped with the
// open NAME file's stamp: the header, a record per rule, then the marks of 100 IDs a record.
std::vector<std::uint8_t> selectFileBytes(database::Database& db, const SelectionState& selection,
                                          const RuleSet& rules, SecondaryOptions secondaryOptions,
                                          const SetProgress& progress = {});

// Writes those bytes to `target` through the safe save, so the set saved before stays whole
// until the new one is; a table with individuals then counts as saved.
platform::SaveResult saveSelectionSet(const std::filesystem::path& target, database::Database& db,
                                      SelectionState& selection, const RuleSet& rules,
                                      SecondaryOptions secondaryOptions,
                                      platform::SaveSystem& saves,
                                      const SetProgress& progress = {});

} // namespace selection
