/*
 * Builds one export set of everyone in the database, masks the living in it, then runs the GEDCOM
 * and CSV writers over that same set and drops both results.
 */
#include "export_pass.hpp"

#include "export/csv_export.hpp"
#include "export/export_set.hpp"
#include "export/gedcom_export.hpp"
#include "export/living_policy.hpp"
#include "selection/selection_state.hpp"

#include <vector>

namespace fuzzing {

void exportEveryone(database::Database& db) {
    // Two more than the people, so that ids from 1 to individualCount are indexes as they stand,
    // with a slot 0 before and one after: 3 people take 5 marks.
    std::vector<std::int16_t> marks(static_cast<std::size_t>(db.individualCount) + 2,
                                    selection::mark::Selected);
    std::vector<std::int16_t> order;
    for (int id = 1; id <= db.individualCount; ++id) {
        order.push_back(static_cast<std::int16_t>(id));
    }
    auto set = exports::readExportSet({.db = db,
                                       .marks = marks,
                                       .withAddresses = db.files.address.isOpen(),
                                       .spanStart = {1916, 101}});
    exports::applyLivingPolicy(set, exports::LivingPolicy::Mask);
    static_cast<void>(exports::gedcomExport(set, {.programVersion = "0", .today = {2026, 1, 1}}));
    static_cast<void>(exports::csvExport({set, order, {}}));
}

} // namespace fuzzing
