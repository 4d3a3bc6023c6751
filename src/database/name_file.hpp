#pragma once

#include "database/chain_guard.hpp"
#include "database/database.hpp"
#include "database/open_result.hpp"
#include "platform/fixed_text.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace database {

// Opens the NAME file as handle 1 with its header in the buffer and individualCount and
// fileStamp taken from it; on failure individualCount is 0. A file shorter than its header, or
// holding fewer whole records than the individuals its header counts, is invalid. The caller
// decides whether the failure is shown: at start-up it is not.
OpenResult openNameFile(const platform::FixedText& storedName, Database& db);

// What makes a NAME file of `size` bytes, whose first record reads as `header`, unusable, or ""
// when nothing does: empty, another kind of file, a header cut short, or a header that counts
// more individuals than the file holds whole records for.
std::string nameFileFault(std::uint64_t size, const NameHeader& header);

// Reads individual `id` into the NAME buffer. An ID outside 1..individualCount reads as an
// empty record, so a damaged link can never reach the header or beyond.
IndividualRecord readIndividual(Database& db, std::int16_t id);
NameHeader readNameHeader(Database& db);

// The next child in `parentId`'s chain after `child`: the father's chain continues through
// nextChildOfFather, the mother's through nextChildOfMother.
inline std::int16_t nextChild(std::int16_t parentId, const IndividualRecord& child) {
    return child.fatherId == parentId ? child.nextChildOfFather : child.nextChildOfMother;
}

// Visits (childId, child record) for every child in the parent's chain; the parent's record is
// read first. The NAME buffer holds the last child visited afterwards. A damaged chain may visit
// an ID outside 1..individualCount (with an empty record): callers that use the ID must check.
// A chain that loops ends at the first child met again.
template <typename Visit> void forEachChild(Database& db, std::int16_t parentId, Visit&& visit) {
    db.childWalk.startWalk(db.individualCount);
    std::int16_t id = readIndividual(db, parentId).firstChildId;
    while (id > 0 && db.childWalk.firstVisit(id)) {
        const auto child = readIndividual(db, id);
        if (!visitAndContinue(visit, id, child)) {
            return;
        }
        id = nextChild(parentId, child);
    }
}

} // namespace database
