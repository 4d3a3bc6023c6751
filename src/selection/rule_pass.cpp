#include "selection/rule_pass.hpp"

#include "database/name_file.hpp"
#include "selection/mark_relatives.hpp"
#include "selection/rule_match.hpp"

#include <algorithm>
#include <optional>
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
void keepCandidatesIn(SelectionState& state, ScanRange range) {
    state.selectedCount = 0;
    for (int id = 1; id <= state.individualCount; ++id) {
        auto& entry = state.table[static_cast<std::size_t>(id)];
        if (id < range.low || id > range.high || entry == 0) {
            entry = 0;
        } else {
            entry = mark::Selected;
            ++state.selectedCount;
        }
    }
}

bool anyRuleHolds(database::Database& db, const std::vector<RuleTest>& tests, std::int16_t id) {
    if (tests.empty()) {
        return true;
    }
    // One read of the candidate serves every rule tried: the rules read no NAME record.
    std::optional<database::NameView> person;
    for (const auto& test : tests) {
        if (!test.acceptsId(id)) {
            continue;
        }
        if (!person) {
            person = database::nameRecordOf(db, id);
        }
        if (test.holdsFor(db, *person)) {
            return true;
        }
    }
    return false;
}

// False when the control stopped the scan.
bool scan(database::Database& db, const RuleSet& rules, int ruleCount, SelectionState& state,
          SecondaryOptions secondaryOptions, ScanRange range, PassControl& control) {
    std::vector<RuleTest> tests;
    for (int r = 1; r <= ruleCount; ++r) {
        tests.emplace_back(rules[r]);
    }
    for (int i = range.low; i <= range.high; ++i) {
        const auto id = static_cast<std::int16_t>(i);
        auto& entry = state.table[static_cast<std::size_t>(i)];
        if ((entry & mark::Selected) != 0) {
            if (!anyRuleHolds(db, tests, id)) {
                entry = static_cast<std::int16_t>(entry & ~mark::Selected);
                if (entry != 0) {
                    ++state.secondaryCount; // marked as a relative of an earlier candidate
                }
                --state.selectedCount;
            } else if (secondaryOptions.any()) {
                markRelatives(db, state, secondaryOptions, id);
            }
        }
        if (control.stopAfter(i)) {
            return false;
        }
    }
    return true;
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
        markedRange(state);
    }
    if (state.selectedCount > 0) {
        state.resultsSaved = false;
    }
    return {std::move(state), outcome};
}

} // namespace selection
