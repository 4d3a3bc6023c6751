#pragma once

#include "startup/program.hpp"

namespace selection {

// Selects the whole NAME file as base A, at start-up and after the NAME file was renamed.
// When the file cannot be opened no base is in force and the counts are 0.
void resetSelectionToFullFile(startup::Program& program);

} // namespace selection
