#pragma once

#include "database/database.hpp"
#include "selection/selection_state.hpp"

#include <ostream>

namespace qdb {

// Every individual in the selection, in ID order, one a line: the ID, the mark (S when
// selected, then the letters A to E of the secondary options that added the individual), the
// years of birth and death (blank when not recorded) and the name. With `tsv` the fields are
// id, mark, name, born and died, tab-separated under a header row of those words. The NAME
// file must be open.
void listSelection(std::ostream& out, database::Database& db,
                   const selection::SelectionState& selection, bool tsv);

} // namespace qdb
