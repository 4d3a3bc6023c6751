#pragma once

#include "startup/program.hpp"

namespace startup {

// F2: printer destination, SETUP #, forms width, length and offset edited in place.
void changePrinterParameters(Program& program);

} // namespace startup
