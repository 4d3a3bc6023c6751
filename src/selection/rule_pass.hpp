#pragma once

#include "database/database.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_rule.hpp"
#include "selection/selection_state.hpp"

namespace selection {

// Watches a rule pass: told when the candidates are set, asked after every ID whether to stop.
class PassControl {
  public:
    virtual ~PassControl() = default;
    // The candidates are set and the counts reset; the scan starts next.
    virtual void started(const SelectionState& candidates) { (void)candidates; }
    // Asked after ID `id` was looked at: true ends the pass there, with the candidates not yet
    // tested still selected.
    virtual bool stopAfter(int id) = 0;
};

// For a pass nobody watches: it never stops.
class BatchPassControl final : public PassControl {
  public:
    bool stopAfter(int) override { return false; }
};

enum class PassOutcome {
    Done,
    Stopped, // the control ended the pass early
    NoBase,  // no base chosen: the selection is returned as it was
};

struct [[nodiscard]] RulePassResult {
    // The marks and counts after the pass: selectedCount, secondaryCount and the marked range
    // lowMarkedId to highMarkedId as the SELECT work file's header keeps them.
    SelectionState selection;
    PassOutcome outcome = PassOutcome::Done;
};

// Applying the rules: every marked individual is a candidate and stays selected when one of
// the rules in force holds for it (every candidate, with no rule); the relatives that the
// secondary options ask for are added. The NAME, ADDRESS and MISC files must be open. The
// results count as unsaved when anyone stays selected.
RulePassResult applyRulePass(database::Database& db, const RuleSet& rules, SelectionState selection,
                             SecondaryOptions secondaryOptions, PassControl& control);

} // namespace selection
