#pragma once

#include "database/database.hpp"
#include "forms/console.hpp"
#include "selection/selection_state.hpp"

namespace selection {

// Selects the whole NAME file as base A, at start-up and after the NAME file was renamed.
// When the file cannot be opened no base is in force and the counts are 0. The open's
// messages show only when `interactive`.
void resetSelectionToFullFile(forms::Console& console, SelectionState& state,
                              database::Database& db, bool interactive);

} // namespace selection
