#pragma once

#include "forms/console.hpp"
#include "options/option_string.hpp"

namespace options {

// Paints option page `page` with its values in the inner panel, clearing the page shown before.
void showOptionPage(forms::Console& console, OptionsEditor& editor, int page);
// Writes the current page's values from the working copy into its fields.
void showOptionValues(forms::Console& console, const OptionsEditor& editor);

} // namespace options
