#pragma once

#include "startup/program.hpp"

namespace startup {

void paintMainScreen(Program& program);
// Writes the stored data file names into their fields.
void showFileNames(Program& program);
// Writes the printer destination, SETUP #, forms width, length and offset into their fields.
void showPrinterSettings(Program& program);

// Stores a name field read back into its table entry when the user changed it; a field left
// as shown leaves the entry whole, even one wider than its field. True when it changed.
bool storeEditedName(platform::FixedText& entry, std::string_view fieldText);

} // namespace startup
