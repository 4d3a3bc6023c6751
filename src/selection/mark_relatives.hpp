#pragma once

#include "database/pass_records.hpp"
#include "database/record_views.hpp"
#include "selection/secondary_options.hpp"
#include "selection/selection_state.hpp"

#include <cstdint>

namespace selection {

// Marks the relatives the options ask for of individual `id`, who stays selected: parents (B),
// children (A), the spouse of each child's latest marriage (E), the spouse of every marriage
// (C) and the parents of those spouses (D): each gains its bit. The counts are left to be taken
// from the table once the pass is over. IDs outside the table mark nothing.
// `person` is the individual's NAME record as the pass read it; its fields are read first,
// before the NAME buffer may be read again.
void markRelatives(const database::PassRecords& records, SelectionState& state,
                   SecondaryOptions options, std::int16_t id, const database::NameView& person);

} // namespace selection
