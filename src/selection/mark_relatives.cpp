#include "selection/mark_relatives.hpp"

#include "database/misc_file.hpp"
#include "database/name_file.hpp"
#include "database/record_views.hpp"
#include "selection/chain_loop_check.hpp"

namespace selection {
namespace {

void markWith(SelectionState& state, std::int16_t x, std::int16_t bit) {
    if (x < 1 || x > state.individualCount) {
        return;
    }
    auto& entry = state.table[static_cast<std::size_t>(x)];
    if (entry == 0) {
        ++state.secondaryCount;
    }
    entry = static_cast<std::int16_t>(entry | bit);
}

} // namespace

// The chains are walked as forEachChild and forEachMarriage walk them, but over record views
// and ending inside a loop by a check that needs no memory: a pass with secondary options walks
// them for every individual it keeps.
void markRelatives(database::Database& db, SelectionState& state, SecondaryOptions options,
                   std::int16_t id, const database::NameView& person) {
    const std::int16_t firstChild = person.firstChildId();
    const std::int16_t firstMarriage = person.marriageRec();
    if (options.has(secondary::Parent)) {
        markWith(state, person.fatherId(), mark::Parent);
        markWith(state, person.motherId(), mark::Parent);
    }
    if (options.has(secondary::Child) || options.has(secondary::ChildSpouse)) {
        ChainLoopCheck loop;
        for (std::int16_t c = firstChild; c > 0 && loop.goesOn(c);) {
            const auto child = database::nameRecordOf(db, c);
            const std::int16_t next = child.nextChildOf(id);
            const std::int16_t latest = child.marriageRec();
            if (options.has(secondary::Child)) {
                markWith(state, c, mark::Child);
            }
            // Only the child's latest marriage, the one its own record names, counts.
            if (options.has(secondary::ChildSpouse) && latest != 0) {
                const auto marriage = database::marriageViewOf(db, latest);
                markWith(state, marriage.spouseAndNextOf(c).spouseId, mark::ChildSpouse);
            }
            c = next;
        }
    }
    if (options.has(secondary::Spouse) || options.has(secondary::SpouseParent)) {
        ChainLoopCheck loop;
        for (std::int16_t m = firstMarriage; m > 0 && loop.goesOn(m);) {
            const auto [spouse, next] = database::marriageViewOf(db, m).spouseAndNextOf(id);
            if (options.has(secondary::Spouse)) {
                markWith(state, spouse, mark::Spouse);
            }
            if (options.has(secondary::SpouseParent) && spouse != 0) {
                const auto spouseRecord = database::nameRecordOf(db, spouse);
                markWith(state, spouseRecord.fatherId(), mark::SpouseParent);
                markWith(state, spouseRecord.motherId(), mark::SpouseParent);
            }
            m = next;
        }
    }
}

} // namespace selection
