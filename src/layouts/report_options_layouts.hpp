#pragma once

#include "forms/field_editor.hpp"
#include "forms/layout.hpp"

namespace layouts {

inline constexpr int OptionPageCount = 4;

// One page of the report options panel: its heading, labels and fields, and the region the
// field editor works in. Each field is named after the option it shows.
struct OptionPage {
    forms::ScreenLayout layout;
    forms::EditRegion region;
    int startRow;
    int startColumn;
};

// Pages 1 to 4.
const OptionPage& optionPage(int page);
// "F1 End  F2 File  PGUP/PGDN" on the panel's bottom row.
forms::ScreenLayout optionsFooterLayout();

// The box the option pages are drawn in; its bottom row holds the footer.
inline constexpr forms::FrameBox OptionsBox{12, 41, 23, 79};

} // namespace layouts
