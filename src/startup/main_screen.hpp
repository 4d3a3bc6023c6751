#pragma once

#include "startup/program.hpp"

namespace startup {

void paintMainScreen(Program& program);
// Writes the stored data file names into their fields.
void showFileNames(Program& program);
// Writes the printer destination, SETUP #, forms width, length and offset into their fields.
void showPrinterSettings(Program& program);

} // namespace startup
