#pragma once

#include "database/chain_guard.hpp"
#include "database/database.hpp"
#include "database/index_file.hpp"
#include "report/list_order.hpp"

#include <cstddef>
#include <cstdint>
#include <span>

namespace report {

// The IDs a report lists, in its order: list positions 1 to `count`, each the INDEX file's entry
// (the file open in `db`) or the ID itself, listed where its mark in `marks` is not 0; an entry
// outside `marks` has no mark. An ID the index holds twice is listed twice. `visit(id)` may
// return false to stop the walk.
template <typename Visit>
void forEachListedId(database::Database& db, std::span<const std::int16_t> marks, int count,
                     ListOrder order, Visit&& visit) {
    const bool indexed = order == ListOrder::IndexedList;
    const auto entries = db.index.entryCount;
    for (int position = 1; position <= count; ++position) {
        const std::int16_t id = indexed && position <= entries
                                    ? database::indexEntry(db, position)
                                    : static_cast<std::int16_t>(position);
        if (id < 1 || static_cast<std::size_t>(id) >= marks.size() ||
            marks[static_cast<std::size_t>(id)] == 0) {
            continue;
        }
        if (!database::visitAndContinue(visit, id)) {
            return;
        }
    }
}

} // namespace report
