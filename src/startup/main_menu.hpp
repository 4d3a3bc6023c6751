#pragma once

#include "startup/program.hpp"

namespace startup {

// The main menu: waits for a function key, runs its command, and comes back, until F9 hands
// the block over to the suite's menu program.
void runMainMenu(Program& program);

} // namespace startup
