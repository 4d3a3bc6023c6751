#pragma once

#include "options/option_string.hpp"
#include "session/session_block.hpp"

namespace options {

// Takes a 34-character options entry handed over as it is. Otherwise builds the defaults, reads
// the option file over them without a word when there is a valid one, and stores the result
// in the block.
void initReportOptions(session::SessionBlock& block, OptionsEditor& editor, int formsWidth);

} // namespace options
