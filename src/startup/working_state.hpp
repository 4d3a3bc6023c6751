#pragma once

#include "platform/fixed_text.hpp"

namespace startup {

// The program's own state from start-up to exit, besides the selection and the options.
struct WorkingState {
    platform::FixedText todayText{11};
    platform::FixedText reportTitle{66, "Search/Select Listing"};
    int dateFormat = 1;
    // Working copies of the printer bytes; formsOffset lives only while the program runs.
    int setupNumber = 0;
    int formsWidth = 0;
    int formsLength = 0;
    int formsOffset = 0;
    // Scan code of the main-menu function key last chosen; 0 until one is.
    int lastMenuKey = 0;

    // File messages are shown once a main-menu function key has been pressed.
    bool interactive() const { return lastMenuKey != 0; }
};

} // namespace startup
