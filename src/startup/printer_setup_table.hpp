#pragma once

#include "startup/program.hpp"

namespace startup {

// Copies SETUP # n of the printer setup table into the block's printer settings. On any
// failure the settings are left as they were; the user is told why.
void loadSetupEntry(Program& program, int n);

} // namespace startup
