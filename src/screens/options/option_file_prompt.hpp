#pragma once

#include "forms/console.hpp"
#include "options/option_string.hpp"

namespace options {

// The F4 file prompt's save and load: each shows its failure on the status line, waits for a
// key and answers false. A load that succeeds replaces the working copy; neither commits it.
bool saveOptionFile(forms::Console& console, const OptionsEditor& editor);
bool loadOptionFile(forms::Console& console, OptionsEditor& editor);

} // namespace options
