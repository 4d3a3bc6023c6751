#include "selection/rule_pass.hpp"

#include "database/name_file.hpp"
#include "database/pass_records.hpp"
#include "selection/mark_relatives.hpp"
#include "selection/rule_match.hpp"

#include <algorithm>
#include <vector>

namespace selection {
namespace {

struct ScanRange {
    int low = 1;
    int high = 0;
};

// The IDs no rule's range reaches need no test. A rule that does not use its ID range accepts
// every ID, so it covers the whole file whatever its range fields hold.
ScanRange narrowedRange(const RuleSet& rules, int ruleCount, int fileCount, int tableCount) {
    ScanRange range{1, tableCount};
    if (ruleCount == 0) {
        return range;
    }
    int smallestLow = fileCount;
    int largestHigh = 0;
    for (int r = 1; r <= ruleCount; ++r) {
        const auto& rule = rules[r];
        const bool ranged = (rule.fieldMask & field::IdRange) != 0;
        smallestLow = std::min(smallestLow, ranged ? int{rule.lowid} : 1);
        largestHigh = std::max(largestHigh, ranged ? int{rule.hiid} : tableCount);
    }
    range.low = std::max(range.low, smallestLow);
    range.high = std::min(range.high, largestHigh);
    return range;
}

// Every candidate inside the range becomes a plain selection again; everything outside goes.
// Written without a branch an entry, as it runs over the whole table before every pass.
void keepCandidatesIn(SelectionState& state, ScanRange range) {
    std::int16_t* const table = state.table.data();
    const int count = state.individualCount;
    const int low = std::clamp(range.low, 1, count + 1);
    const int high = std::clamp(range.high, low - 1, count);
    std::fill(table + 1, table + low, std::int16_t{0});
    std::fill(table + high + 1, table + count + 1, std::int16_t{0});
    int selected = 0;
    for (int id = low; id <= high; ++id) {
        const bool kept = table[id] != 0;
        table[id] = kept ? mark::Selected : std::int16_t{0};
        selected += kept ? 1 : 0;
    }
    state.selectedCount = static_cast<std::int16_t>(selected);
}

// The rules in the order a pass tries them. Which rule holds does not matter, so the order
// that costs least is the one by expected work per rule found to hold: a rule's cost over how
// often it held for the candidates it was tried on, both taken as the pass goes.
class RuleOrder {
  public:
    RuleOrder(const RuleSet& rules, int ruleCount) {
        tests_.reserve(static_cast<std::size_t>(ruleCount));
        for (int r = 1; r <= ruleCount; ++r) {
            tests_.emplace_back(rules[r]);
        }
        for (auto& test : tests_) {
            test.shareSurname(surnames_);
            tried_.push_back({&test, test.cost()});
        }
        reorder();
    }

    // The rules read no NAME record, so `person`, the candidate's, stays readable throughout.
    bool anyHolds(const database::PassRecords& records, std::int16_t id,
                  const database::NameView& person) {
        if (tried_.empty()) {
            return true;
        }
        if (--untilReorder_ == 0) {
            reorder();
            untilReorder_ = CandidatesBetweenReorders;
        }
        ++candidatesSinceCount_;
        surnames_.nextCandidate();
        const auto facts = statusFactsOf(person);
        for (auto& rule : tried_) {
            if (rule.test->holdsFor(records, id, person, facts)) {
                ++rule.heldSinceCount;
                return true;
            }
        }
        return false;
    }

  private:
    static constexpr long CandidatesBetweenReorders = 1024;

    // The rules are sorted as pointers, so that their patterns and remembered answers stay put.
    struct TriedRule {
        RuleTest* test;
        int cost;
        long tries = 0;
        long holds = 0;
        long heldSinceCount = 0;

        // Each cost class is about four times the work of the one below it. A rule not tried
        // yet counts as holding for every candidate.
        double expectedWork() const {
            const double work = static_cast<double>(1L << (2 * cost));
            return work * static_cast<double>(tries + 1) / static_cast<double>(holds + 1);
        }
    };

    void reorder() {
        countTries();
        std::ranges::stable_sort(tried_, {}, &TriedRule::expectedWork);
    }
    // A rule is tried on every candidate that no rule before it held for, so its tries since
    // the last count follow from the order and the holds, and the loop over the rules counts
    // only the holds.
    void countTries() {
        long reached = candidatesSinceCount_;
        for (auto& rule : tried_) {
            rule.tries += reached;
            rule.holds += rule.heldSinceCount;
            reached -= rule.heldSinceCount;
            rule.heldSinceCount = 0;
        }
        candidatesSinceCount_ = 0;
    }

    // Declared before the tests, which point to it.
    SharedAnswers surnames_;
    std::vector<RuleTest> tests_;
    std::vector<TriedRule> tried_;
    long untilReorder_ = CandidatesBetweenReorders;
    long candidatesSinceCount_ = 0;
};

// False when the control stopped the scan.
bool scan(database::Database& db, const RuleSet& rules, int ruleCount, SelectionState& state,
          SecondaryOptions secondaryOptions, ScanRange range, PassControl& control) {
    RuleOrder order(rules, ruleCount);
    const database::PassRecords records(db);
    for (int i = range.low; i <= range.high; ++i) {
        const auto id = static_cast<std::int16_t>(i);
        auto& entry = state.table[static_cast<std::size_t>(i)];
        if ((entry & mark::Selected) != 0) {
            // One read of the candidate serves every rule tried and the relatives marked.
            const auto person = records.name(id);
            if (!order.anyHolds(records, id, person)) {
                entry = static_cast<std::int16_t>(entry & ~mark::Selected);
            } else if (secondaryOptions.any()) {
                markRelatives(records, state, secondaryOptions, id, person);
            }
        }
        if (control.stopAfter(i)) {
            return false;
        }
    }
    return true;
}

// The counts of the table after a scan: the entries still selected (those kept and those a
// stop left untested) and the others marked, which are the relatives marked and the
// candidates that did not hold but had been marked as an earlier candidate's relatives.
void countMarks(SelectionState& state) {
    const std::int16_t* const table = state.table.data();
    int selected = 0;
    int marked = 0;
    for (int id = 1; id <= state.individualCount; ++id) {
        selected += (table[id] & mark::Selected) != 0 ? 1 : 0;
        marked += table[id] != 0 ? 1 : 0;
    }
    state.selectedCount = static_cast<std::int16_t>(selected);
    state.secondaryCount = static_cast<std::int16_t>(marked - selected);
}

// The range of the marked entries as the SELECT work file's header keeps it. It is taken from
// the table, so it also covers relatives marked outside the scanned range and the candidates
// a stop left untested.
void markedRange(SelectionState& state) {
    state.lowMarkedId = 1;
    state.highMarkedId = 0;
    for (int id = 1; id <= state.individualCount; ++id) {
        if (state.table[static_cast<std::size_t>(id)] != 0) {
            state.lowMarkedId = static_cast<std::int16_t>(id);
            break;
        }
    }
    for (int id = state.individualCount; id >= 1; --id) {
        if (state.table[static_cast<std::size_t>(id)] != 0) {
            state.highMarkedId = static_cast<std::int16_t>(id);
            break;
        }
    }
}

} // namespace

RulePassResult applyRulePass(database::Database& db, const RuleSet& rules, SelectionState state,
                             SecondaryOptions secondaryOptions, PassControl& control) {
    if (state.selectionBase == Base::None) {
        return {std::move(state), PassOutcome::NoBase};
    }
    const int ruleCount = std::clamp(rules.ruleCount, 0, MaxRules);
    const auto range = narrowedRange(rules, ruleCount, db.individualCount, state.individualCount);
    keepCandidatesIn(state, range);
    // The range stands as the marked range when there is nothing to scan.
    state.lowMarkedId = static_cast<std::int16_t>(range.low);
    state.highMarkedId = static_cast<std::int16_t>(range.high);
    state.secondaryCount = 0;
    control.started(state);

    auto outcome = PassOutcome::Done;
    if (ruleCount > 0 || secondaryOptions.any()) {
        if (!scan(db, rules, ruleCount, state, secondaryOptions, range, control)) {
            outcome = PassOutcome::Stopped;
        }
        countMarks(state);
        markedRange(state);
    }
    if (state.selectedCount > 0) {
        state.resultsSaved = false;
    }
    return {std::move(state), outcome};
}

} // namespace selection
