#pragma once

#include "forms/console.hpp"
#include "selection/selection_state.hpp"

namespace selection {

// Repaints the counts and the base letters of the main screen; `previousBase` is the letter
// to put back in normal colour (None for none).
void showSelectionSummary(forms::Console& console, const SelectionState& state, Base previousBase);

} // namespace selection
