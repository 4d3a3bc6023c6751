#include "selection/mark_relatives.hpp"

#include "database/misc_file.hpp"
#include "database/name_file.hpp"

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

void markRelatives(database::Database& db, SelectionState& state, SecondaryOptions options,
                   std::int16_t id) {
    const auto person = database::readIndividual(db, id);
    if (options.has(secondary::Parent)) {
        markWith(state, person.fatherId, mark::Parent);
        markWith(state, person.motherId, mark::Parent);
    }
    if (options.has(secondary::Child) || options.has(secondary::ChildSpouse)) {
        database::forEachChild(db, id, [&](std::int16_t child, const auto& record) {
            if (options.has(secondary::Child)) {
                markWith(state, child, mark::Child);
            }
            // Only the child's latest marriage, the one its own record names, counts.
            if (options.has(secondary::ChildSpouse) && record.marriageRec != 0) {
                const auto marriage = database::readMarriage(db, record.marriageRec);
                markWith(state, database::spouseAndNext(marriage, child).spouseId,
                         mark::ChildSpouse);
            }
        });
    }
    if (options.has(secondary::Spouse) || options.has(secondary::SpouseParent)) {
        database::forEachMarriage(db, id, [&](std::int16_t, const auto&, std::int16_t spouse) {
            if (options.has(secondary::Spouse)) {
                markWith(state, spouse, mark::Spouse);
            }
            if (options.has(secondary::SpouseParent) && spouse != 0) {
                const auto spouseRecord = database::readIndividual(db, spouse);
                markWith(state, spouseRecord.fatherId, mark::SpouseParent);
                markWith(state, spouseRecord.motherId, mark::SpouseParent);
            }
        });
    }
}

} // namespace selection
