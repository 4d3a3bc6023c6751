#pragma once

#include "startup/program.hpp"

namespace startup {

// Everything from a handed-over block to the painted main screen with the whole NAME file
// selected, ready for the main menu.
void startProgram(Program& program);

} // namespace startup
