#pragma once

#include "startup/program.hpp"

namespace startup {

// F1: the data file names edited in place; a new NAME file selects its whole file again.
void changeFileNames(Program& program);

} // namespace startup
