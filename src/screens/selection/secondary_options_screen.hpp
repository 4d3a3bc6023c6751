#pragma once

#include "forms/console.hpp"
#include "selection/secondary_options.hpp"

namespace selection {

// The secondary options screen in the inner panel: A to E toggle their option, Enter or
// Escape end it. False when it ended with Escape. The caller paints the panel again.
bool editSecondaryOptions(forms::Console& console, SecondaryOptions& options);

} // namespace selection
