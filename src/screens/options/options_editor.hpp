#pragma once

#include "forms/console.hpp"
#include "options/option_string.hpp"
#include "platform/fixed_text.hpp"

namespace options {

// F4: edits the option pages in the inner panel of the main screen. F1 commits the working
// copy into `storedOptions` (the block's options entry), as a save or load through F2 does;
// Escape drops what was not committed. Leaves with page 1 shown and the frames as the main
// menu has them.
void editReportOptions(forms::Console& console, OptionsEditor& editor,
                       platform::FixedText& storedOptions);

// Reads the fields of the page shown into the working copy. A number field accepted as it was
// shown keeps the stored value, even when the field was too narrow to show it whole.
void storeOptionPage(forms::Console& console, OptionsEditor& editor);

} // namespace options
