#pragma once

#include "platform/text_helpers.hpp"
#include "selection/selection_state.hpp"

#include <string>

namespace selection {

// The counts as the message after a rule pass or a set operation gives them: "Selection table
// has 12 selected and 3 secondary entries...".
inline std::string selectionCountsText(const SelectionState& state) {
    return "Selection table has" + platform::messageNumber(state.selectedCount) + "selected and" +
           platform::messageNumber(state.secondaryCount) + "secondary entries...";
}

} // namespace selection
