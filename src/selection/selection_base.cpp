/*
 * Builds the selection table for a chosen base. It first makes an empty table for the open NAME
 * file, then fills it by selecting everyone, loading a stored set or marking the members of the
 * relationship work file. Members must be marked on an empty table, since an entry that already
 * has a mark is left alone and not counted.
 */
#include "selection/selection_base.hpp"

#include "database/relationship_work_file.hpp"

#include <algorithm>

namespace selection {

void markWorkFileMembers(SelectionState& state, database::Database& db) {
    std::int16_t lowest = state.individualCount;
    std::int16_t highest = 0;
    state.selectedCount = 0;
    state.secondaryCount = 0;
    database::forEachMember(db, [&](const database::WorkMember& member) {
        const std::int16_t id = member.memberId;
        if (id < 1 || id > state.individualCount) {
            return;
        }
        auto& entry = state.table[static_cast<std::size_t>(id)];
        // A person listed twice is counted once: the first visit leaves the entry nonzero.
        if (entry == 0) {
            entry = mark::Selected;
            ++state.selectedCount;
            highest = std::max(highest, id);
        }
        lowest = std::min(lowest, id);
    });
    state.lowMarkedId = std::max(state.lowMarkedId, lowest);
    state.highMarkedId = std::min(state.highMarkedId, highest);
}

SetResult fillBaseTable(database::Database& db, Base base, SelectionState& state, RuleSet& rules,
                        SecondaryOptions& secondaryOptions, const SetProgress& progress) {
    if (base == Base::None) {
        return {SetOutcome::Invalid, "First Choose Selection BASE...", 25};
    }
    // Chosen before the table is built: a loaded set brings a letter of its own.
    const Base previousBase = state.selectionBase;
    state.selectionBase = base;
    state.baseLetterCode = static_cast<std::int16_t>(base);
    // Emptied before a load is tried, so a load that fails leaves a blank table and not the marks
    // of the earlier base.
    state.recreate(db.individualCount);
    // The default outcome is Done, so from here on only the load of a stored set can fail.
    SetResult result;
    switch (base) {
    case Base::None:
    case Base::FullFile:
        state.selectAll();
        break;
    case Base::SelectFile:
        result =
            combineSelectionSet(db, SetOperation::Load, state, rules, secondaryOptions, progress);
        break;
    case Base::RelationshipFile:
        markWorkFileMembers(state, db);
        break;
    }
    if (!result.done()) {
        state.selectionBase = previousBase;
    }
    return result;
}

} // namespace selection
